#pragma once

#include "core/screen.h"

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// Runs what is given on the screen about to be shown, as the screen that
// opens it does; fails the test on a screen of another kind.
template <class S, class F>
std::function<void(core::Screen*)> handing(F f)
{
    return [f](core::Screen* s) {
        auto* screen = qobject_cast<S*>(s);
        if (!screen) {
            ADD_FAILURE() << "the screen is not the one expected";
            return;
        }
        f(screen);
    };
}

// A list preparing its edit screen with the task given.
template <class Editor, class... Task>
std::function<void(core::Screen*)> preparing(Task... task)
{
    return handing<Editor>([=](Editor* e) { e->prepare(task...); });
}

// An edit screen bringing its list back after the operation given, handing
// it the row it included when one is given.
template <class List, class Operation, class... Included>
std::function<void(core::Screen*)> cameBackFrom(Operation operation, Included... included)
{
    return handing<List>([=](List* l) {
        l->cameBackFrom(operation);
        if constexpr (sizeof...(Included) > 0)
            l->selectIncluded(included...);
    });
}

}  // namespace testing_support
