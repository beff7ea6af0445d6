#include "core/store_schema_check.h"

#include "core/table_schema.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <array>

namespace core {

namespace {

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// Names as the engine compares them: ASCII letters in either case.
bool sameName(QByteArrayView name, const char* id)
{
    if (name.isEmpty() || asciiUpper(name.front()) != asciiUpper(id[0]))
        return name.isEmpty() && id[0] == '\0';
    qsizetype i = 0;
    for (; i < name.size(); ++i)
        if (id[i] == '\0' || asciiUpper(name[i]) != asciiUpper(id[i]))
            return false;
    return id[i] == '\0';
}

bool isWordByte(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           (static_cast<unsigned char>(c) & 0x80);
}

// Calls each with the name of every column a CREATE TABLE statement
// declares, read from its text as the store keeps it (the engine rewrites it
// when a column is added, dropped or renamed): the first word of each item of
// its list, table constraints left out. Quotes, comments and parentheses are
// passed over, so that no word inside them is taken for a column; a column
// this misses is looked for again through the engine.
template <typename Each>
void forEachDeclaredColumn(QByteArrayView sql, Each&& each)
{
    const char* const text = sql.data();
    const qsizetype n = sql.size();
    int depth = 0;
    bool itemStart = false;
    // Outside the start of an item only quotes, comments, parentheses and
    // commas matter: the rest is passed over in one go.
    static constexpr auto kMarks = [] {
        std::array<bool, 256> marks{};
        for (const unsigned char c : {'\'', '"', '`', '[', '-', '/', '(', ')', ','})
            marks[c] = true;
        return marks;
    }();
    for (qsizetype i = 0; i < n; ++i) {
        if (!itemStart)
            while (i < n && !kMarks[static_cast<unsigned char>(text[i])])
                ++i;
        if (i == n)
            return;
        switch (const char ch = text[i]) {
        case '\'':
        case '"':
        case '`':
        case '[': {
            const char end = ch == '[' ? ']' : ch;
            qsizetype j = i + 1;
            while (j < n) {
                if (text[j] != end)
                    ++j;
                else if (end != ']' && j + 1 < n && text[j + 1] == end)
                    j += 2;
                else
                    break;
            }
            if (itemStart && depth == 1)
                each(QByteArrayView(text + i + 1, qMin(j, n) - i - 1));
            itemStart = false;
            i = j;
            break;
        }
        case '-':
            if (i + 1 < n && text[i + 1] == '-')
                while (i < n && text[i] != '\n')
                    ++i;
            itemStart = false;
            break;
        case '/':
            if (i + 1 < n && text[i + 1] == '*') {
                i += 2;
                while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/'))
                    ++i;
                ++i;
            } else {
                itemStart = false;
            }
            break;
        case '(':
            itemStart = ++depth == 1;
            break;
        case ')':
            if (--depth == 0)
                return;
            itemStart = false;
            break;
        case ',':
            itemStart = depth == 1;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            if (itemStart && depth == 1 && isWordByte(ch)) {
                qsizetype j = i;
                while (j < n && isWordByte(text[j]))
                    ++j;
                const QByteArrayView word(text + i, j - i);
                const bool constraint = sameName(word, "CONSTRAINT") || sameName(word, "PRIMARY") ||
                                        sameName(word, "UNIQUE") || sameName(word, "CHECK") ||
                                        sameName(word, "FOREIGN");
                if (!constraint)
                    each(word);
                i = j - 1;
            }
            itemStart = false;
        }
    }
}

}  // namespace

bool hasProgramSchema(platform::Database& db)
{
    enum Found : char { Missing, Whole, LookAgain };
    const auto tables = storeTables();
    QVarLengthArray<Found, 64> found(qsizetype(tables.size()), Missing);
    // A store the program made holds the tables, and their columns, in the
    // program's order: each is looked for first where the last one was.
    std::size_t next = 0;
    db.forEachRow(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"), {},
                  [&](const platform::StepRow& r) {
                      const QByteArrayView name = r.utf8(0);
                      for (std::size_t tries = 0; tries < tables.size(); ++tries) {
                          const std::size_t t = (next + tries) % tables.size();
                          if (!sameName(name, tables[t]->id))
                              continue;
                          next = t + 1;
                          QVarLengthArray<QByteArrayView, 64> declared;
                          forEachDeclaredColumn(r.utf8(1), [&](QByteArrayView column) { declared.append(column); });
                          found[qsizetype(t)] = Whole;
                          qsizetype at = 0;
                          for (const ColumnDef* column : tables[t]->columns) {
                              if (at < declared.size() && sameName(declared[at], column->id)) {
                                  ++at;
                                  continue;
                              }
                              const auto d = std::find_if(declared.begin(), declared.end(), [&](QByteArrayView d) {
                                  return sameName(d, column->id);
                              });
                              if (d == declared.end()) {
                                  found[qsizetype(t)] = LookAgain;
                                  break;
                              }
                              at = d - declared.begin() + 1;
                          }
                          return;
                      }
                  });
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (found[qsizetype(t)] == Missing)
            return false;
        if (found[qsizetype(t)] == Whole)
            continue;
        QSet<QString> have;
        for (const platform::Column& c : db.columns(tables[t]->name()))
            have.insert(c.name.toUpper());
        for (const ColumnDef* column : tables[t]->columns)
            if (!have.contains(column->name().toUpper()))
                return false;
    }
    return true;
}

}  // namespace core
