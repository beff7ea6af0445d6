#pragma once

#include "platform/text_fold.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform::help {

// Where the manual's pages are built into the program.
inline constexpr char16_t kFolder[] = u":/help/";
inline constexpr char16_t kContents[] = u"index.htm";

// The text as the manual compares it: letter case and accents ignored.
using platform::folded;

struct Page {
    QString file;  // as the screens name their topic
    QString title;
    QStringList keywords;
    QString text;  // what the page reads, blanks collapsed
    // A page of several screens marks each screen's part with an anchor
    // named after its form: F1 there opens the page at that part.
    QStringList places;
};

// One line of the contents: a heading groups the topics below it.
struct ContentsLine {
    QString heading;  // empty for a topic
    QString file;
    QString title;
};

struct IndexEntry {
    QString word;
    QStringList files;  // in the contents' order
};

// The manual as the help window reads it: every page built in, read once.
class Pages {
public:
    // The pages under the folder (the program's own by default).
    explicit Pages(const QString& folder = QString::fromUtf16(kFolder));

    const QString& folder() const { return folder_; }
    // Whether the manual has the page (the contents included).
    bool has(const QString& file) const;
    const Page* page(const QString& file) const;
    // The contents page's headings and links, in its order.
    const QList<ContentsLine>& contents() const { return contents_; }
    // Every keyword and title, sorted as a reader looks them up.
    const QList<IndexEntry>& index() const { return index_; }
    // The pages that hold every word of the query, best first; none for a blank query.
    QStringList search(const QString& query) const;

private:
    QString folder_;
    QList<Page> pages_;  // in the contents' order, then the rest by name
    QList<ContentsLine> contents_;
    QList<IndexEntry> index_;
};

// The shared copy of the program's pages.
const Pages& pages();

}  // namespace platform::help
