#pragma once

#include "core/screen.h"
#include "core/section_header.h"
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

// What the raw material and the fuel lists have in common: the unit's items
// over the storages of the selected one, the option that says which of the
// two the commands work on, and the commands themselves.
class ItemList : public core::Screen {
    Q_OBJECT
public:
    core::SectionHeader header;

    QList<QRadioButton*> optOperacao;  // 0 the items, 1 "Estocagem"
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;

protected:
    using core::Screen::Screen;

    // The frame of "&Voltar" and "&Continuar"; a caption comes in the
    // highlight colour.
    QGroupBox* buildExits(const char* name, const QString& caption);
    // Each command and option runs its handler.
    void connectCommands();

    virtual void optOperacao_Click() = 0;
    virtual void cmdIncluir_Click() = 0;
    virtual void cmdAlterar_Click() = 0;
    virtual void cmdExcluir_Click() = 0;
    virtual void cmdContinuar_Click() = 0;
    virtual void cmdVoltar_Click() = 0;

    core::ListKit* storageList_ = nullptr;
    QList<storage::Stored> storages_;
};

}  // namespace materials
