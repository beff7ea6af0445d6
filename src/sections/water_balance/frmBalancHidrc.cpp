/*
 * Shows and edits a declaration's water balance as a grid of flow, period and description boxes,
 * with total rows that only display sums. Construction builds the controls, attaches the leave
 * rules and then loads the stored balance. The method draft reads the boxes back as text, and the
 * totals, the checks and the save work from it. The mode in sModo, set by the include, alter and
 * delete buttons, decides what OK and Cancel do, while fBalanco records whether a balance is
 * stored. Continue and Back close the screen first, so that its unload can update the grant flags,
 * and then open the next one.
 */
#include "sections/water_balance/frmBalancHidrc.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/grants.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_kit.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "loads/sanitary.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "platform/leave_check.h"
#include "platform/masked_edit.h"
#include "sections/water_balance/balance_rules.h"
#include "sections/water_balance/balance_store.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace water_balance {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;
namespace rules = balance_rules;
namespace store = balance_store;

namespace {

constexpr BalanceMode kIncluir = BalanceMode::Include;
constexpr BalanceMode kAlterar = BalanceMode::Alter;
constexpr BalanceMode kExcluir = BalanceMode::Delete;
constexpr BalanceMode kCancelar = BalanceMode::Cancelled;
constexpr BalanceMode kConfirmar = BalanceMode::Confirmed;

constexpr int kWidth = 11100;
constexpr int kRowHeight = 300;

// Columns, in twips: the caption, the description, then the flow fields,
// which sit in containers that start at kFlowLeft.
constexpr int kCaptionLeft = 120;
constexpr int kDescriptionLeft = 2250;
constexpr int kDescriptionWidth = 2400;
constexpr int kFlowLeft = 5250;
// The boxes have to fit inside this width: the last period box ends at 5000 + 700 = 5700, exactly
// the edge. The maximum box ends at 1400 + 1300 = 2700, just before its period at 2800.
constexpr int kFlowWidth = 5700;
constexpr int kMeanLeft = 0;
constexpr int kMaxLeft = 1400;
constexpr int kMaxPeriodLeft = 2800;
constexpr int kMinLeft = 3600;
constexpr int kMinPeriodLeft = 5000;
constexpr int kBoxWidth = 1300;
constexpr int kPeriodWidth = 700;

// The top of each row and each group heading.
constexpr int kRowTop[kRows] = {1480, 2040, 2370, 2700, 3260, 3590, 3920, 4250, 4810,
                                5140, 5470, 6130, 6460, 7020, 7350, 7680, 8010, 5800};
constexpr int kHeadingTop[5] = {1250, 1810, 3030, 4580, 6790};
const char* const kHeadings[5] = {"CAPTAÇÃO", "Águas Superficiais", "Águas Subterrâneas", "USO", "EFLUENTE"};
// The rows top to bottom, the order Tab takes.
constexpr int kShownOrder[kRows] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 11, 12, 13, 14, 15, 16};

QByteArray indexed(const char* array, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(index).toLatin1();
}

// A borderless container over rows first..last, at the flow columns or the
// description column.
QFrame* container(QWidget* parent, const QByteArray& name, int left, int width, int first, int last)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::NoFrame);
    // The height runs from the top of the first row to the bottom of the last: rows 1 to 3 give
    // 2700 - 2040 + 300 = 960.
    form::place(f, left, kRowTop[first], width, kRowTop[last] - kRowTop[first] + kRowHeight);
    // Boxes inside are placed relative to the container, so buildRow needs this top to convert a
    // row's absolute position.
    f->setProperty("topTwips", kRowTop[first]);
    return f;
}

// A field's text, whichever box it is.
QString textIn(const QWidget* field)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return combo->currentText();
    // The cast is unchecked: whatever is not a combo must be a QLineEdit or derive from it.
    return static_cast<const QLineEdit*>(field)->text();
}

// Shows a text in a flow or period box: a period is typed into its mask.
void showIn(QWidget* field, const QString& text)
{
    // QLineEdit::setText is not virtual, so a masked box must be addressed by its own type for its
    // own setText to run.
    if (auto* masked = qobject_cast<platform::MaskedEdit*>(field))
        masked->setText(text);
    else
        static_cast<QLineEdit*>(field)->setText(text);
}

// Empties a field; a description also loses the entries added to it.
void clearField(QWidget* field)
{
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        combo->clear();
        combo->clearEditText();
    } else if (auto* masked = qobject_cast<platform::MaskedEdit*>(field)) {
        masked->setText(QString());
    } else {
        static_cast<QLineEdit*>(field)->clear();
    }
}

}  // namespace

frmBalancHidrc::frmBalancHidrc(core::Context& context) : core::Screen(context, core::ScreenId::frmBalancHidrc)
{
    setWindowTitle(QStringLiteral("Balanço Hídrico"));
    setHelpTopic(QStringLiteral("30_balanço_hídrico.htm"));
    // The order matters: the rules attach to boxes that must already exist, and Form_Load writes
    // into those boxes and computes totals through flowLeft.
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
}

void frmBalancHidrc::buildControls()
{
    form::size(this, kWidth, 9600);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, kWidth, false);

    const struct {
        const char* caption;
        int left, top, width;
    } headings[] = {{"Descrição", kCaptionLeft, 900, 2000},
                    {"Classe", 4700, 900, 540},
                    {"Vazão Média (m³/dia)", kFlowLeft + kMeanLeft, 800, kBoxWidth},
                    {"Vazão Máxima", kFlowLeft + kMaxLeft, 800, kBoxWidth},
                    {" (m³/dia)", kFlowLeft + kMaxLeft, 1010, kBoxWidth},
                    {"Época", kFlowLeft + kMaxPeriodLeft, 900, kPeriodWidth},
                    {"Vazão Mínima", kFlowLeft + kMinLeft, 800, kBoxWidth},
                    {" (m³/dia)", kFlowLeft + kMinLeft, 1010, kBoxWidth},
                    {"Época", kFlowLeft + kMinPeriodLeft, 900, kPeriodWidth}};
    for (int i = 0; i < int(std::size(headings)); ++i) {
        const auto& h = headings[i];
        QLabel* l = form::label(this, indexed("Lblcabcl", i).constData(), QString::fromUtf8(h.caption), h.left, h.top,
                                h.width, 210);
        l->setWordWrap(i == 2);
        if (i == 2)
            form::place(l, h.left, 800, h.width, 420);
    }
    for (int i = 0; i < 5; ++i) {
        QLabel* l = form::label(this, indexed("lbltitlo", i).constData(), QString::fromUtf8(kHeadings[i]),
                                kCaptionLeft, kHeadingTop[i], 3000, 210);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    Framevazao[0] = container(this, "Framevazao(0)", kFlowLeft, kFlowWidth, 0, 0);
    Framevazao[1] = container(this, "Framevazao(1)", kFlowLeft, kFlowWidth, 1, 3);
    Framevazao[2] = container(this, "Framevazao(2)", kFlowLeft, kFlowWidth, 4, 5);
    Frame1 = container(this, "Frame1", kFlowLeft, kFlowWidth, 6, 6);
    FrameTotalCaptado = container(this, "FrameTotalCaptado", kFlowLeft, kFlowWidth, 7, 7);
    Framevazao[3] = container(this, "Framevazao(3)", kFlowLeft, kFlowWidth, 8, 12);
    // A child of the container for rows 8 to 12, so it is enabled and disabled with it. Its
    // position is therefore taken relative to row 8.
    FrameUso = new QFrame(Framevazao[3]);
    FrameUso->setObjectName(QStringLiteral("FrameUso"));
    form::place(FrameUso, 0, kRowTop[kTotalUso] - kRowTop[8], kFlowWidth, kRowHeight);
    Framevazao[4] = container(this, "Framevazao(4)", kFlowLeft, kFlowWidth, 13, 15);
    FrameTotalEfluentes = container(this, "FrameTotalEfluentes", kFlowLeft, kFlowWidth, 16, 16);
    Framedescr[0] = container(this, "Framedescr(0)", kDescriptionLeft, kDescriptionWidth, 1, 3);
    Framedescr[1] = container(this, "Framedescr(1)", kDescriptionLeft, kDescriptionWidth, 6, 6);
    Framedescr[2] = container(this, "Framedescr(2)", kDescriptionLeft, kDescriptionWidth, 10, 10);
    Framedescr[3] = container(this, "Framedescr(3)", kDescriptionLeft, kDescriptionWidth, 15, 15);

    for (int row = 0; row < kRows; ++row)
        buildRow(row, kRowTop[row]);

    Label34 = form::label(this, "Label34",
                          QStringLiteral("Obs:\nTotal Captado deve ser igual a Total de Uso.\n"
                                         "Total de Efluentes mais Total de\nIncorporação e Perdas deve ser igual ao\n"
                                         "Total Captado."),
                          kCaptionLeft, 8400, 3300, 1050);
    Label34->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form::fitLines(Label34);

    // The balance is included, altered and deleted, and saved, here.
    fraBalanco = core::buildCommandFrame(
        *this, {.name = "fraBalanco",
                .caption = QStringLiteral("Balanço Hídrico"),
                .at = {3540, 8400, 5220, 780},
                .highlighted = true,
                .first = {120, 300, 870, 345},
                .step = 1010,
                .commands = {{&cmdInclr, "cmdInclr", QStringLiteral("&Incluir"), [this] { cmdInclr_Click(); }},
                             {&cmdAltrr, "cmdAltrr", QStringLiteral("&Alterar"), [this] { cmdAltrr_Click(); }},
                             {&cmdExclr, "cmdExclr", QStringLiteral("&Excluir"), [this] { cmdExclr_Click(); }},
                             {&cmdOk, "cmdOk", QStringLiteral("&OK"), [this] { cmdOk_Click(); }},
                             {&cmdCancl, "cmdCancl", QStringLiteral("Cancelar"), [this] { cmdCancl_Click(); }, -1,
                              960}}});
    // cmdOk and cmdCancl are set by building the frame above, and the setCommands call at the end
    // of this method already goes through commands_, so this belongs between the two.
    commands_ = core::EditCommands(cmdOk, cmdCancl);
    core::CommandFrame exits = core::operationFrame(
        "fraOperacao",
        {{&cmdVoltr, "cmdVoltr", QStringLiteral("&Voltar"), [this] { cmdVoltr_Click(); }},
         {&cmdContn, "cmdContn", QStringLiteral("&Continuar"), [this] { cmdContn_Click(); }, -1, 900}});
    exits.at = {8880, 8400, 2100, 780};
    exits.first.moveLeft(120);
    exits.step = 960;
    fraOperacao = core::buildCommandFrame(*this, exits);
    form::fitCaptions(this);

    // Tab goes row by row, top to bottom, then through the commands.
    QWidgetList order;
    for (int row : kShownOrder) {
        if (isTotal(row))
            continue;
        if (Cmbdhidrccompm[row])
            order << Cmbdhidrccompm[row];
        order << txtqmedia[row] << txtqmaxma[row];
        if (txtdepocamaxma[row])
            order << txtdepocamaxma[row];
        order << txtqminma[row];
        if (txtdepocaminma[row])
            order << txtdepocaminma[row];
    }
    order << cmdInclr << cmdAltrr << cmdExclr << cmdOk << cmdCancl << cmdVoltr << cmdContn;
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // The commands as the screen is created; the load enables the balance's own.
    setCommands(false, false, false, false, true, true);
}

void frmBalancHidrc::buildRow(int row, int top)
{
    const bool described = hasDescription(row);
    // A described row's caption is 2250 - 120 - 180 = 1950 wide and ends at 2190, just short of
    // the combo at 2250. Other captions are 4400 wide and end at 4640, before the class heading at
    // 4700.
    lbldescr[row] = form::label(this, indexed("lbldescr", row).constData(), rowCaption(row), kCaptionLeft + 120,
                                top + 45, described ? kDescriptionLeft - kCaptionLeft - 180 : 4400, 210);

    QWidget* flowParent = nullptr;
    // The captured total must be tested before the range row <= 12, which would otherwise take it
    // in and put it in a frame that Habilitar_Balanco enables for editing.
    if (row == 0)
        flowParent = Framevazao[0];
    else if (row <= 3)
        flowParent = Framevazao[1];
    else if (row <= 5)
        flowParent = Framevazao[2];
    else if (row == 6)
        flowParent = Frame1;
    else if (row == kTotalCaptado)
        flowParent = FrameTotalCaptado;
    else if (row == kTotalUso)
        flowParent = FrameUso;
    else if (row <= 12)
        flowParent = Framevazao[3];
    else if (row <= 15)
        flowParent = Framevazao[4];
    else
        flowParent = FrameTotalEfluentes;
    // FrameUso holds just the one row and carries no topTwips, so its box sits at 0. For row 3 the
    // result is 2700 - 2040 = 660.
    const int y = row == kTotalUso ? 0 : top - flowParent->property("topTwips").toInt();

    // A total row gets no period boxes, so its entries in those arrays have no widget, and code
    // that walks all fields must test for null.
    if (isTotal(row)) {
        // The totals only show sums.
        txtqmedia[row] = form::displayBox(flowParent, indexed("txtqmedia", row).constData(), kMeanLeft, y, kBoxWidth,
                                          kRowHeight);
        txtqmaxma[row] = form::displayBox(flowParent, indexed("txtqmaxma", row).constData(), kMaxLeft, y, kBoxWidth,
                                          kRowHeight);
        txtqminma[row] = form::displayBox(flowParent, indexed("txtqminma", row).constData(), kMinLeft, y, kBoxWidth,
                                          kRowHeight);
    } else {
        // "99999999,99" has eleven characters; the losses' mean takes more.
        txtqmedia[row] = form::textBox(flowParent, indexed("txtqmedia", row).constData(), kMeanLeft, y, kBoxWidth,
                                       kRowHeight, row == 12 ? 17 : 11);
        txtqmaxma[row] = form::textBox(flowParent, indexed("txtqmaxma", row).constData(), kMaxLeft, y, kBoxWidth,
                                       kRowHeight, 11);
        txtqminma[row] = form::textBox(flowParent, indexed("txtqminma", row).constData(), kMinLeft, y, kBoxWidth,
                                       kRowHeight, 11);
        txtdepocamaxma[row] = form::maskedBox(flowParent, indexed("txtdepocamaxma", row).constData(),
                                              QStringLiteral("##/##"), kMaxPeriodLeft, y, kPeriodWidth, kRowHeight);
        txtdepocaminma[row] = form::maskedBox(flowParent, indexed("txtdepocaminma", row).constData(),
                                              QStringLiteral("##/##"), kMinPeriodLeft, y, kPeriodWidth, kRowHeight);
    }
    for (QLineEdit* box : {txtqmedia[row], txtqmaxma[row], txtqminma[row]})
        box->setAlignment(Qt::AlignRight);

    if (described) {
        QFrame* holder = row <= 3 ? Framedescr[0] : row == 6 ? Framedescr[1] : row == 10 ? Framedescr[2] : Framedescr[3];
        const int dy = top - holder->property("topTwips").toInt();
        auto* combo = form::make<QComboBox>(holder, indexed("Cmbdhidrccompm", row).constData(), 0, dy,
                                            kDescriptionWidth, kRowHeight);
        combo->setEditable(true);
        // NoInsert keeps typed text out of the drop-down list when Enter is pressed; the entries
        // come from Carrega_Balanco.
        combo->setInsertPolicy(QComboBox::NoInsert);
        Cmbdhidrccompm[row] = combo;
    }
}

void frmBalancHidrc::connectRules()
{
    const Column columns[] = {Column::Mean, Column::Maximum, Column::Minimum};
    for (int row = 0; row < kRows; ++row) {
        if (isTotal(row))
            continue;
        for (Column c : columns) {
            QLineEdit* box = flowBox(c, row);
            core::typing(box, core::Typing::DecimalComma);
            // The column and row are captured by value, since the rule runs long after the loop
            // has ended. Its result tells whether the box may be left. The period boxes get no
            // rule here.
            fields().add(box, [this, c, row](QWidget*) { return flowLeft(c, row); });
        }
    }
    for (int row : kDescriptionRows) {
        QComboBox* combo = Cmbdhidrccompm[row];
        core::typing(combo, core::Typing::TextNoBar);
        fields().add(combo, [this, combo](QWidget*) { return descriptionLeft(combo); });
    }
}

QLineEdit* frmBalancHidrc::flowBox(Column column, int row) const
{
    return static_cast<QLineEdit*>(fieldAt({row, fieldOf(column)}));
}

BalanceDraft frmBalancHidrc::draft() const
{
    BalanceDraft d;
    // Total rows are read as well, and a field the row lacks keeps its empty default. Nothing is
    // converted or checked, so the draft holds the text as it stands in the boxes.
    for (int row = 0; row < kRows; ++row)
        for (const RowField& f : kRowFields)
            if (const QWidget* field = fieldAt({row, f.field}))
                d.rows[row].*f.text = textIn(field);
    return d;
}

void frmBalancHidrc::Form_Load()
{
    // Carrega_Balanco can only turn this to true, so it has to start as false.
    fBalanco = false;
    header.fill(ctx);
    // The sanitary means are computed, not typed. In Qt a widget that was disabled itself stays
    // disabled when its parent is enabled again, so Habilitar_Balanco(true) does not open these
    // two.
    txtqmedia[kUsoSanitario]->setEnabled(false);
    txtqmedia[kEfluenteSanitario]->setEnabled(false);
    Carrega_Balanco();
    Habilitar_Balanco(false);
    if (fBalanco)
        setCommands(false, true, true, false, true, true);
    else
        setCommands(true, false, false, false, true, true);
}

void frmBalancHidrc::Form_Unload()
{
    // The grant flags and points follow the stored balance whichever way the
    // screen is left.
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    core::Salvar(ctx, [&] { core::Atualizar_Outorgas(ctx, key.code, key.ainfrm); });
}

void frmBalancHidrc::Habilitar_Balanco(bool bHabilitar)
{
    platform::WaitCursor wait;
    for (QFrame* f : Framedescr)
        f->setEnabled(bHabilitar);
    for (QFrame* f : Framevazao)
        f->setEnabled(bHabilitar);
    // The frames of the captured and effluent totals are left alone, as they hold nothing to edit.
    // FrameUso needs no line either: it follows its parent, Framevazao(3).
    Frame1->setEnabled(bHabilitar);
}

void frmBalancHidrc::Limpar_Balanco()
{
    platform::WaitCursor wait;
    // The descriptions are cleared through their own list of rows; the second loop covers flows,
    // periods and totals and leaves the combos out, so they are not cleared twice. fBalanco is not
    // touched here: that is up to the caller.
    for (int row : kDescriptionRows)
        clearField(Cmbdhidrccompm[row]);
    for (int row = 0; row < kRows; ++row)
        for (const RowField& f : kRowFields)
            if (QWidget* field = fieldAt({row, f.field}); field && f.field != Field::Description)
                clearField(field);
}

void frmBalancHidrc::Carrega_Balanco()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Keeps the sanitary effluent on its unit and the balance's rows 31 and 61 in step.
    loads::balanco::Alterar_Despejo(ctx, key);

    // Read after Alterar_Despejo, so that the rows it brings into step are the ones shown.
    const store::Balance stored = store::read(ctx.db(), key);
    if (stored.any())
        fBalanco = true;
    for (const store::FlowRow& f : stored.flows) {
        // A code that maps to no row, or to a total, is passed over: totals are computed again,
        // not loaded.
        const int row = rowOfCode(f.code);
        if (row < 0 || isTotal(row))
            continue;
        for (const RowField& field : kRowFields)
            if (field.field != Field::Description)
                showIn(fieldAt({row, field.field}), f.fields.*field.text);
    }
    for (const store::DescriptionRow& d : stored.descriptions) {
        const int row = rowOfCode(d.code);
        if (row < 0 || !hasDescription(row))
            continue;
        QComboBox* combo = Cmbdhidrccompm[row];
        combo->setEditText(d.text);
        // When the edit box does not hold the text just as stored, the text is added as an entry
        // and selected, which puts it in the box.
        if (combo->currentText() != d.text) {
            combo->addItem(d.text);
            combo->setCurrentIndex(combo->count() - 1);
        }
    }
    // Each flowLeft call rebuilds the whole total its row counts towards, so it takes one row from
    // each group and not every row loaded.
    if (fBalanco)
        for (Column c : {Column::Mean, Column::Maximum, Column::Minimum})
            for (int row : {0, kUsoSanitario, kEfluenteSanitario})
                flowLeft(c, row);

    // The sanitary rows follow the effluent and the staff, not what was stored.
    if (const std::optional<double> flow = store::sanitaryFlow(ctx.db(), key.code))
        txtqmedia[kEfluenteSanitario]->setText(rules::twoDecimals(*flow));
    // The sanitary figures are written after the stored rows so that they win; where a lookup
    // finds nothing, the stored mean stays. Only means change here, so only the mean totals are
    // worked out again below.
    if (const std::optional<double> staff = store::employees(ctx.db(), key.code))
        txtqmedia[kUsoSanitario]->setText(rules::sanitaryUse(*staff));
    flowLeft(Column::Mean, kUsoSanitario);
    flowLeft(Column::Mean, kEfluenteSanitario);
}

bool frmBalancHidrc::flowLeft(Column column, int row)
{
    QLineEdit* box = flowBox(column, row);
    // The method is also called from code to refresh a total, not just when a box is left. A
    // refused value returns before the total is written, so the total then keeps its last text.
    if (const std::optional<QString> message = rules::flowLimitMessage(column, box->text()))
        return refuse(core::CheckFailure{box->objectName(), *message});
    // No message is shown for the separators by this method itself; it puts the focus back and
    // returns false to keep the user in the box.
    if (core::Verificar_Separador(ctx, box->text()) > 1) {
        platform::focusField(box);
        return false;
    }
    // The sum comes from a fresh draft, which already has the text just typed. A row that counts
    // towards no total gives a negative number here and changes nothing.
    const int total = totalOf(row);
    if (total >= 0)
        flowBox(column, total)->setText(rules::totalText(draft(), column, total));
    return true;
}

bool frmBalancHidrc::descriptionLeft(QComboBox* left)
{
    // The search covers the whole draft, not just the combo being left, so the row found may be
    // another one. With only row 3 too long, leaving row 1 reports row 3 and still returns true.
    const std::optional<int> row = rules::overlongDescription(draft());
    if (!row)
        return true;
    QComboBox* overlong = Cmbdhidrccompm[*row];
    const bool here = overlong == left;
    refuse(core::CheckFailure{overlong->objectName(),
                              QStringLiteral("Preenchimento Incorreto. Descrição não pode ser superior acima de 30 "
                                             "caracteres.")});
    // Another combo too long: the focus goes there, so this one may be left.
    return !here;
}

void frmBalancHidrc::setCommands(bool incluir, bool alterar, bool excluir, bool editing, bool voltar, bool continuar)
{
    cmdInclr->setEnabled(incluir);
    cmdAltrr->setEnabled(alterar);
    cmdExclr->setEnabled(excluir);
    // OK and Cancel are switched together. While editing, the callers turn the other commands off,
    // which leaves these two to end the edit.
    commands_.changed(editing);
    cmdVoltr->setEnabled(voltar);
    cmdContn->setEnabled(continuar);
}

void frmBalancHidrc::cmdInclr_Click()
{
    sModo = kIncluir;
    setCommands(false, false, false, true, false, false);
    Habilitar_Balanco(true);
    // Both sanitary means come from the effluent's flow here: the use is 1.25 times the flow, so a
    // flow of 8 gives a use of 10. This replaces the figure Carrega_Balanco derived from the
    // staff. Without a sanitary flow both boxes keep what they show.
    if (const std::optional<double> flow = store::sanitaryFlow(ctx.db(), core::openDeclarationKey(ctx).code)) {
        txtqmedia[kUsoSanitario]->setText(rules::twoDecimals(1.25 * *flow));
        txtqmedia[kEfluenteSanitario]->setText(rules::twoDecimals(*flow));
    }
    // Filling a box from code is not leaving it, so the totals have to be refreshed by hand.
    flowLeft(Column::Mean, kUsoSanitario);
    flowLeft(Column::Mean, kEfluenteSanitario);
    txtqmedia[0]->setFocus();
}

void frmBalancHidrc::cmdAltrr_Click()
{
    sModo = kAlterar;
    setCommands(false, false, false, true, false, false);
    Habilitar_Balanco(true);
    txtqmedia[0]->setFocus();
}

void frmBalancHidrc::cmdExclr_Click()
{
    // Nothing is deleted yet: the fields stay closed and the deletion waits for OK, where
    // deleteBalance asks for confirmation. The focus starts on Cancel.
    sModo = kExcluir;
    setCommands(false, false, false, true, false, false);
    cmdCancl->setFocus();
}

void frmBalancHidrc::cmdCancl_Click()
{
    if (sModo == kIncluir) {
        Limpar_Balanco();
        setCommands(true, false, false, false, true, true);
    } else if (sModo == kAlterar) {
        // Clearing must come before the load, which writes only the rows that are stored: without
        // it, figures typed into other rows would stay on screen.
        Limpar_Balanco();
        Carrega_Balanco();
        setCommands(false, true, true, false, true, true);
    } else if (sModo == kExcluir) {
        setCommands(false, true, true, false, true, true);
    }
    Habilitar_Balanco(false);
    cmdContn->setFocus();
    sModo = kCancelar;
}

QWidget* frmBalancHidrc::fieldAt(const Target& target) const
{
    // The result is null for a field the row does not have, such as a total's period; draft and
    // Limpar_Balanco rely on that to skip it.
    const int row = target.row;
    switch (target.field) {
    case Field::Mean: return txtqmedia[row];
    case Field::Maximum: return txtqmaxma[row];
    case Field::Minimum: return txtqminma[row];
    case Field::MaxPeriod: return txtdepocamaxma[row];
    case Field::MinPeriod: return txtdepocaminma[row];
    case Field::Description: return Cmbdhidrccompm[row];
    }
    return nullptr;
}

void frmBalancHidrc::showFailure(const balance_check::Failure& failure)
{
    QWidget* field = fieldAt(failure.focus);
    if (failure.separator) {
        if (auto* box = qobject_cast<QLineEdit*>(field))
            core::Verificar_Separador(ctx, box->text());
    } else if (!failure.message.isEmpty()) {
        inform(failure.message, Icon::Critical);
    }
    if (failure.emptyField)
        if (auto* box = qobject_cast<QLineEdit*>(field))
            box->clear();
    if (field)
        platform::focusField(field);
}

void frmBalancHidrc::cmdOk_Click()
{
    // Has to run before the draft is taken, so that the check and the save both see the boxes as
    // it leaves them.
    core::Retirar_Caracter(this);
    if (sModo != kExcluir) {
        // A deletion skips this, since it stores no figures. The check may put questions to the
        // user through the callback, with No as the default answer. A failure ends the click with
        // mode and commands unchanged, so the user can correct the field and press OK again.
        const std::optional<balance_check::Failure> failure = balance_check::check(
            draft(), [this](const QString& text) { return ask(text, Icon::Question, Answer::No); });
        if (failure) {
            showFailure(*failure);
            return;
        }
    }
    // A failed save leaves the mode, the fields and the commands as they were.
    bool deleted = false;
    if (sModo == kIncluir || sModo == kAlterar) {
        if (!saveBalance(sModo == kAlterar))
            return;
    } else if (sModo == kExcluir) {
        if (!deleteBalance())
            return;
        // deleteBalance also returns true when the user declines, so fBalanco has to tell the two
        // apart: it is false after a deletion and still true after a No.
        deleted = !fBalanco;
    }
    sModo = kConfirmar;
    Habilitar_Balanco(false);
    // A saved balance goes on; after a deletion the next Enter starts another.
    if (deleted)
        core::focusAfterRemoval(nullptr, cmdInclr);
    else if (cmdContn->isEnabled())
        cmdContn->setFocus();
}

bool frmBalancHidrc::saveBalance(bool replace)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const BalanceDraft shown = draft();
    const bool saved = core::Salvar(
        ctx,
        [&] {
            const store::Balance balance = store::fromDraft(shown);
            // On an alteration the old rows go first, since insert only adds. Both steps share one
            // Salvar call, so a failure in either counts as one failed save.
            if (replace)
                store::remove(ctx.db(), key);
            store::insert(ctx.db(), key, balance);
        },
        replace ? core::Success::Alterado : core::Success::None);
    if (!saved)
        return false;
    // Salvar is given Success::None for an inclusion, so the message is shown here; an alteration
    // passes Success::Alterado instead.
    if (!replace)
        inform(QStringLiteral("Incluído com Sucesso"));
    fBalanco = true;
    setCommands(false, true, true, false, true, true);
    return true;
}

bool frmBalancHidrc::deleteBalance()
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const QString warning = store::hasGrantPoints(ctx.db(), key)
                                ? QStringLiteral("Foram detectados dados de Outorga para este Balanço Hídrico. ")
                                : QString();
    if (!ask(warning + QStringLiteral("Confirma a Exclusão dos Dados \n\rdo Balanço Hídrico ?"), Icon::Question,
             Answer::No)) {
        // Declining counts as handled, because cmdOk_Click takes false for a failed deletion and
        // would stay in editing. cmdExclr_Click had switched Include off, so passing its current
        // state keeps it off.
        setCommands(cmdInclr->isEnabled(), true, true, false, true, true);
        return true;
    }
    // The grant points stay until the screen is left, when the flags drop those
    // of kinds that no longer apply.
    if (!core::Salvar(ctx, [&] { store::remove(ctx.db(), key); }, core::Success::Excluido))
        return false;
    // Reached only once the deletion has succeeded; cmdOk_Click reads this flag to choose where
    // the focus goes.
    fBalanco = false;
    Limpar_Balanco();
    setCommands(true, false, false, false, true, true);
    return true;
}

void frmBalancHidrc::cmdContn_Click()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // The unload brings the grant flags up to date.
    close();
    // Tested after close(), because Form_Unload runs Atualizar_Outorgas first. Any value but "sim"
    // skips the grant list, and the next screen then depends on whether the declaration has a
    // chimney.
    if (ctx.gOutorga == QLatin1String("sim")) {
        ctx.navigator->show(core::ScreenId::FrmOutrgConsl);
        return;
    }
    const bool chimney = store::hasChimney(ctx.db(), key);
    ctx.navigator->show(chimney ? core::ScreenId::frmChamnPolntConsl : core::ScreenId::frmMontrConsl);
}

void frmBalancHidrc::cmdVoltr_Click()
{
    platform::WaitCursor wait;
    // Closing first lets the unload do its work before the other screen is shown.
    close();
    ctx.navigator->show(core::ScreenId::frmResduConsl);
}

}  // namespace water_balance
