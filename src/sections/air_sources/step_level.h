#pragma once

#include "core/field_binder.h"
#include "sections/air_sources/air_level.h"

#include <optional>

class QComboBox;
class QGroupBox;

namespace air_sources {

// The step frame, on the screen itself: every edit shows the step it is under.
struct StepControls {
    QGroupBox* fraprocs = nullptr;
    QComboBox* txtdetapa = nullptr;
};

// The step level: the unit's steps to choose from, and the step handed over
// to the levels below, chosen and locked.
class StepLevel : public AirLevel {
public:
    StepLevel(frmfontepolucatmsf& screen, StepControls& controls);

    void build();
    core::FieldBinder& binder() override { return binder_; }
    void load(bool include) override;
    bool prepare(const EditTask& task, bool include) override;
    void save(bool include) override;
    // The step handed over, chosen and locked; false when it is not there.
    bool show(const StepKey& step);

private:
    void Carrega_Processo();
    void txtdetapa_Click();
    void Incluir_Processo();
    // The step chosen, none when no item is.
    std::optional<StepKey> chosen() const;

    StepControls& c;
    // The step's key is its item's data; its draft is read from there.
    core::FieldBinder binder_;
};

}  // namespace air_sources
