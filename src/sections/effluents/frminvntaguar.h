#pragma once

#include "core/field_layout.h"
#include "core/section_header.h"
#include "sections/effluents/edit_task.h"
#include "sections/effluents/list_rules.h"
#include "sections/effluents/list_store.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace effluents {

// The list binds no field.
struct NoDraft {};

// The effluents of the chosen unit as four linked grids: the steps that have
// effluents, the effluents of the selected step and the pollutants and the
// treatment chain of the selected effluent. Includes and alterations go to
// the three edit screens; deletions are made here.
class frminvntaguar : public core::Screen {
    Q_OBJECT
public:
    explicit frminvntaguar(core::Context& ctx);

    // What an edit screen has just included: the grids are loaded again with
    // it, as the list loads them when it opens, and the rows are selected.
    // An effluent and its step are forgotten once the effluents are loaded,
    // a pollutant or a treatment once its grid is, found or not.
    void selectIncluded(const IncludedRows& rows);
    const IncludedRows& included() const { return included_; }

private:
    core::SectionHeader header;

    QGroupBox* fraECP;
    platform::Grid* fgrProces;
    QGroupBox* FrameDespj;
    platform::Grid* grdDespj;
    QGroupBox* FramePolnt;
    platform::Grid* grdPolnt;
    QGroupBox* FrameTratm;
    platform::Grid* grdTratm;
    QGroupBox* Framemantn;
    QList<QRadioButton*> optOperacao;  // by index: 0 "Despejos", 1 "Parâmetros", 2 "Tratam.", 3 "Processos"
    QPushButton* cmdInclr;
    QPushButton* cmdAltrr;
    QPushButton* cmdExclr;
    QLabel* Label2;
    QLabel* Label52;
    QGroupBox* FrameDBODQO;
    QLineEdit* txtqdbodqobruto;
    QLineEdit* txtdbodqofinal;
    QGroupBox* FrameOperc;
    QPushButton* cmdVoltr;
    QPushButton* cmdContn;

public:
    list_rules::Option option() const;
    // The option the commands act on: the one last chosen, or the one of the
    // last edit handed over.
    list_rules::Option actingOn() const { return actingOn_; }

protected:
    void Form_Activate() override;

private:
    static const core::FieldLayout<frminvntaguar, NoDraft>& layout();
    void buildControls();
    void Form_Load();
    list_store::Unit unit() const;

    void Carrega_Etapas();
    void Atualiza_Grades();
    void Carrega_Despejos();
    void Carrega_Detalhes();
    void Carrega_Parametros();
    void Carrega_Tratamentos();
    void Habilita_Botoes();

    const list_store::Step* currentStep() const;
    const list_store::Effluent* currentEffluent() const;
    const list_store::Pollutant* currentPollutant() const;
    const list_store::Treatment* currentTreatment() const;

    void chooseOption(list_rules::Option chosen, bool focusGrid);
    void optOperacao_Click(list_rules::Option chosen, bool focusGrid);
    void fgrProces_Click();
    void grdDespj_DblClick();
    void grdPolnt_DblClick();
    void grdTratm_DblClick();
    void cmdInclr_Click();
    void cmdAltrr_Click();
    void cmdExclr_Click();
    void cmdContn_Click();
    void cmdVoltr_Click();
    void leave(core::ScreenId next);
    void openEdit(core::ScreenId form, const EffluentTask& task);

    core::ListKit* processes_ = nullptr;
    core::ListKit* effluentList_ = nullptr;
    core::ListKit* pollutantList_ = nullptr;
    core::ListKit* treatmentList_ = nullptr;
    QList<list_store::Step> steps_;
    QList<list_store::Effluent> effluents_;
    QList<list_store::Pollutant> pollutants_;
    QList<list_store::Treatment> treatments_;
    int qtdDespejos_ = 0;
    int qtdParametros_ = 0;
    int qtdTratamentos_ = 0;
    IncludedRows included_;
    list_rules::Option actingOn_ = list_rules::Processos;
};

}  // namespace effluents
