#pragma once

#include "sections/effluents/edit_task.h"

namespace effluents {

class frminvntagua : public EffluentEditScreen {
    Q_OBJECT
public:
    explicit frminvntagua(core::Context& ctx);
    bool prepare(const EffluentTask& task) override;
};

}  // namespace effluents
