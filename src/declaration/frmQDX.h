#pragma once

#include "core/record_list_screen.h"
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
class frmQDX : public core::RecordListScreen {
    Q_OBJECT
public:
    explicit frmQDX(core::Context& ctx);

    // Removes the declaration of the current row; the answer to the
    // confirmation is kept in bConfirmaExclusao.
    void Excluir_Dados();

private:
    // Null until the screen is first shown or activated.
    QGroupBox* Frame1 = nullptr;
    platform::Grid* fgrQDX = nullptr;
    // The commands are the record list's, in "Frame17" and "Frame4".
    QGroupBox* frmdict = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* bdisctS = nullptr;
    QPushButton* bdisctN = nullptr;
    QGroupBox* frErros = nullptr;
    QListWidget* listErros = nullptr;
    QPushButton* bok = nullptr;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void Form_Load();
    void fillList();
    // What a column of the list shows of a declaration.
    static QString cellText(const store::Declaration& d, int col);
    // The declaration of a grid row (1 to the last), if the row holds one.
    const store::Declaration* declarationAt(int row) const;
    // Makes the declaration of the current row the open one.
    void openCurrent();
    void enableContinuar(int row);

    void fgrQDX_Click();
    void fgrQDX_DblClick();
    void fgrQDX_RowColChange();
    void cmdIncluir_Click() override;
    void cmdAlterar_Click() override;
    void cmdContinuar_Click() override;
    void cmdExcluir_Click() override;
    void cmdVoltar_Click() override;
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
