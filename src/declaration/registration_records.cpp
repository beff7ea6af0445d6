/*
 * Turns the texts of the screen's boxes and the results of its checks into column values for two
 * header rows, EMPRS and EMPRSINVNT. Each table has a list pairing columns with conversion
 * functions; written() walks the table's columns, calls the matching conversion, and falls back on
 * the bound field's draft when the list has none. The checks must run first, because the CNPJ, the
 * two hours and a new company's name come from Checked rather than from the boxes. A number or
 * hour that cannot be read raises an error, so the caller gets a whole row or none.
 */
#include "declaration/registration_records.h"

#include "core/errors.h"
#include "core/tables/declaration.h"
#include "core/text_cleanup.h"
#include "platform/number_text.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace declaration::registration_records {

using core::trimBlanks;
using registration_rules::leadingNumber;
using registration_rules::wholeOrOverflow;

namespace {

// Marked as never returning, so number() and hour() can use their parsed value straight after the
// test that calls this.
[[noreturn]] void mismatch()
{
    core::typeMismatch();
}

// A box of digits as the number it holds.
QVariant number(const QString& text)
{
    // The text is read in the regional format, unlike leadingNumber, which knows only the point
    // and stops quietly at the first character it cannot use.
    const auto value = platform::parseRegional(text);
    if (!value)
        mismatch();
    // A value without a fraction is bound as a 64-bit integer and any other as a double: 120 goes
    // out as the integer 120, twelve and a half as 12.5. A whole value beyond the 64-bit range
    // raises the overflow error instead of being cut.
    if (std::trunc(*value) == *value)
        return registration_rules::wholeOrOverflow(*value);
    return *value;
}

// Only a text of length zero gives null. A text of blanks is not empty here and goes on to
// number().
QVariant numberOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : number(text);
}

// The zero is a 64-bit integer so that it has the same type as a whole value coming from number().
QVariant numberOrZero(const QString& text)
{
    return text.isEmpty() ? QVariant(qint64(0)) : number(text);
}

// Areas and the cost, typed with the regional decimal comma.
QVariant decimal(const QString& text)
{
    // The cleaning works on a local copy, which leaves the caller's box text as it was.
    QString t = text;
    return core::Limpar_Numero(t);
}

// Blank text counts as empty here, and the default is a double zero. The land area calls decimal()
// directly instead, since the checks have already refused a land area that is not above zero.
QVariant decimalOrZero(const QString& text)
{
    return trimBlanks(text).isEmpty() ? QVariant(0.0) : decimal(text);
}

// Keeps an empty text apart from a missing one: the column receives null, not a string of length
// zero.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The test text only decides between null and a value; what is stored is the text as typed. With
// the trimmed text as test, " a@b " keeps its outer blanks while a box of blanks becomes null.
QVariant typedOrNull(const QString& text, const QString& test)
{
    return test.isEmpty() ? QVariant() : QVariant(text);
}

// A production hour as its box shows it, "hh:mm"; an end of 24:00 is the
// last second of the day.
QVariant hour(const QString& shown, bool end)
{
    if (end && shown == QLatin1String("24:00"))
        return QTime(23, 59, 59);
    // A start of 24:00 reaches this parse, is no valid QTime and ends in the type mismatch.
    const QTime t = QTime::fromString(shown, QStringLiteral("HH:mm"));
    if (!t.isValid())
        mismatch();
    return t;
}

// How the registration stores a column from its boxes and the checks' results.
struct Conversion {
    // Held by reference because written() finds a conversion by the address of its column. It must
    // be the very object the table lists, not a copy with the same name.
    const core::ColumnDef& column;
    std::function<QVariant(const Boxes& b, const Checked& checked, bool insert)> stored;
    bool insertOnly = false;  // written with a new row alone
};

namespace EMPRS = core::tables::EMPRS;
namespace EMPRSINVNT = core::tables::EMPRSINVNT;

// The list is built once and shared by later calls, so its functions must take what they need from
// their arguments. The CIBGE entry is the one marked as insert-only: rewriting an existing company
// leaves its stored code untouched.
const std::vector<Conversion>& companyConversions()
{
    static const std::vector<Conversion> own = {
        {EMPRS::DRAZAOSOCIL,
         [](const Boxes& b, const Checked& c, bool insert) {
             // A new row takes the name the checks handed over; a rewritten one takes the box as
             // it stands now.
             return QVariant(trimBlanks(insert ? c.gRazaoSocial : b.txtdRazaoSocil));
         }},
        {EMPRS::DLOGRD, [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdLogrd)); }},
        {EMPRS::NLOGRD,
         [](const Boxes& b, const Checked&, bool insert) {
             // A blank street number becomes null in a new row, while a rewrite stores the box's
             // text untrimmed, even if it is empty.
             return insert ? textOrNull(trimBlanks(b.txtnlogrd)) : QVariant(b.txtnlogrd);
         }},
        {EMPRS::DLOGRDCOMPM,
         [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdlogrdcompm)); }},
        {EMPRS::DBAIRR, [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdbairr)); }},
        {EMPRS::CCEP, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtccepDigits); }},
        {EMPRS::NDDD, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtndddemprs); }},
        {EMPRS::NTELFN, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtntelfnemprsDigits); }},
        {EMPRS::NTELEX, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnfaxDigits); }},
        {EMPRS::CCGC,
         [](const Boxes&, const Checked& c, bool) {
             // The word "null" is the checks' mark for a company without a CNPJ. It must be caught
             // before numberOrNull, which would try to read it as a number.
             return c.gCNPJ == QLatin1String("null") ? QVariant() : numberOrNull(c.gCNPJ);
         }},
        {EMPRS::NBACIA, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnBacia); }},
        {EMPRS::NUGRHI, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnUGRHI); }},
        {EMPRS::CIBGE,
         [](const Boxes& b, const Checked&, bool) { return QVariant(wholeOrOverflow(leadingNumber(b.txtcibge))); },
         true},
        {EMPRS::DATIVD, [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdativd)); }},
        {EMPRS::QUTMN, [](const Boxes& b, const Checked&, bool) { return numberOrZero(b.Txtqutmn); }},
        {EMPRS::QUTME, [](const Boxes& b, const Checked&, bool) { return numberOrZero(b.Txtqutme); }},
        {EMPRS::QALTTD,
         [](const Boxes& b, const Checked&, bool insert) {
             // An empty altitude is unknown (null) in a new row but becomes 0 in a rewritten one.
             return insert ? numberOrNull(b.txtqalttd) : numberOrZero(b.txtqalttd);
         }},
        {EMPRS::IFUSO, [](const Boxes& b, const Checked&, bool) { return numberOrZero(b.cmbIFuso); }},
        {EMPRS::DDATUM, [](const Boxes& b, const Checked&, bool) { return textOrNull(b.cmbDDatum); }},
        {EMPRS::DEMAIL,
         [](const Boxes& b, const Checked&, bool insert) {
             // A box holding only blanks gives null in a new row; in a rewrite only a truly empty
             // box does.
             return typedOrNull(b.txtdemail, insert ? trimBlanks(b.txtdemail) : b.txtdemail);
         }},
    };
    return own;
}

// Differs from numberOrZero in that a box of blanks also counts as zero.
QVariant staff(const QString& text)
{
    return trimBlanks(text).isEmpty() ? QVariant(qint64(0)) : number(text);
}

// Months and days go through leadingNumber and then lose any fraction, so "6.5" is stored as 6 and
// a text without a leading number as 0. The hours come from Checked, not from the boxes.
const std::vector<Conversion>& inventoryConversions()
{
    static const std::vector<Conversion> own = {
        {EMPRSINVNT::QAREATERRN, [](const Boxes& b, const Checked&, bool) { return decimal(b.txtqareaterrn); }},
        {EMPRSINVNT::QAREACONST, [](const Boxes& b, const Checked&, bool) { return decimalOrZero(b.txtqareaconst); }},
        {EMPRSINVNT::QAREAARLIVRE,
         [](const Boxes& b, const Checked&, bool) { return decimalOrZero(b.txtqareaarlivre); }},
        {EMPRSINVNT::QAREAEQUPMNOVO,
         [](const Boxes& b, const Checked&, bool) { return decimalOrZero(b.txtqareaequpm); }},
        {EMPRSINVNT::QAREALAVRA, [](const Boxes& b, const Checked&, bool) { return decimalOrZero(b.txtqarealavra); }},
        {EMPRSINVNT::QFUNCNADMNS, [](const Boxes& b, const Checked&, bool) { return staff(b.txtqfuncnadmns); }},
        {EMPRSINVNT::QFUNCNPRODT, [](const Boxes& b, const Checked&, bool) { return staff(b.txtqfuncnprodt); }},
        {EMPRSINVNT::HINICIPRODT,
         [](const Boxes&, const Checked& c, bool) { return hour(c.gHoraInicioProducao, false); }},
        {EMPRSINVNT::HTERMNPRODT, [](const Boxes&, const Checked& c, bool) { return hour(c.gHoraFimProducao, true); }},
        {EMPRSINVNT::NPRODTMES,
         [](const Boxes& b, const Checked&, bool) { return QVariant(wholeOrOverflow(leadingNumber(b.txtnprodtmes))); }},
        {EMPRSINVNT::NPRODTDIA,
         [](const Boxes& b, const Checked&, bool) { return QVariant(wholeOrOverflow(leadingNumber(b.txtnprodtdia))); }},
        {EMPRSINVNT::DPRODCSAZNL,
         [](const Boxes& b, const Checked&, bool insert) {
             // Here the new row keeps the text as typed and the rewrite trims it.
             return QVariant(insert ? b.txtProdcSznl : trimBlanks(b.txtProdcSznl));
         }},
        {EMPRSINVNT::DRESPN, [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdrespn)); }},
        {EMPRSINVNT::NDDDRESPN, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnDDDResps); }},
        {EMPRSINVNT::NTELFNRESPN,
         [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtntelfnRespsDigits); }},
        {EMPRSINVNT::DCONTT, [](const Boxes& b, const Checked&, bool) { return QVariant(trimBlanks(b.txtdcontt)); }},
        {EMPRSINVNT::NDDDCONTT, [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnDDDContt); }},
        {EMPRSINVNT::NTELFNCONTT,
         [](const Boxes& b, const Checked&, bool) { return numberOrNull(b.txtnTelfnConttDigits); }},
        {EMPRSINVNT::DEMAILCONTT,
         [](const Boxes& b, const Checked&, bool) {
             // New and rewritten rows follow the same rule here, unlike the company's e-mail.
             return typedOrNull(b.txtdemailcontt, trimBlanks(b.txtdemailcontt));
         }},
        // Only the activities that show the cost frame declare a cost; behind a
        // hidden frame the user cannot have changed it.
        {EMPRSINVNT::VCUSTO,
         [](const Boxes& b, const Checked&, bool) { return b.costShown ? decimalOrZero(b.txtvcusto) : b.storedCost; }},
    };
    return own;
}

// A field of the screen with no conversion here, stored as its kind stores a draft.
QVariant byKind(const core::ColumnDef& column, const QVariant& draft)
{
    // The draft is converted by the column's kind alone; a kind not named in the switch is treated
    // as a number.
    const core::FieldStoring how;
    switch (column.kind()) {
    case platform::ColumnKind::YesNo: return how.yesNo(draft);
    case platform::ColumnKind::Text:
    case platform::ColumnKind::Memo:
    case platform::ColumnKind::Date:
    case platform::ColumnKind::Time: return how.text(draft);
    default: return how.number(draft);
    }
}

// The table's columns the registration writes, in the table's order: those
// with a conversion of their own and every other one a field is bound to.
Written written(const core::TableDef& table, const std::vector<Conversion>& own, const Boxes& b,
                const Checked& checked, bool insert, const core::FieldValues& fields)
{
    Written row;
    for (const core::ColumnDef* column : table.columns) {
        // The key is left out because these values describe the row and do not say which row it
        // is; the caller has to supply it.
        if (column->isKey())
            continue;
        // The comparison is by address, so equally named columns of the two tables cannot be
        // mistaken for each other.
        const auto conversion = std::find_if(own.begin(), own.end(),
                                             [column](const Conversion& c) { return &c.column == column; });
        if (conversion != own.end()) {
            // The insert-only test stays inside this branch on purpose of order: on a rewrite such
            // a column is skipped altogether. Joined to the outer condition, it would let a bound
            // field fall through to byKind and be written after all.
            if (insert || !conversion->insertOnly)
                row.insert(column->name(), conversion->stored(b, checked, insert));
        } else if (fields.contains(column->name())) {
            // A column with neither a conversion nor a bound field is absent from the result,
            // which differs from being present with null.
            row.insert(column->name(), byKind(*column, fields.value(column->name())));
        }
    }
    return row;
}

}  // namespace

// The values follow the order of EMPRS::table, not that of the conversion list, so entries may be
// rearranged there freely.
Empresa empresa(const Boxes& b, const Checked& checked, bool insert, const core::FieldValues& fields)
{
    return written(EMPRS::table, companyConversions(), b, checked, insert, fields);
}

// Needs both hours in Checked even for a rewrite, since hour() has no value for an empty text and
// raises the type mismatch.
Inventario inventario(const Boxes& b, const Checked& checked, bool insert, const core::FieldValues& fields)
{
    return written(EMPRSINVNT::table, inventoryConversions(), b, checked, insert, fields);
}

}  // namespace declaration::registration_records
