/*
 * Runs the part of the edit screen where a piece of control equipment is picked, given its
 * sequence, repetition mark and quantity, and saved. The controls are made first, then wired and
 * tied to a draft by column name, so a picked list entry and a stored row fill the boxes by the
 * same route. When including, a searchable pick list is filled and shown under the entry boxes;
 * when altering, the stored row is read instead. Saving takes a draft from the boxes, checks it
 * alone and then against the database, and writes it through core::Salvar.
 */
#include "sections/air_sources/equipment_level.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "sections/air_sources/frmfontepolucatmsf.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

using namespace core::tables;

namespace air_sources {

namespace form = platform::form;
namespace store = edit_store;
namespace rules = edit_rules;
using level_kit::lockedBox;

namespace {

// The entry frame is 1110 twips high, so placed at 2565 it ends at 3675, leaving 115 twips before
// the list frame at 3790.
constexpr int kIncludeTop = 2565;
constexpr int kListTop = 3790;
// The binder finds its boxes by these names, so connect and chooseEquipment must use the same pair
// for a picked entry to land in the code and name boxes.
const core::ColumnName kEquipment = ARECP::NECP;
const core::ColumnName kName = DICNRECP::DECP;

}  // namespace

EquipmentLevel::EquipmentLevel(frmfontepolucatmsf& screen) : DraftLevel(screen, Level::Equipment) {}

void EquipmentLevel::build()
{
    // Both frames start hidden at a provisional place; prepare or Exibir_ECP moves and shows what
    // the operation needs.
    fraECP = form::frame(&screen, "fraECP", QString(), 405, 4830, 4875, 1110);
    fraECP->hide();
    QGroupBox* f = fraECP;
    form::label(f, "Label8", QStringLiteral("EQUIPAMENTO DE CONTROLE DE POLUIÇÃO"), 120, 120, 4600, 255);
    form::label(f, "Label11", QStringLiteral("Seq."), 120, 420, 450, 255);
    form::label(f, "Label12", QStringLiteral("Código"), 600, 420, 600, 255);
    form::label(f, "Label13", QStringLiteral("Descrição"), 1230, 420, 2300, 255);
    form::label(f, "Label14", QStringLiteral("R"), 3560, 420, 300, 255);
    form::label(f, "Label15", QStringLiteral("Qtde."), 3890, 420, 860, 255);
    txtnSeqncECP = form::textBox(f, "txtnSeqncECP", 120, 690, 450, 315, rules::kSequenceLength);
    txtnSeqncECP->setAlignment(Qt::AlignCenter);
    txtnECP = lockedBox(f, "txtnECP", 600, 690, 600, 3);
    txtnECP->setAlignment(Qt::AlignCenter);
    txtdECP = lockedBox(f, "txtdECP", 1230, 690, 2300, 30);
    txtsRecptECP = form::textBox(f, "txtsRecptECP", 3560, 690, 300, 315, rules::kRepetitionLength);
    // The caption is a letter: a reader says what it stands for.
    txtsRecptECP->setAccessibleName(QStringLiteral("R, Repetição"));
    txtsRecptECP->setAlignment(Qt::AlignCenter);
    txtqECP = form::textBox(f, "txtqECP", 3890, 690, 860, 315, rules::kEquipmentQuantityLength);
    txtqECP->setAlignment(Qt::AlignRight);

    fralstECP = form::frame(&screen, "fralstECP", QString(), 405, 5970, 4920, 3000);
    fralstECP->hide();
    form::label(fralstECP, "lblMsgECP", QStringLiteral("( Digite as iniciais ou selecione com duplo clique )"), 120,
                120, 4680, 255);
    txtdECPConsl = form::textBox(fralstECP, "txtdECPConsl", 120, 390, 4680, 315);
    lstdECP = core::pickList(fralstECP, "lstdECP", 120, 750, 4680, 2130, false);
    form::nameSearch(txtdECPConsl, QStringLiteral("Equipamentos de Controle de Poluição"), {lstdECP});
}

// Needs the controls that build creates, since the handlers and bindings take their pointers.
void EquipmentLevel::connect()
{
    QObject::connect(txtdECPConsl, &QLineEdit::textChanged, &screen,
                     [this] { core::Localizar_Lista(txtdECPConsl, lstdECP); });
    // Down goes from the search box into the list, so an entry can be found and picked from the
    // keyboard alone.
    platform::onKeyDown(txtdECPConsl, [this](QKeyEvent* key) {
        if (key->key() != Qt::Key_Down)
            return false;
        lstdECP->setFocus();
        return true;
    });
    // Enter picks the list's current row, but not while the search box is empty, when that row
    // would not be the result of a search.
    core::typing(txtdECPConsl, core::Typing::Text, [this](qint16& key) {
        if (key == 13 && !txtdECPConsl->text().isEmpty())
            core::handled(ctx, [this] { chooseEquipment(); });
    });
    QObject::connect(lstdECP, &QListWidget::itemDoubleClicked, &screen,
                     [this] { core::handled(ctx, [this] { chooseEquipment(); }); });
    platform::onKeyDown(lstdECP, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { chooseEquipment(); });
        return true;
    });
    core::decimalEntry(ctx, txtqECP, {.places = rules::kEquipmentDecimals, .check = core::DecimalCheck::OnEveryChange});
    // setText raises textChanged again. The comparison ends the loop as soon as repetitionShown
    // gives back the text it was handed.
    QObject::connect(txtsRecptECP, &QLineEdit::textChanged, &screen, [this](const QString& text) {
        const QString upper = rules::repetitionShown(text);
        if (upper != text)
            txtsRecptECP->setText(upper);
    });
    for (QLineEdit* box : {txtnECP, txtdECP, txtnSeqncECP, txtqECP, txtsRecptECP})
        screen.fields().onLeave(box, [this] { checkChange(); });

    // The name is shown beside its code.
    using D = rules::EquipmentDraft;
    // The code box feeds the draft while the name box is bound to its column only, so the name
    // never takes part in the checks or the save.
    binder_.text(txtnECP, kEquipment, &D::code)
        .text(txtdECP, kName)
        .typed(txtnSeqncECP, ARECP::NSEQNCECP, core::Typing::AsTyped, &D::sequence)
        .typed(txtsRecptECP, ARECP::SREPTCECP, core::Typing::AsTyped, &D::repetition)
        .number(txtqECP, ARECP::QECP, &D::quantity);
    binder_.snapshot().followEdits([this] { checkChange(); });
}

void EquipmentLevel::load(bool include)
{
    // Altering shows no pick list, so the dictionary is read only for an inclusion.
    if (!include)
        return;
    for (const store::Item& i : store::equipmentChoices(ctx.db()))
        core::AddItem(lstdECP, i.text, i.code);
}

// Each path sets entry before it is used below: the search box when including, the quantity box
// when altering. A row that is not found returns false before any focus is moved.
bool EquipmentLevel::prepare(const EditTask& task, bool include)
{
    if (include) {
        form::move(fraECP, level_kit::kLeft, kIncludeTop);
        fraECP->setEnabled(true);
        fraECP->show();
        form::move(fralstECP, level_kit::kLeft, kListTop);
        fralstECP->show();
        entry = txtdECPConsl;
    } else if (!Exibir_ECP(task)) {
        return false;
    }
    entry->setFocus();
    return true;
}

void EquipmentLevel::chooseEquipment()
{
    QListWidgetItem* item = lstdECP->currentItem();
    if (!item)
        return;
    // The code travels as the entry's item data and the name as its text; both go in together so
    // that the boxes cannot show the name of one equipment beside the code of another.
    binder_.loadColumns({{kEquipment, item->data(core::kItemData).toLongLong()}, {kName, item->text()}});
    txtnSeqncECP->setFocus();
    checkChange();
}

void EquipmentLevel::save(bool include)
{
    if (include)
        Incluir_ECP();
    else
        Alterar_ECP();
}

void EquipmentLevel::Incluir_ECP()
{
    // One draft serves both checks and the values written, so what is saved is what was checked.
    // The draft's own check comes first, and a draft that fails it never reaches the look-up.
    const rules::EquipmentDraft d = binder_.draft();
    if (!screen.passes(rules::equipmentCheck(d)))
        return;
    if (!screen.passes(rules::equipmentDuplicates(ctx.db(), key(), unit(), *task().step, *task().source, d)))
        return;
    const store::EquipmentValues v = rules::equipmentValues(d);
    const bool saved = core::Salvar(
        ctx, [&] { store::insertEquipment(ctx.db(), key(), unit(), *task().step, *task().source, v); },
        core::Success::Incluido);
    if (!saved)
        return;
    // The draft is a copy, so its code is still at hand here and the boxes can be emptied
    // afterwards for the next entry.
    included(d.code);
    resetEquipment();
}

void EquipmentLevel::resetEquipment()
{
    txtdECPConsl->clear();
    level_kit::selectFirst(lstdECP);
    // Clearing the boxes counts as an edit through their change handlers, so unchanged has to
    // follow the clear.
    binder_.clear();
    unchanged();
    if (txtdECPConsl->isEnabled())
        txtdECPConsl->setFocus();
}

void EquipmentLevel::Alterar_ECP()
{
    const rules::EquipmentDraft d = binder_.draft();
    if (!screen.passes(rules::equipmentCheck(d)))
        return;
    // Where an inclusion looks for duplicates, an alteration checks the row it is about to update.
    if (!screen.passes(rules::equipmentPresent(ctx.db(), key(), unit(), *task().step, *task().source, d)))
        return;
    const store::EquipmentValues v = rules::equipmentValues(d);
    // The answer is set only after a successful save; a failed one leaves gResposta as it was and
    // the typed values in their boxes.
    if (core::Salvar(
            ctx, [&] { store::updateEquipment(ctx.db(), key(), unit(), *task().step, *task().source, v); },
            core::Success::Alterado))
        ctx.gResposta = platform::Answer::No;
}

bool EquipmentLevel::Exibir_ECP(const EditTask& task)
{
    const std::optional<store::EquipmentRow> row =
        store::equipmentRow(ctx.db(), key(), unit(), *task.step, *task.source, qint32(task.item));
    // Leaves before any control is touched, so a row that is not there does not bring up an empty
    // frame.
    if (!row)
        return false;
    form::move(fraECP, level_kit::kLeft, level_kit::kItemTop);
    fraECP->setEnabled(true);
    fraECP->show();
    binder_.loadColumns(store::byColumn(*row));
    // The sequence is the row's; only quantity and mark change.
    txtnSeqncECP->setEnabled(false);
    entry = txtqECP;
    changedByHandOver();
    return true;
}

}  // namespace air_sources
