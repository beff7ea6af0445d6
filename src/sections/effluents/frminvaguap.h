#pragma once

#include "sections/effluents/edit_task.h"

namespace effluents {

class frminvaguap : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvaguap(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
};

}  // namespace effluents
