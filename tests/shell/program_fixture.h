#pragma once

#include "core/context.h"
#include "sections/waste/edit_task.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/fixtures.h"

#include <QWidget>

// The program with its real screens in the frame and a simplified
// declaration open, as the list leaves it for the registration.
class ProgramTest : public ShellTest {
protected:
    ProgramTest() : ShellTest(testing_support::TestStore::Start::WithStore)
    {
        shell::registerScreens(store.navigator);
        key = testing_support::simplifiedDeclaration(store.db());
        testing_support::openDeclaration(store.ctx, key);
        store.ctx.gModo = QStringLiteral("Alterar");
        store.ctx.gSimplificado = QStringLiteral("sim");
        store.ctx.gMicroEPP = true;
        store.ctx.gDescAtividade = QStringLiteral("FABRICAÇÃO DE EMBALAGENS DE MATERIAL PLÁSTICO");
        store.ctx.gFatorW = 2.5;
        store.ctx.gCodAtividade = QStringLiteral("2222600000");
    }

    // Shows a screen of the declaration's road in the frame.
    core::Screen* showInFrame(const QString& form)
    {
        store.navigator.show(form);
        testing_support::settle();
        shell::MDIForm1* frame = shell::MDIForm1::instance();
        return frame ? frame->currentScreen() : nullptr;
    }

    // The controls of a screen that take the keyboard focus as it stands.
    static QList<QWidget*> focusable(QWidget* screen)
    {
        QList<QWidget*> found;
        for (QWidget* w : screen->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !w->focusProxy())
                found << w;
        return found;
    }

    testing_support::DeclarationKey key;
};

// Every waste edit screen, in each of its operations, on the fixture's plastics waste.
struct WasteEdit {
    const char* form;
    waste::WasteTask task;
};
inline QList<WasteEdit> everyWasteEdit()
{
    const waste::WasteKey plastics{QStringLiteral("A007"), 1};
    return {
        {"frmResdu", {"Incluir_Resdu", std::nullopt, "", ""}},
        {"frmResdu", {"Alterar_Resdu", plastics, "", ""}},
        {"frmResduCompl", {"Alterar_Resdu", plastics, "", ""}},
        {"frmResduArmzn", {"Incluir_ResduArmzn", plastics, "", ""}},
        {"frmResduArmzn", {"Alterar_ResduArmzn", plastics, "S04", ""}},
        {"frmResduDisps", {"Incluir_ResduDisps", plastics, "", ""}},
        {"frmResduArmznFora", {"Incluir_ResduArmznFora", plastics, "", "SP"}},
        {"FrmResduDispsFora", {"Incluir_ResduDispsFora", plastics, "", "Outrs"}},
        {"FrmResduDispsFora", {"Alterar_ResduDispsFora", plastics, "R02", "SP"}},
    };
}
