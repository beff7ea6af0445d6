#pragma once

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace core {

// The hints over a dictionary search box, by the search chosen.
inline const QString kHintQuick = QStringLiteral("( Digite os caracteres iniciais ou selecione com duplo clique )");
inline const QString kHintKeyword = QStringLiteral("( Digite a palavra-chave e tecle <ENTER> )");
inline const QString kHintKeywordFound =
    QStringLiteral("( Digite a palavra-chave e tecle <ENTER> ou selecione com duplo clique )");

// A pick list whose tip is the entry under the pointer (none below the last
// entry); sorted, it keeps its entries in alphabetical order.
QListWidget* pickList(QWidget* parent, const char* name, int left, int top, int width, int height,
                      bool sorted = true);

// The "Pesquisa" frame of the edit screens that search a dictionary: the
// options "Pesquisa Rápida" (chosen) and the keyword search, and a framed
// note on how to find or register an item. Geometry in twips; the inner
// frame and its note keep their places in the frame.
struct SearchFrame {
    QGroupBox* fraPesquisa = nullptr;
    QList<QRadioButton*> OptPesquisa;  // 0 "Pesquisa Rápida", 1 the keyword search
    QGroupBox* inner = nullptr;
    QLabel* note = nullptr;

    struct Names {
        const char* inner;
        const char* note;
    };
    // keywordCaption: "Por Palavra-Chave" (or the machines' "Por Palavra Chave");
    // the note names it as the screen does.
    static SearchFrame build(QWidget* parent, int left, int top, int height, Names names,
                             const QString& keywordCaption, const QString& note);
};

// The note's usual text, naming the keyword option as given.
QString searchNote(const QString& keywordCaption, bool lastStepOnItsOwnLine = true);

}  // namespace core
