#include "platform/sql_functions.h"

#include "platform/database.h"
#include "platform/text_fold.h"

#include <QCollator>
#include <QList>
#include <QLocale>

#include <sqlite3.h>

namespace platform {

namespace {

QString fromUtf8(const void* text, int bytes)
{
    return QString::fromUtf8(static_cast<const char*>(text), bytes);
}

// Text compares as the old store did: letter case ignored (all of Unicode),
// accents kept, in Portuguese order.
const QCollator& textCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int collateText(void*, int n1, const void* s1, int n2, const void* s2)
{
    return textCollator().compare(fromUtf8(s1, n1), fromUtf8(s2, n2));
}

// One piece of a LIKE pattern: a letter to match, "_" or "%".
struct LikeToken {
    enum Kind { Letter, One, Any } kind;
    uint letter;
};

// An escaped character is a plain letter, even "%", "_" or the escape
// itself; an escape at the very end stands for itself.
QList<LikeToken> likeTokens(const QList<uint>& p, uint escape)
{
    QList<LikeToken> tokens;
    tokens.reserve(p.size());
    for (qsizetype pi = 0; pi < p.size(); ++pi) {
        const uint c = p[pi];
        if (c == escape && pi + 1 < p.size())
            tokens.append({LikeToken::Letter, p[++pi]});
        else if (c == uint(u'%'))
            tokens.append({LikeToken::Any, 0});
        else if (c == uint(u'_'))
            tokens.append({LikeToken::One, 0});
        else
            tokens.append({LikeToken::Letter, c});
    }
    return tokens;
}

// LIKE with % and _, an optional escape character, letter case ignored
// through case folding and accents kept. Greedy, remembering only the last
// "%": when a later piece fails, that "%" takes one more character. A
// user's pattern full of wildcards cannot make it backtrack without end.
bool likeMatch(const QList<uint>& p, const QList<uint>& s, uint escape)
{
    const QList<LikeToken> t = likeTokens(p, escape);
    qsizetype ti = 0, si = 0;
    qsizetype starT = -1, starS = 0;
    while (si < s.size()) {
        if (ti < t.size() && t[ti].kind == LikeToken::Any) {
            starT = ti++;
            starS = si;
        } else if (ti < t.size() && (t[ti].kind == LikeToken::One || t[ti].letter == s[si])) {
            ++ti;
            ++si;
        } else if (starT >= 0) {
            ti = starT + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (ti < t.size() && t[ti].kind == LikeToken::Any)
        ++ti;
    return ti == t.size();
}

QString textArg(sqlite3_value* v)
{
    return fromUtf8(sqlite3_value_text(v), sqlite3_value_bytes(v));
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite passes the pattern first: "x LIKE y" is like(y, x).
    const QList<uint> pattern = textArg(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = textArg(argv[1]).toCaseFolded().toUcs4();
    uint escape = 0xFFFFFFFF;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QList<uint> e = textArg(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

// FOLDED(text): the text as a search compares it, letter case and accents
// ignored; null stays null.
void foldedFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray out = folded(textArg(argv[0])).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

namespace detail {

void registerSqlFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE_PT", SQLITE_UTF8, nullptr, collateText);
    for (int args : {2, 3})
        sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                nullptr, nullptr);
    sqlite3_create_function(db, "FOLDED", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, foldedFunction, nullptr,
                            nullptr);
}

}  // namespace detail

QString Database::likePattern(const QString& userPattern)
{
    QString out;
    out.reserve(userPattern.size() + 4);
    for (const QChar c : userPattern) {
        switch (c.unicode()) {
        case '*': out += u'%'; break;
        case '?': out += u'_'; break;
        case '%':
        case '_':
        case '\\':
            out += u'\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace platform
