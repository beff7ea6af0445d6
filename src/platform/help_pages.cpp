/*
 * Reads a folder of HTML pages once and keeps what the help needs: the lines of the contents page,
 * the pages' texts, a sorted index of titles and keywords, and a ranked word search. The
 * constructor does the parsing, the contents first because its links decide the order of the
 * pages. Index and search compare folded words, so both sides must be folded the same way.
 */
#include "platform/help_pages.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace platform::help {

namespace {

QString readPage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// A piece of HTML as it reads: tags dropped, entities decoded, blanks collapsed.
QString htmlText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

QStringList keywordsOf(const QString& html)
{
    // Only the first matching tag is read, with name before content and both in double quotes. A
    // content of "a; b;;c" gives a, b and c.
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"keywords"\s+content\s*=\s*"([^"]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList words;
    const QRegularExpressionMatch m = meta.match(html);
    if (!m.hasMatch())
        return words;
    for (const QString& w : m.captured(1).split(u';')) {
        const QString word = htmlText(w);
        if (!word.isEmpty())
            words << word;
    }
    return words;
}

// The words of a folded text, for the search.
QStringList wordsOf(const QString& foldedText)
{
    QStringList words;
    QString word;
    for (const QChar c : foldedText) {
        // Anything but a letter or digit ends a word: "re-print, 2nd" gives re, print and 2nd.
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QStringList anchorsOf(const QString& html)
{
    static const QRegularExpression anchor(QStringLiteral(R"re(<a\s[^>]*name\s*=\s*"([^"]+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = anchor.globalMatch(html); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Counts by prefix, so print also finds printer and printing.
int startingWith(const QStringList& words, const QString& start)
{
    return int(std::count_if(words.cbegin(), words.cend(), [&](const QString& w) { return w.startsWith(start); }));
}

}  // namespace

Pages::Pages(const QString& folder) : folder_(folder)
{
    // One pattern takes headings and links together so that they come out in page order. Groups 1
    // and 2 are a heading's tag and text, 3 and 4 a link's target and text; a link inside a
    // heading is read as part of it.
    static const QRegularExpression line(
        QStringLiteral(R"re(<(h[2-6])[^>]*>(.*?)</\1>|<a\s[^>]*href\s*=\s*"([^"]*)"[^>]*>(.*?)</a>)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString contents = readPage(folder_ + QString::fromUtf16(kContents));
    for (auto it = line.globalMatch(contents); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            contents_.append({htmlText(m.captured(2)), {}, {}});
            continue;
        }
        const QString href = m.captured(3);
        if (href.isEmpty() || href.contains(u':') || href.contains(u'/') || href == QString::fromUtf16(kContents))
            continue;
        contents_.append({{}, href, htmlText(m.captured(4))});
    }

    // Pages linked from the contents come first, in its order, then the other files by name.
    QStringList files;
    for (const ContentsLine& l : contents_)
        if (!l.file.isEmpty() && !files.contains(l.file))
            files << l.file;
    QStringList rest = QDir(folder_).entryList(QDir::Files, QDir::Name);
    rest.removeAll(QString::fromUtf16(kContents));
    for (const QString& f : rest)
        if (!files.contains(f))
            files << f;

    QHash<QString, int> entryAt;
    for (const QString& file : files) {
        const QString html = readPage(folder_ + file);
        if (html.isNull())
            continue;  // listed in the contents but not built in
        QTextDocument doc;
        doc.setHtml(html);
        Page p{file, doc.metaInformation(QTextDocument::DocumentTitle).simplified(), keywordsOf(html),
               doc.toPlainText().simplified(), anchorsOf(html)};
        QStringList words = p.keywords;
        if (!p.title.isEmpty())
            words.prepend(p.title);
        for (const QString& w : words) {
            const QString key = folded(w);
            auto at = entryAt.find(key);
            // The position is read before the entry is appended, so it is the one the entry will
            // get. Words that fold alike share an entry, spelled as first met.
            if (at == entryAt.end())
                at = entryAt.insert(key, int(index_.size())), index_.append({w, {}});
            if (!index_[*at].files.contains(file))
                index_[*at].files << file;
        }
        pages_.append(std::move(p));
    }
    // Sorting moves the entries and makes the positions in entryAt stale, so it must come after
    // the last page.
    std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
        return folded(a.word) < folded(b.word);
    });
}

bool Pages::has(const QString& file) const
{
    // The contents page is left out of pages_, so only its file can tell.
    if (file == QString::fromUtf16(kContents))
        return QFile::exists(folder_ + file);
    return page(file) != nullptr;
}

// The pointer leads into pages_ and must not outlive this object.
const Page* Pages::page(const QString& file) const
{
    for (const Page& p : pages_)
        if (p.file == file)
            return &p;
    return nullptr;
}

QStringList Pages::search(const QString& query) const
{
    const QStringList wanted = wordsOf(folded(query));
    // Without this, a query with no words would match every page.
    if (wanted.isEmpty())
        return {};
    struct Hit {
        int score;
        int order;
        QString file;
    };
    QList<Hit> hits;
    for (int i = 0; i < pages_.size(); ++i) {
        const Page& p = pages_[i];
        const QStringList text = wordsOf(folded(p.text));
        const QStringList title = wordsOf(folded(p.title));
        const QStringList keywords = wordsOf(folded(p.keywords.join(u' ')));
        // One wanted word met five times in the text, once in the keywords and once in the title
        // scores 5 + 10 + 20 = 35.
        int score = 0;
        bool all = true;
        for (const QString& w : wanted) {
            const int inText = startingWith(text, w), inKeywords = startingWith(keywords, w);
            // Each wanted word must be in the text or the keywords; a match in the title alone
            // does not count.
            if (inText + inKeywords == 0) {
                all = false;
                break;
            }
            // A page about the word names it in its title or its keywords.
            score += inText + 10 * inKeywords + 20 * startingWith(title, w);
        }
        if (all)
            hits.append({score, i, p.file});
    }
    // A stable sort leaves pages of equal score in the order of pages_.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    QStringList files;
    for (const Hit& h : hits)
        files << h.file;
    return files;
}

const Pages& pages()
{
    // Built on the first call, which pays for reading all the pages; later calls share it.
    static const Pages shared;
    return shared;
}

}  // namespace platform::help
