#pragma once

#include "core/draft_binder.h"
#include "core/edit_commands.h"
#include "core/section_header.h"
#include "sections/waste/edit_task.h"
#include "sections/waste/waste_rules.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace waste {

// The complement of a waste just saved or opened on the waste editor: its
// origin, composition, method, aspect and I/O. It leads back to the list,
// or after an include on "Sim" to the waste editor for the next waste.
class frmResduCompl : public WasteEditScreen {
    Q_OBJECT
public:
    explicit frmResduCompl(core::Context& ctx);
    bool prepare(const WasteTask& task) override;

private:
    core::SectionHeader header;
    QGroupBox* pnlcresdu;
    QLineEdit* txtcresdu;
    QLineEdit* txtnresduident;
    QLineEdit* txtdresdu;
    QLineEdit* txtcestdofisco;
    QLineEdit* txticlassresdu;
    QLineEdit* txtqresdu;

    QGroupBox* pnlcompl;
    QPlainTextEdit* txtkresduorign;
    QComboBox* cbocio;
    QPlainTextEdit* txtkcomps;
    QPlainTextEdit* txtkmetdo;
    QPlainTextEdit* txtkaspct;

    QPushButton* cmdOk;
    QPushButton* cmdCancelar;
    QPushButton* cmdfechar;

protected:
    void Form_Activate() override;

private:
    void buildControls();
    void connectRules();
    bool including() const;
    bool altering() const;
    void Verificar_Alteracao();
    void cbocio_LostFocus();
    bool required();
    void cmdOk_Click();
    void cmdCancelar_Click();
    void cmdfechar_Click();
    void leaveFor(core::ScreenId form);

    qint32 unit_ = 0;
    WasteKey waste_;
    core::DraftBinder<waste_rules::Complement> binder_;
    core::EditCommands commands_;
};

}  // namespace waste
