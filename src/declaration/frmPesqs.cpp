/*
 * Lets the user pick one municipality and writes its name and code into two line edits that belong
 * to the caller. The constructor builds the controls, wires keys and mouse and then fills the
 * list; showModal, called afterwards, waits for the user in a nested event loop. Enter and a
 * double click both end in the one method that writes the two boxes. Escape, or Enter in an empty
 * search box, closes with them unchanged.
 */
#include "declaration/frmPesqs.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/text_cleanup.h"
#include "declaration/registration_store.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/text_guard.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

namespace declaration {

namespace form = platform::form;

namespace {
constexpr qint16 kEnter = 13;
constexpr qint16 kEscape = 27;
}  // namespace

// Both boxes are kept as plain pointers, read while loading and written when a row is chosen, so
// they must outlive the picker.
frmPesqs::frmPesqs(core::Context& context, QLineEdit* nameBox, QLineEdit* codeBox, PickerMode mode)
    : core::Screen(context, core::ScreenId::frmPesqs), mode_(mode), nameBox_(nameBox), codeBox_(codeBox)
{
    // The opener owns the picker and waits for it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Pesquisa"));
    form::size(this, 4800, 3960);
    form::greyBackground(this);
    fraPesqs = form::frame(this, "fraPesqs", QStringLiteral("Pesquisa"), 120, 60, 4560, 3780);
    txt_Pesquisas = new QLineEdit(fraPesqs);
    txt_Pesquisas->setObjectName(QStringLiteral("txt_Pesquisas"));
    platform::guardText(txt_Pesquisas);
    form::place(txt_Pesquisas, 120, 300, 4320, 285);
    lstPesquisas = new QListWidget(fraPesqs);
    lstPesquisas->setObjectName(QStringLiteral("lstPesquisas"));
    form::place(lstPesquisas, 120, 645, 4320, 3015);
    core::setSorted(lstPesquisas, true);

    core::typing(txt_Pesquisas, core::Typing::Text, [this](qint16& KeyAscii) {
        core::handled(ctx, [&] { txt_Pesquisas_KeyPress(KeyAscii); });
    });
    platform::onKeyDown(txt_Pesquisas, [this](QKeyEvent* key) {
        if (key->key() != Qt::Key_Down)
            return false;
        lstPesquisas->setFocus();
        return true;
    });
    platform::onKeyDown(lstPesquisas, [this](QKeyEvent* key) {
        if (platform::isEnter(key)) {
            core::handled(ctx, [&] { lstPesquisas_DblClick(); });
            return true;
        }
        if (key->key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    });
    // A click in an empty search box leaves without a choice.
    platform::onEvent(txt_Pesquisas, {QEvent::MouseButtonRelease}, [this](QEvent*) {
        if (!core::trimBlanks(txt_Pesquisas->text()).isEmpty())
            return false;
        close();
        return true;
    });
    connect(lstPesquisas, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [&] { lstPesquisas_DblClick(); }); });

    core::handled(ctx, [&] { Form_Load(); });
    txt_Pesquisas->setFocus();
}

void frmPesqs::Form_Load()
{
    lstPesquisas->clear();
    if (mode_ != kCarregandoMuncp)
        return;
    fraPesqs->setTitle(QStringLiteral("Informe o Município"));
    txt_Pesquisas->setAccessibleName(QStringLiteral("Município"));
    lstPesquisas->setAccessibleName(QStringLiteral("Municípios"));
    for (const registration_store::Item& m : registration_store::municipalities(ctx.db()))
        core::AddItem(lstPesquisas, m.text, m.code);
    if (nameBox_->text().isEmpty())
        return;
    // MatchFixedString compares whole texts without regard to case: "CAMPINAS" in the name box
    // finds the row "Campinas", while "Camp" finds none and leaves no row preselected here.
    const QList<QListWidgetItem*> same = lstPesquisas->findItems(nameBox_->text(), Qt::MatchFixedString);
    if (!same.isEmpty())
        lstPesquisas->setCurrentItem(same.first());
}

void frmPesqs::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    // The loop lives on this stack frame; loop_ lends it to closeEvent and must be null again
    // before returning, or a later close would touch a dead object.
    loop_ = &loop;
    // A quit sent before exec has no effect, so a picker that is already closed must skip the loop
    // or it would wait forever.
    if (isVisible())
        loop.exec();
    loop_ = nullptr;
}

void frmPesqs::closeEvent(QCloseEvent* event)
{
    core::Screen::closeEvent(event);
    if (loop_)
        loop_->quit();
}

void frmPesqs::txt_Pesquisas_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii == kEnter) {
        KeyAscii = 0;
        if (txt_Pesquisas->text().isEmpty())
            close();
        else
            lstPesquisas_DblClick();
        return;
    }
    if (KeyAscii == kEscape) {
        KeyAscii = 0;
        close();
        return;
    }
    core::AutoCompletar(KeyAscii, txt_Pesquisas, lstPesquisas);
}


void frmPesqs::lstPesquisas_DblClick()
{
    // A current row that is not selected does not count as a choice: nothing is written and the
    // picker stays open.
    const QListWidgetItem* row = lstPesquisas->currentItem();
    if (!row || !row->isSelected())
        return;
    // The name goes in first, so anything reacting to its change still sees the previous code in
    // the other box.
    nameBox_->setText(row->text());
    codeBox_->setText(QString::number(row->data(core::kItemData).toInt()));
    close();
}

}  // namespace declaration
