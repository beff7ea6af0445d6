/*
 * Turns stored values into the texts the list shows and reads a machine identifier back out of a
 * source name. It also walks the steps through the list store's queries to find the first one that
 * is incomplete.
 */
#include "sections/air_sources/air_list_rules.h"

#include "platform/number_text.h"

namespace air_sources::list_rules {

QString sourceName(const QString& description, qint32 ident)
{
    // Identifier 1 adds no suffix: "FORNO" with 1 stays "FORNO", with 2 it becomes "FORNO {2}".
    if (ident < 2)
        return description;
    return description + QStringLiteral(" {") + QString::number(ident) + QLatin1Char('}');
}

qint32 identOf(const QString& name)
{
    // The last brace is taken, so a description with braces of its own still works: "FORNO {A}
    // {3}" gives 3.
    const int open = name.lastIndexOf(QLatin1Char('{'));
    if (open < 0)
        return 1;
    const int close = name.indexOf(QLatin1Char('}'), open);
    bool ok = false;
    // Without a closing brace the length is -1 and mid() takes the rest, so "FORNO {3" also gives
    // 3.
    const qint32 ident = name.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed().toInt(&ok);
    return ok ? ident : 1;
}

QString methodShown(const QVariant& method)
{
    const QString t = method.isNull() ? QString() : method.toString();
    if (t == QLatin1String("1"))
        return QStringLiteral("Amostrado");
    if (t == QLatin1String("2"))
        return QStringLiteral("Estim. (AP42)");
    if (t == QLatin1String("3"))
        return QStringLiteral("Estim. (outros)");
    if (t == QLatin1String("4"))
        return QStringLiteral("fontes semelhantes");
    return t;
}

QString cellText(const QVariant& value)
{
    return platform::regionalCell(value);
}

std::optional<Incomplete> firstIncomplete(platform::Database& db, const list::Unit& unit,
                                          const QList<list::Step>& steps)
{
    for (int i = 0; i < steps.size(); ++i) {
        const QList<list::Source> sources = list::sources(db, unit, steps[i]);
        if (sources.isEmpty())
            return Incomplete{i, QStringLiteral("Preechimento Obrigatório da Fonte.")};
        // first() needs the empty check above to have returned already.
        if (list::materials(db, unit, steps[i], sources.first()).isEmpty())
            return Incomplete{i, QStringLiteral("Preechimento Obrigatório do Material.")};
        if (list::pollutants(db, unit, steps[i], sources.first()).isEmpty())
            return Incomplete{i, QStringLiteral("Preechimento Obrigatório do Poluente.")};
    }
    return std::nullopt;
}

}  // namespace air_sources::list_rules
