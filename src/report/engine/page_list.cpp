/*
 * Keeps the page list with its selection in range, holds the program-wide section tables, and
 * names and deletes the numbered page files; pagePath and apaga_tmp must agree on the name
 * pattern.
 */
#include "report/engine/page_list.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace report {

void PageList::setList(int index, const QString& entry)
{
    if (index >= 0 && index < ListCount())
        entries_[index] = entry;
}

void PageList::Clear()
{
    entries_.clear();
    selected_ = -1;
}

void PageList::setListIndex(int index)
{
    selected_ = index >= 0 && index < ListCount() ? index : -1;
}

void PageList::tira_branco_lista()
{
    QStringList kept;
    for (const QString& e : std::as_const(entries_))
        if (!e.trimmed().isEmpty())
            kept.append(e);
    entries_ = kept;
    // The selection keeps its number, not its entry; past the end it moves to the last entry, or
    // to -1 in an empty list.
    if (selected_ >= ListCount())
        selected_ = ListCount() - 1;
}

SectionTables& secoes()
{
    // Created on the first call and kept until the program ends.
    static SectionTables* tables = new SectionTables();
    return *tables;
}

void fecha_ab()
{
    SectionTables& t = secoes();
    for (auto& unit : t.tem_secao)
        unit.fill(false);
    for (auto& unit : t.pagina_secao)
        unit.fill(0);
}

QString PageOutput::pagePath(int number) const
{
    return QDir(folder).filePath(QStringLiteral("~tmp%1.html").arg(number));
}

void apaga_tmp(const PageOutput& output)
{
    if (output.folder.isEmpty())
        return;
    // The wildcard alone would also take ~tmpa.html; only digits may follow ~tmp.
    static const QRegularExpression page(QStringLiteral(R"(^~tmp\d+\.html$)"));
    QDir dir(output.folder);
    for (const QString& name : dir.entryList({QStringLiteral("~tmp*.html")}, QDir::Files))
        if (page.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
}

}  // namespace report
