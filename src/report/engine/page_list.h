#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace report {

// The pages of the report being viewed, in reading order: the viewer's
// hidden list box "ord". Entry 0 is the cover; the selected entry is the page
// the browser shows.
class PageList {
public:
    void AddItem(const QString& entry) { entries_.append(entry); }
    int ListCount() const { return int(entries_.size()); }
    // The empty text outside the list: an empty neighbour means no page there.
    QString List(int index) const { return index >= 0 && index < ListCount() ? entries_.at(index) : QString(); }
    void setList(int index, const QString& entry);
    void Clear();

    // The selected entry, -1 for none.
    int ListIndex() const { return selected_; }
    void setListIndex(int index);

    // tira_branco_lista: drops every entry blank after trimming, keeping the
    // order of the others.
    void tira_branco_lista();

    const QStringList& entries() const { return entries_; }

private:
    QStringList entries_;
    int selected_ = -1;
};

// The program-wide section tables, by unit number (0 for the declaration
// level) and slot.
struct SectionTables {
    static constexpr int kUnits = 10000;
    static constexpr int kSlots = 21;
    std::array<std::array<bool, kSlots>, kUnits> tem_secao{};
    std::array<std::array<qint16, kSlots>, kUnits> pagina_secao{};
};

SectionTables& secoes();

// fecha_ab: clears both tables for every unit, so that no earlier report's
// flags or positions remain.
void fecha_ab();

// Where a report's pages go: the viewer's private folder, its page list and
// its browser. The engine writes "~tmp<N>.html" files there.
struct PageOutput {
    QString folder;
    PageList* ord = nullptr;
    // Shows a written page in the viewer's browser.
    std::function<void(const QString& path)> show;
    // The number of the next page file, and the path of the last one written
    // (empty when the last page text was empty and nothing was written).
    int num_pagina = 0;
    QString arquivo_pagina;

    QString pagePath(int number) const;
};

// apaga_tmp: deletes the folder's page files and nothing else.
void apaga_tmp(const PageOutput& output);

}  // namespace report
