#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/air_sources/air_list_store.h"
#include "sections/air_sources/edit_task.h"

#include <QList>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace platform {
class Grid;
}

namespace core {
class ListKit;
}

namespace air_sources {

// The air sources of the chosen unit as five linked grids: steps, the
// sources of the selected step and the materials, pollutants and control
// equipment of the selected source. Includes and alterations go to the edit
// screen; deletions are made here.
class frmFontesPolucArConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmFontesPolucArConsl(core::Context& ctx);

    enum Level { Processos = 0, Fontes, Material, Poluentes, ECP };

    // The key of a row the edit screen has just included at that level. The
    // grids are loaded again with it, as the list loads them when it opens:
    // while the include is the last operation the row is selected and the
    // key forgotten; a key no row shows waits for the next load.
    void selectIncluded(int level, const QString& key);
    const QString& included(int level) const { return included_[level]; }

    // What the edit screen did before it brought the list back: a row it
    // included comes back selected.
    void cameBackFrom(const Operation& operation);

private:
    core::SectionHeader header;

    QGroupBox* fraECP;  // the outer frame, "Etapas do Processo"
    platform::Grid* fgrProces;
    QGroupBox* fraFonte;
    platform::Grid* fgrFonte;
    QGroupBox* fraMatrl;
    platform::Grid* fgrMatrl;
    QGroupBox* fraProcesPolnt;
    platform::Grid* fgrProcesPolnt;
    QGroupBox* fraProcesECP;
    platform::Grid* fgrProcesECP;
    QGroupBox* fraOperacao;
    QList<QRadioButton*> optOperacao;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* fraSaida;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

public:
    int level() const;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void reselectIncluded();
    void selectRows();
    void fillSteps();
    void fillSources();
    void fillDetails();
    // moveFocus: the focus goes on to the commands as the option's click sends it.
    void selectLevel(int level, bool moveFocus = true);
    void enterLevel(int level);
    list::Unit unit() const;

    const list::Step* currentStep() const;
    const list::Source* currentSource() const;

    void optOperacao_Click(bool moveFocus = true);
    void gridClick(int level);
    void gridDblClick(int level);
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    bool Excluir_Processo(const QString& noun);
    bool Consistir_Fontes();
    void cmdContinuar_Click();
    void cmdVoltar_Click();
    void openEdit(const EditTask& task);

    core::ListKit* lists_[5] = {};
    QList<list::Step> steps_;
    QList<list::Source> sources_;
    QList<list::Material> materials_;
    QList<list::Pollutant> pollutants_;
    QList<list::Equipment> equipment_;
    QString included_[5];
    std::optional<Operation> cameBackFrom_;
    bool rowsSelected_ = false;
};

}  // namespace air_sources
