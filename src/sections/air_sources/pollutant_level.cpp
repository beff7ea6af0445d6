/*
 * Lets the user record or change a pollutant's concentration and emission rate for one source of
 * one step. The widgets are created and tied to a draft through binder_ first, and only then can
 * connect attach events to them. For an inclusion the pick list is loaded and choosePollutant puts
 * the code and symbol in the boxes; for an alteration Exibir_Polnt puts the stored row there
 * instead. Saving turns the draft into values, checks them and writes through core::Salvar.
 */
#include "sections/air_sources/pollutant_level.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/dialogs.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using namespace core::tables;

namespace air_sources {

namespace form = platform::form;
namespace store = edit_store;
namespace rules = edit_rules;
using level_kit::lockedBox;

namespace {

// Top of the pick list's frame once prepare shows it; the 5970 given in build holds only until
// then.
constexpr int kListTop = 4390;
// The same two names serve the binding, the pick and its undoing, so a value loaded under them
// reaches the boxes bound in build.
const core::ColumnName kPollutant = ARPOLNT::NPOLNT;
const core::ColumnName kSymbol = DICNRPOLNT::CSIGLAPOLNT;

}  // namespace

PollutantLevel::PollutantLevel(frmfontepolucatmsf& screen) : DraftLevel(screen, Level::Pollutant) {}

void PollutantLevel::build()
{
    fraEmissPotnc = form::frame(&screen, "fraEmissPotnc", QString(), 405, 3690, 8100, 1170);
    fraEmissPotnc->hide();
    QGroupBox* f = fraEmissPotnc;
    form::label(f, "Label2", QStringLiteral("EMISSÃO POTENCIAL"), 120, 120, 3000, 255);
    form::label(f, "Label30", QStringLiteral("Poluente"), 120, 450, 1500, 255);
    form::label(f, "Label5", QStringLiteral("Concentração"), 2500, 450, 1000, 255);
    Label26 = form::label(f, "Label26", QStringLiteral("Unidade"), 3515, 450, 950, 255);
    form::label(f, "Label6", QStringLiteral("Forma Obt."), 4515, 450, 1050, 255);
    Label7 = form::label(f, "Label7", QStringLiteral("Taxa Emissão"), 5625, 450, 1000, 255);
    Label24 = form::label(f, "Label24", QStringLiteral("Unidade"), 6685, 450, 800, 255);
    auto* rateCaption = form::label(f, "Label29", QStringLiteral("Forma Obt."), 7890, 450, 1050, 255);
    rateCaption->hide();
    txtcPolnt = lockedBox(f, "txtcPolnt", 120, 750, 450, 3);
    txtcPolnt->setAlignment(Qt::AlignCenter);
    txtdsigla = lockedBox(f, "txtdsigla", 600, 750, 1850);
    txtnconcn = form::textBox(f, "txtnconcn", 2500, 750, 1000, 315, rules::kPollutantValueLength);
    txtnconcn->setAlignment(Qt::AlignRight);
    txtnSiglaPolnt = lockedBox(f, "txtnSiglaPolnt", 3515, 750, 950);
    // The unit is plain fixed text and is not bound to a column, unlike the boxes on either side.
    txtnSiglaPolnt->setText(QStringLiteral("mg/Nm³"));
    txtnSiglaPolnt->setAlignment(Qt::AlignCenter);
    txtdFormaObtnc = form::make<QComboBox>(f, "txtdFormaObtnc", 4515, 750, 1050, 315);
    txtnEmiss = form::textBox(f, "txtnEmiss", 5625, 750, 1000, 315, rules::kPollutantValueLength);
    txtnEmiss->setAlignment(Qt::AlignRight);
    txtnSiglaEmiss = lockedBox(f, "txtnSiglaEmiss", 6685, 750, 800);
    txtnSiglaEmiss->setText(QStringLiteral("g/s"));
    txtnSiglaEmiss->setAlignment(Qt::AlignCenter);
    form::make<QWidget>(f, "pnlUnid", 7500, 750, 450, 315);
    // Hidden, yet filled and bound like the visible list, so its column still takes part in the
    // loading and in the draft.
    txtdFormaObtncEmiss = form::make<QComboBox>(f, "txtdFormaObtncEmiss", 7890, 750, 1050, 315);
    txtdFormaObtncEmiss->hide();
    for (QComboBox* methods : {txtdFormaObtnc, txtdFormaObtncEmiss}) {
        const QStringList& names = rules::methods();
        for (int i = 0; i < names.size(); ++i)
            methods->addItem(names[i], rules::methodCode(i));
        // The first item added to an empty combo box becomes current by itself; -1 takes that
        // back, so no method counts as chosen until the user or a stored row chooses one.
        methods->setCurrentIndex(-1);
    }

    fralstPolnt = form::frame(&screen, "fralstPolnt", QString(), 405, 5970, 4800, 2760);
    fralstPolnt->hide();
    form::label(fralstPolnt, "lblMsgPolnt", QStringLiteral("( Digite as iniciais ou selecione com duplo clique )"),
                120, 120, 4560, 255);
    txtdPolntConsl = form::textBox(fralstPolnt, "txtdPolntConsl", 120, 390, 4560, 315);
    lstdPolnt = core::pickList(fralstPolnt, "lstdPolnt", 120, 750, 4560, 1890);
    form::nameSearch(txtdPolntConsl, QStringLiteral("Poluentes"), {lstdPolnt});
    // The caption stands over the pollutant's code and its symbol.
    txtcPolnt->setAccessibleName(QStringLiteral("Poluente, código"));

    // The symbol is shown beside its code; a method is chosen by its code
    // and the rules take its position.
    using D = rules::PollutantDraft;
    // The symbol has no draft member: it is filled by loadColumns for display, while the code
    // alone identifies the pollutant in the draft.
    binder_.text(txtcPolnt, kPollutant, &D::code)
        .text(txtdsigla, kSymbol)
        .number(txtnconcn, ARPOLNT::QCONCN, &D::concentration)
        .listed(txtdFormaObtnc, ARPOLNT::IFORMAOBTNC, &D::methodIndex, rules::methodIndex)
        .number(txtnEmiss, ARPOLNT::QEMISSPOTNC, &D::rate)
        .listed(txtdFormaObtncEmiss, ARPOLNT::IFORMAOBTNC1, &D::rateMethodIndex, rules::methodIndex);
}

void PollutantLevel::connect()
{
    core::typing(txtdPolntConsl, core::Typing::Text);
    // Enter in the box chooses whatever is typed.
    core::followingSearch(
        txtdPolntConsl, lstdPolnt, [this] { core::handled(ctx, [this] { choosePollutant(); }); },
        [](const QString&) { return true; });

    core::decimalEntry(ctx, txtnconcn,
                       {.places = rules::kConcentrationDecimals, .check = core::DecimalCheck::OnEveryChange});
    core::decimalEntry(ctx, txtnEmiss, {.places = rules::kRateDecimals, .check = core::DecimalCheck::OnEveryChange});
    for (QLineEdit* box : {txtcPolnt, txtdsigla, txtnconcn, txtnEmiss})
        screen.fields().onLeave(box, [this] { checkChange(); });
    // The first action runs as the list gets the focus, the last as it loses it; the list must
    // shrink again before the boxes it covered are usable.
    screen.fields().rule(txtdFormaObtnc, {[this] { widenMethods(true); }, {}, [this] {
                                              widenMethods(false);
                                              checkChange();
                                          }});

    binder_.snapshot().followEdits([this] { checkChange(); });
}

// The method names are far wider than the list at rest: it covers the
// boxes to its right while it has the focus.
void PollutantLevel::widenMethods(bool wide)
{
    // Only widening is held back by a disabled list; narrowing still goes through, so a list
    // disabled while wide gets its size back.
    if (wide && !txtdFormaObtnc->isEnabled())
        return;
    // Wide, the list runs from 3515 to 3515 + 4250 = 7765. That hides the concentration's unit on
    // its left as well as the rate (from 5625) and the rate's unit (ending at 7485), so raise must
    // put it on top and the three captions above those boxes are blanked.
    form::place(txtdFormaObtnc, wide ? 3515 : 4515, 750, wide ? 4250 : 1050, 315);
    txtdFormaObtnc->raise();
    Label26->setText(wide ? QString() : QStringLiteral("Unidade"));
    Label7->setText(wide ? QString() : QStringLiteral("Taxa Emissão"));
    Label24->setText(wide ? QString() : QStringLiteral("Unidade"));
}

void PollutantLevel::load(bool include)
{
    // An alteration keeps its pollutant, so the list stays empty and its frame hidden.
    if (!include)
        return;
    for (const store::Item& i : store::pollutants(ctx.db()))
        core::AddItem(lstdPolnt, i.text, i.code);
}

void PollutantLevel::showFrame()
{
    form::move(fraEmissPotnc, level_kit::kLeft, level_kit::kItemTop);
    fraEmissPotnc->setEnabled(true);
    fraEmissPotnc->show();
}

// Each branch must set entry before the focus is given: the search box when including, the
// concentration when Exibir_Polnt finds the row. When it doesn't, false is returned with neither
// frame shown here.
bool PollutantLevel::prepare(const EditTask& task, bool include)
{
    if (include) {
        showFrame();
        form::move(fralstPolnt, level_kit::kLeft, kListTop);
        fralstPolnt->show();
        entry = txtdPolntConsl;
    } else if (!Exibir_Polnt(task)) {
        return false;
    }
    entry->setFocus();
    return true;
}

void PollutantLevel::choosePollutant()
{
    QListWidgetItem* item = lstdPolnt->currentItem();
    // Enter in the search box can arrive with nothing current in the list, and outside an
    // inclusion the pollutant is fixed.
    if (!item || !including())
        return;
    const qint32 code = item->data(core::kItemData).toInt();
    // Checked already at the pick, before any value is typed; Incluir_Polnt checks again just
    // before the insert.
    if (const core::CheckResult duplicate =
            rules::pollutantPickDuplicate(ctx.db(), key(), unit(), *task().step, *task().source, code)) {
        // No name is left showing without its pollutant.
        binder_.loadColumns(level_kit::emptied({kPollutant, kSymbol}));
        level_kit::selectFirst(lstdPolnt);
        screen.refuse(*duplicate);
        return;
    }
    // Code and symbol are loaded together so they can't disagree. The comparison comes last, when
    // both boxes hold the new pick.
    binder_.loadColumns({{kPollutant, code}, {kSymbol, item->text()}});
    txtnconcn->setFocus();
    checkChange();
}

void PollutantLevel::save(bool include)
{
    if (include)
        Incluir_Polnt();
    else
        Alterar_Polnt();
}

// The checks run from the draft to the database: an incomplete draft is refused before it is
// turned into values, and a duplicate before the insert. Each refusal returns with the boxes
// untouched, so the user can correct them.
void PollutantLevel::Incluir_Polnt()
{
    const rules::PollutantDraft d = binder_.draft();
    if (!screen.passes(rules::pollutantCheck(d, true)))
        return;
    const store::PollutantValues v = rules::pollutantValues(d);
    const core::FieldValues fields = binder_.values();
    if (!screen.passes(rules::pollutantDuplicate(ctx.db(), key(), unit(), *task().step, *task().source, v.code)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { store::insertPollutant(ctx.db(), key(), unit(), *task().step, *task().source, v, fields); },
        core::Success::Incluido);
    // A failed insert leaves the typed values in place for another try.
    if (!saved)
        return;
    // Reported before the reset; d is a copy, so emptying the boxes afterwards doesn't affect it.
    included(d.code);
    resetPollutant();
}

void PollutantLevel::resetPollutant()
{
    txtdPolntConsl->clear();
    level_kit::selectFirst(lstdPolnt);
    binder_.clear();
    // Has to follow the clearing, so that the emptied boxes and not the saved ones are the state
    // taken as unchanged.
    unchanged();
    if (txtdPolntConsl->isEnabled())
        txtdPolntConsl->setFocus();
}

// No duplicate check is needed as on inclusion: the code box is locked and choosePollutant does
// nothing while altering, so the row keeps its pollutant.
void PollutantLevel::Alterar_Polnt()
{
    const rules::PollutantDraft d = binder_.draft();
    if (!screen.passes(rules::pollutantCheck(d, false)))
        return;
    const store::PollutantValues v = rules::pollutantValues(d);
    const core::FieldValues fields = binder_.values();
    // The answer becomes No only after a successful save; a refusal or a failure leaves it as it
    // was.
    if (core::Salvar(
            ctx, [&] { store::updatePollutant(ctx.db(), key(), unit(), *task().step, *task().source, v, fields); },
            core::Success::Alterado))
        ctx.gResposta = platform::Answer::No;
}

// The task must carry both step and source, as they are dereferenced here; its item is the
// pollutant's code. The row is read before the frame is shown, so a missing one changes nothing on
// the screen.
bool PollutantLevel::Exibir_Polnt(const EditTask& task)
{
    const std::optional<store::PollutantRow> row =
        store::pollutantRow(ctx.db(), key(), unit(), *task.step, *task.source, qint32(task.item));
    if (!row)
        return false;
    showFrame();
    binder_.loadColumns(store::byColumn(*row));
    entry = txtnconcn;
    // Called after the loading, once the boxes hold the stored row.
    changedByHandOver();
    return true;
}

}  // namespace air_sources
