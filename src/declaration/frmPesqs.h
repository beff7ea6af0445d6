#pragma once

#include "core/screen.h"

class QEventLoop;
class QGroupBox;
class QLineEdit;
class QListWidget;

namespace declaration {

// What an opener asks of the picker; the registration, its municipalities.
enum class PickerMode { None, Municipalities };
inline constexpr PickerMode kCarregandoMuncp = PickerMode::Municipalities;

// The municipality picker of the company registration: the user types the
// beginning of a name or scrolls the list; a choice goes straight into the
// registration's name and code boxes.
class frmPesqs : public core::Screen {
    Q_OBJECT
public:
    // nameBox and codeBox receive the chosen row's name and code; mode is
    // what the opener asks for (any other mode lists nothing).
    frmPesqs(core::Context& ctx, QLineEdit* nameBox, QLineEdit* codeBox, PickerMode mode = kCarregandoMuncp);

    // Shows the picker over every other window and returns once it closed.
    void showModal();

private:
    QGroupBox* fraPesqs;
    QLineEdit* txt_Pesquisas;
    QListWidget* lstPesquisas;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void txt_Pesquisas_KeyPress(qint16& KeyAscii);
    // Writes the selected row into the registration's boxes and closes.
    void lstPesquisas_DblClick();

    PickerMode mode_;
    QLineEdit* nameBox_;
    QLineEdit* codeBox_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace declaration
