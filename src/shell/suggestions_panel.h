#pragma once

#include "core/home.h"

#include <QFrame>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace shell {

class F1_TelaPrincipal;

// The suggestions panel ("PnAviso(0)"): one free comment per declaration.
class SuggestionsPanel : public QFrame {
    Q_OBJECT
public:
    explicit SuggestionsPanel(F1_TelaPrincipal& home);

    // Shows the declaration's suggestion with the buttons its state allows.
    void Exibir(core::CompanyCode code);
    void disableAll();

    int SugestaoGravada = 0;

private:
    QLabel* Label1;
    QPlainTextEdit* Text1;
    QPushButton* cmdInsere;
    QPushButton* cmdExcluir;
    QPushButton* cmdTelaPrincipal;

private:
    void cmdInsere_Click();
    // Says so when the box is empty: blanks alone count as text.
    bool refuseEmpty();
    // Says so when the box holds more than the transfer file's line has room for.
    bool refuseTooLong();
    void tooLong(const QString& message);
    void Incluir_Sugestao(core::CompanyCode code);
    void Alterar_Sugestao(core::CompanyCode code);
    void cmdExcluir_Click();
    void cmdTelaPrincipal_Click();

    F1_TelaPrincipal& home;
    int room_ = 0;  // the characters the open declaration's suggestion may have
};

}  // namespace shell
