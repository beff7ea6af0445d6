/*
 * Shows and edits one answer about the environmental management system, beside a read-only answer
 * about emission monitoring. The constructor builds the controls and then loads the stored row,
 * which showStored turns into ticks and a viewing state. beginEdit opens only the first group; a
 * successful save or a cancel brings back the viewing state through setViewing. The boxes hold the
 * edit until Grava_Montr writes it, and the monitoring tick decides which screen
 * cmdContinuar_Click opens.
 */
#include "sections/monitoring/frmMontrConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grants.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "sections/monitoring/question_store.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace monitoring {

namespace form = platform::form;
namespace rules = question_rules;
namespace store = question_store;

namespace {

// Order is data here: the caption at index i belongs to stored code i + 1, so moving or inserting
// one would change what rows already saved appear to say.
const char* const kSgaCaptions[rules::kSgaBoxes] = {
    "Possui um SGA certificado",
    "Possui SGA implementado, sem certificação",
    "Está implementando um SGA",
    "A implementação está planejada para os próximos 5 anos",
    "Não possui SGA",
};

QCheckBox* box(QWidget* parent, const QString& name, const QString& caption, int left, int top, int width)
{
    // A named local, because constData points into it and the bytes must outlive the call below.
    const QByteArray id = name.toLatin1();
    return form::make<QCheckBox>(parent, id.constData(), left, top, width, 285, caption);
}

}  // namespace

frmMontrConsl::frmMontrConsl(core::Context& context) : core::Screen(context, core::ScreenId::frmMontrConsl)
{
    setWindowTitle(QStringLiteral("Monitoramento"));
    setHelpTopic(QStringLiteral("33_monitoramento.htm"));
    buildControls();
    // Loading comes last since it ticks boxes and switches buttons that buildControls has to
    // create first.
    core::handled(ctx, [&] { Form_Load(); });
}

void frmMontrConsl::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, false);
    // The unit chosen last rides along unseen, as on the other section screens.
    header.txtdUniddProdt = form::displayBox(header.fraCbclh, "txtdUniddProdt", 8160, 225, 3195, 285);
    header.txtdUniddProdt->hide();
    header.fraCbclh->setEnabled(false);

    fraSGA = form::frame(this, "fraSGA", QStringLiteral("Sistema de Gestão Ambiental - SGA"), 120, 840, 11475, 2895);
    lblSGA = form::label(fraSGA, "lblSGA",
                         QStringLiteral("A empresa possui ou pretende implantar o Sistema de Gestão Ambiental (SGA)?"),
                         240, 330, 10995, 255);
    // Rows are 405 apart: the fifth starts at 780 + 4 * 405 = 2400 and ends at 2685, inside the
    // frame's 2895.
    for (int i = 0; i < rules::kSgaBoxes; ++i)
        chkSGA << box(fraSGA, QStringLiteral("chkSGA(%1)").arg(i + 1), QString::fromUtf8(kSgaCaptions[i]), 600,
                      780 + i * 405, 10500);

    fraMontr = form::frame(this, "fraMontr", QStringLiteral("Monitoramento"), 120, 3900, 11475, 1575);
    lblMontr = form::label(fraMontr, "lblMontr",
                           QStringLiteral("A empresa possui monitoramento de emissões de poluentes?"), 240, 330,
                           10995, 255);
    // The list is indexed with int(rules::Answer), so these two must stay in the order of that
    // enum.
    chkMontr << box(fraMontr, QStringLiteral("chkMontr(0)"), QStringLiteral("sim"), 600, 840, 1500)
             << box(fraMontr, QStringLiteral("chkMontr(1)"), QStringLiteral("não"), 2400, 840, 1500);

    Frame3 = core::buildCommandFrame(
        *this,
        {.name = "Frame3",
         .caption = QStringLiteral("Monitoramento"),
         .at = {120, 6600, 4560, 780},
         .highlighted = true,
         .first = {240, 300, 870, 345},
         .step = 1080,
         .commands = {{&cmdIncluir, "cmdIncluir", QStringLiteral("&Incluir"), [this] { cmdIncluir_Click(); }},
                      {&cmdAlterar, "cmdAlterar", QStringLiteral("&Alterar"), [this] { cmdAlterar_Click(); }},
                      {&cmdOk, "cmdOk", QStringLiteral("&OK"), [this] { cmdOk_Click(); }},
                      {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdCancelar_Click(); }}}});
    // Built only now because the frame builder above fills in the button pointers.
    commands_ = core::EditCommands(cmdOk, cmdCancelar);

    Frame4 = core::buildCommandFrame(
        *this, core::operationFrame(
                   "Frame4", {{&cmdVoltar, "cmdVoltar", QStringLiteral("&Voltar"), [this] { cmdVoltar_Click(); }},
                              {&cmdContinuar, "cmdContinuar", QStringLiteral("Co&ntinuar"),
                               [this] { cmdContinuar_Click(); }}}));
    form::fitCaptions(this);

    tabOrder({chkSGA[0], chkSGA[1], chkSGA[2], chkSGA[3], chkSGA[4], chkMontr[0], chkMontr[1], cmdIncluir,
              cmdAlterar, cmdOk, cmdCancelar, cmdVoltar, cmdContinuar});

    // The index is captured by value, so each handler keeps its own box number after the loop
    // ends.
    for (int i = 0; i < chkSGA.size(); ++i)
        onToggle(chkSGA[i], [this, i] { exclusive(chkSGA, i); });
    for (int i = 0; i < chkMontr.size(); ++i)
        onToggle(chkMontr[i], [this, i] { exclusive(chkMontr, i); });

}

void frmMontrConsl::Form_Load()
{
    header.fill(ctx);
    const store::Situation stored = store::read(ctx.db(), core::openDeclarationKey(ctx));
    // The answer follows the summary whether the SGA situation is stored or not.
    showStored(stored.isga, rules::loadedAnswer(stored.imontr));
}

// Only adds ticks and never removes one, so boxes that may already be ticked must be cleared by
// the caller first. The situation code counts from 1: a code that maps to box 3 ticks chkSGA[2].
void frmMontrConsl::showStored(const QVariant& isga, rules::Answer answer)
{
    // Null means nothing is stored and offers Incluir; anything else offers Alterar.
    setViewing(!isga.isNull());
    // A stored value no box stands for ticks none and still counts as stored.
    if (const int index = rules::sgaBox(isga))
        chkSGA[index - 1]->setChecked(true);
    if (answer != rules::Answer::None)
        chkMontr[int(answer)]->setChecked(true);
}

void frmMontrConsl::setViewing(bool sgaStored)
{
    cmdIncluir->setEnabled(!sgaStored);
    cmdAlterar->setEnabled(sgaStored);
    commands_.changed(false);
    cmdVoltar->setEnabled(true);
    cmdContinuar->setEnabled(true);
    fraSGA->setEnabled(false);
    // The answer is the summary's; no command ever frees it.
    fraMontr->setEnabled(false);
}

void frmMontrConsl::clearBoxes()
{
    for (QCheckBox* b : chkSGA + chkMontr)
        b->setChecked(false);
}

void frmMontrConsl::exclusive(const QList<QCheckBox*>& group, int index)
{
    // Unticking a box touches no other, so a group may end up empty. It also ends the recursion if
    // clearing a box below calls back in here.
    if (!group[index]->isChecked())
        return;
    for (int i = 0; i < group.size(); ++i)
        if (i != index)
            group[i]->setChecked(false);
}

// Returns the code to be stored, not the list index: the third box gives 3, and no tick gives 0.
// The first hit is enough because exclusive keeps a group to one tick.
int frmMontrConsl::tickedSga() const
{
    for (int i = 0; i < chkSGA.size(); ++i)
        if (chkSGA[i]->isChecked())
            return i + 1;
    return 0;
}

// Voltar and Continuar are locked during an edit, so it ends through OK or Cancelar. The frame is
// enabled before the focus is set, because Qt gives no focus to a disabled widget.
void frmMontrConsl::beginEdit(core::Operation operation)
{
    platform::WaitCursor wait;
    operation_ = operation;
    cmdIncluir->setEnabled(false);
    cmdAlterar->setEnabled(false);
    cmdVoltar->setEnabled(false);
    cmdContinuar->setEnabled(false);
    commands_.changed(true);
    fraSGA->setEnabled(true);
    chkSGA[0]->setFocus();
}

void frmMontrConsl::cmdIncluir_Click()
{
    beginEdit(core::Operation::Include);
}

void frmMontrConsl::cmdAlterar_Click()
{
    beginEdit(core::Operation::Alter);
}

void frmMontrConsl::cmdOk_Click()
{
    platform::WaitCursor wait;
    Grava_Montr();
}

void frmMontrConsl::Grava_Montr()
{
    const int ticked = tickedSga();
    // A refused answer returns before any write, with the edit still open for correction.
    if (!passes(rules::checkSave(ticked)))
        return;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // A failed save, and one that finds no header row, stays in the edit.
    if (!core::Salvar(ctx, [&] { store::writeSga(ctx.db(), key, ticked); }))
        return;
    inform(rules::successText(operation_));
    // No reread is needed, as the boxes already show what was written. Passing true switches the
    // offer from Incluir to Alterar after a first save.
    setViewing(true);
}

void frmMontrConsl::cmdCancelar_Click()
{
    // Without this an abandoned tick would survive when nothing is stored, since showStored would
    // then tick no box over it.
    clearBoxes();
    const store::Situation stored = store::read(ctx.db(), core::openDeclarationKey(ctx));
    // Unlike the load, the cancel rule is also given the situation, so the two paths need not show
    // the same answer.
    showStored(stored.isga, rules::cancelledAnswer(stored.isga, stored.imontr));
}

void frmMontrConsl::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    // Only a ticked "não" skips the emission list; with neither box ticked the road still goes
    // through it.
    const bool monitors = !chkMontr[int(rules::Answer::Nao)]->isChecked();
    ctx.navigator->show(monitors ? core::ScreenId::frmMontrEmissConsl : core::ScreenId::frmEntrg);
}

void frmMontrConsl::cmdVoltar_Click()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // The way back is worked out before the screen goes, so that a failure
    // leaves the user here.
    core::ScreenId previous = core::ScreenId::frmChamnPolntConsl;
    // With a chimney on record the preset screen stands. Otherwise gOutorga chooses, and it is
    // read only after Atualizar_Outorgas has run.
    if (!store::hasChimney(ctx.db(), key)) {
        core::Atualizar_Outorgas(ctx, key.code, key.ainfrm);
        previous = ctx.gOutorga == QLatin1String("sim") ? core::ScreenId::FrmOutrgConsl
                                                          : core::ScreenId::frmBalancHidrc;
    }
    close();
    ctx.navigator->show(previous);
}

}  // namespace monitoring
