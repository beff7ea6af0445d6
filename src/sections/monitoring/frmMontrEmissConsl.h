#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/monitoring/edit_task.h"
#include "sections/monitoring/points_rules.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace monitoring {

// The declaration's monitored points and the parameters of the one
// selected: where a parameter is handed to the point editor, points and
// parameters are deleted, and the monitoring summary is written on leaving.
class frmMontrEmissConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmMontrEmissConsl(core::Context& ctx);

private:
    core::SectionHeader header;

    QGroupBox* fraDescr;
    platform::Grid* fgrMontrEmiss;
    QGroupBox* Frame2;
    platform::Grid* fgrEmissParmt;
    QGroupBox* Frame3;
    QList<QRadioButton*> optOperacao;  // "Despejo", "Chaminé", "Parâmetro"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

public:
    // Fills the description of the discharges the effluent dictionary
    // leaves empty with the declaration's own text.
    void carregadescrmontr();

private:
    using Option = points_rules::Option;

    void buildControls();
    void Form_Load();
    void loadPoints();
    void fgrMontrEmiss_RowColChange();

    int pointRows() const;
    int parameterRows() const;
    // The selected rows, 0 for the heading.
    int pointRow() const;
    int parameterRow() const;
    QString pointCell(int col) const;
    PointKey selectedPoint() const;
    Option selected() const;

    // Selects an option without its click; choose runs the option rule when
    // the selection changes, chooseAndRun always.
    void select(Option o);
    void choose(Option o);
    void chooseAndRun(Option o);
    void optOperacao_Click();

    void fgrMontrEmiss_Click();
    void fgrMontrEmiss_EnterCell();
    void fgrEmissParmt_Click();
    void fgrEmissParmt_EnterCell();
    void fgrEmissParmt_DblClick();

    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();
    bool Atualiza_IMontr();
    void handOver(const MonitoringTask& task);

    core::ListKit* points_ = nullptr;
    core::ListKit* parameters_ = nullptr;
};

}  // namespace monitoring
