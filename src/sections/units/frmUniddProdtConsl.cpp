/*
 * Lists the production units of the open declaration and leads to including, altering or deleting
 * one, or to continuing with the chosen unit's raw materials. The rows in memory and the grid are
 * filled together in the same order, so a grid position leads straight to its unit. Activation
 * only settles the selection and the buttons; the database is read again on loading and after a
 * deletion. Leaving by Continuar or Voltar first updates the sanitary effluent where the
 * declaration has one.
 */
#include "sections/units/frmUniddProdtConsl.h"

#include "core/section_header.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "loads/sanitary.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/regional.h"
#include "sections/units/frmUniddProdt.h"
#include "sections/units/units_rules.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace units {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

// The widths are set as the grid is built; the row current is the one the
// screen restores, and the grid's own signals are heard as it fills.
const core::ListLayout kUnitRows{.headings = {QStringLiteral("Número"), QStringLiteral("Descrição"),
                                              QStringLiteral("Tipo")},
                                 .widenToText = false,
                                 .quiet = false,
                                 .firstRowCurrent = false};

}  // namespace

frmUniddProdtConsl::frmUniddProdtConsl(core::Context& context)
    : core::RecordListScreen(context, core::ScreenId::frmUniddProdtConsl)
{
    setWindowTitle(QStringLiteral("Unidade Produtiva"));
    setHelpTopic(QStringLiteral("05_unidade_produtiva.htm"));
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmUniddProdtConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, false);

    Frame1 = form::frame(this, "Frame1", QStringLiteral("Unidade Produtiva"), 825, 900, 10065, 5415);
    form::captionStyle(Frame1, QColor(0x00, 0x00, 0x80));
    fgrUniddProdt = form::grid(Frame1, "fgrUniddProdt", 120, 360, 9825, 4935);
    fgrUniddProdt->setCols(3);
    const int widths[] = {905, 7200, 1200};
    for (int c = 0; c < 3; ++c)
        fgrUniddProdt->setColWidth(c, widths[c]);
    list_ = new core::ListKit(*this, fgrUniddProdt, core::grid_keys::gLinhaGradeUniddProdt);

    buildRecordCommands(QStringLiteral("Unidade Produtiva"), 100);
    buildOperation(Operation::BackThenContinue);
    form::fitCaptions(this);

    // Each call places its second widget right after its first, so the chain has to be built from
    // the front.
    setTabOrder(cmdContinuar, cmdVoltar);
    setTabOrder(cmdVoltar, cmdIncluir);
    setTabOrder(cmdIncluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdExcluir);
    setTabOrder(cmdExcluir, fgrUniddProdt);

    wireCommands();
    // Reads rows_ at the moment it is called, so the answer stays right after the list is
    // refilled.
    const auto anyUnit = [this] { return !rows_.isEmpty(); };
    focusCommandOnClick(*list_, anyUnit, true);
    alterOrIncludeOnChoose(*list_, anyUnit);
    list_->setColumnTips({QStringLiteral("Número"), QStringLiteral("Descrição")});
    list_->setRowCommands({cmdAlterar, cmdExcluir, cmdContinuar});
    // The row commands start off, until Form_Activate finds at least one unit.
    list_->updateCommands(false);
}

void frmUniddProdtConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    fillList();
}

void frmUniddProdtConsl::fillList()
{
    // Must be replaced together with the grid's cells: currentUnit and the search in Form_Activate
    // use positions in rows_.
    rows_ = store::units(ctx.db(), core::openDeclarationKey(ctx));
    QList<QStringList> cells;
    // as_const keeps the loop from detaching, and so copying, the shared list.
    for (const store::Unit& u : std::as_const(rows_))
        cells << QStringList{QString::number(u.nunidd), u.dunidd, rules::typeWord(u.iunidd)};
    list_->fill(kUnitRows, cells);
}

void frmUniddProdtConsl::Form_Activate()
{
    const int dataRows = int(rows_.size());
    // With no units there is no row to restore, so the row commands go off and the selection is
    // cleared.
    if (dataRows == 0) {
        list_->updateCommands(false);
        fgrUniddProdt->clearSelection();
        return;
    }
    list_->updateCommands(true);
    cmdContinuar->setFocus();
    // A unit just included comes back selected, once.
    const QString included = std::exchange(included_, QString());
    // The numbers are compared as text, because the edit screen hands the number over as text. If
    // no row matches, the remembered row is restored as usual.
    const bool found = !included.isEmpty() && list_->reselect(dataRows, [&](int i) {
        return QString::number(rows_[i].nunidd) == included;
    }) > 0;
    if (!found)
        list_->restore(dataRows);
}

// Returns a reference into rows_, which fillList replaces, so the callers take a copy before going
// on.
const store::Unit& frmUniddProdtConsl::currentUnit() const
{
    const store::Unit* row = list_->currentOf(rows_);
    // typeMismatch is relied on not to return, since the pointer dereferenced below would be null.
    if (!row)
        core::typeMismatch();
    return *row;
}

void frmUniddProdtConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    ctx.navigator->showPrepared(core::ScreenId::frmUniddProdt, [](core::Screen* s) {
        // Only the operation is set: with no unit to show, Exibir is not called.
        if (auto* edit = qobject_cast<frmUniddProdt*>(s))
            edit->prepare(core::Operation::Include);
    });
}

void frmUniddProdtConsl::cmdAlterar_Click()
{
    platform::WaitCursor wait;
    const store::Unit unit = currentUnit();
    // The lambda holds the unit by reference, so it has to run before this method returns. It sets
    // the operation and then loads the values, both of which the edit screen's activation depends
    // on.
    ctx.navigator->showPrepared(core::ScreenId::frmUniddProdt, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmUniddProdt*>(s)) {
            edit->prepare(core::Operation::Alter);
            edit->Exibir(unit);
        }
    });
}

void frmUniddProdtConsl::cmdExcluir_Click()
{
    if (rows_.isEmpty())
        return;
    const store::Unit unit = currentUnit();
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Dependents do not block the deletion; they only put a warning in front of the same question.
    const QString warning = store::hasDependents(ctx.db(), key, unit.nunidd)
                                ? QStringLiteral("Foram detectados dados associados para esta unidade. ")
                                : QString();
    if (!ask(warning + QStringLiteral("Confirma a Exclusão?"), Icon::Question, Answer::No))
        return;
    // The sanitary effluent leaves the unit first, so the deletion never
    // touches it; both in one transaction, so a failure leaves both as they were.
    const bool removed = core::Salvar(
        ctx,
        [&] {
            loads::unidades::Alterar_Despejo2SemTratamento(ctx.db(), key, unit.nunidd);
            store::remove(ctx.db(), key, unit.nunidd);
        },
        core::Success::Excluido);
    // Also after a failed deletion, which leaves the list as it was.
    const int row = fgrUniddProdt->Row();
    fillList();
    list_->keepRow(row, int(rows_.size()));
    // The focus moves only when the unit is really gone, with the button for including passed
    // along for it.
    if (removed)
        list_->focusAfterRemoval(cmdIncluir);
    // Deleting the last unit brings the screen to the same state that Form_Activate sets for an
    // empty list.
    if (rows_.isEmpty()) {
        list_->updateCommands(false);
        fgrUniddProdt->clearSelection();
    }
}

// Shared by both ways out of the list. It does nothing when the declaration has no sanitary
// effluent; otherwise it lets the effluent code settle the attachment, which a deletion may have
// undone.
void frmUniddProdtConsl::attachSanitary()
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (loads::temEsgotoSanitario(ctx, key))
        loads::unidades::Alterar_Despejo(ctx, key);
}

void frmUniddProdtConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    // Taken first, so that without a current row nothing in the context has changed yet.
    const store::Unit unit = currentUnit();
    ctx.gDUnidd = unit.dunidd;
    ctx.gNUnidd = unit.nunidd;
    // The lists of the unit chosen now start on their first row.
    for (const QString& grid : core::grid_keys::kUnitDependent)
        ctx.gLinhaGrade[grid] = 0;
    // The context passed along already holds the chosen unit at this point, unlike in
    // cmdVoltar_Click, which leaves the unit there as it was.
    attachSanitary();
    ctx.gTipoMatriPrima = QStringLiteral("M");
    ctx.navigator->show(core::ScreenId::frmMateriaPrimaConsl);
}

// Needs no current unit, so it also works on an empty list.
void frmUniddProdtConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    attachSanitary();
    ctx.navigator->show(core::ScreenId::frmChamnConsl);
}

}  // namespace units
