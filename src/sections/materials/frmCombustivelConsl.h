#pragma once

#include "core/screen.h"
#include "core/section_header.h"
#include "sections/materials/fuels_store.h"
#include "sections/materials/storage_store.h"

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

namespace materials {

// The fuels the chosen unit burns, with the storages of the selected one:
// included and altered through the edit screen, deleted from here, between
// the unit's machines and its air sources.
class frmCombustivelConsl : public core::Screen {
    Q_OBJECT
public:
    explicit frmCombustivelConsl(core::Context& ctx);

    core::SectionHeader header;

    QGroupBox* fraCombs;
    platform::Grid* fgrCombs;
    QGroupBox* fraCombsEstcg;
    platform::Grid* fgrCombsEstcg;
    QGroupBox* fraOperacao;
    QList<QRadioButton*> optOperacao;  // 0 "Combustível", 1 "Estocagem"
    QGroupBox* fraComandos;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* fraSaida;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillFuels();
    void fillStorages();
    const fuels::Fuel* currentFuel() const;
    const storage::Stored* currentStorage() const;
    storage::Owner owner(const fuels::Fuel& f) const;
    core::DeclarationKey key() const;
    qint32 unit() const;
    bool storageChosen() const;
    void setCommands();

    void optOperacao_Click();
    void fgrCombs_Click();
    void fgrCombs_DblClick();
    void fgrCombsEstcg_Click();
    void fgrCombsEstcg_DblClick();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdExcluir_Click();
    void cmdContinuar_Click();
    void cmdVoltar_Click();
    bool Consistir_Estocagem();

    core::ListKit* fuelList_;
    core::ListKit* storageList_;
    QList<fuels::Fuel> fuels_;
    QList<storage::Stored> storages_;
};

}  // namespace materials
