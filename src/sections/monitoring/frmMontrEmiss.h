#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/monitoring/edit_task.h"
#include "sections/monitoring/editor_rules.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace monitoring {

// A parameter of a monitored point: a new one for the point the list hands
// over, or the periodicity of one it has. The point is shown locked; every
// way out leads back to the list.
class frmMontrEmiss : public MonitoringEditScreen {
    Q_OBJECT
public:
    explicit frmMontrEmiss(core::Context& ctx);
    bool prepare(const MonitoringTask& task) override;
    core::Operation operation() const { return operation_; }

    // Fills the point chooser of the kind the frames show.
    void Carrega_Montr();
    // Fills the pollutants of the selected point, then the periodicities.
    void Carrega_MontrParmt();
    // The change check, which sets the three commands.
    void fAlterou();

    void Incluir_MontrDespjPolnt();
    void Incluir_MontrChamnPolnt();
    void Alterar_MontrDespjPolnt();
    void Alterar_MontrChamnPolnt();

private:
    core::SectionHeader header;

    QGroupBox* fraDespjEmiss;
    QLabel* lblIdentForm;
    QComboBox* cmbUnidd;
    QComboBox* cmbDespj;
    QComboBox* cmbID;
    QLineEdit* txtqVazao;

    QGroupBox* fraEmissParmt;
    QComboBox* cmbPolnt;
    QComboBox* cmbPerdc;

    QGroupBox* fraChamnEmiss;
    QLabel* lblIdentChamn;
    QComboBox* cmbChamn;
    QLineEdit* txtAltra;
    QLineEdit* txtDiamt;
    QLineEdit* txtUTMN;
    QLineEdit* txtUTME;

    QGroupBox* fraOperacao;
    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

private:
    void buildControls();
    void connectRules();
    void Form_Load();
    bool effluentPoint() const;
    PointKey shownPoint() const;

    void cmbUnidd_Click();
    void cmbDespj_Click();
    void cmbID_Click();
    void cmbChamn_Click();
    void cmbPerdc_Click();
    void cmdOk_Click();
    void cmdCancelar_Click();
    void cmdfechar_Click();

    void include(const PointKey& point);
    void alter(const std::function<void()>& write);
    void backToList();

    core::DraftBinder<editor_rules::Draft> binder_;
    core::EditCommands commands_;
    core::Operation operation_ = core::Operation::None;
};

}  // namespace monitoring
