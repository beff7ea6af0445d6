// The viewer from the keyboard: the shortcut keys, the keyboard help with its
// balloon tips, and the focus taken back from the page.
#include "report/viewer/frmImpQdx.h"

#include "core/Balloon.h"
#include "platform/browser.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "report/viewer/viewer_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace report {

namespace form = platform::form;
namespace rules = viewer_rules;

namespace {

// A key of the keyboard picture, in pixels of the picture; hot names the
// label that lies over a marked key.
struct Key {
    QString caption;
    QRect place;
    bool marked = false;
    QString hot;
};

// Keys start 27 pixels apart and are 24 wide, which leaves a gap of 3: the third key of a row that
// starts at 8 lies at 8 + 2 * 27 = 62.
constexpr int kPitch = 27;
constexpr int kKey = 24;

// Lays out the rows of equal keys, then the keys of odd size, and marks last, because mark
// searches the keys already in the list.
QList<Key> keyboard()
{
    QList<Key> keys;
    auto row = [&](int left, int top, const QStringList& captions) {
        for (int i = 0; i < captions.size(); ++i)
            keys.append({captions.at(i), QRect(left + i * kPitch, top, kKey, kKey), false, QString()});
    };
    row(8, 10, {"'", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="});
    row(49, 40, {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "´", "["});
    row(57, 70, {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ç", "~", "]"});
    row(44, 100, {"\\", "Z", "X", "C", "V", "B", "N", "M", ",", ".", ";"});
    row(412, 10, {"Ins", "Home", "PgUp"});
    row(412, 40, {"Del", "End", "PgDn"});
    row(500, 10, {"Num", "/", "*", "-"});
    row(500, 40, {"7", "8", "9"});
    row(500, 70, {"4", "5", "6"});
    row(500, 100, {"1", "2", "3"});
    keys.append({"Backspace", QRect(8 + 13 * kPitch, 10, 44, kKey), false, QString()});
    keys.append({"Tab", QRect(8, 40, 38, kKey), false, QString()});
    keys.append({"Caps", QRect(8, 70, 46, kKey), false, QString()});
    keys.append({"Shift", QRect(8, 100, 33, kKey), false, QString()});
    keys.append({"", QRect(100, 128, 170, 22), false, QString()});
    keys.append({"+", QRect(581, 40, kKey, 51), false, QString()});
    keys.append({"Enter", QRect(581, 100, kKey, 50), false, QString()});
    keys.append({"0", QRect(500, 128, 51, 22), false, QString()});
    keys.append({".", QRect(554, 128, kKey, 22), false, QString()});

    // The marked keys: caption, row, leftmost (main keys) or keypad, label.
    auto mark = [&](const QString& caption, int top, bool keypad, const QString& hot) {
        // The caption alone does not settle the key: "4" is in the digit row at top 10 and on the
        // keypad at top 70, left 500. The first match ends the search, and a key that is not found
        // is passed over silently.
        for (Key& k : keys)
            if (k.caption == caption && k.place.top() == top && (k.place.left() >= 500) == keypad) {
                k.marked = true;
                k.hot = hot;
                return;
            }
    };
    for (int d = 1; d <= 8; ++d)
        mark(QString::number(d), 10, false, QStringLiteral("l%1").arg(d));
    mark("T", 40, false, "lt");
    mark("U", 40, false, "lu");
    mark("I", 40, false, "li");
    mark("O", 40, false, "lo");
    mark("P", 40, false, "lp");
    mark("S", 70, false, "ls");
    mark("4", 70, true, "la4");
    mark("6", 70, true, "la6");
    // Num and Home are drawn as marked but name no label, so nothing is laid over them.
    mark("Num", 10, true, QString());
    mark("Home", 10, false, QString());
    return keys;
}

// A keyboard drawn with the shortcut keys marked.
class KeyboardPicture : public QWidget {
public:
    KeyboardPicture(QWidget* parent, QList<Key> keys) : QWidget(parent), keys_(std::move(keys)) {}

protected:
    // Draws each key at its own pixel place without scaling. The labels use the same rectangles
    // moved by the origin, so scaling the picture alone would pull the two apart.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(70, 70, 74));
        QFont f = font();
        f.setPointSizeF(6.5);
        p.setFont(f);
        for (const Key& k : keys_) {
            p.setPen(QColor(30, 30, 30));
            p.setBrush(k.marked ? QColor(255, 214, 64) : QColor(232, 232, 228));
            p.drawRoundedRect(k.place, 3, 3);
            p.setPen(Qt::black);
            p.drawText(k.place, Qt::AlignCenter, k.caption);
        }
    }

private:
    QList<Key> keys_;
};

}  // namespace

// Builds the help frame, hidden, from one key list that serves both the picture and its labels. It
// must run before connectKeys, which takes bfechar2, and before padrao_tecla, which asks frteclado
// whether it is visible.
void frmImpQdx::buildKeyboardHelp()
{
    frteclado = form::frame(this, "frteclado", QStringLiteral("Teclas de atalho"), 1200, 2400, 9465, 3525);
    frteclado->setAutoFillBackground(true);
    const QList<Key> keys = keyboard();
    Image1 = new KeyboardPicture(frteclado, keys);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPoint origin(12, 22);
    // Wide enough for the rightmost keys, 581 + 24 = 605, and high enough for the lowest, 128 + 22
    // = 150.
    Image1->setGeometry(QRect(origin, QSize(607, 153)));
    Label12 = form::label(frteclado, "Label12", QStringLiteral("Passe o mouse sobre as teclas..."), 180, 2760, 4500,
                          255);
    bfechar2 = form::button(frteclado, "bfechar2", QStringLiteral("Fechar (Esc)"), 7800, 2925, 1500, 405);

    // Each name must equal a label name given to mark in keyboard(): a name without a key there
    // gets no place over the picture.
    static const QList<std::pair<const char*, QString>> tags{
        {"l1", QStringLiteral("Vai para Matéria Prima da Unidade selecionada")},
        {"l2", QStringLiteral("Vai para os Produtos da Unidade selecionada")},
        {"l3", QStringLiteral("Vai para as Etapas do processo  da Unidade selecionada")},
        {"l4", QStringLiteral("Vai para asMáquinas e Equipamentos  da Unidade selecionada")},
        {"l5", QStringLiteral("Vai para Combustível da Unidade selecionada")},
        {"l6", QStringLiteral("Vai para as Fontes de poluição do Ar  da Unidade selecionada")},
        {"l7", QStringLiteral("Vai para as Fontes de poluição do Água  da Unidade selecionada")},
        {"l8", QStringLiteral("Vai para os Resíduo da Unidade selecionada")},
        {"lt", QStringLiteral("Abre as Opções de Atalho pelo teclado")},
        {"lu", QStringLiteral("Abre as Opções de Impressão e mostra as unidades ")},
        {"li", QStringLiteral("Imprime paginas selecionadas nas Opções de Impressão")},
        {"lo", QStringLiteral("Abre / Fecha  as Opções de Impressão")},
        {"lp", QStringLiteral("Ir para pagina ...")},
        {"ls", QStringLiteral("Imprime Somente esta página .")},
        {"la4", QStringLiteral("Pagina Anterior")},
        {"la6", QStringLiteral("Próxima pagina")},
    };
    QHash<QByteArray, QLabel*> hot;
    for (const auto& [name, tag] : tags) {
        auto* l = new QLabel(frteclado);
        l->setObjectName(QLatin1String(name));
        l->setProperty("Tag", tag);
        // A screen reader has no pointer to rest on the key: it reads the tip.
        l->setAccessibleName(tag);
        // Qt sends moves without a pressed button only to widgets that track the mouse, and the
        // handlers of la4 and la6 below wait for such moves.
        l->setMouseTracking(true);
        // The label takes the key's rectangle, shifted from picture to frame coordinates: key "1"
        // is at (35, 10), so with the origin (12, 22) l1 lies at (47, 32).
        for (const Key& k : keys)
            if (k.hot == QLatin1String(name))
                l->setGeometry(k.place.translated(origin));
        hot.insert(name, l);
    }
    // A name absent from the tags would leave a null pointer in its member, since QHash's
    // operator[] inserts a default value.
    l1 = hot["l1"], l2 = hot["l2"], l3 = hot["l3"], l4 = hot["l4"];
    l5 = hot["l5"], l6 = hot["l6"], l7 = hot["l7"], l8 = hot["l8"];
    lt = hot["lt"], lu = hot["lu"], li = hot["li"], lo = hot["lo"];
    lp = hot["lp"], ls = hot["ls"], la4 = hot["la4"], la6 = hot["la6"];
    frteclado->hide();

    // The event itself sets the tool tip: a move over la4 and la6, a press on ls and lt. This text
    // is separate from the Tag above, so changing one leaves the other as it was.
    platform::onEvent(la4, {QEvent::MouseMove}, [this](QEvent*) {
        la4->setToolTip(QStringLiteral("Vai para pagina Anterior"));
        return false;
    });
    platform::onEvent(la6, {QEvent::MouseMove}, [this](QEvent*) {
        la6->setToolTip(QStringLiteral("Vai para Próxima  pagina"));
        return false;
    });
    platform::onEvent(ls, {QEvent::MouseButtonPress}, [this](QEvent*) {
        ls->setToolTip(QStringLiteral("Imprime somente a pagina que você esta Visualizando"));
        return false;
    });
    platform::onEvent(lt, {QEvent::MouseButtonPress}, [this](QEvent*) {
        lt->setToolTip(QStringLiteral("Abre as opções de atalhos do teclado"));
        return false;
    });

    msn = new core::Balloon(this);
    msn->setObjectName(QStringLiteral("msn"));
    onClick(bfechar2, &frmImpQdx::bfechar2_Click);
}

// Gives the listed controls one shared key handler, because a key press goes to the widget that
// has the focus. A control added to the viewer needs a place in this list to answer the shortcuts,
// and the listed ones must exist before this runs.
void frmImpQdx::connectKeys()
{
    // Codes as virtualKey returns them: 102 and 100 are keypad 6 and 4 (96 plus the digit), 27 is
    // Escape, 49 to 56 are the digits 1 to 8 of the main row, the others are letters. The main
    // row's 6 is 54 and so a different shortcut from the keypad's.
    static const QList<int> shortcuts{102, 100, 73, 83, 84, 79, 80, 27, 85, 49, 50, 51, 52, 53, 54, 55, 56};
    auto hand = [this](QWidget* control, bool unitList) {
        platform::onKeyDown(control, [this, unitList](QKeyEvent* e) {
            qint16 code = qint16(rules::virtualKey(*e));
            if (!shortcuts.contains(code))
                return false;
            // A digit in the unit list would search it: the focus moves on
            // and the key is dropped.
            if (unitList && code >= 49 && code <= 56) {
                Command4->setFocus();
                // Zero falls to the default case of padrao_tecla, outside 49 to 56, so the call
                // below runs nothing.
                code = 0;
            }
            padrao_tecla(code);
            return true;
        });
    };
    QList<QWidget*> controls{bfechar2, birpara, bteclado, bverindice, ccapin, chtodos,  cmdanterior, cmdproximo,
                             cmdfechar, cmdfechr, Command1, Command3, Command4,   txtnvia, cmbunidade};
    for (QPushButton* b : bver)
        controls << b;
    for (QCheckBox* b : ck)
        controls << b;
    for (QWidget* c : controls)
        hand(c, c == cmbunidade);

    // A click into the page hands the keys back to the commands; the page
    // reached by Tab or Shift+Tab keeps the focus, to be read, and the keys
    // go on from it to the commands either side.
    platform::onEvent(web, {QEvent::FocusIn}, [this](QEvent* e) {
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
            tira_foc->start();
        return false;
    });
}

// Sends most codes to the click handler of a button, so that key and mouse run the same code. A
// disabled viewer ignores the key, and a code without a case does nothing.
void frmImpQdx::padrao_tecla(qint16& KeyCode)
{
    if (!isEnabled())
        return;
    // Every step passes over its own failure.
    auto step = [this](const std::function<void()>& body) {
        // An exception ends only its own step, so the steps after it in the same case still run:
        // under 85 the unit list is given the focus even if showing fr threw.
        try {
            body();
        } catch (...) {
        }
    };
    switch (KeyCode) {
    case 102: step([&] { cmdproximo_Click(); }); break;
    case 100: step([&] { cmdanterior_Click(); }); break;
    case 73: step([&] { Command3_Click(); }); break;
    case 83: step([&] { Command1_Click(); }); break;
    case 84: step([&] { bteclado_Click(); }); break;
    case 79: step([&] { Command4_Click(); }); break;
    case 80: step([&] { birpara_Click(); }); break;
    case 27:
        // Escape undoes one layer per press: first the keyboard help, then fr, and only with both
        // hidden does it ask whether to leave.
        if (frteclado->isVisible()) {
            frteclado->hide();
        } else if (fr->isVisible()) {
            fr->hide();
        } else if (ask(QStringLiteral("Tem certeza que deseja sair ?"), platform::Icon::None,
                       std::nullopt, QString())) {
            close();
        }
        break;
    case 85:
        step([&] { fr->show(); });
        step([&] { cmbunidade->setFocus(); });
        // Pending events are handled first so that fr and the list are on screen before the popup
        // opens, as Qt places the popup by the combo box's position.
        QApplication::processEvents();
        step([&] { cmbunidade->showPopup(); });
        break;
    default:
        // The digits act only while fr is visible. Key 3 has code 51, which gives section 9 + (51
        // - 49) = 11.
        if (KeyCode >= 49 && KeyCode <= 56 && fr->isVisible())
            step([&] { bver_Click(rules::kFirstUnitSection + (KeyCode - 49)); });
        break;
    }
}

// Toggles the help. The raise puts it above its sibling widgets, which could otherwise cover it.
void frmImpQdx::bteclado_Click()
{
    frteclado->setVisible(!frteclado->isVisible());
    if (frteclado->isVisible())
        frteclado->raise();
    msn->Refresh();
}

// Hides rather than toggles, so a repeated click cannot bring the help back.
void frmImpQdx::bfechar2_Click()
{
    frteclado->hide();
    msn->Refresh();
}

// Stops the timer first, so that one click into the page moves the focus once; a repeating timer
// would go on taking it away.
void frmImpQdx::tira_foc_Timer()
{
    tira_foc->stop();
    Command4->setFocus();
}

}  // namespace report
