/*
 * Lets the user tie a machine to a step as an emission source, with its hours per day, days per
 * year and chimney. The widgets live in the SourceControls passed in, and build both creates them
 * and connects their signals. An inclusion loads the lists and waits for a machine to be picked,
 * which brings in its data; an alteration has show select the stored machine and load its row.
 * Either way, saving combines the draft with the keys of the step and of the chosen machine.
 */
#include "sections/air_sources/source_level.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/key_press.h"
#include "core/transaction.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"
#include "core/tables/units.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>

using namespace core::tables;

namespace air_sources {

namespace form = platform::form;
using platform::Answer;

namespace {

// The machine's identifier rides beside its code: a source is found by both.
constexpr int kIdentRole = Qt::UserRole + 1;
// Named once because show must override the very column that build binds to the chimney list.
const core::ColumnName kChimney = ARFONTE::NCHAMNIDENT;

// A disabled box for machine data that is displayed but not typed. Its top and height match those
// of typedBox, which keeps the row aligned.
QLineEdit* shownBox(QWidget* parent, const char* name, int left, int width, Qt::Alignment align)
{
    QLineEdit* box = form::textBox(parent, name, left, 720, width, 315);
    box->setEnabled(false);
    box->setAlignment(align);
    return box;
}

QLineEdit* typedBox(QWidget* parent, const char* name, int left, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, 720, width, 315, maxLength);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

}  // namespace

SourceLevel::SourceLevel(frmfontepolucatmsf& screen, SourceControls& controls)
    : DraftLevel(screen, Level::Source), c(controls)
{
}

void SourceLevel::build()
{
    c.frafonte = form::frame(&screen, "frafonte", QString(), 405, 1455, 10935, 1110);
    c.frafonte->hide();
    // Holds the machine's own boxes apart from the hours, days and chimney, so that prepare can
    // lock the machine with one call and leave the rest open.
    c.picFonte = form::make<QFrame>(c.frafonte, "picFonte", 0, 0, 8160, 1110);
    form::label(c.picFonte, "Label10", QStringLiteral("FONTE"), 120, 60, 3000, 255);
    form::label(c.picFonte, "Label11", QStringLiteral("Descrição"), 120, 480, 2000, 225);
    form::label(c.picFonte, "Label12", QStringLiteral("Qtde."), 5280, 480, 700, 225);
    form::label(c.picFonte, "Label13", QStringLiteral("Capacid."), 6040, 480, 1100, 225);
    form::label(c.picFonte, "Label14", QStringLiteral("Unidade"), 7200, 480, 900, 225);
    c.cmbdfonte = form::make<QComboBox>(c.picFonte, "cmbdfonte", 120, 720, 5100, 315);
    c.txtqFonte = shownBox(c.picFonte, "txtqFonte", 5280, 700, Qt::AlignRight);
    c.txtqCapcdFonte = shownBox(c.picFonte, "txtqCapcdFonte", 6040, 1100, Qt::AlignRight);
    c.txtcUnidd1 = shownBox(c.picFonte, "txtcUnidd1", 7200, 900, Qt::AlignCenter);

    form::label(c.frafonte, "Label15", QStringLiteral("Período Funcion."), 8220, 255, 1460, 225);
    form::label(c.frafonte, "Label16", QStringLiteral("Horas/Dia"), 8220, 480, 700, 225);
    form::label(c.frafonte, "Label17", QStringLiteral("Dias/Ano"), 8980, 480, 700, 225);
    form::label(c.frafonte, "Label18", QStringLiteral("Chaminé"), 9740, 480, 1080, 225);
    c.txtqPerdoFuncmHora = typedBox(c.frafonte, "txtqPerdoFuncmHora", 8220, 700, edit_rules::kHoursLength);
    c.txtqPerdoFuncmDia = typedBox(c.frafonte, "txtqPerdoFuncmDia", 8980, 700, edit_rules::kDaysLength);
    c.cmbChamn = form::make<QComboBox>(c.frafonte, "cmbChamn", 9740, 720, 1080, 315);

    // This signal also fires when code changes the index, not just on a user's pick;
    // cmbdfonte_Click and Carrega_Fonte both allow for that.
    QObject::connect(c.cmbdfonte, &QComboBox::currentIndexChanged, &screen,
                     [this] { core::handled(ctx, [&] { cmbdfonte_Click(); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{c.cmbdfonte, c.cmbChamn, c.txtqPerdoFuncmHora, c.txtqPerdoFuncmDia})
        screen.fields().onLeave(w, [this] { checkChange(); });

    // The machine's data is shown, not typed; the source choice is compared
    // unbound, as a source is found by its code and its identifier together.
    using D = edit_rules::SourceDraft;
    // The quantity, capacity and unit are bound without a draft member, so they are loaded for
    // display but never saved from here. The machine choice has none either; draft() adds it.
    binder_.compared(c.cmbdfonte)
        .number(c.txtqFonte, MAQNAEQUPM::QFONTE)
        .number(c.txtqCapcdFonte, MAQNAEQUPM::QCAPCD)
        .text(c.txtcUnidd1, DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA)
        .typed(c.txtqPerdoFuncmHora, ARFONTE::QHORADIA, core::Typing::Code, &D::hours)
        .typed(c.txtqPerdoFuncmDia, ARFONTE::QDIAANO, core::Typing::Code, &D::days)
        .listed(c.cmbChamn, kChimney, &D::chimney);
    binder_.snapshot().followEdits([this] { checkChange(); });
}

void SourceLevel::load(bool include)
{
    // For an alteration the lists are filled by show, once the stored row has been found.
    if (include)
        Carrega_Fonte();
}

bool SourceLevel::prepare(const EditTask& task, bool include)
{
    if (include) {
        c.frafonte->show();
        c.cmbdfonte->setFocus();
        return true;
    }
    // The source is tested first because show takes it dereferenced; an alteration can't start
    // without one.
    if (!task.source || !show(*task.step, *task.source))
        return false;
    // The source identifies the row being altered, so its choice is locked and the focus goes to
    // the first value that may change.
    c.picFonte->setEnabled(false);
    c.txtqPerdoFuncmHora->setFocus();
    return true;
}

// The machine's data, its hours, days and chimney.
bool SourceLevel::show(const StepKey& step, const SourceKey& source)
{
    const std::optional<edit_store::SourceRow> row = edit_store::sourceRow(ctx.db(), key(), unit(), step, source);
    if (!row)
        return false;
    // The list must be filled before the stored machine can be looked for in it.
    Carrega_Fonte();
    int at = -1;
    // Both parts must match: with two items of code 5 and identifiers 1 and 2, the source {5, 2}
    // selects the second. Comparing the code alone would stop at the first.
    for (int i = 0; i < c.cmbdfonte->count() && at < 0; ++i)
        if (c.cmbdfonte->itemData(i).toLongLong() == source.cfonte &&
            c.cmbdfonte->itemData(i, kIdentRole).toInt() == source.nfonteident)
            at = i;
    // The stored source is not among the step's machines, so nothing could be selected; the frame
    // is not shown.
    if (at < 0)
        return false;
    // Changing the index runs cmbdfonte_Click, so the stored columns are loaded after it and have
    // the last word on the boxes.
    c.cmbdfonte->setCurrentIndex(at);
    QVariantMap handed = edit_store::byColumn(row->machine);
    // Where both maps hold the same column, the source row's value replaces the machine's.
    handed.insert(edit_store::byColumn(*row));
    // No chimney chooses no item, not the empty one.
    if (edit_rules::chimneyShown(row->chimney).isEmpty())
        handed.insert(kChimney, QVariant());
    binder_.loadColumns(handed);
    c.frafonte->show();
    return true;
}

// The machines of the handed-over step, and the declaration's chimneys
// after an empty item for none.
void SourceLevel::Carrega_Fonte()
{
    if (!task().step)
        return;
    const QList<edit_store::Machine> machines =
        edit_store::stepMachines(ctx.db(), key(), unit(), task().step->nprocsident);
    {
        // Clearing the list and adding the first item both move the current index; without the
        // blocker each move would run cmbdfonte_Click on a half-filled list. The inner block ends
        // the silence once the list is ready.
        const QSignalBlocker quiet(c.cmbdfonte);
        c.cmbdfonte->clear();
        for (const edit_store::Machine& m : machines) {
            c.cmbdfonte->addItem(edit_rules::sourceName(m.description, m.nfonteident), m.cfonte);
            c.cmbdfonte->setItemData(c.cmbdfonte->count() - 1, m.nfonteident, kIdentRole);
        }
        c.cmbdfonte->setCurrentIndex(-1);
    }
    const QList<qint32> chimneys = edit_store::chimneys(ctx.db(), key());
    c.cmbChamn->clear();
    // Item 0 carries no chimney number, so the first chimney stands at index 1.
    c.cmbChamn->addItem(QString());
    for (const qint32 chimney : chimneys)
        c.cmbChamn->addItem(QString::number(chimney), chimney);
    // Index -1 means nothing chosen yet, which is distinct from index 0, the user's explicit
    // choice of no chimney.
    c.cmbChamn->setCurrentIndex(-1);
}

// Rebuilds the key from the two values Carrega_Fonte stored on the item; empty when no machine is
// selected.
std::optional<SourceKey> SourceLevel::chosen() const
{
    const int at = c.cmbdfonte->currentIndex();
    if (at < 0)
        return std::nullopt;
    return SourceKey{c.cmbdfonte->itemData(at).toLongLong(), c.cmbdfonte->itemData(at, kIdentRole).toInt()};
}

// The chosen machine's quantity, capacity and unit, then on to the hours.
void SourceLevel::cmbdfonte_Click()
{
    if (!edited())
        return;
    const std::optional<SourceKey> source = chosen();
    // Resetting the list to -1 after an insert also arrives here and ends at this test.
    if (screen.txtdetapa->currentIndex() < 0 || !source)
        return;
    // A machine without a capacity unit shows its unit empty.
    const std::optional<edit_store::Machine> m = edit_store::machine(ctx.db(), key(), unit(), *source);
    if (!m)
        return;
    binder_.loadColumns(edit_store::byColumn(*m));
    checkChange();
    c.txtqPerdoFuncmHora->setFocus();
}

// The binder can't tell whether a machine is chosen, as the list is only compared and not bound to
// a member, so that is filled in here for the check.
edit_rules::SourceDraft SourceLevel::draft() const
{
    edit_rules::SourceDraft d = binder_.draft();
    d.sourceChosen = c.cmbdfonte->currentIndex() >= 0;
    return d;
}

// The task's step counts only while the screen's step list has a selection.
std::optional<StepKey> SourceLevel::step() const
{
    return screen.txtdetapa->currentIndex() >= 0 ? task().step : std::nullopt;
}

void SourceLevel::save(bool include)
{
    if (include)
        Incluir_Fonte();
    else
        Alterar_Fonte();
}

void SourceLevel::Incluir_Fonte()
{
    // Set before the checks, so a refusal or a failed insert leaves Yes behind; unlike an
    // alteration, a successful inclusion keeps it too, as the form goes on to the next source.
    ctx.gResposta = Answer::Yes;
    const edit_rules::SourceDraft d = draft();
    if (!screen.passes(edit_rules::sourceCheck(d, true)))
        return;
    const std::optional<StepKey> step = this->step();
    const std::optional<SourceKey> source = chosen();
    if (!step || !source)
        return;
    // Looked up by the step's identifier and both parts of the source key, so the same code with
    // another identifier is a different source.
    if (!screen.passes(edit_rules::sourceDuplicate(ctx.db(), key(), unit(), step->nprocsident, *source)))
        return;
    const edit_store::SourceValues values = edit_rules::sourceValues(d);
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::insertSource(ctx.db(), key(), unit(), *step, *source, values); },
        core::Success::Incluido);
    // A failed insert keeps what was typed.
    if (!saved)
        return;
    included(QString::number(source->cfonte));
    // Ready for the next source of the same step.
    c.cmbdfonte->setCurrentIndex(-1);
    binder_.clear();
    // A disabled list can't take the focus, so it is left where it is.
    if (c.cmbdfonte->isEnabled())
        c.cmbdfonte->setFocus();
}

// The machine can't be changed here, so there is no duplicate check. The locked list still holds
// the item selected by show, and chosen() reads the key from it.
void SourceLevel::Alterar_Fonte()
{
    ctx.gResposta = Answer::Yes;
    const edit_rules::SourceDraft d = draft();
    if (!screen.passes(edit_rules::sourceCheck(d, false)))
        return;
    const std::optional<StepKey> step = this->step();
    const std::optional<SourceKey> source = chosen();
    if (!step || !source)
        return;
    const edit_store::SourceValues values = edit_rules::sourceValues(d);
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::updateSource(ctx.db(), key(), unit(), *step, *source, values); },
        core::Success::Alterado);
    // No replaces the Yes set at the start only when the update went through.
    if (saved)
        ctx.gResposta = Answer::No;
}

}  // namespace air_sources
