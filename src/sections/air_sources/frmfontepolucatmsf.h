#pragma once

#include "core/field_binder.h"
#include "core/section_header.h"
#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/air_edit_store.h"
#include "sections/air_sources/edit_task.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace air_sources {

// The one edit screen of the air-sources tree: a step, a source of a step,
// or a material, potential emission or control equipment of a source, as
// the operation the list hands over says.
//
// The frame, the steps and the sources are in frmfontepolucatmsf.cpp; the
// materials, potential emissions and control equipment in
// frmfontepolucatmsf_items.cpp.
class frmfontepolucatmsf : public AirEditScreen {
    Q_OBJECT
public:
    explicit frmfontepolucatmsf(core::Context& ctx);
    ~frmfontepolucatmsf() override;

    bool prepare(const EditTask& task) override;

    // The dirty check: the 22 fields against the activation snapshot.
    void fAlterou();

    // The saves and list fillers of the steps and sources.
    void Carrega_Processo();
    void Carrega_Fonte();
    void Incluir_Processo();
    void Incluir_Fonte();
    void Alterar_Fonte();

    // ---- frame, steps and sources -------------------------------------
    core::SectionHeader header;

    QGroupBox* fraprocs = nullptr;
    QComboBox* txtdetapa = nullptr;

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

    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancelar = nullptr;
    QPushButton* cmdfechar = nullptr;

protected:
    void Form_Activate() override;

private:
    // ---- frame, steps and sources (frmfontepolucatmsf.cpp) ------------
    void buildControls();
    void buildSteps();
    void buildSources();
    void Form_Load();
    void cmdOk_Click();
    void cmdCancelar_Click();
    void cmdfechar_Click();
    // The fields of the steps and sources, bound once.
    void bindSource();
    // Shows the step and source frames of the operation and fills the
    // handed-over step and source; false when one is not there.
    bool prepareStepAndSource(const EditTask& task);
    bool showStep(const StepKey& step);
    bool showSource(const StepKey& step, const SourceKey& source);
    void txtdetapa_Click();
    void cmbdfonte_Click();
    // The open declaration and the current unit, as the stores take them.
    core::DeclarationKey airKey() const;
    qint32 airUnit() const;
    // The step and the source chosen in the selectors, none when no item is.
    std::optional<StepKey> chosenStep() const;
    std::optional<SourceKey> chosenSource() const;
    edit_rules::SourceDraft sourceDraft() const;

    EditTask task_;
    core::FieldBinder binder_;

    // -------------------------------------------------------------------
    //
    // (the two halves below and above keep to their own blocks)
    //
    // -------------------------------------------------------------------

    // ---- materials, potential emissions, control equipment
    //      (frmfontepolucatmsf_items.cpp) ------------------------------
    struct Items;
    struct ItemsDeleter {
        void operator()(Items* items) const;
    };
    std::unique_ptr<Items, ItemsDeleter> items_;

    // Builds the lower frames and the material controls, hidden.
    void buildItems();
    // The load's lists of an item operation.
    void loadItems();
    // Shows the frames of an item operation and, for an alteration, fills
    // the handed-over row; false when the row is not there. True and
    // nothing done for the step and source operations.
    bool prepareItems(const EditTask& task);
    // The activation's focus rule of "Incluir_Material".
    void activateItems();
    // The fields of the lower levels, bound once after the source's.
    void bindItems();
    // The 14 fields of the lower levels, txtdMatriPrima to txtqECP, in the
    // snapshot's order.
    QList<const QWidget*> itemFields() const;
    // Runs the save of an item operation; false when the operation is not
    // one of the items.
    bool saveItem();

    void buildMaterials();
    void buildMaterialSearch();
    void buildPollutants();
    void buildEquipment();
    void connectMaterials();
    void connectPollutants();
    void connectEquipment();

    // The lists of the lower levels and their saves.
    void Carrega_Unidade();
    void Carrega_Material();
    void Carrega_Polnt();
    void Carrega_ECP();
    void Incluir_Material();
    void Alterar_Material();
    void Incluir_Polnt();
    void Alterar_Polnt();
    void Incluir_ECP();
    void Alterar_ECP();

    // The hand-over of the row altered; false when it is not there.
    bool Exibir_Material(const EditTask& task);
    bool Exibir_Polnt(const EditTask& task);
    bool Exibir_ECP(const EditTask& task);

    void OptPesquisa_Click(int index);
    void keywordSearch();
    void chooseMaterial(QListWidget* list);
    bool quantityLeaves(QWidget* next);
    void chooseUnit();
    void choosePollutant();
    void chooseEquipment();
    void widenMethods(bool wide);
    void resetMaterial();
    void resetPollutant();
    void resetEquipment();
    void unchanged();
    void changedByHandOver();

    core::DeclarationKey itemKey() const;
    qint32 itemUnit() const;
};

}  // namespace air_sources
