#pragma once

#include "core/check.h"
#include "core/declaration_key.h"
#include "platform/database.h"

#include <QString>

// Rules of the chimney pollutant screens that need no widget.
namespace chimney_pollutants::rules {

// The unit an emission has unless the list hands over another: "g/s".
inline constexpr qint32 kUnidadePadrao = 2412;

// The pollutant edit screen as typed.
struct Draft {
    QString nchamnident;
    QString npolnt;
    QString qemiss;
    QString cuniddmedda;
    QString qtempr;
    QString qvazao;
    bool sim = false;
    bool nao = false;
    int nperdc = -1;  // the chosen periodicity's code; -1 none chosen
};

// The emission field's check before the focus leaves it; an empty text passes.
core::CheckResult emission(const QString& text);

// The monitoring answer "&Ok" demands before any save.
core::CheckResult answer(const Draft& draft);

// The checks of a save, in the order the screen makes them; the alteration
// reads only the emission and the unit.
core::CheckResult include(platform::Database& db, const core::DeclarationKey& declaration, const Draft& draft);
core::CheckResult alter(platform::Database& db, const Draft& draft);

// The emission's value: the regional decimal separator read, 0 when unreadable.
double emissionValue(const QString& text);

}  // namespace chimney_pollutants::rules
