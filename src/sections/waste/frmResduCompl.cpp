/*
 * Edits the texts that complete a waste: origin with its I/O indication, composition, method and
 * aspect. prepare takes the waste's key and shows its row in a locked panel; Form_Activate then
 * loads the stored texts of an alteration and records the state that edits are compared with. OK
 * checks the draft, turns the texts into their stored form and writes them. After a new waste, an
 * answer of Yes returns to the waste editor for another one; the other exits go to the list.
 */
#include "sections/waste/frmResduCompl.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "sections/waste/screen_parts.h"
#include "sections/waste/waste_cells.h"
#include "sections/waste/waste_rules.h"
#include "sections/waste/waste_store.h"
#include "core/tables/waste.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace core::tables;

namespace waste {

namespace form = platform::form;
namespace rules = waste_rules;
using platform::Answer;
using platform::Icon;

namespace {

constexpr core::ScreenId kList = core::ScreenId::frmResduConsl;
constexpr core::ScreenId kEditor = core::ScreenId::frmResdu;

// A stored text with its CR LF breaks as the box shows them.
QString shown(const QVariant& v)
{
    return v.isNull() ? QString() : rules::shownText(v.toString());
}

// A text box that takes no more than max characters as they are stored,
// each line break counted as two.
void limitStored(QPlainTextEdit* box, qsizetype max)
{
    // Keeps the last accepted text between calls; the handler owns it, so it lives as long as the
    // connection.
    auto previous = std::make_shared<QString>();
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max, previous] {
        const QString text = box->toPlainText();
        // With a limit of 255, 253 characters and one line break count 255 and fit, while 254 and
        // a break count 256 and are refused.
        if (rules::storedLength(text) <= max) {
            *previous = text;
            return;
        }
        // Putting the old text back would send textChanged again and re-enter this handler.
        const QSignalBlocker block(box);
        // Takes back what the edit added. Pasting 3 characters at position 10 of a 255-character
        // text leaves the cursor at 13 and the size at 258, so 13 - 3 returns it to 10. The bounds
        // below keep it inside the restored text.
        const int cursor = box->textCursor().position() - int(text.size() - previous->size());
        box->setPlainText(*previous);
        QTextCursor c = box->textCursor();
        c.setPosition(qBound(0, cursor, int(previous->size())));
        box->setTextCursor(c);
    });
}

}  // namespace

frmResduCompl::frmResduCompl(core::Context& context) : WasteEditScreen(context, core::ScreenId::frmResduCompl)
{
    setWindowTitle(QStringLiteral("Resíduo - Complemento"));
    buildControls();
    connectRules();
    header.fill(ctx);
}

void frmResduCompl::buildControls()
{
    form::size(this, 11715, 7425);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    pnlcresdu = form::frame(this, "pnlcresdu", QStringLiteral("Resíduo Gerado"), 120, 735, 11475, 900);
    pnlcresdu->setEnabled(false);
    buildWasteBoxes(pnlcresdu, {&txtcresdu, &txtnresduident, &txtdresdu, &txtcestdofisco, &txticlassresdu, &txtqresdu},
                    {{120, 960, 1560, 7320, 8940, 9660}, {780, 540, 5700, 1560, 660, 1680}, 510},
                    QStringLiteral("Qtde (t/ano)"));

    pnlcompl = form::frame(this, "pnlcompl", QString(), 120, 1740, 11475, 4620);
    form::label(pnlcompl, "", QStringLiteral("Descrição / Origem do Resíduo"), 120, 240, 9600, 255);
    txtkresduorign = form::make<QPlainTextEdit>(pnlcompl, "txtkresduorign", 120, 510, 9960, 1200);
    form::label(pnlcompl, "", QStringLiteral("I/O"), 10200, 240, 1100, 255);
    cbocio = form::make<QComboBox>(pnlcompl, "cbocio", 10200, 510, 1140, 315);
    // A reader hears the box as part of the origin it stands beside.
    cbocio->setAccessibleName(QStringLiteral("I/O, Descrição / Origem do Resíduo"));
    cbocio->setEditable(true);
    // The caption alone does not say what the box takes; the manual's words.
    const QString takes = QStringLiteral("Escolha na lista I, O ou I/O, ou digite a indicação");
    cbocio->setAccessibleDescription(takes);
    cbocio->lineEdit()->setAccessibleDescription(takes);
    cbocio->addItems({QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("I/O")});
    // Adding items to an empty combo selects the first, so selection and text are both cleared to
    // start without an indication.
    cbocio->setCurrentIndex(-1);
    cbocio->setEditText(QString());
    form::label(pnlcompl, "", QStringLiteral("Composição"), 120, 1860, 3600, 255);
    txtkcomps = form::make<QPlainTextEdit>(pnlcompl, "txtkcomps", 120, 2130, 3660, 2340);
    form::label(pnlcompl, "", QStringLiteral("Método Utilizado"), 3900, 1860, 3600, 255);
    txtkmetdo = form::make<QPlainTextEdit>(pnlcompl, "txtkmetdo", 3900, 2130, 3660, 2340);
    form::label(pnlcompl, "", QStringLiteral("Cor, Cheiro, Aspecto"), 7680, 1860, 3600, 255);
    txtkaspct = form::make<QPlainTextEdit>(pnlcompl, "txtkaspct", 7680, 2130, 3660, 2340);
    for (QPlainTextEdit* box : {txtkresduorign, txtkcomps, txtkmetdo, txtkaspct}) {
        // Tab moves on to the next field instead of being typed into the text.
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    limitStored(txtkresduorign, 400);
    limitStored(txtkcomps, 1600);
    limitStored(txtkmetdo, 255);
    limitStored(txtkaspct, 255);

    buildCommands(*this, "Frame1", 8190, 6480, {&cmdOk, &cmdCancelar, &cmdfechar},
                  {[this] { cmdOk_Click(); }, [this] { cmdCancelar_Click(); }, [this] { cmdfechar_Click(); }});
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    form::fitCaptions(this);

    tabOrder({txtkresduorign, txtkcomps, txtkmetdo, txtkaspct, cmdOk, cmdCancelar, cmdfechar, cbocio});
}

void frmResduCompl::connectRules()
{
    for (QPlainTextEdit* box : {txtkresduorign, txtkcomps, txtkmetdo, txtkaspct})
        fields().onLeave(box, [this] { Verificar_Alteracao(); });
    fields().onLeave(cbocio, [this] { cbocio_LostFocus(); });

    using Draft = rules::Complement;
    // The I/O has a leave rule of its own and is no part of the unchanged state.
    binder_.editText(cbocio, RESDU::CIO, &Draft::cio).notCompared();
    const auto keys = core::Typing::TextNoBar;
    binder_.plainText(txtkresduorign, RESDU::KRESDUORIGN, &Draft::kresduorign, shown, keys)
        .plainText(txtkcomps, RESDU::KCOMPS, &Draft::kcomps, shown, keys)
        .plainText(txtkmetdo, RESDU::KMETDO, &Draft::kmetdo, shown, keys)
        .plainText(txtkaspct, RESDU::KASPCT, &Draft::kaspct, shown, keys);
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

bool frmResduCompl::including() const
{
    return operation_ == WasteOperation::IncludeWaste;
}

bool frmResduCompl::altering() const
{
    return operation_ == WasteOperation::AlterWaste;
}

// The waste as the list shows it; false when it is gone.
bool frmResduCompl::prepare(const WasteTask& task)
{
    operation_ = task.operation.value();
    included_ = task.included;
    // Unlike the waste editor, this screen needs a waste for an inclusion too: the editor has
    // already saved it, and the complement is written for that key.
    if (!task.waste)
        return false;
    unit_ = ctx.gNUnidd;
    waste_ = *task.waste;
    std::optional<WasteCells> cells;
    core::handled(ctx, [&] { cells = readWasteCells(ctx.db(), core::openDeclarationKey(ctx), unit_, waste_); });
    if (!cells)
        return false;
    showWasteCells(*cells, {txtcresdu, txtnresduident, txtdresdu, txtcestdofisco, txticlassresdu, txtqresdu});
    return true;
}

void frmResduCompl::Form_Activate()
{
    // A new waste has no stored complement to load, so its boxes stay as they are.
    if (altering()) {
        core::handled(ctx, [&] {
            const auto row = waste_store::readComplement(ctx.db(), core::openDeclarationKey(ctx), unit_, waste_);
            if (row)
                binder_.load(*row);
        });
    }
    // Taken after the load, so that the stored texts count as unchanged.
    binder_.snapshot().take();
    commands_.changed(false);
    txtkresduorign->setFocus();
}

void frmResduCompl::Verificar_Alteracao()
{
    // A new waste's complement cannot be cancelled.
    const bool changed = binder_.snapshot().apply(cmdOk, nullptr, cmdfechar);
    cmdCancelar->setEnabled(changed && !including());
}

// The I/O is left out of the compared state, so it marks the change itself, provided both it and
// the origin hold text.
void frmResduCompl::cbocio_LostFocus()
{
    if (cbocio->currentText().isEmpty() || txtkresduorign->toPlainText().trimmed().isEmpty())
        return;
    commands_.changed(true);
}

bool frmResduCompl::required()
{
    return passes(rules::requiredComplement(binder_.draft()));
}

void frmResduCompl::cmdOk_Click()
{
    // Apostrophes become grave accents, so "d'água" is stored as "d`água". This comes before the
    // draft is read, so the check and the save see the same text. The length stays the same, so
    // the size limits are not touched.
    for (QPlainTextEdit* box : {txtkresduorign, txtkcomps, txtkmetdo, txtkaspct})
        if (box->toPlainText().contains(u'\''))
            box->setPlainText(box->toPlainText().replace(u'\'', u'`'));
    core::Retirar_Caracter(this);
    cbocio->setEditText(cbocio->currentText().replace(u'\'', u'`'));
    // Starts as Yes, and is read again after the save to choose the next screen.
    ctx.gResposta = Answer::Yes;
    if (!required())
        return;
    // Under another operation nothing is written and the screen stays open.
    if (!including() && !altering())
        return;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const rules::Complement d = binder_.draft();
    // The four long texts are converted to their stored form; the one-line I/O goes as it is.
    const waste_store::Complement stored{d.cio, rules::storedText(d.kresduorign), rules::storedText(d.kcomps),
                                         rules::storedText(d.kmetdo), rules::storedText(d.kaspct)};
    const bool saved = core::Salvar(
        ctx, [&] { waste_store::writeComplement(ctx.db(), key, unit_, waste_, stored); },
        including() ? core::Success::Incluido : core::Success::Alterado);
    if (!saved)
        return;  // the texts stay for another attempt
    // Just a new waste can lead back to the editor; an alteration ends at the list whatever the
    // answer.
    if (including() && ctx.gResposta == Answer::Yes)
        leaveFor(kEditor);
    else
        leaveFor(kList);
}

void frmResduCompl::cmdCancelar_Click()
{
    leaveFor(kList);
}

// Closing asks for the required complement, as OK does, but saves nothing. Cancelling skips that
// check.
void frmResduCompl::cmdfechar_Click()
{
    if (!required())
        return;
    leaveFor(kList);
}

void frmResduCompl::leaveFor(core::ScreenId next)
{
    platform::WaitCursor wait;
    // Suspended before closing, since the loss of focus would otherwise run the leave rules.
    fields().suspend(true);
    close();
    if (next == kEditor) {
        // The new task carries no waste key, as the next waste is still to be picked. It does
        // carry the row included last, so the list can select it if the user stops there.
        WasteTask task;
        task.operation = WasteOperation::IncludeWaste;
        task.included = included_;
        ctx.navigator->showIfPrepared(kEditor, [&](core::Screen* s) {
            auto* e = qobject_cast<WasteEditScreen*>(s);
            return e && e->prepare(task);
        });
        return;
    }
    showList();
}

}  // namespace waste
