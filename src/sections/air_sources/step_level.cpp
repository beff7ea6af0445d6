/*
 * Fills the process-step combo with the steps the store lists for the current unit, and either
 * inserts the one chosen or shows a given one locked for the levels beneath it. Each item carries
 * the step's number and its process code, so the key is read back from the item without another
 * query. build() has to come first, since the rest works on the widgets it creates. An include
 * then runs through load(), prepare() and save(), while show() fills and locks the frame by
 * itself.
 */
#include "sections/air_sources/step_level.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/transaction.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "sections/air_sources/air_edit_rules.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "core/tables/air_sources.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTimer>

using namespace core::tables;

namespace air_sources {

namespace form = platform::form;

namespace {

const core::ColumnName kStep = AR::NPROCSIDENT;
// The step's process code rides beside its number.
constexpr int kProcessRole = Qt::UserRole + 1;

}  // namespace

StepLevel::StepLevel(frmfontepolucatmsf& screen, StepControls& controls)
    : AirLevel(screen, Level::Step), c(controls)
{
}

void StepLevel::build()
{
    c.fraprocs = form::frame(&screen, "fraprocs", QString(), 405, 495, 9465, 960);
    c.fraprocs->hide();
    form::label(c.fraprocs, "Label9", QStringLiteral("ETAPA DO PROCESSO"), 120, 120, 3000, 255);
    c.txtdetapa = form::make<QComboBox>(c.fraprocs, "txtdetapa", 120, 480, 9200, 315);
    QObject::connect(c.txtdetapa, &QComboBox::currentIndexChanged, &screen,
                     [this] { core::handled(ctx, [&] { txtdetapa_Click(); }); });
    screen.fields().onLeave(c.txtdetapa, [this] { checkChange(); });
    binder_.listed(c.txtdetapa, kStep);
    binder_.snapshot().followEdits([this] { checkChange(); });
}

void StepLevel::load(bool)
{
    Carrega_Processo();
    // The step list opens by itself once the screen shows.
    QTimer::singleShot(0, c.txtdetapa, [this] {
        // A zero timer fires once control is back in the event loop, by which time prepare() can
        // have shown the frame and focused the combo. Without both there is no list to open.
        if (c.txtdetapa->isVisible() && c.txtdetapa->hasFocus())
            c.txtdetapa->showPopup();
    });
}

bool StepLevel::prepare(const EditTask&, bool)
{
    c.fraprocs->show();
    c.txtdetapa->setFocus();
    return true;
}

bool StepLevel::show(const StepKey& step)
{
    const std::optional<edit_store::Step> row = edit_store::stepRow(ctx.db(), key(), unit(), step);
    if (!row)
        return false;
    // The refill drops any choice, so it has to precede loadColumns(), which selects the row's
    // step. An index still at -1 means the step is not among the unit's items, and the frame is
    // not shown.
    Carrega_Processo();
    binder_.loadColumns(edit_store::byColumn(*row));
    if (c.txtdetapa->currentIndex() < 0)
        return false;
    c.fraprocs->show();
    c.fraprocs->setEnabled(false);
    return true;
}

void StepLevel::Carrega_Processo()
{
    const QList<edit_store::Step> steps = edit_store::unitSteps(ctx.db(), key(), unit());
    // Without the blocker, the first item added would raise currentIndexChanged and run
    // txtdetapa_Click() in the middle of the fill.
    const QSignalBlocker quiet(c.txtdetapa);
    c.txtdetapa->clear();
    for (const edit_store::Step& s : steps) {
        c.txtdetapa->addItem(edit_rules::stepItem(s.nprocsident, s.dprocs), s.nprocsident);
        c.txtdetapa->setItemData(c.txtdetapa->count() - 1, s.nprocs, kProcessRole);
    }
    // Qt makes the first item added to an empty combo the current one. Resetting to -1 forces a
    // deliberate choice, and chosen() reads -1 as none.
    c.txtdetapa->setCurrentIndex(-1);
}

std::optional<StepKey> StepLevel::chosen() const
{
    const int at = c.txtdetapa->currentIndex();
    if (at < 0)
        return std::nullopt;
    return StepKey{c.txtdetapa->itemData(at).toInt(), c.txtdetapa->itemData(at, kProcessRole).toLongLong()};
}

void StepLevel::txtdetapa_Click()
{
    if (c.txtdetapa->currentIndex() >= 0 && including())
        checkChange();
}

void StepLevel::save(bool)
{
    Incluir_Processo();
}

void StepLevel::Incluir_Processo()
{
    ctx.gResposta = platform::Answer::Yes;
    const QString text = c.txtdetapa->currentIndex() < 0 ? QString() : c.txtdetapa->currentText();
    if (!screen.passes(edit_rules::stepCheck(text)))
        return;
    const std::optional<StepKey> step = chosen();
    if (!step)
        return;
    if (!screen.passes(edit_rules::stepDuplicate(ctx.db(), key(), unit(), step->nprocsident)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::insertStep(ctx.db(), key(), unit(), *step); }, core::Success::Incluido);
    // A failed insert keeps the choice, to be saved again.
    if (!saved)
        return;
    included(QString::number(step->nprocsident));
    binder_.clear();
    c.txtdetapa->setFocus();
}

}  // namespace air_sources
