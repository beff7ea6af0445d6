#pragma once

#include "report/engine/page_list.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QKeyEvent;

// What the report viewer decides without a widget: section captions, page
// footers, the page asked for, print ranges and key codes.
namespace report::viewer_rules {

inline constexpr int kSections = 17;
// Viewer sections 9 to 16 are the unit sections 0 to 7.
inline constexpr int kFirstUnitSection = 9;
inline const QString kTodasUnidades = QStringLiteral("Todas Unidades");

// The captions of the section boxes ck(0) to ck(16).
const QStringList& sectionCaptions();

// The footer a queued page prints with: a blank for the cover, else the
// page's position and the report's count, centred.
QString rodape(int position, const QString& npag);

// The unit an item of the unit list stands for: its leading number, as Val
// read it (" 3" is 3); 0 when there is none.
qint64 unitOf(const QString& item);

// The answer to "Ir para página": the page index, or nothing when the answer
// must be asked again (not a number, negative). Fractions round to the
// nearest page, halves to the even one.
std::optional<int> pageAnswer(const QString& answer);

// The positions [first, end) of the pages of a declaration-level section
// (0 to 8): from its first page up to where the next part of the report
// begins, in the order the report is built (sections 0 to 2, the units in
// the unit list's order, sections 3 to 8), the last one up to count.
std::pair<int, int> declarationRange(const SectionTables& tables, int section, const QList<qint64>& units,
                                     int count);

// The Windows virtual-key code of a key press, the codes the shortcuts are
// written in; 0 for a key pressed with Ctrl or Alt (menus and mnemonics own
// those) and for keys without a code here.
int virtualKey(const QKeyEvent& event);

}  // namespace report::viewer_rules
