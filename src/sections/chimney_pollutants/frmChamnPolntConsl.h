#pragma once

#include "core/operation.h"
#include "core/record_list_screen.h"
#include "core/section_header.h"
#include "sections/chimney_pollutants/chimney_pollutants_store.h"

class QGroupBox;
class QLabel;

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
class frmChamnPolntConsl : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmChamnPolntConsl(core::Context& ctx);

    // The pollutant the edit screen has just included: selected once as the
    // list shows, while the include is the last operation.
    void selectIncluded(const QString& npolnt) { included_ = npolnt; }
    const QString& included() const { return included_; }

    // What the edit screen did before it brought the list back.
    void cameBackFrom(core::Operation operation) { cameBackFrom_ = operation; }

private:
    core::SectionHeader header;

    QGroupBox* fraChamines;
    platform::Grid* fgrCham;
    QGroupBox* fraPoluentes;
    platform::Grid* fgrPolnt;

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
    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdExcluir_Click() override;
    void cmdContinuar_Click() override;
    void cmdVoltar_Click() override;

    core::ListKit* chimneyList_ = nullptr;
    core::ListKit* pollutantList_ = nullptr;
    QList<store::Chimney> chimneys_;
    QList<store::Pollutant> pollutants_;
    QString included_;
    core::Operation cameBackFrom_ = core::Operation::None;
};

}  // namespace chimney_pollutants
