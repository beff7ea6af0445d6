#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace chimney_pollutants {

// The pollutants of each chimney of the open declaration: where a pollutant
// is entered, changed or deleted. Leaving it stores the declaration's
// monitoring summary.
class frmChamnPolntConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmChamnPolntConsl(core::Context& ctx);

    core::SectionHeader header;

    QGroupBox* fraChamines;
    platform::Grid* fgrCham;
    QGroupBox* fraPoluentes;
    platform::Grid* fgrPolnt;
    QGroupBox* Frame3;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillChimneys();
    void fgrCham_RowColChange();
    void fillPollutants();
    // The chimney and pollutant of the current rows; none when there is none.
    const store::Chimney* currentChimney() const;
    const store::Pollutant* currentPollutant() const;
    void setButtons(bool hasPollutant);

    void fgrPolnt_Click();
    void fgrPolnt_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();

    core::ListKit* chimneyList_ = nullptr;
    core::ListKit* pollutantList_ = nullptr;
    QList<store::Chimney> chimneys_;
    QList<store::Pollutant> pollutants_;
};

}  // namespace chimney_pollutants
