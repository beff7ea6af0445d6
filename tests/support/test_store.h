#pragma once

#include "core/context.h"
#include "core/navigator.h"
#include "support/scripted_dialogs.h"

#include <QTemporaryDir>

namespace testing_support {

// A program folder of the test's own, with a fresh store built from the
// program's schema, and a context whose connection and boxes point at them.
class TestStore {
public:
    enum class Start { WithStore, EmptyFolder };

    explicit TestStore(Start start = Start::WithStore);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    QString folder() const { return dir_.path(); }
    QString storePath() const;
    platform::Database& db() { return ctx.db(); }

    ScriptedDialogs dialogs;
    core::Context ctx;
    core::Navigator navigator{ctx};

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};

}  // namespace testing_support
