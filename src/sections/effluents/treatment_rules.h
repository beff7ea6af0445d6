#pragma once

#include "core/check.h"
#include "core/declaration_key.h"
#include "platform/database.h"
#include "sections/effluents/effluent_keys.h"

#include <QString>
#include <QVariant>

// Rules of the treatment editor that need no widget.
namespace effluents::treatment_rules {

// Codes above 900 are the user's own treatments, described by their rows.
inline bool ownTreatment(qint32 ntratm) { return ntratm > 900; }
// The number a box holds, 0 when it holds none (as the boxes' Val read them).
qint32 number(const QString& text);

// The editor's fields as typed.
struct Draft {
    QString ntratm;
    QString nseqnctratm;
    QString sreptctratm;
    QString dtratm;
    bool newCode = false;  // the code was just registered, not picked
};

// The repetition mark as it is stored: the text, or Null when it is blank.
QVariant repetition(const QString& text);
// The repetition box before the focus leaves it: "R" or nothing.
core::CheckResult repetitionMark(const QString& upperCased);

// The include's checks, in the order the screen makes them.
core::CheckResult include(platform::Database& db, const core::DeclarationKey& key, qint32 unit,
                          const EffluentKey& effluent, const Draft& draft);

}  // namespace effluents::treatment_rules
