/*
 * Runs the screen that adds a pollutant to a chimney or alters one it has. The constructor builds
 * the widgets, binds them to columns and fills the lists; prepare() then sets the operation, the
 * Exibir methods load the chimney and pollutant, and Form_Activate() takes the snapshot that later
 * edits are compared with. On "&Ok" the fields become a Draft, the rules check it, and saveOf()
 * turns it into the Save that the store writes through core::Salvar. A finished alteration, a
 * refusal to include more and both closing buttons leave through cmdfechar_Click(), which takes
 * the operation and the last pollutant included back to the list.
 */
#include "sections/chimney_pollutants/frmChamnPolnt.h"
#include "sections/chimney_pollutants/frmChamnPolntConsl.h"

#include "sections/chimney_pollutants/frmChamnPolntConsl.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/field_names.h"
#include "platform/form.h"
#include "core/tables/chimneys.h"
#include "core/tables/dictionaries.h"
#include "core/tables/monitoring.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace core::tables;

namespace chimney_pollutants {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

constexpr core::ScreenId kLista = core::ScreenId::frmChamnPolntConsl;
const core::ColumnName kChimney = ARCHAMN::NCHAMNIDENT;
const core::ColumnName kUtmN = ARCHAMN::QUTMN;
const core::ColumnName kUtmE = ARCHAMN::QUTME;
const core::ColumnName kAltitude = ARCHAMN::QALTTD;
const core::ColumnName kHeight = ARCHAMN::QALTRA;
const core::ColumnName kDiameter = ARCHAMN::QDIAMT;
const core::ColumnName kTemperature = ARCHAMN::QTEMPR;
const core::ColumnName kFlow = ARCHAMN::QVAZAO;
const core::ColumnName kPollutant = ARCHAMNPOLNT::NPOLNT;
const core::ColumnName kName = DICNRPOLNT::DPOLNT;
const core::ColumnName kSymbol = DICNRPOLNT::CSIGLAPOLNT;
const core::ColumnName kEmission = ARCHAMNPOLNT::QEMISS;
const core::ColumnName kUnit = ARCHAMNPOLNT::CUNIDDMEDDA;
const core::ColumnName kUnitSymbol = DICNRUNIDDMEDDA::CSIGLAUNIDDMEDDA;
// The screen's own name for the answer pair. The store's byColumn() does not supply it, so
// Exibir_Poluente() adds it to the values before they are loaded.
const core::ColumnName kMonitored = core::named("MONITORADO");
const core::ColumnName kPeriod = EMPRSMONTRPOLNT::NPERDC;

// The stored emission with a comma for its decimals.
QString emissionShown(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().replace(QLatin1Char('.'), QLatin1Char(','));
}

// Blank or unreadable text becomes null rather than 0, so emptying the temperature clears the
// stored value, while "0" is saved as a real zero.
QVariant wholeOrNull(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? QVariant(value) : QVariant();
}

}  // namespace

frmChamnPolnt::frmChamnPolnt(core::Context& context) : core::Screen(context, core::ScreenId::frmChamnPolnt)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmChamnPolnt::buildControls()
{
    form::size(this, 11715, 7425);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, false);

    fraChamnPolnt = form::frame(this, "fraChamnPolnt", QString(), 90, 675, 11595, 1230);
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* caption;
        int left, width, length;
    };
    // Each entry holds the address of a member pointer, which the loop below fills with the box it
    // creates, then the left edge, the width and the longest text allowed.
    const Box boxes[] = {
        {&txtnChamnIdent, "txtnChamnIdent", "Chaminé Id.", 120, 900, 3},
        {&Txtqutmn, "Txtqutmn", "UTM-N (m)", 1140, 1200, 7},
        {&Txtqutme, "Txtqutme", "UTM-E (m)", 2460, 1200, 6},
        {&txtqalttd, "txtqalttd", "Altitude Chaminé (m)", 3780, 1500, 4},
        {&txtqAltra, "txtqAltra", "Altura (m)", 5400, 1100, 3},
        {&txtqdiamt, "txtqdiamt", "Diâmetro Interna (m)", 6620, 1500, 6},
        {&txtqTempr, "txtqTempr", "Temperatura (° C)", 8240, 1500, 3},
        {&txtqVazao, "txtqVazao", "Vazão (Nm³/h)", 9860, 1500, 7},
    };
    for (const Box& b : boxes) {
        form::label(fraChamnPolnt, "", QString::fromUtf8(b.caption), b.left, 240, b.width, 400);
        *b.box = form::textBox(fraChamnPolnt, b.name, b.left, 720, b.width, 315, b.length);
        (*b.box)->setAlignment(Qt::AlignCenter);
    }

    fraPolnt = form::frame(this, "fraPolnt", QStringLiteral("Poluente da Chaminé"), 90, 1905, 11595, 1095);
    form::label(fraPolnt, "", QStringLiteral("Código"), 120, 240, 800, 255);
    txtnPolnt = form::textBox(fraPolnt, "txtnPolnt", 120, 540, 800, 315);
    txtnPolnt->setAlignment(Qt::AlignCenter);
    form::label(fraPolnt, "", QStringLiteral("Descrição"), 1000, 240, 3000, 255);
    txtdPolnt = form::textBox(fraPolnt, "txtdPolnt", 1000, 540, 3200, 315);
    form::label(fraPolnt, "", QStringLiteral("Sigla"), 4280, 240, 900, 255);
    txtcSiglaPolnt = form::textBox(fraPolnt, "txtcSiglaPolnt", 4280, 540, 900, 315);
    txtcSiglaPolnt->setAlignment(Qt::AlignCenter);
    form::label(fraPolnt, "", QStringLiteral("Emissão Amostrada"), 5260, 240, 1300, 255);
    picPolnt = form::make<QFrame>(fraPolnt, "picPolnt", 5260, 540, 1300, 315);
    txtqEmiss = form::textBox(picPolnt, "txtqEmiss", 0, 0, 1300, 315, 10);
    txtqEmiss->setAlignment(Qt::AlignCenter);
    txtcUnidd = form::textBox(fraPolnt, "txtcUnidd", 6640, 540, 10, 10);
    // This hidden box, not the symbol shown, is what the draft reads the unit from. The default
    // code and the "g/s" set below describe the same unit and have to change together.
    txtcUnidd->setText(QString::number(rules::kUnidadePadrao));
    txtcUnidd->hide();
    form::label(fraPolnt, "", QStringLiteral("Unidade"), 6640, 240, 900, 255);
    txtcSiglaUnidd = form::textBox(fraPolnt, "txtcSiglaUnidd", 6640, 540, 900, 315);
    txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    txtcSiglaUnidd->setText(QStringLiteral("g/s"));
    txtcSiglaUnidd->setEnabled(false);
    QLabel* question = form::label(fraPolnt, "", QStringLiteral("Este poluente desta chaminé é monitorado pela empresa?"),
                                   7640, 150, 2000, 600);
    question->setWordWrap(true);
    optMontr = form::make<QRadioButton>(fraPolnt, "optMontr", 7640, 780, 700, 255, QStringLiteral("Sim"));
    optnmontr = form::make<QRadioButton>(fraPolnt, "optnmontr", 8400, 780, 700, 255, QStringLiteral("Não"));
    Label25 = form::label(fraPolnt, "Label25", QStringLiteral("Freqüência"), 9720, 240, 1800, 255);
    cmbPerdc = form::make<QComboBox>(fraPolnt, "cmbPerdc", 9720, 540, 1800, 315);
    // Its caption, not the question that stands over the options beside it.
    cmbPerdc->setAccessibleName(QStringLiteral("Freqüência"));
    cmbPerdc->setEditable(false);
    Label25->hide();
    cmbPerdc->hide();
    // The emission box lies inside two containers, picPolnt and fraPolnt, and Qt keeps a child
    // disabled while an ancestor is. Both must therefore be enabled before the emission can take
    // the focus.
    picPolnt->hide();
    picPolnt->setEnabled(false);
    fraPolnt->hide();
    fraPolnt->setEnabled(false);

    fraPolnt1 = form::frame(this, "fraPolnt1", QString(), 1740, 4035, 7965, 2475);
    lblMsgPolnt = form::label(fraPolnt1, "lblMsgPolnt",
                              QStringLiteral("( Digite as iniciais ou selecione com duplo clique )"), 120, 200, 7700,
                              255);
    txtdPolntConsl = form::textBox(fraPolnt1, "txtdPolntConsl", 120, 480, 7700, 315);
    lstdPolnt = form::make<QListWidget>(fraPolnt1, "lstdPolnt", 120, 840, 7700, 1500);
    // Sorted lists place items by their text, so a row number is no guide to the pollutant. Its
    // code travels in the item's data instead.
    core::setSorted(lstdPolnt, true);
    form::nameSearch(txtdPolntConsl, QStringLiteral("Poluentes"), {lstdPolnt});
    lblMsgPolnt->hide();
    txtdPolntConsl->hide();
    lstdPolnt->hide();
    fraPolnt1->hide();

    core::CommandFrame commands = core::editFrame(
        "fraOperacao", 8200, 6600,
        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdfechar_Click(); }},
         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}});
    // A little narrower than the others, and further in.
    commands.first = {150, 300, 945, 345};
    fraOperacao = core::buildCommandFrame(*this, commands);
    // The button pointers are filled when the command frame is built, so this has to come after
    // buildCommandFrame(); earlier it would be handed pointers not yet set.
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({txtdPolntConsl, lstdPolnt, txtqEmiss, txtqTempr, txtqVazao, optMontr, optnmontr, cmbPerdc, cmdOk,
              cmdCancelar, cmdfechar, txtnChamnIdent, Txtqutmn, Txtqutme, txtqalttd, txtqAltra, txtqdiamt});

    // Escape goes through the "&Fechar" button and does nothing while that button is disabled.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmdfechar->isEnabled())
            cmdfechar->click();
    });
}

void frmChamnPolnt::connectRules()
{
    core::typing(txtqTempr, core::Typing::Code);
    core::typing(txtqVazao, core::Typing::Code);
    core::decimalEntry(ctx, txtqEmiss, 2);
    core::typing(txtdPolntConsl, core::Typing::Text);
    // Enter on a blank search chooses nothing.
    core::followingSearch(
        txtdPolntConsl, lstdPolnt, [this] { core::handled(ctx, [&] { lstdPolnt_DblClick(); }); },
        [](const QString& text) { return !text.trimmed().isEmpty(); });

    // The emission is refused before the focus leaves it, a click included.
    fields().rule(txtqEmiss, {{},
                              [this](QWidget*) { return passes(rules::emission(txtqEmiss->text())); },
                              [this] {
                                  // An include leaves the emission out of its comparison, so only
                                  // an alteration has something to test here.
                                  if (altering())
                                      Verificar_Alteracao();
                              }});
    // The gas fields are tested whatever the operation, because prepare() puts them in both
    // comparisons.
    fields().onLeave(txtqTempr, [this] { Verificar_Alteracao(); });
    fields().onLeave(txtqVazao, [this] { Verificar_Alteracao(); });
    onSelected(optMontr, [this] { answerChosen(); });
    onSelected(optnmontr, [this] { answerChosen(); });
    // activated is raised only by the user's own choice, so the resets to -1 and the loading of a
    // stored periodicity do not come through here.
    connect(cmbPerdc, &QComboBox::activated, this, [this] {
        if (altering())
            Verificar_Alteracao();
    });

    // The chimney's row, its values shown as the lists show them, and then
    // the pollutant's; the periodicity is bound once its list is in.
    using rules::Draft;
    // A binding that names a Draft member is also read back by draft(). Those without one, such as
    // the coordinates and the height, are filled for display and play no part in a save.
    binder_.text(txtnChamnIdent, kChimney, &Draft::nchamnident)
        .number(Txtqutmn, kUtmN)
        .number(Txtqutme, kUtmE)
        .number(txtqalttd, kAltitude)
        .number(txtqAltra, kHeight)
        .number(txtqdiamt, kDiameter)
        .number(txtqTempr, kTemperature, &Draft::qtempr)
        .number(txtqVazao, kFlow, &Draft::qvazao)
        .typed(txtnPolnt, kPollutant, core::Typing::AsTyped, &Draft::npolnt)
        .typed(txtdPolnt, kName, core::Typing::AsTyped)
        .typed(txtcSiglaPolnt, kSymbol, core::Typing::AsTyped)
        .text(txtqEmiss, kEmission, &Draft::qemiss, emissionShown)
        .text(txtcUnidd, kUnit, &Draft::cuniddmedda)
        .text(txtcSiglaUnidd, kUnitSymbol)
        .yesNo(optMontr, kMonitored, &Draft::sim, optnmontr);
    // What the snapshot compares depends on the operation, set with the lists.
    binder_.compareOnly({});
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

bool frmChamnPolnt::altering() const
{
    return operation_ == core::Operation::Alter;
}

void frmChamnPolnt::Form_Load()
{
    header.fill(ctx);
    for (QLineEdit* box : {txtnChamnIdent, Txtqutmn, Txtqutme, txtqalttd, txtqAltra, txtqdiamt})
        box->setEnabled(false);
    // The lists have to be in before prepare() selects the first pollutant, and the periodicity
    // has to be bound before Exibir_Poluente() loads its code.
    Carrega_ListFontes();
    fraPolnt->show();
    picPolnt->show();
}

void frmChamnPolnt::prepare(core::Operation operation)
{
    // Must be set first: altering() reads it, both on the next line and in the edit handlers.
    operation_ = operation;
    if (altering()) {
        fraPolnt1->hide();
        fraPolnt->setEnabled(true);
        picPolnt->setEnabled(true);
        for (QLineEdit* box : {txtnPolnt, txtdPolnt, txtcSiglaPolnt})
            box->setEnabled(false);
        binder_.compareOnly({kTemperature, kFlow, kEmission, kUnit, kMonitored, kPeriod});
    } else {
        // The pick list is for an include: an alteration keeps its pollutant.
        fraPolnt1->show();
        fraPolnt1->setEnabled(true);
        lblMsgPolnt->show();
        txtdPolntConsl->show();
        lstdPolnt->show();
        // Gives the list a current item from the start, which lstdPolnt_DblClick() needs in order
        // to choose anything. An empty list is left alone.
        if (lstdPolnt->count() > 0)
            lstdPolnt->setCurrentRow(0);
        // Only the gases are compared, since the chimney's values are all that is loaded for an
        // include. Picking a pollutant marks the screen as changed directly, in
        // lstdPolnt_DblClick().
        binder_.compareOnly({kTemperature, kFlow});
    }
    // The pick list sits just below the pollutant frame.
    form::move(fraPolnt1, 1740, 3235);
}

void frmChamnPolnt::Carrega_ListFontes()
{
    for (const store::Entry& e : store::periodicities(ctx.db()))
        cmbPerdc->addItem(e.text, e.code);
    // Adding the first item to an empty combo selects it. Left so, the first periodicity would
    // pass rules::answer() without the user having chosen it.
    cmbPerdc->setCurrentIndex(-1);
    // The draft takes the chosen code, -1 for none.
    binder_.listed(cmbPerdc, kPeriod, &rules::Draft::nperdc,
                   [](const QVariant& code) { return code.isNull() ? -1 : code.toInt(); });
    // The tip names the entry under the pointer, however narrow the list.
    for (const store::Entry& e : store::airPollutants(ctx.db()))
        lstdPolnt->item(core::AddItem(lstdPolnt, e.text, e.code))->setToolTip(e.text);
}

void frmChamnPolnt::Form_Activate()
{
    // Taken once the values are loaded, and before activated_ lets Verificar_Alteracao() compare.
    // Until then the loading itself cannot count as an edit.
    binder_.snapshot().take();
    activated_ = true;
    if (altering())
        txtqEmiss->setFocus();
    else if (txtdPolntConsl->isVisible())
        txtdPolntConsl->setFocus();
}

void frmChamnPolnt::Exibir_Chamine(const store::Chimney& c)
{
    txtnChamnIdent->setEnabled(false);
    binder_.loadColumns(chimneys::store::byColumn(c));
}

void frmChamnPolnt::Exibir_Poluente(const store::Pollutant& p, const std::optional<QVariant>& nperdc)
{
    // The stored unit stays the row's unit; the periodicity is chosen by
    // its code, wherever it stands in the list.
    QVariantMap values = store::byColumn(p);
    // The answer is "Sim" when the monitoring row exists, whatever periodicity it holds. Without a
    // row the period is loaded as null, which the draft reads as -1, none chosen.
    values.insert(kMonitored, nperdc.has_value());
    values.insert(kPeriod, nperdc ? QVariant(nperdc->toInt()) : QVariant());
    binder_.loadColumns(values);
    if (nperdc) {
        Label25->show();
        cmbPerdc->show();
    }
}

void frmChamnPolnt::lstdPolnt_DblClick()
{
    platform::WaitCursor wait;
    QListWidgetItem* item = lstdPolnt->currentItem();
    if (!item)
        return;
    const qint32 npolnt = item->data(Qt::UserRole).toInt();
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Refuses a duplicate at the moment of choice, before an emission is typed for it.
    // rules::include() asks the same again at the save, when the table may have changed.
    if (store::recorded(ctx.db(), key, txtnChamnIdent->text().toInt(), npolnt)) {
        inform(QStringLiteral("Poluente já Cadastrado"), Icon::Critical);
        txtdPolntConsl->clear();
        lstdPolnt->setCurrentRow(0);
        return;
    }
    txtnPolnt->setText(QString::number(npolnt));
    txtdPolnt->setText(item->text());
    fraPolnt->setEnabled(true);
    picPolnt->setEnabled(true);
    // Enabling the frame also enables its children, except those disabled on their own. These
    // three show the pollutant chosen and must not be typed over, or the code saved would no
    // longer be the one picked.
    for (QLineEdit* box : {txtnPolnt, txtdPolnt, txtcSiglaPolnt})
        box->setEnabled(false);
    if (const auto symbol = store::pollutantSymbol(ctx.db(), npolnt))
        txtcSiglaPolnt->setText(*symbol);
    // Set directly because the comparison for an include covers the gases alone and would not
    // notice the pollutant. The focus moves afterwards, when the emission's containers are
    // enabled.
    commands_.changed(true);
    txtqEmiss->setFocus();
}

void frmChamnPolnt::answerChosen()
{
    const bool sim = optMontr->isChecked();
    // Clears the choice along with hiding the combo, so that going back to "Sim" asks for a
    // periodicity again instead of reviving one the user could not see.
    if (!sim)
        cmbPerdc->setCurrentIndex(-1);
    Label25->setVisible(sim);
    cmbPerdc->setVisible(sim);
    if (altering())
        Verificar_Alteracao();
}

void frmChamnPolnt::Verificar_Alteracao()
{
    // The list's fill is the unchanged state; a change test only ever marks
    // the screen as changed.
    if (!activated_ || !binder_.snapshot().changed())
        return;
    commands_.changed(true);
}

rules::Draft frmChamnPolnt::draft() const
{
    // The binder holds the answer pair as one column; the rules take "Não" apart.
    rules::Draft d = binder_.draft();
    // With neither option checked both flags stay false, and rules::answer() can then refuse the
    // draft for lack of an answer. Derived from sim alone, "Não" would look chosen.
    d.nao = optnmontr->isChecked() && !d.sim;
    return d;
}

store::Save frmChamnPolnt::saveOf(const rules::Draft& d) const
{
    store::Save s;
    s.nchamnident = d.nchamnident.toInt();
    s.npolnt = d.npolnt.trimmed().toInt();
    // The decimal comma is read here: "12,5" is saved as 12.5. Unreadable text would become 0, so
    // the draft has to pass the rules first.
    s.qemiss = rules::emissionValue(d.qemiss);
    s.cuniddmedda = d.cuniddmedda.trimmed().toInt();
    s.qtempr = wholeOrNull(d.qtempr);
    s.qvazao = wholeOrNull(d.qvazao);
    s.monitorado = d.sim;
    // Is -1 when nothing is chosen. rules::answer() excludes that for "Sim", and for "Não" the
    // store does not read it.
    s.nperdc = d.nperdc;
    return s;
}

void frmChamnPolnt::cmdOk_Click()
{
    // Runs before draft() reads the fields, so whatever it changes in them is part of what gets
    // checked and saved.
    core::Retirar_Caracter(this);
    ctx.gResposta = Answer::Yes;
    const rules::Draft d = draft();
    if (!passes(rules::answer(d)))
        return;
    if (altering())
        Alterar_Poluente(d);
    else if (operation_ == core::Operation::Include)
        Incluir_Poluente(d);
}

void frmChamnPolnt::Incluir_Poluente(const rules::Draft& d)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (!passes(rules::include(ctx.db(), key, d)))
        return;
    const store::Save s = saveOf(d);
    if (!core::Salvar(ctx, [&] { store::include(ctx.db(), key, s); }))
        return;  // the user's entries stay
    // Kept before the question is asked, so the list can select it whichever way the user answers.
    // After several inclusions in a row it holds the last one.
    included_ = QString::number(s.npolnt);
    const bool more = ask(QStringLiteral("Incluído com Sucesso. Deseja incluir mais?"), Icon::Information);
    ctx.gResposta = more ? Answer::Yes : Answer::No;
    if (!more) {
        cmdfechar_Click();
        return;
    }
    resetForNext();
}

void frmChamnPolnt::resetForNext()
{
    // The pollutant goes, the chimney and the unit stay.
    binder_.loadColumns({{kPollutant, QVariant()},
                         {kName, QVariant()},
                         {kSymbol, QVariant()},
                         {kEmission, QVariant()},
                         {kMonitored, QVariant()},
                         {kPeriod, QVariant()}});
    txtdPolntConsl->clear();
    Label25->hide();
    cmbPerdc->hide();
    txtdPolntConsl->show();
    lstdPolnt->show();
    if (lstdPolnt->count() > 0)
        lstdPolnt->setCurrentRow(0);
    commands_.changed(false);
    // The gas values just saved become the new point of comparison. With the old snapshot they
    // would still differ, and the next pass would be marked as changed without an edit.
    binder_.snapshot().take();
    txtdPolntConsl->setFocus();
}

void frmChamnPolnt::Alterar_Poluente(const rules::Draft& d)
{
    if (!passes(rules::alter(ctx.db(), d)))
        return;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const store::Save s = saveOf(d);
    // The return to the list depends on the save having succeeded; after a failure the screen
    // stays open and can be submitted again.
    if (!core::Salvar(ctx, [&] { store::alter(ctx.db(), key, s); }, core::Success::Alterado))
        return;  // the user's entries stay
    cmdfechar_Click();
}

void frmChamnPolnt::cmdfechar_Click()
{
    platform::WaitCursor wait;
    // Leaving the screen takes the focus from its fields, and the emission's rule would then
    // refuse a half-typed value and get in the way of cancelling.
    fields().suspend(true);
    const core::Operation done = operation_;
    // The list is told which operation ended before it is asked to select the pollutant. included_
    // stays empty when nothing was included, and a screen of another type is left untouched by the
    // cast.
    ctx.navigator->showPrepared(kLista, [&, done](core::Screen* s) {
        if (auto* list = qobject_cast<frmChamnPolntConsl*>(s)) {
            list->cameBackFrom(done);
            list->selectIncluded(included_);
        }
    });
}

}  // namespace chimney_pollutants
