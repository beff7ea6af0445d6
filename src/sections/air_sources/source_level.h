#pragma once

#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_level.h"

#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace air_sources {

// The source frame, on the screen itself: the levels below show the source
// they are under.
struct SourceControls {
    QGroupBox* frafonte = nullptr;
    // The source block (selector, quantity, capacity, unit), locked as a
    // whole when a source is altered.
    QWidget* picFonte = nullptr;
    QComboBox* cmbdfonte = nullptr;
    QLineEdit* txtqFonte = nullptr;
    QLineEdit* txtqCapcdFonte = nullptr;
    QLineEdit* txtcUnidd1 = nullptr;
    QLineEdit* txtqPerdoFuncmHora = nullptr;
    QLineEdit* txtqPerdoFuncmDia = nullptr;
    QComboBox* cmbChamn = nullptr;
};

// The source level: a machine of the step as a source, its hours, days and
// chimney; and the source handed over to the levels below, locked.
class SourceLevel : public DraftLevel<edit_rules::SourceDraft> {
public:
    SourceLevel(frmfontepolucatmsf& screen, SourceControls& controls);

    void build();
    void load(bool include) override;
    bool prepare(const EditTask& task, bool include) override;
    void save(bool include) override;
    // The source handed over with its machine, chosen; false when it is not there.
    bool show(const StepKey& step, const SourceKey& source);

private:
    void Carrega_Fonte();
    void cmbdfonte_Click();
    void Incluir_Fonte();
    void Alterar_Fonte();
    // The source chosen, none when no item is.
    std::optional<SourceKey> chosen() const;
    edit_rules::SourceDraft draft() const;
    // The step as handed over when one is chosen: its process code is the one stored.
    std::optional<StepKey> step() const;

    SourceControls& c;};

}  // namespace air_sources
