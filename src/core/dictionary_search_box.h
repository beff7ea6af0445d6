#pragma once

#include "core/search_frame.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace core {

class Screen;

// The quick and the keyword search of a dictionary edit screen over one
// search box: the two options switching between them (the hint, the lists
// shown and emptied, the box emptied and focused) and the keyword search
// with what follows it. The box's own keys and the lists' choosing stay
// with the screen.
class DictionarySearchBox {
public:
    enum class Mode { Quick, Keyword };

    struct Controls {
        QList<QRadioButton*> options;  // 0 the quick search, 1 the keyword search
        QLineEdit* box = nullptr;
        QLabel* hint = nullptr;
        QListWidget* quick = nullptr;
        QListWidget* keyword = nullptr;  // the quick list again where one list shows both
    };

    // Where the keyword list shows, on a screen with two lists.
    enum class KeywordList {
        Over,     // raised over the quick list, which stays shown
        Instead,  // the quick list hidden while it shows
        InPlace,  // moved to the quick list's place, which is hidden
    };
    // When the switch gives the box the focus.
    enum class Focus { Always, WhenShown, WhenShownAndEnabled };
    // What switches the search: an option ticked, by the user or the program,
    // or an option clicked (again too), its handling reading which is ticked.
    enum class SwitchOn { Ticked, Clicked };

    // A keyword search, as its hooks see it.
    struct Searched {
        QString keyword;         // as typed
        QString kept;            // the same, empty when blank
        bool boxHidden = false;  // after: the search hid its box (a new item is registered)
    };

    struct Options {
        QString kind;              // gTipoPesquisa, set by the switch; empty: left alone
        bool kindOnSearch = true;  // and set again as the keyword search runs
        bool skipBlank = false;    // a blank keyword runs nothing
        bool busyCursor = true;    // the hourglass during the switch
        SwitchOn switchOn = SwitchOn::Ticked;
        KeywordList keywordList = KeywordList::Over;
        Focus focus = Focus::WhenShownAndEnabled;
        QString quickHint = kHintQuick;
        QString keywordHint = kHintKeyword;
        QString foundHint = kHintKeywordFound;  // after a search that found entries; empty: none
        QList<QWidget*> shownForQuick;          // shown again by the quick search
        QList<QLineEdit*> cleared;              // emptied by each switch, with the box
        // One list for both: filled again with the quick search's entries.
        std::function<void()> refill;
        std::function<void(const Searched&)> before;
        // The search itself; core::Pesquisar_Dicionario when none.
        std::function<void(QLineEdit* box, QListWidget* list)> search;
        std::function<void(const Searched&)> after;
    };

    // Wires the options; the controls are the screen's, built before.
    void connect(Screen& screen, const Controls& controls, Options options);

    void switchTo(Mode mode);
    // The keyword search of what the box holds, into the keyword list.
    void searchKeyword();

private:
    Screen* screen_ = nullptr;
    Controls c_;
    Options o_;
};

}  // namespace core
