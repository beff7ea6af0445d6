#pragma once

#include "core/screen.h"
#include "sections/water_balance/grant_kinds.h"

#include <QString>

// What the grant list hands the grant point screen.
namespace water_balance {

struct GrantTask {
    GrantTaskOperation operation;
    qint32 nlocal = 0;  // the point altered (NLOCAL); 0 on an include
};

// A point just included, by its number as typed and its kind ("SUP", "SUB",
// "EFL"), handed back for the list to select; empty when none was.
struct IncludedPoint {
    QString nlocal;
    QString kind;
};

// The grant point screen as the list sees it. prepare reads the point from
// the store and fills the screen; false when the point is not there (the
// list then reports it and stays).
class GrantPointScreen : public core::Screen {
    Q_OBJECT
public:
    using core::Screen::Screen;
    virtual bool prepare(const GrantTask& task) = 0;

    const IncludedPoint& included() const { return included_; }

protected:
    IncludedPoint included_;
};

}  // namespace water_balance
