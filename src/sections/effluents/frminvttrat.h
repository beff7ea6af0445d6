#pragma once

#include "sections/effluents/edit_task.h"

namespace effluents {

class frminvttrat : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvttrat(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
};

}  // namespace effluents
