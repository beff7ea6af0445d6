/*
 * Shows the machines of one unit of a declaration in a grid and leads from there to the edit
 * screen, a deletion or the neighbouring screens. The constructor builds the controls, then reads
 * the rows through the store into rows_ and shows them as text. Grid row 1 shows rows_[0], so a
 * choice in the grid is resolved against rows_ and the two must be refilled together, as
 * fillGrid() does. Form_Activate() runs no query: it only chooses the current row, and uses
 * included_ for that when it is set.
 */
#include "sections/machines/frmMaqnsEqptosConsl.h"

#include "core/section_header.h"
#include "core/declaration_key.h"
#include "core/context.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/regional.h"
#include "sections/machines/frmMaqnsEqptos.h"
#include "sections/machines/machines_rules.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace machines {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

// The headings, widths, alignments and column tips, and the cells fillGrid() builds, hold nine
// entries each in the same order; a new column has to enter them all.
constexpr int kCols = 9;

// Widths set at each fill; the step's number reads from the left. The row
// current is the screen's to choose, and the grid's own signals are heard
// as it fills.
const core::ListLayout kMachineRows{
    .headings = {QStringLiteral("Código"), QStringLiteral("Ident."), QStringLiteral("Descrição"),
                 QStringLiteral("Qtde."), QStringLiteral("Potênc."), QStringLiteral("Unid."),
                 QStringLiteral("Capac."), QStringLiteral("Unid."), QStringLiteral("Nº Etapa")},
    .widths = {705, 555, 3395, 570, 675, 600, 645, 600, 2575},
    .cellAlignments = {{}, {}, {}, {}, {}, {}, {}, {}, Qt::AlignLeft | Qt::AlignVCenter},
    .widenToText = false,
    .quiet = false,
    .firstRowCurrent = false};

}  // namespace

frmMaqnsEqptosConsl::frmMaqnsEqptosConsl(core::Context& context)
    : core::RecordListScreen(context, core::ScreenId::frmMaqnsEqptosConsl)
{
    setWindowTitle(QStringLiteral("Máquinas e Equipamentos"));
    setHelpTopic(QStringLiteral("11_maquinas.htm"));
    buildControls();
    // Form_Load() fills the header and the grid, so it can run only after buildControls() has made
    // them.
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmMaqnsEqptosConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    Frame1 = form::frame(this, "Frame1", QStringLiteral("Máquinas e Equipamentos"), 120, 735, 11475, 5700);
    form::captionStyle(Frame1, QColor(0x00, 0x00, 0x80));
    fgrMaqnaEqupm = form::grid(Frame1, "fgrMaqnaEqupm", 120, 300, 11235, 5280);
    fgrMaqnaEqupm->setCols(kCols);
    list_ = new core::ListKit(*this, fgrMaqnaEqupm, core::grid_keys::gLinhaGradeMaqnaEqupm);

    buildRecordCommands(QStringLiteral("Máquinas e Equipamentos"), 120);
    // Both need a chosen machine, so they start disabled; Form_Activate() asks for their update
    // only when there are rows.
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    // Continue comes first, also for Tab.
    buildOperation(Operation::ContinueThenBack);

    wireCommands();
    // Rows() counts the heading row too, so one machine makes two rows and 2 is the smallest count
    // with something to choose.
    const auto anyMachine = [this] { return fgrMaqnaEqupm->Rows() >= 2; };
    focusCommandOnClick(*list_, anyMachine, false);
    alterOrIncludeOnChoose(*list_, anyMachine);
    list_->setRowCommands({cmdAlterar, cmdExcluir});
    list_->setColumnTips({QString(), QStringLiteral("Identificador"), QString(), QStringLiteral("Quantidade"),
                          QStringLiteral("Potência"), QStringLiteral("Unidade de Medida de Potência"),
                          QStringLiteral("Capacidade"), QStringLiteral("Unidade de Medida de Capacidade"),
                          QString()});
}

core::DeclarationKey frmMaqnsEqptosConsl::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmMaqnsEqptosConsl::unit() const
{
    return ctx.gNUnidd;
}

void frmMaqnsEqptosConsl::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    fillGrid();
}

// Rereads the unit's machines and builds one line of cells for each element of rows_, in its
// order. It leaves row 1 current, so a caller that wants another row must choose it afterwards.
void frmMaqnsEqptosConsl::fillGrid()
{
    rows_ = store::machines(ctx.db(), key(), unit());
    QList<QStringList> cells;
    for (const store::Listed& m : std::as_const(rows_)) {
        // The unit columns depend on the number text beside them: for a null power this text is
        // empty, and the symbol "N/A" is then left blank.
        const QString power = rules::numberShown(m.qpotnc);
        const QString capacity = rules::numberShown(m.qcapcd);
        cells << QStringList{QString::number(m.cfonte),
                             QString::number(m.ident),
                             m.description,
                             m.qfonte.isNull() ? QString() : m.qfonte.toString(),
                             power,
                             rules::unitShown(m.powerSymbol, power),
                             capacity,
                             rules::unitShown(m.capacitySymbol, capacity),
                             rules::stepShown(m)};
    }
    list_->fill(kMachineRows, cells);
    if (!rows_.isEmpty())
        fgrMaqnaEqupm->setRow(1);
}

const store::Listed* frmMaqnsEqptosConsl::current() const
{
    return list_->currentOf(rows_);
}

// Without machines the heading row 0 becomes current and the row commands are left alone.
// Otherwise the row is that of the machine just included, or the one the list restores when no
// code and identifier are set.
void frmMaqnsEqptosConsl::Form_Activate()
{
    const int dataRows = int(rows_.size());
    if (dataRows == 0) {
        fgrMaqnaEqupm->setRow(0);
        return;
    }
    list_->updateCommands(true);
    if (included_.code.isEmpty() || included_.ident.isEmpty()) {
        list_->restoreAtTop(dataRows);
        return;
    }
    // A machine just included is found by its code and identifier.
    const qint64 code = included_.code.trimmed().toLongLong();
    // Both typed texts are compared as numbers, so "07" finds the identifier 7.
    const qint32 ident = included_.ident.trimmed().toInt();
    list_->reselectAtTop(dataRows, [&](int i) { return rows_[i].cfonte == code && rows_[i].ident == ident; });
    included_ = {};
}

void frmMaqnsEqptosConsl::cmdIncluir_Click()
{
    platform::WaitCursor wait;
    const QList<store::Step> steps = store::steps(ctx.db(), key(), unit());
    ctx.navigator->showPrepared(core::ScreenId::frmMaqnsEqptos, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmMaqnsEqptos*>(s))
            edit->prepareInclude(steps);
    });
}

void frmMaqnsEqptosConsl::cmdAlterar_Click()
{
    const store::Listed* m = current();
    if (!m)
        return;
    platform::WaitCursor wait;
    // A copy goes to the edit screen, so what it receives does not hang on the pointer to the
    // list's current row.
    const store::Listed machine = *m;
    const QList<store::Step> steps = store::steps(ctx.db(), key(), unit());
    ctx.navigator->showPrepared(core::ScreenId::frmMaqnsEqptos, [&](core::Screen* s) {
        if (auto* edit = qobject_cast<frmMaqnsEqptos*>(s))
            edit->prepareAlter(machine, steps);
    });
}

void frmMaqnsEqptosConsl::cmdExcluir_Click()
{
    const store::Listed* m = current();
    if (!m)
        return;
    if (!ask(QStringLiteral("Confirma a Exclusão?"), Icon::Question, Answer::No))
        return;
    const store::Listed machine = *m;
    // Uses by an air source are looked up by step too, so a machine without a step has nothing to
    // look up and goes straight on to the deletion.
    if (!machine.step.isNull() &&
        store::usedByAirSource(ctx.db(), key(), unit(), machine.cfonte, machine.ident, machine.step.toInt())) {
        inform(QStringLiteral("Este Equipamento Não Pode Ser Excluído Porque Já Está Sendo Utilizado Como Fonte de "
                              "Poluição no Ar"),
               Icon::None, QString());
        return;
    }
    // The row is noted before the deletion because fillGrid() moves the current row to 1;
    // keepRow() then gets the old position with the new row count.
    const int before = fgrMaqnaEqupm->Row();
    const bool removed = core::Salvar(
        ctx, [&] { store::remove(ctx.db(), key(), unit(), machine.cfonte, machine.ident); },
        core::Success::Excluido);
    // A failed deletion leaves the list as it was.
    if (!removed)
        return;
    fillGrid();
    list_->keepRow(before, int(rows_.size()));
    list_->focusAfterRemoval(cmdIncluir);
    // After the last deletion no machine is left for Alterar and Excluir to act on.
    if (rows_.isEmpty())
        list_->updateCommands(false);
}

void frmMaqnsEqptosConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmCombustivelConsl);
}

void frmMaqnsEqptosConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    close();
    ctx.navigator->show(core::ScreenId::frmProcsConsl);
}

}  // namespace machines
