/*
 * Runs the shell over a temporary store, with what would reach outside the test turned into counts
 * and records. The constructor registers plain screens under the real form names and hooks page
 * opening and the program's end, so a test loads the frame, clicks, and then reads the fields.
 */
#pragma once

#include "core/screen.h"
#include "platform/shell.h"
#include "shell/F1_TelaPrincipal.h"
#include "shell/MDIForm1.h"
#include "support/test_store.h"
#include "support/widgets.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

#include <gtest/gtest.h>

// The program as it starts: a store folder, the declaration list registered,
// the frame loaded on demand; pages and the end of the program recorded.
class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(testing_support::TestStore::Start start = testing_support::TestStore::Start::EmptyFolder)
        : store(start)
    {
        store.navigator.registerScreen("frmQDX", [this](core::Context& ctx) {
            ++listsShown;
            return new core::Screen(ctx, "frmQDX");
        });
        store.navigator.registerScreen("frmOutra", [](core::Context& ctx) { return new core::Screen(ctx, "frmOutra"); });
        store.navigator.setHostProvider(shell::MDIForm1::hostProvider(store.ctx));
        platform::Shell::setRecorder([this](const QUrl& url) {
            pagesOpened << url.toString();
            return true;
        });
        shell::F1_TelaPrincipal::endProgram() = [this] { ++programEnded; };
    }

    ~ShellTest() override
    {
        // The windows go while store, whose context they were given, is still alive. Deleting null
        // does nothing, so a test that loaded no frame passes here too.
        delete shell::MDIForm1::instance();
        delete shell::F1_TelaPrincipal::existing();
        testing_support::settle();
        platform::Shell::setRecorder({});
    }

    QList<QMdiSubWindow*> children()
    {
        // Pending events run first, so the count is current; the frame must be loaded.
        testing_support::settle();
        return shell::MDIForm1::instance()->findChild<QMdiArea*>("mdiArea")->subWindowList();
    }

    testing_support::TestStore store;
    int listsShown = 0;
    int programEnded = 0;
    QStringList pagesOpened;
};
