#pragma once

#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/air_sources/edit_task.h"
#include "sections/air_sources/source_level.h"
#include "sections/air_sources/step_level.h"

#include <memory>
#include <optional>

class QGroupBox;
class QPushButton;

namespace air_sources {

class AirLevel;
class EquipmentLevel;
class MaterialLevel;
class PollutantLevel;

// The one edit screen of the air-sources tree: a step, a source of a step,
// or a material, potential emission or control equipment of a source, as
// the operation the list hands over says. Each level is a part of its own
// (step_level, source_level, material_level, pollutant_level,
// equipment_level); the screen holds the frame, the commands and the
// operation, and hands the edit to its level. The step and source frames
// stand on the screen itself: every level below shows them.
class frmfontepolucatmsf : public AirEditScreen, private StepControls, private SourceControls {
    Q_OBJECT
public:
    explicit frmfontepolucatmsf(core::Context& ctx);
    ~frmfontepolucatmsf() override;

    bool prepare(const EditTask& task) override;
    const EditTask& task() const { return task_; }

    // The change check: the edited level's fields against the activation snapshot.
    void fAlterou();

    // The row included here last, by its level and key, which the list
    // selects as it comes back; an empty key when none was.
    struct Included {
        Level level = Level::Step;
        QString key;
    };
    const Included& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdfechar = nullptr;

protected:
    void Form_Activate() override;

private:
    friend class AirLevel;
    friend class StepLevel;
    friend class SourceLevel;
    friend class MaterialLevel;

    void buildControls();
    void Form_Load();
    // Shows the frames of the step and source the edit is under, then hands
    // the edit to its level; false when a row handed over is not there.
    bool prepareLevels();
    void cmdOk_Click();
    void cmdCancelar_Click();
    void cmdfechar_Click();
    // The commands as a row is saved, and as a row is handed over to alter.
    void unchanged();
    void changedByHandOver();
    // The level the operation edits; none before the screen is prepared.
    AirLevel* edited() const;

    EditTask task_;
    Included included_;
    std::optional<Operation> operation_;
    std::unique_ptr<StepLevel> steps_;
    std::unique_ptr<SourceLevel> sources_;
    std::unique_ptr<MaterialLevel> materials_;
    std::unique_ptr<PollutantLevel> pollutants_;
    std::unique_ptr<EquipmentLevel> equipment_;
    core::EditCommands commands_;
};

}  // namespace air_sources
