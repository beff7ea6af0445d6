#pragma once

#include "declaration/request_rules.h"

namespace core {
struct Context;
}

namespace declaration {

class frmObjtv;

// "OK" of the request screen: checks the answers, decides the declaration's
// company code (the typed number, or the temporary 100 / 0 of a new
// establishment that has none yet), creates or updates the declaration in
// one transaction, publishes it to the shared state and goes on to the
// company registration.
class RequestSave {
public:
    RequestSave(core::Context& ctx, frmObjtv& screen) : ctx(ctx), f(screen) {}

    void cmdOk_Click();

    // The screen's answers as the checks read them.
    rules::RequestDraft draft() const;

private:
    bool passesChecks(const rules::RequestDraft& d);
    // Writes the declaration; false when the save must stop.
    bool write(const rules::RequestDraft& d);

    core::Context& ctx;
    frmObjtv& f;
};

}  // namespace declaration
