/*
 * Runs the storage controls of an edit screen, from the choice of a form through the tank position
 * to the capacity. The constructor binds the boxes to a Draft and connects the events; edits that
 * count end in changed, which tells the commands. In an inclusion a tank's position leads to its
 * identifier, while another form gets 1. including_ turns off the tracking of the capacity, and
 * chosenByUser_ tells a user's pick from a loaded one. Positions must be filled before show, and
 * takeSnapshot must follow it, since later edits are compared with that snapshot.
 */
#include "sections/materials/storage_editor.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/screen.h"
#include "core/text_boxes.h"
#include "core/typed_change.h"
#include "platform/leave_check.h"
#include "platform/number_text.h"
#include "platform/regional.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace materials {

using storage_rules::Variant;

// The screen is the QObject parent, so the editor is deleted with it at the latest. commands_ is
// built from c_, which must therefore stay declared before it.
StorageEditor::StorageEditor(core::Screen& screen, Variant variant, const Controls& controls,
                             std::function<storage::Owner()> owner)
    : QObject(&screen), screen_(screen), variant_(variant), c_(controls), owner_(std::move(owner)),
      commands_(c_.cmdOk, c_.cmdCancelar, c_.cmdfechar)
{
    QStringList letters;
    for (const storage_rules::Position& p : storage_rules::positions())
        letters << p.letter;
    // Fuels show the unit as a whole number and its symbol trimmed.
    const bool fuel = variant_ == Variant::Fuel;
    // The null test comes first because a null would convert to 0 and a fuel without a unit would
    // show that. fuel is captured by value, as the binder uses the lambda after this constructor
    // has ended.
    const core::FieldBinder::Shown unit = [fuel](const QVariant& v) {
        return v.isNull() ? QString() : fuel ? QString::number(v.toInt()) : v.toString();
    };
    const core::FieldBinder::Shown symbol = [fuel](const QVariant& v) {
        const QString text = v.isNull() ? QString() : v.toString();
        return fuel ? text.trimmed() : text;
    };
    binder_.typed(c_.txtcEstcg, kForm, core::Typing::AsTyped, &Draft::form)
        .typed(c_.txtcEstcgIdent, kIdent, core::Typing::AsTyped, &Draft::ident)
        .typed(c_.txtdEstcg, kFormName, core::Typing::AsTyped, &Draft::formName)
        .choice(c_.cboiPoscaEstcg, kPosition, letters, &Draft::position)
        .number(c_.txtqCapcdNomnl, kCapacity, &Draft::capacity);
    if (c_.txtcUnidd1 && c_.txtcSiglaUnidd1)
        binder_.text(c_.txtcUnidd1, kUnit, &Draft::unit, unit)
            .text(c_.txtcSiglaUnidd1, kUnitSymbol, &Draft::unitSymbol, symbol);
    connectControls();
}

void StorageEditor::connectControls()
{
    core::Context& ctx = screen_.ctx;
    // The form list: a double click or Enter chooses.
    connect(c_.forms, &QListWidget::itemDoubleClicked, this, [this] { core::handled(screen_.ctx, [&] { chooseForm(); }); });
    core::onKeyPress(c_.forms, [this](qint16& key) {
        if (key == 13) {
            key = 0;
            core::handled(screen_.ctx, [&] { chooseForm(); });
        }
    });

    // The position can only be chosen from the list: typed keys are dropped.
    c_.cboiPoscaEstcg->setEditable(false);
    core::onKeyPress(c_.cboiPoscaEstcg, [](qint16& key) { key = 0; });
    // activated is sent when the user picks an entry and not by setCurrentIndex, so show and clear
    // do not pass for a user's choice.
    connect(c_.cboiPoscaEstcg, &QComboBox::activated, this,
            [this](int) { core::handled(screen_.ctx, [&] { positionChosen(); }); });
    screen_.fields().onLeave(c_.cboiPoscaEstcg, [this] { positionLeft(); });

    c_.txtqCapcdNomnl->setMaxLength(11);
    c_.txtqCapcdNomnl->setAlignment(Qt::AlignRight);
    core::decimalEntry(ctx, c_.txtqCapcdNomnl, core::DecimalOptions{});
    screen_.fields().add(c_.txtqCapcdNomnl, [this](QWidget* next) { return capacityLeaves(next); });
    core::followTyping(c_.txtqCapcdNomnl, {[this] { return capacityCounts(); }, [this] { return c_.cmdOk->isEnabled(); },
                                           [this](bool on) { commands_.changed(on); }});
}

void StorageEditor::fillPositions()
{
    // To be called once: letters are found by index, and a second set of entries would reach past
    // the end of positions().
    c_.cboiPoscaEstcg->addItems(storage_rules::comboEntries(variant_));
    // Filling an empty combo selects its first entry, so the selection is taken away until a
    // position is really chosen.
    c_.cboiPoscaEstcg->setCurrentIndex(-1);
}

void StorageEditor::fillForms()
{
    c_.forms->clear();
    for (const storage::Form& f : storage::forms(screen_.ctx.db()))
        core::AddItem(c_.forms, f.name, f.code);
    if (c_.forms->count() > 0)
        c_.forms->setCurrentRow(0);
}

void StorageEditor::show(const storage::Stored& s)
{
    // Must run first, because the hidden letter is read back from the combo that this sets.
    binder_.loadColumns(storage::byColumn(s));
    const std::optional<storage::Form> f = storage::form(screen_.ctx.db(), s.form);
    tank_ = f && f->tank;
    // The hidden box mirrors the letter of the entry shown, not the stored one.
    c_.txtiposcaestcg->setText(entryFirstLetter());
    chosenByUser_ = false;
}

// A form that is not a tank is accepted once for an owner and gets identifier 1. A tank form may
// repeat, told apart by position, so its identifier is left empty here and positionChosen fills it
// in an inclusion.
void StorageEditor::chooseForm()
{
    QListWidgetItem* entry = c_.forms->currentItem();
    if (!entry)
        return;
    const qint32 code = entry->data(core::kItemData).toInt();
    // The earlier choice is emptied first, so a refused form leaves no old identifier or name
    // behind.
    c_.txtcEstcg->clear();
    c_.txtcEstcgIdent->clear();
    c_.txtdEstcg->clear();
    if (variant_ == Variant::Material)
        c_.frmEstcg1->setEnabled(true);
    c_.txtcEstcg->setText(QString::number(code));

    const storage::Owner owner = owner_();
    const bool present = storage::hasForm(screen_.ctx.db(), owner, code);
    const std::optional<storage::Form> f = storage::form(screen_.ctx.db(), code);
    tank_ = f && f->tank;
    if (tank_) {
        c_.txtdEstcg->setText(entry->text());
        c_.frmEstcg1->setEnabled(true);
        c_.cboiPoscaEstcg->setEnabled(true);
        platform::focusField(c_.cboiPoscaEstcg);
    } else {
        c_.cboiPoscaEstcg->setEnabled(false);
        // A refusal returns before changed, so the attempt does not count as an edit.
        if (present) {
            screen_.inform(QStringLiteral("Estocagem já Cadastrada"), platform::Icon::Critical);
            if (variant_ == Variant::Fuel && c_.forms->count() > 0)
                c_.forms->setCurrentRow(0);
            c_.txtcEstcg->clear();
            platform::focusField(c_.txtPesquisa);
            return;
        }
        c_.txtcEstcgIdent->setText(QStringLiteral("1"));
        c_.txtdEstcg->setText(entry->text());
        c_.frmEstcg1->setEnabled(true);
        platform::focusField(c_.txtqCapcdNomnl);
    }
    changed();
}

QString StorageEditor::entryFirstLetter() const
{
    const int index = c_.cboiPoscaEstcg->currentIndex();
    if (index < 0)
        return {};
    // Taken by place in the list and not from the entry's text, so comboEntries must keep the
    // order of positions() for both variants.
    return storage_rules::positions().at(index).letter;
}

// In an inclusion a free position gives the tank the next identifier of its form; in an alteration
// the identifier is left as it is. The flag and the hidden letter are set before the checks, so
// they hold even when no form is chosen or the position is taken.
void StorageEditor::positionChosen()
{
    chosenByUser_ = true;
    const QString letter = entryFirstLetter();
    c_.txtiposcaestcg->setText(letter);
    if (c_.txtcEstcg->text().isEmpty())
        return;
    const qint32 form = c_.txtcEstcg->text().toInt();
    const storage::Owner owner = owner_();
    if (storage::positionUsed(screen_.ctx.db(), owner, form, letter)) {
        screen_.inform(QStringLiteral("Posição já Cadastrada"), platform::Icon::Critical);
        c_.cboiPoscaEstcg->setEnabled(true);
        platform::focusField(c_.cboiPoscaEstcg);
        return;
    }
    if (including_) {
        c_.txtcEstcgIdent->setText(QString::number(storage::nextIdent(screen_.ctx.db(), owner, form)));
        return;
    }
    if (variant_ == Variant::Material)
        platform::focusField(c_.txtqCapcdNomnl);
}

void StorageEditor::positionLeft()
{
    if (binder_.draft().position != binder_.taken(kPosition).toString())
        changed();
}

bool StorageEditor::capacityLeaves(QWidget*)
{
    const QString text = c_.txtqCapcdNomnl->text();
    const QString shownCapacity = binder_.taken(kCapacity).toString();
    if (text.isEmpty())
        return true;
    const core::CheckResult failure = storage_rules::capacityLeave(variant_, text);
    // Fuels track the change before the size check, so a too large value
    // still enables the commands.
    const bool altering = !including_;
    // A zero, or a text with two separators, does not count as a change.
    if (variant_ == Variant::Fuel && altering && storage_rules::typedValue(text) != 0 &&
        core::Contar_Separadores(text) <= 1 && storage_rules::capacityChanged(variant_, shownCapacity, text))
        changed();
    if (failure)
        return screen_.refuse(*failure);
    if (variant_ == Variant::Material && altering && storage_rules::capacityChanged(variant_, shownCapacity, text))
        changed();
    return true;
}

// Whether leaving the capacity as typed would count as a change.
bool StorageEditor::capacityCounts() const
{
    const QString text = c_.txtqCapcdNomnl->text();
    // Has to answer as capacityLeaves does, or the commands would disagree between typing and
    // leaving the field. In an inclusion the capacity does not count.
    if (including_ || text.isEmpty() || !storage_rules::capacityChanged(variant_, binder_.taken(kCapacity).toString(), text))
        return false;
    if (variant_ == Variant::Fuel)
        return storage_rules::typedValue(text) != 0 && core::Contar_Separadores(text) <= 1;
    return !storage_rules::capacityLeave(variant_, text);
}

void StorageEditor::changed()
{
    commands_.changed(true);
}

QString StorageEditor::positionLetter() const
{
    return entryFirstLetter();
}

storage::Values StorageEditor::values(const QVariant& unit) const
{
    const Draft d = binder_.draft();
    storage::Values v;
    // toInt gives 0 for an empty text, without an error. The unit comes from the caller and not
    // from the draft, because the unit box may not be bound.
    v.form = d.form.toInt();
    v.ident = d.ident.toInt();
    v.capacity = storage_rules::typedValue(d.capacity);
    v.unit = unit;
    v.position = d.position;
    return v;
}

std::optional<QString> StorageEditor::chosenPosition() const
{
    // nullopt and an empty text differ: nullopt says the user has picked nothing since show or
    // clear, so the stored letter can stay.
    if (!chosenByUser_)
        return std::nullopt;
    return entryFirstLetter();
}

void StorageEditor::clear()
{
    c_.frmEstcg1->setEnabled(false);
    c_.txtcEstcg->clear();
    c_.txtcEstcgIdent->clear();
    c_.txtdEstcg->clear();
    c_.cboiPoscaEstcg->setCurrentIndex(-1);
    c_.cboiPoscaEstcg->setEnabled(false);
    c_.txtqCapcdNomnl->clear();
    c_.txtiposcaestcg->clear();
    // Left standing, the two flags would make isTank and chosenPosition still answer for the
    // storage just cleared.
    tank_ = false;
    chosenByUser_ = false;
    if (c_.forms->count() > 0)
        c_.forms->setCurrentRow(0);
}

}  // namespace materials
