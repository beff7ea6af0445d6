/*
 * Points TAVOLIM_HOME at a temporary folder before the store is opened, and puts the earlier value
 * back afterwards.
 */
#include "support/test_store.h"

#include "core/store.h"
#include "platform/folders.h"

#include <gtest/gtest.h>

namespace testing_support {

TestStore::TestStore(Start start) : previousHome_(qgetenv("TAVOLIM_HOME"))
{
    EXPECT_TRUE(dir_.isValid());
    qputenv("TAVOLIM_HOME", dir_.path().toUtf8());
    ctx.dialogs = &dialogs;
    ctx.navigator = &navigator;
    if (start == Start::WithStore)
        ctx.gDb = core::openStore(storePath());
}

TestStore::~TestStore()
{
    // Let go first, while the temporary folder still exists; dir_ removes it after this body.
    ctx.gDb.reset();
    if (previousHome_.isEmpty())
        qunsetenv("TAVOLIM_HOME");
    else
        qputenv("TAVOLIM_HOME", previousHome_);
}

QString TestStore::storePath() const
{
    return platform::storePath();
}

}  // namespace testing_support
