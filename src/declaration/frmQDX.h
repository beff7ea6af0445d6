#pragma once

#include "core/screen.h"
#include "declaration/declaration_store.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace core {
class ListKit;
}

namespace platform {
class Grid;
}

namespace declaration {

// The list of declarations: where a declaration is created, opened, changed
// and deleted, and the way back to the home screen.
class frmQDX : public core::Screen {
    Q_OBJECT
public:
    explicit frmQDX(core::Context& ctx);

    // Removes the declaration of the current row; the answer to the
    // confirmation is kept in bConfirmaExclusao.
    void Excluir_Dados();

    QGroupBox* Frame1;
    platform::Grid* fgrQDX;
    QGroupBox* Frame17;
    QPushButton* cmdIncluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdExcluir;
    QGroupBox* Frame4;
    QPushButton* cmdVoltar;
    QPushButton* cmdContinuar;
    QGroupBox* frmdict;
    QLabel* Label1;
    QPushButton* bdisctS;
    QPushButton* bdisctN;
    QGroupBox* frErros;
    QListWidget* listErros;
    QPushButton* bok;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillList();
    // The declaration of a grid row (1 to the last), if the row holds one.
    const store::Declaration* declarationAt(int row) const;
    // Makes the declaration of the current row the open one.
    void openCurrent();
    void enableContinuar(int row);

    void fgrQDX_Click();
    void fgrQDX_DblClick();
    void fgrQDX_RowColChange();
    void cmdIncluir_Click();
    void cmdAlterar_Click();
    void cmdContinuar_Click();
    void cmdExcluir_Click();
    void cmdVoltar_Click();
    void bdisctS_Click();
    void bdisctN_Click();
    void bok_Click();

    core::ListKit* list_ = nullptr;
    QList<store::Declaration> rows_;
    // The store as the list last read it: an import or an export since
    // then is shown when the list is shown again.
    platform::Database::ChangeStamp filled_;
    bool bConfirmaExclusao = false;
};

}  // namespace declaration
