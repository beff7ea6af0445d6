/*
 * Drives the editor that includes or alters one pollutant of an effluent. The constructor builds
 * the controls, binds them to columns and fills the fixed lists; prepare then shows the task's
 * effluent and, for an alteration, its stored pollutant; Form_Activate takes the snapshot later
 * edits are compared with, so the three must run in that order. Leaving a concentration opens the
 * unit search, and choosing the final unit computes the loads in calclcarg1. cmdOk_Click checks a
 * draft of the boxes, recomputes the loads, reads the boxes again and saves. target_ tells which
 * concentration the unit search serves.
 */
#include "sections/effluents/frminvaguap.h"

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
#include "loads/load_preview.h"
#include "loads/load_rules.h"
#include "platform/cursor.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/number_text.h"
#include "platform/text_start.h"
#include "sections/effluents/screen_parts.h"
#include "core/tables/effluents.h"
#include "core/tables/monitoring.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

using namespace core::tables;

namespace effluents {

namespace form = platform::form;
namespace rules = pollutant_rules;
namespace store = pollutant_store;
using platform::Answer;
using platform::Icon;

namespace {

const QString kBruta = QStringLiteral("Bruta");
const QString kFinal = QStringLiteral("Final");

// The description panel and box: narrow for a picked pollutant, wide while
// a new one is described.
constexpr int kNarrow = 1860;
// With its left edge at 780, the narrow box ends at 2640, short of cboiformaobtnc at 2700. The
// wide one ends at 5175, across that combo's column but short of the concentration boxes at 5400.
// Leaving the description makes it narrow again and frees the column.
constexpr int kWide = 4395;

const core::ColumnName kPollutant = AGUAPOLNT::NPOLNT;
const core::ColumnName kName = AGUAPOLNT::DPOLNT;
const core::ColumnName kRaw = AGUAPOLNT::QCONCNBRUTA;
const core::ColumnName kRawSign = AGUAPOLNT::ISINALCONCNBRUTA;
const core::ColumnName kRawExponent = AGUAPOLNT::QEXPNTCONCNBRUTA;
const core::ColumnName kRawUnit = AGUAPOLNT::CUNIDDMEDDA;
const core::ColumnName kFinalUnit = AGUAPOLNT::CUNIDDMEDDA1;
const core::ColumnName kRawLoad = AGUAPOLNT::QCARGABRUTA;
const core::ColumnName kRawLoadSign = AGUAPOLNT::ISINALCARGABRUTA;
const core::ColumnName kRawLoadExponent = AGUAPOLNT::QEXPNTCARGABRUTA;
const core::ColumnName kFinalConc = AGUAPOLNT::QCONCNFINAL;
const core::ColumnName kFinalSign = AGUAPOLNT::ISINALCONCNFINAL;
const core::ColumnName kFinalExponent = AGUAPOLNT::QEXPNTCONCNFINAL;
const core::ColumnName kFinalLoad = AGUAPOLNT::QCARGAFINAL;
const core::ColumnName kFinalLoadSign = AGUAPOLNT::ISINALCARGAFINAL;
const core::ColumnName kFinalLoadExponent = AGUAPOLNT::QEXPNTCARGAFINAL;
const core::ColumnName kEfficiency = AGUAPOLNT::PEFICNTRATM;
// The two symbols, and kMonitored below, are given by name and not by a table's constant.
// fillPollutant supplies their values next to the stored ones, so the binder loads them all the
// same way.
const core::ColumnName kRawSymbol = core::named("CSIGLA");
const core::ColumnName kFinalSymbol = core::named("CSIGLA1");
const core::ColumnName kForm = AGUAPOLNT::IFORMAOBTNC;
const core::ColumnName kMonitored = core::named("MONITORADO");
const core::ColumnName kPeriod = EMPRSMONTRPOLNT::NPERDC;

// A hidden box still holds its text and sends its change signals, so the binder, the load preview
// and the draft use it like a visible one. The position given here is never seen.
QLineEdit* hiddenBox(QWidget* parent, const char* name, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, 0, 0, 300, 315, maxLength);
    box->hide();
    return box;
}

// A box of the screen with the name it goes by.
struct NamedBox {
    // The address of the screen's member, not its value: the member has no box until
    // buildConcentration makes one and stores it there.
    QLineEdit** box;
    const char* name;
};

// One concentration's row: its title and headings, the concentration, its
// unit's symbol and its load, with the sign, exponent and unit boxes the
// preview and the save carry unseen.
struct ConcentrationRow {
    const char* title;
    int top;
    NamedBox concentration;
    const char* symbolPanel;
    NamedBox symbol;
    QFrame** loadPanel;
    const char* loadPanelName;
    NamedBox load, loadSign, loadExponent, sign, exponent, unit;
};

// Builds the row into the screen's members; returns its heading.
QLabel* buildConcentration(QWidget* screen, const ConcentrationRow& row)
{
    // Everything in the row is placed from top: the title 330 above it, the headings 60 above, the
    // boxes 200 below. With top at 2450 that is 2120, 2390 and 2650.
    const int top = row.top;
    form::label(screen, "", QString::fromUtf8(row.title), 5400, top - 330, 2800, 255);
    QLabel* heading = form::label(screen, "", QStringLiteral("      Concentração                Unidade"), 5100,
                                  top - 60, 2460, 255);
    form::label(screen, "", QStringLiteral("Carga  (Kg/d)"), 7600, top - 60, 1000, 255);
    *row.concentration.box = form::textBox(screen, row.concentration.name, 5400, top + 200, 1000, 315, 9);
    auto* symbolPanel = form::make<QFrame>(screen, row.symbolPanel, 6440, top + 200, 760, 315);
    *row.symbol.box = form::textBox(symbolPanel, row.symbol.name, 0, 0, 760, 315);
    (*row.symbol.box)->setAlignment(Qt::AlignCenter);
    // In Qt a disabled panel disables the boxes inside it, so the user cannot type a symbol, while
    // setText from the code still works. The load panel below relies on the same.
    symbolPanel->setEnabled(false);
    QFrame* loadPanel = form::make<QFrame>(screen, row.loadPanelName, 7600, top + 200, 1000, 315);
    *row.loadPanel = loadPanel;
    *row.load.box = form::textBox(loadPanel, row.load.name, 0, 0, 1000, 315, 8);
    *row.loadSign.box = hiddenBox(loadPanel, row.loadSign.name, 1);
    *row.loadExponent.box = hiddenBox(loadPanel, row.loadExponent.name, 2);
    loadPanel->setEnabled(false);
    *row.sign.box = hiddenBox(screen, row.sign.name, 1);
    *row.exponent.box = hiddenBox(screen, row.exponent.name, 2);
    *row.unit.box = hiddenBox(screen, row.unit.name, 4);
    // One heading stands over both the concentration and its unit, in each row.
    const QString title = QString::fromUtf8(row.title);
    (*row.concentration.box)->setAccessibleName(title + QStringLiteral(", Concentração"));
    (*row.symbol.box)->setAccessibleName(title + QStringLiteral(", Unidade"));
    (*row.load.box)->setAccessibleName(title + QStringLiteral(", Carga (Kg/d)"));
    return heading;
}

}  // namespace

frminvaguap::frminvaguap(core::Context& context) : EffluentEditScreen(context, core::ScreenId::frminvaguap)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Parâmetros)"));
    setHelpTopic(QStringLiteral("23_fontes_de_poluição_da_água_efluentes_parametro.htm"));
    // The order of these three steps matters: connectRules uses the boxes that buildControls
    // creates, and Form_Load adds the periodicity binding to a binder that already holds the
    // others.
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frminvaguap::buildControls()
{
    form::size(this, 11715, 7200);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    pnldespj = form::make<QFrame>(this, "pnldespj", 90, 690, 11535, 1380);
    pnldespj->setFrameShape(QFrame::StyledPanel);
    buildEffluentBoxes(pnldespj, effluentBoxesOf(this),
                       {.boxes = {{{"Despejo - Código", 60, 300, 1000},
                                   {"Descrição", 1120, 300, 4200},
                                   {"Ident.", 5380, 300, 600},
                                   {"Vazão (m³/d)", 6040, 300, 1100},
                                   {"Método", 7200, 300, 700},
                                   {"Periodicidade", 7960, 300, 1100},
                                   {"Volume (m³)", 9120, 300, 1100},
                                   {"Duração (h)", 10280, 300, 1100},
                                   {"Recirculada (m³/d)", 60, 960, 1400},
                                   {"Lançada (m³/d)", 1520, 960, 1400},
                                   {"Disposição", 2980, 960, 700},
                                   {"", 3740, 960, 3500},
                                   {"Complemento", 7300, 960, 4100}}},
                        .captionAbove = 270,
                        .displayOnly = false});
    txtq710 = hiddenBox(pnldespj, "txtq710", 0);
    txtqexpntq710 = hiddenBox(pnldespj, "txtqexpntq710", 0);
    // The user cannot reach the effluent's boxes, but prepare fills them through fillHeader and
    // calclcarg1 reads the flows, the volume and the periodicity from them.
    pnldespj->setEnabled(false);

    buildPollutant();
    buildPickers();

    // Cancel and close share one handler, which saves nothing and goes back to the list.
    Frame1 = core::buildCommandFrame(
        *this, core::editFrame("Frame1", 8200, 6300,
                               {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                                {&cmdCancl, "cmdCancl", QStringLiteral("&Cancelar"), [this] { cmdfechr_Click(); }},
                                {&cmdfechr, "cmdfechr", QStringLiteral("&Fechar"), [this] { cmdfechr_Click(); }}}));
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);
    commands_.changed(false);
    // Has to come before the two lines that follow, because headingFinal_ copies the font and the
    // width that headingBruta_ ends up with.
    form::fitCaptions(this);
    // Both concentration headings as the narrower room left the first.
    headingFinal_->setFont(headingBruta_->font());
    headingFinal_->setGeometry(headingBruta_->x(), headingFinal_->y(), headingBruta_->width(), headingFinal_->height());

    // The unit list comes right after cmdfechr in this chain, so Tab from the commands walks into
    // it. unitListByTab_ records that case, or leaving the list would send the focus back to the
    // commands in a circle.
    tabOrder({txtPol, lstPol, txtdpolntresmd, cboiformaobtnc, txtqconcnbruta, TXTQCONCNFINAL, cmdOk, cmdCancl,
              cmdfechr, lstUnid, txtUnid, cmdCadastrarParametro, optMontr, optnmontr, cmbPerdc});

    onClick(cmdCadastrarParametro, &frminvaguap::cmdCadastrarParametro_Click);
}

void frminvaguap::buildPollutant()
{
    // describeWidth places the description panel again at a fixed 2650, which is this top plus
    // 200. If the row moves, both have to change together.
    constexpr int top = 2450;
    form::label(this, "", QStringLiteral("Parâmetro"), 120, top - 330, 3000, 255);
    form::label(this, "", QStringLiteral("Cód."), 120, top - 60, 600, 255);
    form::label(this, "", QStringLiteral("Descrição"), 780, top - 60, kNarrow, 255);
    pnlnpolnt = form::make<QFrame>(this, "pnlnpolnt", 120, top + 200, 600, 315);
    txtnPolnt = form::textBox(pnlnpolnt, "txtnPolnt", 0, 0, 600, 315, 3);
    pnlnpolnt->setEnabled(false);
    pnldpolnt = form::make<QFrame>(this, "pnldpolnt", 780, top + 200, kNarrow, 315);
    txtdpolntresmd = form::textBox(pnldpolnt, "txtdpolntresmd", 0, 0, kNarrow, 315);
    pnldpolnt->setEnabled(false);

    form::label(this, "", QStringLiteral("Forma de Obtenção"), 2700, top - 60, 2340, 255);
    cboiformaobtnc = form::make<QComboBox>(this, "cboiformaobtnc", 2700, top + 200, 2340, 315);

    headingBruta_ = buildConcentration(this, {.title = "Bruto",
                                              .top = top,
                                              .concentration = {&txtqconcnbruta, "txtqconcnbruta"},
                                              .symbolPanel = "pnlsigla",
                                              .symbol = {&TXTSIGLA, "TXTSIGLA"},
                                              .loadPanel = &pnlcargabruta,
                                              .loadPanelName = "pnlcargabruta",
                                              .load = {&TXTQCARGABRUTA, "TXTQCARGABRUTA"},
                                              .loadSign = {&TXTISINALCARGABRUTA, "TXTISINALCARGABRUTA"},
                                              .loadExponent = {&TXTQEXPNTCARGABRUTA, "TXTQEXPNTCARGABRUTA"},
                                              .sign = {&TXTISINALCONCNBRUTA, "TXTISINALCONCNBRUTA"},
                                              .exponent = {&TXTQEXPNTCONCNBRUTA, "TXTQEXPNTCONCNBRUTA"},
                                              .unit = {&txtcuniddmedda, "txtcuniddmedda"}});
    // 3450, so the final row's boxes run from 3650 to 3965 and end above the pickers, which start
    // at 4100.
    constexpr int lower = top + 1000;
    headingFinal_ = buildConcentration(this, {.title = "Final",
                                              .top = lower,
                                              .concentration = {&TXTQCONCNFINAL, "TXTQCONCNFINAL"},
                                              .symbolPanel = "pnlsigla1",
                                              .symbol = {&TXTSIGLA1, "TXTSIGLA1"},
                                              .loadPanel = &pnlcargafinal,
                                              .loadPanelName = "pnlcargafinal",
                                              .load = {&TXTQCARGAFINAL, "TXTQCARGAFINAL"},
                                              .loadSign = {&TXTISINALCARGAFINAL, "TXTISINALCARGAFINAL"},
                                              .loadExponent = {&TXTQEXPNTCARGAFINAL, "TXTQEXPNTCARGAFINAL"},
                                              .sign = {&TXTISINALCONCNFINAL, "TXTISINALCONCNFINAL"},
                                              .exponent = {&TXTQEXPNTCONCNFINAL, "TXTQEXPNTCONCNFINAL"},
                                              .unit = {&txtcuniddmedda1, "txtcuniddmedda1"}});
    for (QLineEdit* box : {txtqconcnbruta, TXTQCONCNFINAL, TXTQCARGABRUTA, TXTQCARGAFINAL})
        box->setAlignment(Qt::AlignRight);

    form::label(this, "", QStringLiteral("Eficiência %"), 8660, top - 60, 800, 255);
    pnleficn = form::make<QFrame>(this, "pnleficn", 8660, top + 200, 800, 315);
    txttotalefici = form::textBox(pnleficn, "txttotalefici", 0, 0, 800, 315, 7);
    txttotalefici->setAlignment(Qt::AlignRight);
    pnleficn->setEnabled(false);

    QLabel* question = form::label(this, "", QStringLiteral("Este parâmetro deste despejo é monitorado pela empresa?"),
                                   9520, top - 330, 2100, 600);
    question->setWordWrap(true);
    optMontr = form::make<QRadioButton>(this, "optMontr", 9520, top + 330, 800, 255, QStringLiteral("Sim"));
    optnmontr = form::make<QRadioButton>(this, "optnmontr", 10400, top + 330, 800, 255, QStringLiteral("Não"));
    Label8 = form::label(this, "Label8", QStringLiteral("Freqüência"), 9520, lower - 60, 2100, 255);
    cmbPerdc = form::make<QComboBox>(this, "cmbPerdc", 9520, lower + 200, 2100, 315);
    // The frequency stays out of sight until answerChosen finds "Sim" checked.
    Label8->hide();
    cmbPerdc->hide();
}

void frminvaguap::buildPickers()
{
    pnlPol = form::make<QFrame>(this, "pnlPol", 120, 4100, 7800, 2600);
    form::label(pnlPol, "lblPol", QStringLiteral("Poluente"), 60, 60, 3000, 255);
    txtPol = form::textBox(pnlPol, "txtPol", 60, 330, 7600, 315);
    lstPol = form::make<QListWidget>(pnlPol, "lstPol", 60, 690, 7600, 1500);
    lstPol->setAccessibleName(QStringLiteral("Poluentes"));
    form::label(pnlPol, "lblMsgPolnt", QStringLiteral("( Digite os caracteres iniciais ou selecione com duplo clique )"),
                60, 2250, 7600, 255);
    pnlPol->hide();

    // Takes the very same rectangle as pnlPol, so only one of the two can be of use at a time.
    // showPollutants and openUnits each hide the other panel before showing and raising their own.
    pnlUnid = form::make<QFrame>(this, "pnlUnid", 120, 4100, 7800, 2600);
    lblUnid = form::label(pnlUnid, "lblUnid", QString(), 60, 60, 5000, 255);
    txtUnid = form::textBox(pnlUnid, "txtUnid", 60, 330, 7600, 315);
    lstUnid = form::make<QListWidget>(pnlUnid, "lstUnid", 60, 690, 7600, 1500);
    // The unit box reads the caption the concentration being chosen puts over it.
    lblUnid->setBuddy(txtUnid);
    lstUnid->setAccessibleName(QStringLiteral("Unidades de Medida"));
    form::label(pnlUnid, "lblMsgUniddMedda", QStringLiteral("( Selecione com duplo clique )"), 60, 2250, 7600, 255);
    pnlUnid->hide();

    cmdCadastrarParametro = form::button(this, "cmdCadastrarParametro", QStringLiteral("Ca&dastrar Parâmetro"), 8200,
                                         4300, 3000, 400);
}

void frminvaguap::connectRules()
{
    // A concentration: a plain decimal with a comma, three places at most.
    for (QLineEdit* box : {txtqconcnbruta, TXTQCONCNFINAL})
        core::decimalEntry(ctx, box, 3);
    fields().rule(txtqconcnbruta,
                  {{},
                   [this](QWidget* next) {
                       // Noted in the check because the step after it needs the destination:
                       // openUnitsOnTheWay gives it to tabGoesOnTo_, so that Tab in the unit
                       // search can resume the user's way.
                       leavingFor_ = next;
                       return passes(rules::concentration(txtqconcnbruta->text(), true));
                   },
                   [this] {
                       openUnitsOnTheWay(true);
                       Verificar_Alteracao();
                   }});
    fields().rule(TXTQCONCNFINAL,
                  {{},
                   [this](QWidget* next) {
                       leavingFor_ = next;
                       return passes(rules::concentration(TXTQCONCNFINAL->text(), false));
                   },
                   [this] {
                       // Going straight to the unit search keeps the panel as it is.
                       if (leavingFor_ != txtUnid)
                           openUnitsOnTheWay(false);
                       Verificar_Alteracao();
                   }});

    // The pollutant search.
    platform::selectOnEntry(txtPol);
    core::typing(txtPol, core::Typing::Text);
    const auto always = [](const QString&) { return true; };
    core::followingSearch(txtPol, lstPol, [this] { core::handled(ctx, [&] { lstPol_DblClick(); }); }, always);

    // The unit search: opened for the final concentration after the raw one,
    // it starts a new search.
    platform::selectOnEntry(txtUnid);
    core::followingSearch(
        txtUnid, lstUnid, [this] { core::handled(ctx, [&] { lstUnid_DblClick(); }); }, always, true);
    // Left after a final unit was looked for, the list hands the focus to
    // the commands; walked into by Tab from them, it lets Tab go on.
    platform::onEvent(lstUnid, {QEvent::FocusIn}, [this](QEvent* e) {
        // Back from a box or a popup, it was reached as before.
        const auto* focus = static_cast<QFocusEvent*>(e);
        if (platform::movedWithin(focus))
            unitListByTab_ = focus->reason() == Qt::TabFocusReason;
        return false;
    });
    fields().onLeave(lstUnid, [this] {
        if (target_ == kFinal && !unitListByTab_)
            focusOkOrClose(true);
    });
    // The unit search a concentration opened on the user's way: Tab there
    // goes on to where the user was going, so that the final concentration
    // and the commands stay in the Tab chain.
    platform::onKeyDown(txtUnid, [this](QKeyEvent* key) {
        // Only a plain Tab is redirected, with the keypad flag ignored. With another modifier, or
        // when the destination has since been hidden or disabled, the key keeps its usual effect.
        QWidget* on = tabGoesOnTo_;
        if (key->key() != Qt::Key_Tab || (key->modifiers() & ~Qt::KeypadModifier) || !on || !on->isVisible() ||
            !on->isEnabled())
            return false;
        // Cleared before the focus moves, so the redirection serves once and a later Tab in the
        // search follows the normal chain. Returning true then marks the key as used, so the focus
        // does not move a second time.
        tabGoesOnTo_ = nullptr;
        on->setFocus(Qt::TabFocusReason);
        return true;
    });
    // Once the focus is on another control of this screen, the user has taken a different way and
    // the remembered destination is dropped. Focus going to nothing or to another window leaves it
    // alone, so it is still there when the user comes back to the search.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now) && now != txtUnid && now != lstUnid)
            tabGoesOnTo_ = nullptr;
    });

    // The code and the description of the pollutant.
    connect(txtnPolnt, &QLineEdit::textChanged, this,
            [this] { cmdCadastrarParametro->setVisible(txtnPolnt->text().trimmed().isEmpty()); });
    fields().onLeave(txtdpolntresmd, [this] {
        describeWidth(kNarrow);
        Verificar_Alteracao();
    });
    fields().onLeave(cboiformaobtnc, [this] { Verificar_Alteracao(); });

    // A final unit, however it comes, computes the loads; the unit picker
    // computes them itself, once for the pick.
    connect(txtcuniddmedda1, &QLineEdit::textChanged, this, [this] {
        // Emptying the unit, as prepareNext does through the binder, computes nothing and only has
        // the changes checked again.
        core::handled(ctx, [&] {
            if (!pickingUnit_ && !txtcuniddmedda1->text().isEmpty())
                calclcarg1();
            Verificar_Alteracao();
        });
    });

    // Monitoring.
    onSelected(optMontr, [this] { answerChosen(); });
    onSelected(optnmontr, [this] { answerChosen(); });
    // activated comes only from a choice the user makes, not from setCurrentIndex, so answerChosen
    // has to check for changes itself after it clears this combo.
    connect(cmbPerdc, &QComboBox::activated, this, [this] { Verificar_Alteracao(); });
    fields().onLeave(optnmontr, [this] { focusOkOrClose(false); });
    fields().onLeave(cmbPerdc, [this] { focusOkOrClose(false); });

    // In the order the stored pollutant fills them: its final unit computes
    // the loads with what is in by then, and the stored loads follow. The
    // periodicity is bound once its list is in.
    using rules::Draft;
    // The order of this chain is part of its behaviour. If the load boxes or the efficiency were
    // bound above txtcuniddmedda1, the loads computed on that unit's change would replace the
    // stored ones just loaded, and an untouched pollutant would open with other figures.
    binder_.text(txtnPolnt, kPollutant, &Draft::txtnPolnt)
        .text(txtdpolntresmd, kName, &Draft::txtdpolntresmd)
        .text(txtqconcnbruta, kRaw, &Draft::txtqconcnbruta, Trata_Nulo)
        .text(TXTISINALCONCNBRUTA, kRawSign, &Draft::TXTISINALCONCNBRUTA, Trata_Nulo)
        .text(TXTQEXPNTCONCNBRUTA, kRawExponent, &Draft::TXTQEXPNTCONCNBRUTA, Trata_Nulo)
        .text(txtcuniddmedda, kRawUnit, &Draft::txtcuniddmedda, Trata_Nulo)
        .text(txtcuniddmedda1, kFinalUnit, &Draft::txtcuniddmedda1, Trata_Nulo)
        .text(TXTQCARGABRUTA, kRawLoad, &Draft::TXTQCARGABRUTA, Trata_Nulo)
        .text(TXTISINALCARGABRUTA, kRawLoadSign, &Draft::TXTISINALCARGABRUTA, Trata_Nulo)
        .text(TXTQEXPNTCARGABRUTA, kRawLoadExponent, &Draft::TXTQEXPNTCARGABRUTA, Trata_Nulo)
        .text(TXTQCONCNFINAL, kFinalConc, &Draft::TXTQCONCNFINAL, Trata_Nulo)
        .text(TXTISINALCONCNFINAL, kFinalSign, &Draft::TXTISINALCONCNFINAL, Trata_Nulo)
        .text(TXTQEXPNTCONCNFINAL, kFinalExponent, &Draft::TXTQEXPNTCONCNFINAL, Trata_Nulo)
        .text(TXTQCARGAFINAL, kFinalLoad, &Draft::TXTQCARGAFINAL, Trata_Nulo)
        .text(TXTISINALCARGAFINAL, kFinalLoadSign, &Draft::TXTISINALCARGAFINAL, Trata_Nulo)
        .text(TXTQEXPNTCARGAFINAL, kFinalLoadExponent, &Draft::TXTQEXPNTCARGAFINAL, Trata_Nulo)
        .number(txttotalefici, kEfficiency, &Draft::txttotalefici);
    // The units' symbols are shown only; the save reads the units.
    binder_.FieldBinder::text(TXTSIGLA, kRawSymbol).text(TXTSIGLA1, kFinalSymbol);
    // The letters stand in the same order as the entries Form_Load adds to the combo: T, C, S. An
    // entry added or moved in one place has to be added or moved in the other.
    binder_.choice(cboiformaobtnc, kForm, {QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("S")},
                   &Draft::cboiformaobtnc)
        .yesNo(optMontr, kMonitored, &Draft::monitored, optnmontr);
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

void frminvaguap::Form_Load()
{
    header.fill(ctx);
    QStringList periods;
    for (const store::Entry& e : store::periodicities(ctx.db())) {
        cmbPerdc->addItem(e.text, e.code);
        // periods is built in step with the combo, entry for entry, as the binding below needs the
        // code that belongs to each row.
        periods << QString::number(e.code);
    }
    // Qt selects the first entry when entries are added to an empty combo. Going back to -1 keeps
    // "nothing chosen" apart from the first periodicity; the form of obtaining below needs the
    // same.
    cmbPerdc->setCurrentIndex(-1);
    binder_.choice(cmbPerdc, kPeriod, periods, &rules::Draft::cmbPerdc);
    cboiformaobtnc->addItems({QStringLiteral("T-Dado Teórico"), QStringLiteral("C-Amostragem Composta"),
                              QStringLiteral("S-Amostragem Simples")});
    cboiformaobtnc->setCurrentIndex(-1);
    for (const store::Entry& e : store::units(ctx.db())) {
        auto* item = new QListWidgetItem(e.text, lstUnid);
        item->setData(core::kItemData, e.code);
        item->setToolTip(e.text);
    }
    if (lstUnid->count() > 0)
        lstUnid->setCurrentRow(0);
}

bool frminvaguap::prepare(const EffluentTask& task)
{
    task_ = task;
    operation_ = task.operation.value();
    if (!task.effluent)
        return false;
    // Set only at the end of the two paths that succeed, so an unknown effluent, an operation of
    // another kind, a missing pollutant or an exception on the way all leave it false, and the
    // caller learns that there is nothing to edit.
    bool found = false;
    core::handled(ctx, [&] {
        const core::DeclarationKey key = core::openDeclarationKey(ctx);
        const qint32 unit = ctx.gNUnidd;
        const auto effluent = readHeader(ctx.db(), key, unit, *task.effluent);
        if (!effluent)
            return;
        // The effluent is shown only, as the other two editors show it.
        fillHeader(this, *effluent);
        if (task.operation == EffluentOperation::IncludePollutant) {
            for (const store::Entry& e : store::pollutantChoices(ctx.db())) {
                auto* item = new QListWidgetItem(e.text, lstPol);
                item->setData(core::kItemData, e.code);
                item->setToolTip(e.text);
            }
            if (lstPol->count() > 0)
                lstPol->setCurrentRow(0);
            cboiformaobtnc->setCurrentIndex(-1);
            found = true;
            return;
        }
        if (task.operation != EffluentOperation::AlterPollutant)
            return;
        const auto p = store::pollutant(ctx.db(), key, unit, *task.effluent, task.pollutant);
        if (!p)
            return;
        fillPollutant(*p, store::monitoring(ctx.db(), key, unit, *task.effluent, p->npolnt));
        found = true;
    });
    return found;
}

void frminvaguap::fillPollutant(const store::Pollutant& p, std::optional<qint32> nperdc)
{
    // A unit that is empty, or whose code has no symbol, gives a Null value and not an error, so
    // the rest of the pollutant is still shown.
    const auto symbol = [this](const QVariant& unit) {
        const QString code = Trata_Nulo(unit);
        const auto sigla = code.isEmpty() ? std::nullopt : store::unitSymbol(ctx.db(), code.toInt());
        return sigla ? QVariant(*sigla) : QVariant();
    };
    // A stored 0 is an efficiency too; pH, temperature, solids and colour have none.
    const bool semEficiencia = p.npolnt >= 100 && p.npolnt <= 103;
    QVariantMap stored = store::byColumn(p);
    // Inserting a map replaces the keys already there, so these values win over the plain columns
    // from byColumn. The periodicity goes from code to row: code 3 is read from row 2, and with no
    // monitoring the value is Null.
    stored.insert(QVariantMap{
        {kPollutant, p.npolnt},
        {kName, p.description},
        {kEfficiency, semEficiencia ? QVariant() : p.peficntratm},
        {kRawSymbol, symbol(p.cuniddmedda)},
        {kFinalSymbol, symbol(p.cuniddmedda1)},
        {kForm, p.iformaobtnc.toString().left(1)},
        {kMonitored, nperdc.has_value()},
        // The list holds the periodicities in code order, from 1.
        {kPeriod, nperdc ? cmbPerdc->itemData(*nperdc - 1) : QVariant()},
    });
    binder_.load([&](const QString& column) { return stored.value(column); });
    // Above 900 the description may be edited: 901 opens the box and 900 does not. Form_Activate
    // looks at this panel to decide which control gets the first focus.
    if (p.npolnt > 900) {
        pnldpolnt->setEnabled(true);
        txtdpolntresmd->setEnabled(true);
    }
}

void frminvaguap::Form_Activate()
{
    // The pollutant, its form, its concentrations with their signs,
    // exponents and units, and its monitoring; the name of a user pollutant
    // being altered too.
    QList<core::ColumnName> compared{kPollutant, kForm,       kRaw,       kRawSign,       kRawExponent, kRawUnit,
                         kFinalConc, kFinalSign, kFinalExponent, kFinalUnit, kMonitored, kPeriod};
    if (operation_ != EffluentOperation::IncludePollutant && rules::userPollutant(txtnPolnt->text()))
        compared << kName;
    // What is compared has to be settled before the snapshot is taken, and snapshotTaken_ is
    // raised only after it. Until then Verificar_Alteracao ignores an alteration, so filling the
    // boxes does not count as editing them.
    binder_.compareOnly(compared);
    binder_.snapshot().take();
    snapshotTaken_ = true;
    // The loads are not among the compared columns. Their texts are kept apart, for
    // Verificar_Alteracao to find out whether a new computation gave something else.
    loadsTaken_ = {TXTQCARGABRUTA->text(), TXTQCARGAFINAL->text()};
    commands_.changed(false);
    if (operation_ == EffluentOperation::AlterPollutant) {
        cmdCadastrarParametro->hide();
        if (pnldpolnt->isEnabled())
            txtdpolntresmd->setFocus();
        else
            cboiformaobtnc->setFocus();
    } else if (operation_ == EffluentOperation::IncludePollutant) {
        cmdCadastrarParametro->show();
        showPollutants();
        txtPol->setFocus();
    }
}

void frminvaguap::showPollutants()
{
    pnlUnid->hide();
    pnlPol->show();
    pnlPol->raise();
}

// The description's panel and box, narrow or wide.
void frminvaguap::describeWidth(int width)
{
    form::place(pnldpolnt, 780, 2650, width, 315);
    form::place(txtdpolntresmd, 0, 0, width, 315);
}

void frminvaguap::lstPol_DblClick()
{
    // Enter in the search box comes here too, through followingSearch, and an empty list has no
    // current item.
    QListWidgetItem* item = lstPol->currentItem();
    if (!item)
        return;
    describeWidth(kNarrow);
    txtdpolntresmd->setText(item->text());
    txtnPolnt->setText(QString::number(item->data(core::kItemData).toInt()));
    // The panel may still be open from a code that was being registered; a pollutant picked from
    // the list keeps the list's name.
    pnldpolnt->setEnabled(false);
    cboiformaobtnc->setFocus();
    Verificar_Alteracao();
}

void frminvaguap::cmdCadastrarParametro_Click()
{
    if (!ask(QStringLiteral("Cadastrar Parâmetro?"))) {
        txtPol->setFocus();
        return;
    }
    // From here on the search text is gone, even if no code turns out to be free; the code and the
    // description are touched only once there is one.
    txtPol->clear();
    const auto code = store::freeUserCode(ctx.db());
    if (!code) {
        inform(QStringLiteral("Superou o número de Parâmetros disponíveis para cadastro."), Icon::Critical);
        return;
    }
    txtnPolnt->setText(QString::number(*code));
    pnldpolnt->setEnabled(true);
    describeWidth(kWide);
    txtdpolntresmd->clear();
    txtdpolntresmd->setFocus();
    // Incluir_Poluente reads this flag: any value other than 0 makes it ask newCodeDescription
    // whether the description was filled in.
    ctx.gNovoCodigo = -1;
}

void frminvaguap::openUnits(bool raw)
{
    // lstUnid_DblClick writes the picked unit to the concentration named here, so this has to be
    // set whenever the search is opened for one.
    target_ = raw ? kBruta : kFinal;
    pnlPol->hide();
    pnlUnid->show();
    pnlUnid->raise();
    lblUnid->setText(raw ? QStringLiteral("Unid. Medida Concentração Bruta")
                         : QStringLiteral("Unid. Medida Concentração FINAL"));
    // On the concentration's own unit, so that Enter keeps it.
    core::selectCode(lstUnid, (raw ? txtcuniddmedda : txtcuniddmedda1)->text());
    // A click lands where it is made.
    if (!fields().leavingByClick())
        txtUnid->setFocus();
}

// Opened as a concentration is left: Tab in the search then goes on to where
// the concentration was left for.
void frminvaguap::openUnitsOnTheWay(bool raw)
{
    openUnits(raw);
    // The focus is looked at after openUnits because it stays out of the search when the user left
    // by a click, and then there is no way to resume. A user who was going to the search or its
    // list anyway has no further destination either.
    if (QApplication::focusWidget() == txtUnid && leavingFor_ != txtUnid && leavingFor_ != lstUnid)
        tabGoesOnTo_ = leavingFor_;
}

void frminvaguap::lstUnid_DblClick()
{
    platform::WaitCursor wait;
    QListWidgetItem* item = lstUnid->currentItem();
    if (!item)
        return;
    const qint32 code = item->data(core::kItemData).toInt();
    bool finalUnitChanged = false;
    // A unit without a symbol is not taken: the boxes, target_ and the focus stay as they were.
    if (const auto sigla = store::unitSymbol(ctx.db(), code)) {
        if (target_ == kBruta) {
            TXTSIGLA->setText(*sigla);
            txtcuniddmedda->setText(QString::number(code));
            if (TXTQCONCNFINAL->isEnabled())
                TXTQCONCNFINAL->setFocus();
        } else if (target_ == kFinal) {
            TXTSIGLA1->setText(*sigla);
            const QString unit = QString::number(code);
            // Has to be compared before the text is set. Picking unit 5 over "5" changes nothing,
            // and then the loads are computed only if both concentrations are filled in.
            finalUnitChanged = txtcuniddmedda1->text() != unit;
            {
                // While this is true, the handler of txtcuniddmedda1 skips its own computation, so
                // the single one at the end of this method serves the pick. The inner block puts
                // the flag back as soon as the text is set.
                const QScopedValueRollback picking(pickingUnit_, true);
                txtcuniddmedda1->setText(unit);
            }
            // Setting a different unit has already run Verificar_Alteracao, so the button's state
            // takes the pick into account. With nothing to save, the focus stays where it is.
            if (cmdOk->isEnabled())
                optMontr->setFocus();
        }
    }
    // One preview, so one message, for the pick: a changed final unit
    // computes the loads even without a raw concentration.
    if (finalUnitChanged || (!txtqconcnbruta->text().isEmpty() && !TXTQCONCNFINAL->text().isEmpty()))
        calclcarg1();
}

// Copies the texts of the boxes into a plain structure, leaves the arithmetic to
// loads::calclcarg1, and puts the results back in the boxes. The save reads those boxes, so what
// the user sees is what gets stored.
void frminvaguap::calclcarg1()
{
    // An empty sign is the "+" the save writes: a typed concentration is a
    // plain number, never a type mismatch.
    const auto sign = [](const QLineEdit* box) { return box->text().isEmpty() ? QStringLiteral("+") : box->text(); };
    loads::CaixasPoluente c;
    c.txtqconcnbruta = txtqconcnbruta->text();
    c.TXTISINALCONCNBRUTA = sign(TXTISINALCONCNBRUTA);
    c.TXTQEXPNTCONCNBRUTA = TXTQEXPNTCONCNBRUTA->text();
    c.txtcuniddmedda = txtcuniddmedda->text();
    c.TXTQCONCNFINAL = TXTQCONCNFINAL->text();
    c.TXTISINALCONCNFINAL = sign(TXTISINALCONCNFINAL);
    c.TXTQEXPNTCONCNFINAL = TXTQEXPNTCONCNFINAL->text();
    c.txtcuniddmedda1 = txtcuniddmedda1->text();
    c.txtnPolnt = txtnPolnt->text();
    c.txtqVazao = txtqVazao->text();
    c.txtqdesct = txtqdesct->text();
    c.txtnperdclancmdia = txtnperdclancmdia->text();
    c.txtqvazaolancm = txtqvazaolancm->text();
    const loads::PreviaCarga previa = loads::calclcarg1(ctx, c);
    // Each result is optional: one that could not be given leaves its box with the text it had.
    if (previa.TXTQCARGABRUTA)
        TXTQCARGABRUTA->setText(*previa.TXTQCARGABRUTA);
    if (previa.TXTQCARGAFINAL)
        TXTQCARGAFINAL->setText(*previa.TXTQCARGAFINAL);
    if (previa.txttotalefici)
        txttotalefici->setText(*previa.txttotalefici);
    // Loads worked out again unlike the stored ones are a change to save.
    Verificar_Alteracao();
    // Comes last because either handler may show a message, empty an exponent, open the unit
    // search and move the focus; the results and the state of the commands are in place by then.
    if (previa.seguir == loads::PreviaCarga::Seguir::TXTQEXPNTCONCNBRUTA_LostFocus)
        TXTQEXPNTCONCNBRUTA_LostFocus();
    else if (previa.seguir == loads::PreviaCarga::Seguir::TXTQEXPNTCONCNFINAL_LostFocus)
        TXTQEXPNTCONCNFINAL_LostFocus();
}

// An exponent over 12 is refused and emptied.
bool frminvaguap::exponentRefused(QLineEdit* exponent)
{
    // An empty exponent passes, and so does 12. With 13 the user is told, the box is emptied and
    // the answer is true, on which both callers stop before opening the unit search.
    if (exponent->text().isEmpty() || loads::leadingNumber(exponent->text()) <= 12)
        return false;
    inform(QStringLiteral("Preenchimento inválido. O valor tem de ser inferior a 13"), Icon::Critical);
    exponent->clear();
    return true;
}

void frminvaguap::TXTQEXPNTCONCNBRUTA_LostFocus()
{
    if (exponentRefused(TXTQEXPNTCONCNBRUTA))
        return;
    openUnits(true);
}

void frminvaguap::TXTQEXPNTCONCNFINAL_LostFocus()
{
    if (exponentRefused(TXTQEXPNTCONCNFINAL))
        return;
    // The final unit is asked for only when there is a final concentration, while the raw handler
    // above opens its search in either case.
    if (!TXTQCONCNFINAL->text().isEmpty())
        openUnits(false);
    Verificar_Alteracao();
}

void frminvaguap::answerChosen()
{
    const bool sim = optMontr->isChecked();
    // A periodicity chosen earlier must not stay behind the hidden combo, as the draft would carry
    // it along with an answer other than "Sim". Both radio buttons lead here, so the state is read
    // from optMontr and not from the button that changed.
    if (!sim)
        cmbPerdc->setCurrentIndex(-1);
    Label8->setVisible(sim);
    cmbPerdc->setVisible(sim);
    Verificar_Alteracao();
}

void frminvaguap::focusOkOrClose(bool orClose)
{
    // A click has already chosen its own destination; moving the focus now would take it away from
    // the control the user clicked.
    if (fields().leavingByClick())
        return;
    if (cmdOk->isEnabled())
        cmdOk->setFocus();
    else if (orClose && cmdfechr->isEnabled())
        cmdfechr->setFocus();
}

// Decides whether there is something to save. An alteration also leaves the commands as they are
// while cboiformaobtnc has no choice. An include is not held back before the activation, but
// Form_Activate puts its commands back to unchanged at that point.
void frminvaguap::Verificar_Alteracao()
{
    // The opener's fill, before the activation, leaves the commands alone.
    if (operation_ == EffluentOperation::AlterPollutant && (cboiformaobtnc->currentIndex() < 0 || !snapshotTaken_))
        return;
    // The loads follow from the rest; worked out again unlike the stored
    // ones, they are a change the save would write.
    const bool loadsChanged = loadsTaken_ != QStringList{TXTQCARGABRUTA->text(), TXTQCARGAFINAL->text()};
    commands_.changed(binder_.snapshot().changed() || loadsChanged);
}

rules::Draft frminvaguap::draft() const
{
    rules::Draft d = binder_.draft();
    // Compared with each value and not negated, so an unanswered question can leave both sim and
    // nao false and the rules can tell it from a "Não".
    d.sim = d.monitored == true;
    d.nao = d.monitored == false;
    d.periodicidade = !d.cmbPerdc.isEmpty();
    return d;
}

// What a refused save shows besides its message: the picker or the list
// the user needs next.
void frminvaguap::guide(const core::CheckFailure& f)
{
    // Runs before refuse shows the message. The case is found by the failing control or by
    // comparing the text with the rules' own constants, so a message reworded outside those
    // constants would no longer open its panel.
    if (f.control == QLatin1String("txtPol")) {
        showPollutants();
    } else if (f.message == rules::kUnidadeBruta || f.message == rules::kUnidadeFinal) {
        target_ = f.message == rules::kUnidadeBruta ? kBruta : kFinal;
        openUnits(target_ == kBruta);
    } else if (f.message == rules::kConcentracaoBruta || f.message == rules::kConcentracaoFinal) {
        pnlPol->hide();
        pnlUnid->show();
    } else if (f.message == rules::kPeriodicidade && operation_ == EffluentOperation::IncludePollutant) {
        // These two are normally shown by answerChosen; here they are shown whatever the answer's
        // state, so the missing periodicity can be chosen.
        Label8->show();
        cmbPerdc->show();
    }
}

// The save writes an empty sign as "+", and the loads as the preview computes them.
void frminvaguap::signsAndLoads()
{
    for (QLineEdit* sign : {TXTISINALCONCNBRUTA, TXTISINALCONCNFINAL}) {
        if (sign->text().isEmpty())
            sign->setText(QStringLiteral("+"));
    }
    // Has to follow the signs, and writes its results into the boxes. A draft taken before this
    // call is out of date, so both save paths take a new one afterwards.
    calclcarg1();
}

void frminvaguap::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    ctx.gResposta = Answer::Yes;
    if (operation_ == EffluentOperation::IncludePollutant)
        Incluir_Poluente();
    else if (operation_ == EffluentOperation::AlterPollutant)
        Alterar_Poluente();
}

store::Save frminvaguap::saveOf(const rules::Draft& d) const
{
    store::Save s = rules::saveOf(d);
    // The effluent comes from the task and not from the boxes. prepare refuses a task without one,
    // so this needs a screen that was prepared with success.
    s.effluent = *task_.effluent;
    return s;
}

void frminvaguap::Incluir_Poluente()
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    rules::Draft d = draft();
    // The duplicate check is passed as a function, so the database is asked only if the rules get
    // as far as that question. The code's text is turned into a number for it.
    const core::CheckResult failure = rules::include(d, [&] {
        return store::recorded(ctx.db(), key, unit, *task_.effluent, qint32(loads::leadingNumber(d.txtnPolnt)));
    });
    if (failure) {
        guide(*failure);
        refuse(*failure);
        return;
    }
    signsAndLoads();
    // Read again to take in the signs and loads just written; the first draft would save the
    // earlier ones.
    d = draft();
    // Asked apart from rules::include because it depends on gNovoCodigo and not on the boxes
    // alone. On a refusal the description is opened wide again, since leaving it had made it
    // narrow.
    if (const core::CheckResult missing = rules::newCodeDescription(d, ctx.gNovoCodigo != 0)) {
        pnldpolnt->setEnabled(true);
        describeWidth(kWide);
        refuse(*missing);
        return;
    }
    const store::Save s = saveOf(d);
    // When the save does not go through, the method ends here: no question about including more,
    // and no clearing of the boxes.
    if (!core::Salvar(ctx, [&] { store::include(ctx.db(), key, unit, s); }))
        return;  // the user's entries stay
    const bool more = ask(QStringLiteral("Incluído com Sucesso. Deseja incluir mais?"), Icon::Information);
    ctx.gResposta = more ? Answer::Yes : Answer::No;
    // Must be taken before prepareNext empties the box. Each further include overwrites it, so it
    // ends up holding the last pollutant saved.
    included_.pollutant = txtnPolnt->text();
    if (!more) {
        cmdfechr_Click();
        return;
    }
    prepareNext();
}

void frminvaguap::Alterar_Poluente()
{
    const rules::Draft d = draft();
    // Follows the include's path without the duplicate check, the description of a new code or the
    // question about another one.
    if (const core::CheckResult failure = rules::alter(d)) {
        guide(*failure);
        refuse(*failure);
        return;
    }
    signsAndLoads();
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd;
    // Takes its own draft, as d was read before signsAndLoads filled in the signs and the loads.
    const store::Save s = saveOf(draft());
    if (!core::Salvar(ctx, [&] { store::alter(ctx.db(), key, unit, s); }, core::Success::Alterado))
        return;  // the user's entries stay
    cmdfechr_Click();
}

void frminvaguap::prepareNext()
{
    // Empties the boxes back to the state the snapshot of an include was taken in, which is why no
    // new snapshot is needed. It also empties the code, so the button to register a pollutant
    // shows again.
    binder_.clear();
    binder_.clearAnswers();
    Label8->hide();
    cmbPerdc->hide();
    Verificar_Alteracao();
    pnlUnid->hide();
    if (lstPol->count() > 0)
        lstPol->setCurrentRow(0);
    if (lstUnid->count() > 0)
        lstUnid->setCurrentRow(0);
    txtPol->clear();
    txtUnid->clear();
    showPollutants();
    txtPol->setFocus();
    // The last word on the commands: clearing the boxes and the searches fires change handlers on
    // the way, and the emptied form has nothing to save.
    commands_.changed(false);
}

void frminvaguap::cmdfechr_Click()
{
    platform::WaitCursor wait;
    // Comes before close, because closing takes the focus away from the current box, and its leave
    // rule could otherwise refuse the text or open the unit search on a screen that is going away.
    fields().suspend(true);
    close();
    showList();
}

}  // namespace effluents
