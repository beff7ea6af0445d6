#pragma once

#include "core/context.h"
#include "core/operation.h"
#include "sections/machines/frmMaqnsEqptos.h"
#include "sections/materials/frmCombustivel.h"
#include "sections/materials/frmMateriaPrima.h"
#include "sections/steps/frmProcs.h"
#include "sections/waste/edit_task.h"
#include "shell/screens.h"
#include "shell_fixture.h"
#include "support/fixtures.h"
#include "support/handover.h"

#include <QWidget>

#include <functional>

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

    // What a list hands its edit screen for an operation the tables name;
    // nothing for a list or a screen opened without one.
    static std::function<void(core::Screen*)> handOver(const char* operation)
    {
        using testing_support::preparing;
        const QString op = QString::fromLatin1(operation);
        if (op == QStringLiteral("Incluir_Procs"))
            return preparing<steps::frmProcs>(core::Operation::Include);
        if (op == QStringLiteral("Incluir_MaqnsEqupm"))
            return preparing<machines::frmMaqnsEqptos>(core::Operation::Include);
        using materials::ItemOperation;
        if (op == QStringLiteral("Incluir_MP"))
            return preparing<materials::frmMateriaPrima>(ItemOperation::IncludeItem);
        if (op == QStringLiteral("Incluir_Estcg"))
            return preparing<materials::frmMateriaPrima>(ItemOperation::IncludeStorage);
        if (op == QStringLiteral("Incluir_Combs"))
            return preparing<materials::frmCombustivel>(ItemOperation::IncludeItem);
        if (op == QStringLiteral("Incluir_CombsEstcg"))
            return preparing<materials::frmCombustivel>(ItemOperation::IncludeStorage);
        return {};
    }

    // Shows a screen of the declaration's road in the frame, prepared as
    // its list prepares it.
    core::Screen* showInFrame(const QString& form, const std::function<void(core::Screen*)>& prepare = {})
    {
        if (prepare)
            store.navigator.showPrepared(form, prepare);
        else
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
