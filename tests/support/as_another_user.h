#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

namespace testing_support {

// The permissions of a file bind root only as another user: what a test
// does while one of these lives is done as one then.
class AsAnotherUser {
public:
    AsAnotherUser() : root_(::geteuid() == 0)
    {
        if (root_) {
            EXPECT_EQ(::seteuid(65534), 0);
        }
    }
    ~AsAnotherUser()
    {
        if (root_) {
            EXPECT_EQ(::seteuid(0), 0);
        }
    }
    AsAnotherUser(const AsAnotherUser&) = delete;
    AsAnotherUser& operator=(const AsAnotherUser&) = delete;

private:
    bool root_;
};

}  // namespace testing_support
