#pragma once

#include "core/home.h"

#include <QGroupBox>

#include <optional>

class QLabel;
class QPushButton;

namespace platform {
class Grid;
}

namespace shell {

class F1_TelaPrincipal;

// The home screen's list of declarations (its frame "Frame1"), opened for
// export, for printing or for the suggestions.
class DeclarationListPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DeclarationListPanel(F1_TelaPrincipal& home);

    void openForExport(std::optional<core::CompanyCode> current);
    void openForPrint();
    void openForSuggestions();

    // The declaration of the grid's current row.
    core::CompanyCode currentCode() const;

    // Which confirmation follows "OK": the export panel or the suggestions.
    enum class Confirmation { None, Export, Suggestions };
    Confirmation tag = Confirmation::None;

private:
    QLabel* lblSelecioneQDX;
    platform::Grid* fgrQDX;
    QPushButton* Command4;
    QPushButton* Command2;

protected:
    // Enter confirms with "OK" wherever the list's focus is but on a command.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openList(const QString& prompt, std::optional<core::CompanyCode> current);
    void showPrompt(const QString& prompt);
    // Fills the grid; false when the store holds no declaration.
    bool fill(bool withStatus, std::optional<core::CompanyCode> current);
    // The list opened takes the keys at once: its grid has the focus.
    void takeKeys();
    void Command2_Click();
    void Command4_Click();
    void Exibir_Painel();

    F1_TelaPrincipal& home;
};

}  // namespace shell
