#pragma once

#include "core/context.h"
#include "core/home.h"

namespace testing_support {

// A home screen that does nothing when asked: it only keeps what the user
// chose on it, for the screens and runs a test starts without the real one.
struct PlainHome : core::Home {
    void Label12_Click(std::optional<core::CompanyCode>) override {}
    void ativamenu() override {}
    void desativamenu() override {}
};

// The context's home screen; a plain one is put in where there is none.
inline core::Home& homeOf(core::Context& ctx)
{
    static PlainHome plain;
    if (!ctx.home)
        ctx.home = &plain;
    return *ctx.home;
}

}  // namespace testing_support
