/*
 * Runs one edit of the air-sources tree from the hand-over to the way back. prepare() keeps the
 * task, derives the operation from it, loads what the level needs and shows the rows above it;
 * Form_Activate() then takes the snapshot that fAlterou() compares with to switch the commands.
 * cmdOk_Click() has the level save and closes when the answer left in the context is No;
 * cmdfechar_Click() takes the operation and the included key back to the list. Each of these finds
 * its level through edited(), which follows operation_, so nothing is edited before prepare() has
 * run.
 */
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "sections/air_sources/equipment_level.h"
#include "sections/air_sources/frmFontesPolucArConsl.h"
#include "sections/air_sources/material_level.h"
#include "sections/air_sources/pollutant_level.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace air_sources {

namespace form = platform::form;
using platform::Answer;

namespace {

constexpr core::ScreenId kList = core::ScreenId::frmFontesPolucArConsl;

}  // namespace

frmfontepolucatmsf::frmfontepolucatmsf(core::Context& context)
    : AirEditScreen(context, core::ScreenId::frmfontepolucatmsf)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    buildControls();
    form::fitCaptions(this);
}

frmfontepolucatmsf::~frmfontepolucatmsf() = default;

void frmfontepolucatmsf::buildControls()
{
    form::size(this, 11715, 7860);
    form::greyBackground(this);

    // The header lies in a narrow strip above the step frame.
    header = core::SectionHeader::build(this, 11715, true);
    form::place(header.fraCbclh, 922, 0, 9870, 400);
    form::place(header.txtQDX, 120, 75, 1455, 285);
    form::place(header.txtRazaoSocil, 1680, 75, 3435, 285);
    form::place(header.txtAinfrm, 5220, 75, 1215, 285);
    form::place(header.txtdUniddProdt, 6540, 75, 3195, 285);
    // Disabling the frame disables the boxes in it too, which keeps the whole header out of the
    // focus chain.
    header.fraCbclh->setEnabled(false);

    // Made in the order their controls stand in the focus chain.
    steps_ = std::make_unique<StepLevel>(*this, static_cast<StepControls&>(*this));
    sources_ = std::make_unique<SourceLevel>(*this, static_cast<SourceControls&>(*this));
    materials_ = std::make_unique<MaterialLevel>(*this);
    pollutants_ = std::make_unique<PollutantLevel>(*this);
    equipment_ = std::make_unique<EquipmentLevel>(*this);
    steps_->build();
    sources_->build();
    materials_->build();
    pollutants_->build();
    equipment_->build();
    materials_->buildSearch();
    materials_->connect();
    pollutants_->connect();
    equipment_->connect();

    core::CommandFrame commands =
        core::editFrame("Frame1", 8200, 6600,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdCancelar_Click(); }},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}});
    commands.highlighted = true;
    Frame1 = core::buildCommandFrame(*this, commands);
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);

    tabOrder({txtdetapa, cmbdfonte, txtqPerdoFuncmHora, txtqPerdoFuncmDia, cmbChamn});
    tabOrder({cmdOk, cmdCancelar, cmdfechar});
}

AirLevel* frmfontepolucatmsf::edited() const
{
    if (!operation_)
        return nullptr;
    switch (operation_->level) {
    case Level::Step: return steps_.get();
    case Level::Source: return sources_.get();
    case Level::Material: return materials_.get();
    case Level::Pollutant: return pollutants_.get();
    case Level::Equipment: return equipment_.get();
    }
    return nullptr;
}

// The screen is built when the list has set the operation: it fills the
// header and the lists that operation needs.
void frmfontepolucatmsf::Form_Load()
{
    header.fill(ctx);
    if (AirLevel* level = edited())
        level->load(operation_->include);
}

bool frmfontepolucatmsf::prepare(const EditTask& task)
{
    task_ = task;
    operation_ = operationOf(task.operation.value());
    bool found = false;
    // found is set by the last step alone, so it stays false unless both the load and
    // prepareLevels() ran to their end.
    core::handled(ctx, [&] {
        Form_Load();
        found = prepareLevels();
    });
    return found;
}

// Goes down the tree and stops at the first row that is not there. A pollutant edit, for example,
// shows its step, then its source, locks the source frame and only then prepares the pollutant
// level; a step edit needs none of this and returns first.
bool frmfontepolucatmsf::prepareLevels()
{
    AirLevel* level = edited();
    if (!level)
        return true;
    const bool include = operation_->include;
    if (operation_->level == Level::Step)
        return level->prepare(task_, include);
    if (!task_.step || !steps_->show(*task_.step))
        return false;
    frafonte->show();
    if (operation_->level == Level::Source)
        return level->prepare(task_, include);
    if (!task_.source || !sources_->show(*task_.step, *task_.source))
        return false;
    // Below the source this frame is only context. A source edit has returned above, with the
    // frame still open to typing.
    frafonte->setEnabled(false);
    return level->prepare(task_, include);
}

void frmfontepolucatmsf::Form_Activate()
{
    AirLevel* level = edited();
    if (!level)
        return;
    // The level is activated before the snapshot is taken, so whatever activation puts in the
    // fields is part of the starting state and does not count as a change.
    level->activate(operation_->include);
    level->binder().take();
    fAlterou();
}

void frmfontepolucatmsf::fAlterou()
{
    if (AirLevel* level = edited())
        commands_.changed(level->binder().snapshot().changed());
}

void frmfontepolucatmsf::unchanged()
{
    commands_.changed(false);
}

void frmfontepolucatmsf::changedByHandOver()
{
    commands_.changed(true);
}

void frmfontepolucatmsf::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    // Yes means that the screen stays. It is set again before each save, so a No from an earlier
    // edit cannot close the screen; only one given during this save can.
    ctx.gResposta = Answer::Yes;
    AirLevel* level = edited();
    if (!level)
        return;
    {
        platform::WaitCursor wait;
        // Below the source a save needs the step and the source handed over.
        const bool underSource = operation_->level != Level::Step && operation_->level != Level::Source;
        if (!underSource || (task_.step && task_.source))
            level->save(operation_->include);
    }
    if (ctx.gResposta == Answer::No)
        cmdfechar_Click();
}

void frmfontepolucatmsf::cmdCancelar_Click()
{
    // Rows included earlier in the same visit are still reported to the list, as included_ is
    // kept.
    cmdfechar_Click();
}

void frmfontepolucatmsf::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Suspended before the close, so that the focus leaving the last field does not start its
    // rules.
    fields().suspend(true);
    close();
    const std::optional<Operation> done = operation_;
    ctx.navigator->showPrepared(kList, [&, done](core::Screen* s) {
        auto* list = qobject_cast<frmFontesPolucArConsl*>(s);
        if (!list)
            return;
        // The operation goes over before the key, because selectIncluded() selects the row only
        // while an include is the last operation.
        if (done)
            list->cameBackFrom(*done);
        if (!included_.key.isEmpty())
            list->selectIncluded(int(included_.level), included_.key);
    });
}

}  // namespace air_sources
