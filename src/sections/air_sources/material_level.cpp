/*
 * Lets the user add or edit one processed material of an air source step: the material itself, its
 * daily quantity and its unit of measure. connect wires up widgets that build and buildSearch
 * create, so both must run before it. When adding, a pick from the search lists unlocks the
 * material frame, leaving the quantity opens the unit list, and a successful insert returns the
 * screen to the search. When editing, the stored row is loaded straight into the frame and the
 * material search stays closed. Both paths read the widgets through binder_ into a draft, which is
 * checked and converted before anything is written.
 */
#include "sections/air_sources/material_level.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

using namespace core::tables;

namespace air_sources {

namespace form = platform::form;
namespace store = edit_store;
namespace rules = edit_rules;
using level_kit::selectFirst;

namespace {

// Serves both as the dictionary search's kind and as the value prepare puts in ctx.gTipoPesquisa,
// so the two stay equal.
const QString kTipoPesquisa = QStringLiteral("MatriPrimaAr");
const core::ColumnName kName = ARFONTEMATRIPRIMA::DMATRIPRIMA;
const core::ColumnName kCode = ARFONTEMATRIPRIMA::CMATRIPRIMA;
const core::ColumnName kQuantity = ARFONTEMATRIPRIMA::QMATRIPRIMA;
const core::ColumnName kUnit = DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA;

}  // namespace

MaterialLevel::MaterialLevel(frmfontepolucatmsf& screen) : DraftLevel(screen, Level::Material) {}

void MaterialLevel::build()
{
    fraMatriPrima = form::frame(&screen, "fraMatriPrima", QString(), 405, 2565, 10920, 1110);
    fraMatriPrima->hide();
    // Locked until there is a material to work on: chooseMaterial unlocks it when adding,
    // Exibir_Material when editing.
    fraMatriPrima->setEnabled(false);
    form::label(fraMatriPrima, "lblIdentForm", QStringLiteral("MATERIAL PROCESSADO"), 120, 120, 3000, 255);
    form::label(fraMatriPrima, "Label1", QStringLiteral("Descrição"), 120, 420, 3000, 255);
    form::label(fraMatriPrima, "Label19", QStringLiteral("   Qtde Diária   "), 7900, 420, 1500, 255);
    form::label(fraMatriPrima, "Label3", QStringLiteral("Unidade"), 9500, 420, 1200, 255);
    txtdMatriPrima =
        form::textBox(fraMatriPrima, "txtdMatriPrima", 120, 690, 7700, 315, rules::kMaterialDescriptionLength);
    txtdMatriPrima->setReadOnly(true);
    txtqMatriPrima =
        form::textBox(fraMatriPrima, "txtqMatriPrima", 7900, 690, 1500, 315, rules::kMaterialQuantityLength);
    txtqMatriPrima->setAlignment(Qt::AlignRight);
    txtcSiglaUnidd = form::textBox(fraMatriPrima, "txtcSiglaUnidd", 9500, 690, 1200, 315);
    txtcSiglaUnidd->setReadOnly(true);
    txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    // Never shown to the user, but bound to the draft: the chosen material's code travels in this
    // box from chooseMaterial to the insert.
    txtcmatriprima = form::textBox(&screen, "txtcmatriprima", 10800, 3700, 800, 315);
    txtcmatriprima->hide();
    txtcUnidd = form::textBox(&screen, "txtcUnidd", 10800, 3700, 800, 315);
    txtcUnidd->hide();
}

void MaterialLevel::buildSearch()
{
    lblMsgMatriPrima = form::label(&screen, "lblMsgMatriPrima", core::kHintQuick, 480, 3720, 6510, 255);
    txtPesquisa = form::textBox(&screen, "txtPesquisa", 480, 3990, 6510, 315);
    lstdMatriPrima = core::pickList(&screen, "lstdMatriPrima", 480, 4350, 6510, 1215);
    // Shares the rectangle of lstdMatriPrima. The first list serves the quick search and this one
    // the keyword search, so showing one calls for hiding the other, as resetMaterial does.
    lstdMatriPrima2 = core::pickList(&screen, "lstdMatriPrima2", 480, 4350, 6510, 1215);
    lblMsgUniddMedda =
        form::label(&screen, "lblMsgUniddMedda", QStringLiteral("( Selecione com duplo clique )"), 7100, 3720, 4200, 255);
    txtPesquisa_Medidas = form::textBox(&screen, "txtPesquisa_Medidas", 7100, 3990, 4200, 315);
    lstUniddMedda = core::pickList(&screen, "lstUniddMedda", 7100, 4350, 4200, 2160);
    form::nameSearch(txtPesquisa, QStringLiteral("Material Processado"), {lstdMatriPrima, lstdMatriPrima2});
    form::nameSearch(txtPesquisa_Medidas, QStringLiteral("Unidade de Medida"), {lstUniddMedda});

    const QString keyword = QStringLiteral("Por Palavra-Chave");
    const core::SearchFrame search =
        core::SearchFrame::build(&screen, 480, 5625, 1830, {"Frame2", "Label4"}, keyword, core::searchNote(keyword));
    // Narrowed so that it ends before the buttons.
    form::place(search.fraPesquisa, 480, 5625, 7680, 1830);
    // Positions count from the parent's corner: 2250 + 5310 = 7560 keeps the inner part within the
    // frame's 7680, and the note's 90 + 5130 = 5220 stays within the inner 5310.
    form::place(search.inner, 2250, 300, 5310, 1440);
    form::place(search.note, 90, 120, 5130, 1260);
    form::fitLines(search.note);
    fraPesquisa = search.fraPesquisa;
    OptPesquisa = search.OptPesquisa;

    // Everything to do with searching starts hidden. prepare shows the material search when
    // adding, and quantityLeaves shows the unit search once a quantity has been entered.
    for (QWidget* w : std::initializer_list<QWidget*>{lblMsgMatriPrima, txtPesquisa, lstdMatriPrima, lstdMatriPrima2,
                                                      lblMsgUniddMedda, txtPesquisa_Medidas, lstUniddMedda,
                                                      fraPesquisa})
        w->hide();
}

void MaterialLevel::connect()
{
    platform::LeaveChecks& fields = screen.fields();
    core::typing(txtPesquisa, core::Typing::Text);
    fields.onLeave(txtdMatriPrima, [this] { checkChange(); });
    fields.onLeave(txtcSiglaUnidd, [this] { checkChange(); });

    // Only a registration hides the search box; the new material's
    // description starts as the word searched, a picked one keeps its name.
    core::DictionarySearchBox::Options search;
    search.kind = kTipoPesquisa;
    search.busyCursor = false;
    search.keywordList = core::DictionarySearchBox::KeywordList::Instead;
    search.focus = core::DictionarySearchBox::Focus::WhenShown;
    search.shownForQuick = {fraPesquisa};
    search.cleared = {txtdMatriPrima};
    search.after = [this](const core::DictionarySearchBox::Searched& s) {
        if (s.boxHidden && !txtcmatriprima->text().isEmpty())
            txtdMatriPrima->setText(s.kept);
    };
    dictionary_.connect(screen, {OptPesquisa, txtPesquisa, lblMsgMatriPrima, lstdMatriPrima, lstdMatriPrima2},
                        search);
    fields.rule(txtPesquisa, {[this] { txtPesquisa->clear(); }, {}, [this] {
                                  if (OptPesquisa[1]->isChecked())
                                      core::handled(ctx, [this] { dictionary_.searchKeyword(); });
                              }});
    // Typing moves through the quick list only. In keyword mode the text is a word to search for
    // when the box is left, so the lists must not follow it letter by letter.
    QObject::connect(txtPesquisa, &QLineEdit::textChanged, &screen, [this] {
        if (OptPesquisa[0]->isChecked() && !lstdMatriPrima2->isVisible())
            core::Localizar_Lista(txtPesquisa, lstdMatriPrima);
    });
    // Down goes to the list of the current mode. Enter picks the current row in quick mode, while
    // in keyword mode it moves the focus on, since the results do not exist until the search has
    // run.
    platform::onKeyDown(txtPesquisa, [this](QKeyEvent* key) {
        const bool quick = OptPesquisa[0]->isChecked();
        if (key->key() == Qt::Key_Down) {
            (quick ? lstdMatriPrima : lstdMatriPrima2)->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        if (quick)
            core::handled(ctx, [this] { chooseMaterial(lstdMatriPrima); });
        else
            lstdMatriPrima2->setFocus();  // leaving the box runs the keyword search
        return true;
    });
    // Reached by Down, Tab or Enter in keyword mode, a list chooses by Enter
    // as by a double click.
    for (QListWidget* list : {lstdMatriPrima, lstdMatriPrima2})
        core::onChoose(list, [this, list] { core::handled(ctx, [this, list] { chooseMaterial(list); }); });

    core::decimalEntry(ctx, txtqMatriPrima,
                       {.places = rules::kMaterialDecimals, .check = core::DecimalCheck::OnEveryChange});
    fields.add(txtqMatriPrima, [this](QWidget* next) { return quantityLeaves(next); });

    // Enter in the unit's box chooses whatever is typed.
    core::followingSearch(
        txtPesquisa_Medidas, lstUniddMedda, [this] { core::handled(ctx, [this] { chooseUnit(); }); },
        [](const QString&) { return true; });

    // The code rides hidden and is not compared; the unit's code is its tag
    // (txtcUnidd stays by hand).
    using D = rules::MaterialDraft;
    // Ties each column to its box and draft field. The loadColumns calls elsewhere use these same
    // column names, so a column renamed here must be renamed there too.
    binder_.text(txtdMatriPrima, kName, &D::description)
        .text(txtcmatriprima, kCode, &D::code)
        .notCompared()
        .number(txtqMatriPrima, kQuantity, &D::quantity)
        .text(txtcSiglaUnidd, kUnit, &D::unitSymbol);
    // The description's lock comes and goes with the dictionary's
    // registration; only its text counts as a change.
    binder_.snapshot().setReader(
        [this](const QWidget* w) { return w == txtdMatriPrima ? txtdMatriPrima->text() : core::fieldValue(w); });
    binder_.snapshot().followEdits([this] { checkChange(); });
}

// The material lists are needed only for adding, as an edit never opens the material search. Units
// can be changed in both cases, so they are loaded every time.
void MaterialLevel::load(bool include)
{
    if (include)
        Carrega_Material();
    Carrega_Unidade();
}

void MaterialLevel::Carrega_Material()
{
    // One query fills both lists, so the keyword list starts with the same choices as the quick
    // one.
    const QList<store::Item> choices = store::materialChoices(ctx.db());
    level_kit::fill(lstdMatriPrima, choices);
    level_kit::fill(lstdMatriPrima2, choices);
}

void MaterialLevel::Carrega_Unidade()
{
    level_kit::fill(lstUniddMedda, store::materialUnits(ctx.db()));
}

// Each successful path sets entry before the focus call: the search box when adding, a box inside
// the frame when editing. If the row to edit is not found, the result is false and the focus is
// left alone.
bool MaterialLevel::prepare(const EditTask& task, bool include)
{
    if (include) {
        ctx.gTipoPesquisa = kTipoPesquisa;
        fraMatriPrima->show();
        for (QWidget* w : std::initializer_list<QWidget*>{fraPesquisa, txtPesquisa, lstdMatriPrima, lblMsgMatriPrima})
            w->show();
        entry = txtPesquisa;
    } else if (!Exibir_Material(task)) {
        return false;
    }
    entry->setFocus();
    return true;
}

void MaterialLevel::activate(bool include)
{
    // In Qt a child of a disabled parent also reports itself disabled, so this test really asks
    // whether fraMatriPrima is unlocked. Before a pick the focus goes to the search box,
    // afterwards to the description.
    if (include)
        (txtdMatriPrima->isEnabled() ? txtdMatriPrima : txtPesquisa)->setFocus();
    else
        AirLevel::activate(include);
}

// Takes the current row of either list. An empty list or one without a current row does nothing,
// so Enter on a search without results is harmless.
void MaterialLevel::chooseMaterial(QListWidget* list)
{
    QListWidgetItem* item = list->currentItem();
    if (list->count() == 0 || !item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    // The pick is compared with what is recorded for the same key, unit, step and source, before
    // any box is filled. A refused pick leaves the code and description as they were and puts the
    // list back on its first row.
    const core::CheckResult duplicate = rules::materialPickDuplicate(
        ctx.db(), key(), unit(), *task().step, *task().source, code, ctx.gTipoMatriPrima);
    if (duplicate) {
        screen.refuse(*duplicate);
        selectFirst(list);
    } else {
        // Code and name are loaded together so that the hidden code always belongs to the
        // description on show.
        binder_.loadColumns({{kCode, code}, {kName, item->text()}});
        fraPesquisa->hide();
        fraMatriPrima->setEnabled(true);
        txtqMatriPrima->setFocus();
    }
    if (including()) {
        fraMatriPrima->setEnabled(true);
        changedByHandOver();
    }
}

// Returns false when the rule refuses the typed quantity, and then neither the unit search opens
// nor the change check runs. Otherwise it leads the user on to the unit.
bool MaterialLevel::quantityLeaves(QWidget* next)
{
    if (!screen.passes(rules::materialQuantityLeave(txtqMatriPrima->text())))
        return false;
    // A mouse click has already chosen where the focus goes, so the unit box takes the focus only
    // when the quantity was left by keyboard.
    const bool byClick = screen.fields().leavingByClick();
    if (txtPesquisa_Medidas->isVisible() && !byClick)
        txtPesquisa_Medidas->setFocus();
    checkChange();
    // Opens the unit search on the first departure only, and not on the way to cmdfechar or
    // cmdCancelar. An empty symbol means no unit yet, whatever unitTag holds, so no code is then
    // passed for the list to select.
    if (lstUniddMedda->isHidden() && next != screen.cmdfechar && next != screen.cmdCancelar) {
        lstUniddMedda->show();
        txtPesquisa_Medidas->clear();
        // On the material's unit when it has one, so that Enter keeps it.
        core::selectCodeOrFirst(lstUniddMedda, txtcSiglaUnidd->text().isEmpty() ? QVariant() : unitTag);
        txtPesquisa_Medidas->show();
        lblMsgUniddMedda->show();
        if (!byClick)
            txtPesquisa_Medidas->setFocus();
    }
    return true;
}

// Records the unit in three places: the code as text in txtcUnidd, its symbol in the bound box,
// and the code in unitTag, which is the one draft reads. Choosing code 12, for example, gives
// "12", the symbol stored for 12, and a tag of 12.
void MaterialLevel::chooseUnit()
{
    QListWidgetItem* item = lstUniddMedda->currentItem();
    if (!item)
        return;
    const qint64 code = item->data(core::kItemData).toLongLong();
    txtcUnidd->setText(QString::number(code));
    // A code without a stored symbol empties the box instead of leaving the previous unit's symbol
    // there.
    binder_.loadColumns({{kUnit, store::unitSymbol(ctx.db(), code).value_or(QString())}});
    // Narrowed from 64 to 32 bits, so unit codes must fit a qint32.
    unitTag = qint32(code);
}

// The binder knows nothing of the unit's code or of the open unit search, so both are added here.
// Read the entry through this method, not through binder_.draft(), or the unit code is lost.
rules::MaterialDraft MaterialLevel::draft() const
{
    rules::MaterialDraft d = binder_.draft();
    d.unitCode = unitTag;
    d.unitSearchVisible = txtPesquisa_Medidas->isVisible();
    return d;
}

void MaterialLevel::save(bool include)
{
    if (include)
        Incluir_Material();
    else
        Alterar_Material();
}

// Checks the draft before converting it to values, and looks for a duplicate before inserting. The
// duplicate test is repeated although chooseMaterial made one, because the description or the
// records may have changed since the pick.
void MaterialLevel::Incluir_Material()
{
    const rules::MaterialDraft d = draft();
    if (!screen.passes(rules::materialCheck(d, true)))
        return;
    const store::MaterialValues v = rules::materialValues(d);
    if (!screen.passes(rules::materialDuplicate(ctx.db(), key(), unit(), *task().step, *task().source, v.code)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { store::insertMaterial(ctx.db(), key(), unit(), *task().step, *task().source, v); },
        core::Success::Incluido);
    // A failed insert keeps the entry to be put right.
    if (!saved)
        return;
    // Uses the draft's copy of the code, as resetMaterial then empties the box it came from.
    included(d.code);
    resetMaterial();
}

// Puts the screen back to the quick search, ready for the next material, without leaving the
// level.
void MaterialLevel::resetMaterial()
{
    binder_.loadColumns(level_kit::emptied({kCode, kQuantity, kUnit}));
    lblMsgMatriPrima->setText(core::kHintQuick);
    lblMsgMatriPrima->show();
    // Hidden before txtPesquisa is cleared below, because the quick list does not follow the text
    // while this list is visible.
    lstdMatriPrima2->hide();
    lstdMatriPrima->show();
    selectFirst(lstdMatriPrima);
    fraPesquisa->show();
    txtPesquisa->show();
    OptPesquisa[0]->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lstUniddMedda, lblMsgUniddMedda, txtPesquisa_Medidas})
        w->hide();
    txtdMatriPrima->clear();
    txtdMatriPrima->setReadOnly(true);
    fraMatriPrima->setEnabled(false);
    txtPesquisa->clear();
    txtPesquisa->setFocus();
    // Comes last, since emptying the boxes above counts as edits that followEdits reports to
    // checkChange.
    unchanged();
}

// Needs no duplicate test, as the material cannot be swapped while editing. ctx.gResposta changes
// only after a successful update, so a refused or failed one leaves it untouched.
void MaterialLevel::Alterar_Material()
{
    const rules::MaterialDraft d = draft();
    if (!screen.passes(rules::materialCheck(d, false)))
        return;
    const store::MaterialValues v = rules::materialValues(d);
    if (core::Salvar(
            ctx, [&] { store::updateMaterial(ctx.db(), key(), unit(), *task().step, *task().source, v); },
            core::Success::Alterado))
        ctx.gResposta = platform::Answer::No;
}

bool MaterialLevel::Exibir_Material(const EditTask& task)
{
    const std::optional<store::MaterialRow> row =
        store::materialRow(ctx.db(), key(), unit(), *task.step, *task.source, task.item);
    if (!row)
        return false;
    binder_.loadColumns(store::byColumn(*row));
    // The unit's code is not bound, so it is restored by hand. Without this, saving an edit that
    // never touched the unit would send whatever code the tag held before.
    unitTag = row->unitCode;
    txtcSiglaUnidd->setEnabled(false);
    // Only a user material's description is the user's to change.
    txtdMatriPrima->setEnabled(row->own());
    txtdMatriPrima->setReadOnly(!row->own());
    fraMatriPrima->show();
    // The frame must be shown and enabled before prepare sets the focus, because a disabled box
    // cannot take it.
    fraMatriPrima->setEnabled(true);
    txtqMatriPrima->setEnabled(true);
    // Starts on the description if the user may change it, otherwise on the quantity, the first
    // box that is open.
    entry = row->own() ? txtdMatriPrima : txtqMatriPrima;
    return true;
}

}  // namespace air_sources
