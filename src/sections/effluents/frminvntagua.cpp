/*
 * Runs the form that adds or alters one effluent of a production step. prepare() sets the
 * operation, fills the lists and, for an alteration, loads the stored row through binder_; the
 * activation then takes the snapshot that later edits are compared with. An include goes from step
 * to group to item, and the picks write their codes into boxes that the binder reads back as a
 * draft. Leaving a field checks it and recomputes the discharged flow, and Ok repeats those checks
 * before Incluir() or Alterar() writes. operation_ ties the stages together: an include that
 * starts with choosing the step becomes an effluent include once the step is accepted.
 */
#include "sections/effluents/frminvntagua.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/field_layout.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "core/transaction.h"
#include "loads/load_rules.h"
#include "loads/recalclcarga1.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "sections/effluents/effluent_store.h"
#include "core/tables/effluents.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace core::tables;

namespace effluents {

namespace form = platform::form;
namespace store = effluent_store;
namespace rules = effluent_rules;
using platform::Answer;
using platform::Icon;

namespace {

// The operation before the step is settled: Ok then only accepts the step, and txtdetapa_Click()
// turns it into kID.
constexpr EffluentOperation kIC = EffluentOperation::IncludeStep;
constexpr EffluentOperation kID = EffluentOperation::IncludeEffluent;
constexpr EffluentOperation kAD = EffluentOperation::AlterEffluent;

// Only the ratio of these two counts when the disposal list widens: connectLists() scales the
// width really built, so a list 95 pixels wide grows to 95 * 3650 / 1425 = 243.
constexpr int kDisposalWidth = 1425;
constexpr int kDisposalWideWidth = 3650;

// A box whose length limits what is typed, never what the program puts in
// it: a stored value is shown whole and saved back unchanged.
void limitTyping(QLineEdit* box, int length, core::KeyPress more = {})
{
    // The extra filter is copied into the handler because it must outlive this call. It runs
    // first, and a key it sets to 0 stays 0, being below 32.
    core::onKeyPress(box, [box, length, more](qint16& key) {
        if (more)
            more(key);
        // Keys under 32, such as Backspace, pass even in a full box. Selected text is about to be
        // replaced, so it does not count: nine characters with three selected leave six, and a
        // limit of nine lets the key through.
        if (key >= 32 && box->text().size() - box->selectedText().size() >= length)
            key = 0;
    });
}

using Layout = core::FieldLayout<frminvntagua, effluent_rules::Draft>;
using Row = Layout::Row;
using core::Binding;
using core::Control;
using D = effluent_rules::Draft;

Row caption(const char* name, const char* text, core::Twips at, const char* parent)
{
    return Row(Control::Caption, name, at).in(parent).text(text);
}

Row box(const char* name, core::Twips at, const char* parent)
{
    return Row(Control::Text, name, at).in(parent);
}

// A quantity of the effluent's row, under its headings.
Row quantity(const char* name, int left, int width)
{
    // Every quantity sits at the same height, 780, so that it lines up under the headings; only
    // the left edge and the width vary.
    return Row(Control::Text, name, {left, 780, width}).in("pnldespj").align(Qt::AlignRight);
}

Row panel(const char* name, core::Twips at, const char* parent)
{
    return Row(Control::Panel, name, at).in(parent);
}

}  // namespace

// The controls have to exist before the two connect steps, which use their pointers and measure
// the disposal list's width. operation_ stays None until prepare() sets it.
frminvntagua::frminvntagua(core::Context& context) : EffluentEditScreen(context, core::ScreenId::frminvntagua)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Despejos)"));
    buildControls();
    connectLists();
    connectFields();
    form::fitCaptions(this);
}

const core::FieldLayout<frminvntagua, effluent_rules::Draft>& frminvntagua::layout()
{
    using S = frminvntagua;
    // Built at the first call and shared by every instance of the form, which works because the
    // rows hold pointers to members and not widgets. The list of names at the end sets the loading
    // order; a box missing from its place there would choose its list's entry at the wrong moment.
    static const Layout rows{
        {},
        std::nullopt,
        {
            Row(Control::Frame, "fraprocs", {405, 735, 9465, 960}).keep(&S::fraprocs),
            Row(Control::List, "txtdetapa", {120, 480, 9270}).in("fraprocs")
                .caption("Label1", "ETAPA DO PROCESSO", {120, 120, 3000})
                // The step is no column of the row but one of the unit's steps,
                // chosen by its number; the snapshot reads it by its place in the list.
                .compared()
                .keep(&S::txtdetapa),
            Row(Control::Items, "lstnprocs", {9400, 480, 50}).in("fraprocs").hidden().keep(&S::lstnprocs),
            box("txtnProcsIdent", {9400, 120, 50}, "fraprocs")
                .hidden()
                .bind(Binding::Text, AGUA::NPROCSIDENT, &D::txtnProcsIdent)
                .keep(&S::txtnProcsIdent),

            panel("picDespj", {120, 1755, 11475, 4900}, nullptr).keep(&S::picDespj),
            panel("pnldespj", {0, 0, 11475, 1500}, "picDespj").keep(&S::pnldespj),
            // Three rows of headings stand over the boxes, two of them over a code
            // and its description: each box goes by the headings over it.
            caption("Label2", "Despejo", {120, 30, 5000}, "pnldespj"),
            caption("Label3", "Disposição Final", {5280, 30, 2000}, "pnldespj"),
            caption("Label4", "Código", {120, 280, 900}, "pnldespj"),
            caption("Label5", "Descrição", {120, 520, 900}, "pnldespj"),
            caption("Label6", "Contínuo", {1080, 280, 1050}, "pnldespj"),
            caption("Label7", "Vazão (m³/d)", {1080, 520, 1050}, "pnldespj"),
            caption("Label8", "met", {2190, 520, 450}, "pnldespj"),
            caption("Label9", "Descontínuo", {2700, 280, 1800}, "pnldespj"),
            caption("Label10", "peri.", {2700, 520, 800}, "pnldespj"),
            caption("Label11", "Vol. (m³)", {3560, 520, 900}, "pnldespj"),
            caption("Label12", "Dur.(h)", {4520, 520, 700}, "pnldespj"),
            caption("Label13", "Código", {5280, 520, 600}, "pnldespj"),
            caption("Label14", "Descrição", {5940, 520, 1425}, "pnldespj"),
            caption("Label15", "Vazão ", {7425, 30, 2100}, "pnldespj"),
            caption("Label16", "Recirculação", {7425, 280, 1050}, "pnldespj"),
            caption("Label17", "m³/dia", {7425, 520, 1050}, "pnldespj"),
            caption("Label18", "Lançamemto", {8535, 280, 1050}, "pnldespj"),
            caption("Label19", "m³/dia", {8535, 520, 1050}, "pnldespj"),

            panel("pnlnprocs", {120, 780, 900, 315}, "pnldespj").disabled().keep(&S::pnlnprocs),
            box("txtnprocs", {0, 0, 900}, "pnlnprocs")
                .align(Qt::AlignCenter)
                .named("Despejo, Código")
                .bind(Binding::Text, AGUA::NPROCS, &D::txtnprocs)
                .keep(&S::txtnprocs),
            quantity("txtqVazao", 1080, 1050)
                .named("Contínuo, Vazão (m³/d)")
                .bind(Binding::Typed, AGUA::QVAZAO, &D::txtqVazao, core::Typing::Decimal)
                .decimals(2)
                .tab(20)
                .keep(&S::txtqVazao),
            box("txtimetdovazao", {2190, 780, 450}, "pnldespj")
                .named("Contínuo, Método")
                .bind(Binding::Typed, AGUA::IMETDOVAZAO, &D::txtimetdovazao, core::Typing::AsTyped)
                .tab(30)
                .keep(&S::txtimetdovazao),
            Row(Control::List, "cboimetdovazao", {2190, 780, 2100}).in("pnldespj")
                .hidden()
                .named("Contínuo, Método")
                .tab(40)
                .keep(&S::cboimetdovazao),
            quantity("txtnperdclancmdia", 2700, 800)
                .named("Descontínuo, Periodicidade")
                .bind(Binding::Typed, AGUA::NPERDCLANCMDIA, &D::txtnperdclancmdia, core::Typing::AsTyped)
                .tab(50)
                .keep(&S::txtnperdclancmdia),
            quantity("txtqdesct", 3560, 900)
                .named("Descontínuo, Vol. (m³)")
                .bind(Binding::Typed, AGUA::QDESCT, &D::txtqdesct, core::Typing::Decimal)
                .decimals(2)
                .tab(60)
                .keep(&S::txtqdesct),
            quantity("txtqdescthora", 4520, 700)
                .named("Descontínuo, Dur.(h)")
                .bind(Binding::Typed, AGUA::QDESCTHORA, &D::txtqdescthora, core::Typing::Decimal)
                .tab(70)
                .keep(&S::txtqdescthora),
            panel("pnlDispFin", {5280, 780, 600, 315}, "pnldespj").disabled().keep(&S::pnlDispFin),
            box("txtndispsfinal", {0, 0, 600}, "pnlDispFin")
                .named("Disposição Final, Código")
                .bind(Binding::Text, AGUA::NDISPSFINAL, &D::txtndispsfinal)
                .keep(&S::txtndispsfinal),
            Row(Control::List, "cboddispsresmdfinal", {5940, 780, kDisposalWidth}).in("pnldespj")
                .named("Disposição Final, Descrição")
                .tab(80)
                .keep(&S::cboddispsresmdfinal),
            quantity("txtqvazaorecrc", 7425, 1050)
                .named("Vazão, Recirculação (m³/dia)")
                .bind(Binding::Typed, AGUA::QVAZAORECRC, &D::txtqvazaorecrc, core::Typing::Decimal)
                .decimals(2)
                .tab(90)
                .keep(&S::txtqvazaorecrc),
            quantity("txtqvazaolancm", 8535, 1050)
                .disabled()
                .named("Vazão, Lançamemto (m³/dia)")
                .bind(Binding::Text, AGUA::QVAZAOLANCM, &D::txtqvazaolancm)
                .keep(&S::txtqvazaolancm),

            panel("pnlDPROCS", {120, 1140, 5145, 315}, "pnldespj").disabled().keep(&S::pnlDPROCS),
            box("txtdProcs", {0, 0, 5145}, "pnlDPROCS")
                .named("Despejo, Descrição")
                .bind(Binding::Text, AGUA::DDESPJ, &D::txtdProcs)
                .tab(10)
                .keep(&S::txtdProcs),
            box("txtddispsfinalcompm", {6400, 1140, 1900}, "pnldespj")
                .caption("Label20", "Complemento", {5280, 1170, 1100})
                .named("Disposição Final, Complemento")
                .bind(Binding::Typed, AGUA::DDISPSFINALCOMPM, &D::txtddispsfinalcompm, core::Typing::TextNoBar)
                .tab(100)
                .keep(&S::txtddispsfinalcompm),
            // The Q7,10 only carries the stored values of an altered effluent.
            caption("lblq710", "Q7,10(m³/d)", {8400, 1170, 1050}, "pnldespj").hidden().disabled().keep(&S::lblq710),
            box("txtq710", {9500, 1140, 700}, "pnldespj")
                .hidden()
                .disabled()
                .bind(Binding::Text, AGUA::QQ710, &D::txtq710)
                .keep(&S::txtq710),
            caption("lblexpntq710", "E", {10250, 1170, 150}, "pnldespj").hidden().disabled().keep(&S::lblexpntq710),
            box("txtqexpntq710", {10400, 1140, 400}, "pnldespj")
                .hidden()
                .disabled()
                .named("Q7,10, expoente")
                .bind(Binding::Text, AGUA::QEXPNTQ710, &D::txtqexpntq710)
                .keep(&S::txtqexpntq710),
        },
        // In the order the stored effluent fills them: the method and the
        // disposal codes choose their lists' entries as they come in.
        {"txtimetdovazao", "txtnperdclancmdia", "txtqdescthora", "txtddispsfinalcompm", "txtqvazaorecrc",
         "txtqvazaolancm", "txtq710", "txtqexpntq710", "txtnprocs", "txtnProcsIdent", "txtdProcs", "txtqVazao",
         "txtqdesct", "txtndispsfinal"}};
    return rows;
}

void frminvntagua::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    // Only what is typed: a stored value with more decimals shows as it is.
    const auto decimal = [](frminvntagua& s, QLineEdit* box, qint16 places) {
        // The number of decimals comes from the field's row, so a new quantity needs only a
        // decimals() in the table and no code here.
        core::decimalEntry(s.ctx, box, {.places = places, .keys = core::DecimalKeys::Own});
    };
    // Creates the controls, stores them in the members named by keep() and ties the bound ones to
    // binder_. The widgets it returns are chained into the tab order further down.
    const QList<QWidget*> fieldOrder = layout().build(*this, binder_, decimal);
    // The method list starts where the method box does, at 2190, and runs to 4290, across the
    // periodicity and part of the volume. It has to lie above them to be usable when shown.
    cboimetdovazao->raise();
    // Comes after the layout because both pickers are children of picDespj, which the layout
    // creates.
    buildLists();

    // Cancel and Close share one handler: neither saves, and both lead back to the list.
    core::CommandFrame commands =
        core::editFrame("Frame1", 8200, 6780,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancl, "cmdCancl", QStringLiteral("&Cancelar"), [this] { cmdfechr_Click(); }},
                         {&cmdfechr, "cmdfechr", QStringLiteral("&Fechar"), [this] { cmdfechr_Click(); }}});
    commands.highlighted = true;
    Frame1 = core::buildCommandFrame(*this, commands);
    // The three buttons must have been created by buildCommandFrame() before their pointers are
    // handed over here.
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);

    // The step and the pickers come before the effluent's own fields, in the order an include is
    // filled in; the buttons close the chain.
    const QList<QWidget*> order = QList<QWidget*>{txtdetapa, txtDesp, lstDesp, txtdesp1, lstdesp1, cmdCadastrar} +
                                  fieldOrder + QList<QWidget*>{cmdOk, cmdCancl, cmdfechr};
    // Starts at 1 because each call links a control to the one before it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    onClick(cmdCadastrar, &frminvntagua::cmdCadastrar_Click);
}

void frminvntagua::buildLists()
{
    pnlDesp = form::make<QFrame>(picDespj, "pnlDesp", 120, 1600, 4600, 3200);
    pnlDesp->setFrameShape(QFrame::NoFrame);
    form::label(pnlDesp, "Label21", QStringLiteral("ATIVIDADE (Digite as letras iniciais ou selecione com clique)"), 0,
                0, 4600, 255);
    txtDesp = form::textBox(pnlDesp, "txtDesp", 0, 300, 4500, 315);
    lstDesp = core::pickList(pnlDesp, "lstDesp", 0, 660, 4500, 2205, false);

    pnldesp1 = form::make<QFrame>(picDespj, "pnldesp1", 5500, 1600, 4600, 3300);
    pnldesp1->setFrameShape(QFrame::NoFrame);
    form::label(pnldesp1, "Label22", QStringLiteral("DESPEJO (Selecione com duplo clique)"), 0, 0, 4600, 255);
    txtdesp1 = form::textBox(pnldesp1, "txtdesp1", 0, 300, 4500, 315);
    lstdesp1 = core::pickList(pnldesp1, "lstdesp1", 0, 660, 4500, 2205, false);
    lstDesp->setAccessibleName(QStringLiteral("Atividades"));
    lstdesp1->setAccessibleName(QStringLiteral("Despejos"));
    cmdCadastrar = form::button(pnldesp1, "cmdCadastrar", QStringLiteral("Ca&dastrar Despejo"), 0, 2900, 1800, 345);

    // Hidden and disabled until Form_Load() opens them for an include. An alteration keeps its
    // effluent code, so there they stay closed.
    for (QFrame* p : {pnlDesp, pnldesp1}) {
        p->hide();
        p->setEnabled(false);
    }
}

void frminvntagua::connectLists()
{
    // The activated signal comes from the user's choice alone, not from setCurrentIndex(). That is
    // why selectStep() calls txtdetapa_Click() itself.
    connect(txtdetapa, qOverload<int>(&QComboBox::activated), this,
            [this] { core::handled(ctx, [this] { txtdetapa_Click(); }); });
    fields().onLeave(txtdetapa, [this] { Verificar_Alteracao(); });

    // A new group, chosen or found by typing, lists its items.
    connect(lstDesp, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, which has no group to list.
        if (row >= 0)
            core::handled(ctx, [this] { lstDesp_DblClick(); });
    });
    connect(lstdesp1, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { lstdesp1_DblClick(); }); });
    // Enter and Space do on either list what a double click does, so an effluent can be picked
    // without the mouse.
    auto enterOrSpace = [](const QKeyEvent* key) { return platform::isEnter(key) || key->key() == Qt::Key_Space; };
    platform::onKeyDown(lstDesp, [this, enterOrSpace](QKeyEvent* key) {
        if (!enterOrSpace(key))
            return false;
        core::handled(ctx, [this] { lstDesp_DblClick(); });
        return true;
    });
    platform::onKeyDown(lstdesp1, [this, enterOrSpace](QKeyEvent* key) {
        if (!enterOrSpace(key))
            return false;
        core::handled(ctx, [this] { lstdesp1_DblClick(); });
        return true;
    });

    for (QLineEdit* box : {txtDesp, txtdesp1})
        core::typing(box, core::Typing::Text);
    // A search that moves to another group also lists that group's items, through the row change
    // connected above.
    connect(txtDesp, &QLineEdit::textChanged, this, [this] { core::Localizar_Lista(txtDesp, lstDesp); });
    // Enter in a search box takes the entry found and goes on: the group to
    // its items' box, the item as its choice does.
    platform::onKeyDown(txtDesp, [this](QKeyEvent* key) {
        if (platform::isEnter(key)) {
            core::handled(ctx, [this] {
                lstDesp_DblClick();
                // The focus moves on only if a group is current and its items' panel is open; a
                // group without items may have left that panel closed.
                if (lstDesp->currentItem() && txtdesp1->isVisible() && txtdesp1->isEnabled())
                    txtdesp1->setFocus();
            });
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            lstDesp->setFocus();
            return true;
        }
        return false;
    });
    connect(txtdesp1, &QLineEdit::textChanged, this, [this] { core::Localizar_Lista(txtdesp1, lstdesp1); });
    // Searches once more on leaving, so that the current item agrees with the text even if the
    // list was refilled after the typing.
    fields().onLeave(txtdesp1, [this] { core::Localizar_Lista(txtdesp1, lstdesp1); });
    platform::onKeyDown(txtdesp1, [this](QKeyEvent* key) {
        // Enter counts as handled even with no item found, so it does not go on to another
        // control.
        if (platform::isEnter(key)) {
            if (lstdesp1->currentItem())
                core::handled(ctx, [this] { lstdesp1_DblClick(); });
            return true;
        }
        if (key->key() != Qt::Key_Down)
            return false;
        lstdesp1->setFocus();
        return true;
    });

    // Index 0 is the blank entry and means no disposal, so it clears the code. Index -1 comes when
    // Form_Load() empties the list and leaves the code alone.
    connect(cboddispsresmdfinal, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index == 0)
            txtndispsfinal->clear();
        else if (index > 0)
            txtndispsfinal->setText(cboddispsresmdfinal->itemData(index).toString());
    });
    // The opposite direction: a code loaded into the box chooses its entry. The two handlers call
    // each other but stop, since setting an equal text or index sends no signal. With "05" the
    // entry for 5 is chosen, the box becomes "5", and the second search finds the entry already
    // current.
    connect(txtndispsfinal, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        const int found = cboddispsresmdfinal->findData(qint64(loads::leadingNumber(text)));
        // A code missing from the list leaves the choice as it was, and the code itself stays in
        // the box.
        if (found >= 0)
            cboddispsresmdfinal->setCurrentIndex(found);
    });
    // The disposal list widens while it has the focus, so its long names show.
    const int narrow = cboddispsresmdfinal->width();
    // The narrow width was measured when the form was built and is captured by value, so repeated
    // entries cannot widen the list step by step.
    fields().onEnter(cboddispsresmdfinal, [this, narrow] {
        cboddispsresmdfinal->resize(narrow * kDisposalWideWidth / kDisposalWidth, cboddispsresmdfinal->height());
        cboddispsresmdfinal->raise();
    });
    fields().onLeave(cboddispsresmdfinal, [this, narrow] {
        cboddispsresmdfinal->resize(narrow, cboddispsresmdfinal->height());
        Verificar_Alteracao();
    });
}

void frminvntagua::connectFields()
{
    for (QLineEdit* box : {txtqVazao, txtqdesct, txtqdescthora, txtqvazaorecrc})
        connectQuantity(box);

    // The periodicity: digits and "/", six characters; the sixth passes
    // the focus on, so the periodicity is checked at once.
    limitTyping(txtnperdclancmdia, 6, [](qint16& key) {
        // Key 8 is Backspace and has to be let through by name, because this filter sees control
        // keys too.
        if (key != 8 && key != '/' && (key < '0' || key > '9'))
            key = 0;
    });
    // textEdited reports only the user's typing, so a stored periodicity of six characters does
    // not move the focus while it is being loaded.
    connect(txtnperdclancmdia, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() >= 6 && txtnperdclancmdia->hasFocus() && !settingPeriod_)
            txtqdesct->setFocus(Qt::TabFocusReason);
    });
    fields().add(txtnperdclancmdia, [this](QWidget*) { return periodicityLeaves(); });

    // The method letter hands the focus to its list, which gives the letter back.
    fields().onEnter(txtimetdovazao, [this] { openMethodList(); });
    // The letter is made upper case before it is checked. An unknown one brings a message and
    // opens the list, which moves the focus itself, so the rule returns true in both cases.
    fields().add(txtimetdovazao, [this](QWidget*) {
        txtimetdovazao->setText(txtimetdovazao->text().toUpper());
        if (!txtimetdovazao->text().isEmpty() && !rules::validMethod(txtimetdovazao->text())) {
            inform(rules::kBadMethod, Icon::Critical);
            openMethodList();
        }
        return true;
    });
    // Chooses the first entry that begins with the letter: "v" finds "V - Vert. Triangular". The
    // blank entry cannot match, as an empty letter has already returned, and an unknown letter
    // leaves the list unchanged.
    connect(txtimetdovazao, &QLineEdit::textChanged, this, [this](const QString& letter) {
        if (letter.isEmpty())
            return;
        for (int i = 0; i < cboimetdovazao->count(); ++i) {
            if (cboimetdovazao->itemText(i).left(1) == letter.left(1).toUpper()) {
                cboimetdovazao->setCurrentIndex(i);
                return;
            }
        }
    });
    // Takes back what openMethodList() did: the first letter of the entry goes into the box,
    // nothing for the blank one, then the list hides and the box is enabled again.
    fields().onLeave(cboimetdovazao, [this] {
        txtimetdovazao->setText(cboimetdovazao->currentText().left(1));
        cboimetdovazao->hide();
        txtimetdovazao->setEnabled(true);
        // After a click the focus belongs to the control clicked; only a departure by keyboard is
        // sent on to the periodicity.
        if (!fields().leavingByClick())
            txtnperdclancmdia->setFocus();
        Verificar_Alteracao();
    });

    limitTyping(txtddispsfinalcompm, 15);
    fields().onLeave(txtddispsfinalcompm, [this] {
        txtddispsfinalcompm->setText(txtddispsfinalcompm->text().toUpper());
        Verificar_Alteracao();
    });
    limitTyping(txtdProcs, 60);
    fields().onLeave(txtdProcs, [this] {
        if (pnlDPROCS->isEnabled() && txtdProcs->isEnabled())
            Verificar_Alteracao();
    });

    // Each field is bound by its row of the layout; the step is read by its
    // place in the list.
    binder_.snapshot().setReader([this](const QWidget* field) {
        return field == txtdetapa ? QString::number(txtdetapa->currentIndex()) : core::fieldValue(field);
    });
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

// The limits are 7 characters for the volume, 5 for the duration and 9 for the two flows. They
// count separators as well as digits.
void frminvntagua::connectQuantity(QLineEdit* box)
{
    const int length = box == txtqdesct ? 7 : box == txtqdescthora ? 5 : 9;
    limitTyping(box, length);
    fields().add(box, [this, box](QWidget*) { return quantityLeaves(box); });
}

// ---- Loading and the hand-over --------------------------------------

core::DeclarationKey frminvntagua::key() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frminvntagua::unit() const
{
    return ctx.gNUnidd;
}

// Gives 0 when no step is chosen; otherwise the number its text begins with, so an entry starting
// with 12 gives 12. Callers that save go through acceptStep() first.
qint32 frminvntagua::chosenStep() const
{
    return txtdetapa->currentIndex() < 0 ? 0 : qint32(loads::leadingNumber(txtdetapa->currentText()));
}

// Returns false when loading failed or the effluent to alter was not found.
bool frminvntagua::prepare(const EffluentTask& task)
{
    // Has to be set before Form_Load(), which decides by it whether the pickers open.
    operation_ = task.operation.value();
    bool found = true;
    const bool ran = core::handled(ctx, [&] {
        Form_Load();
        // The effluent's panel stays hidden until txtdetapa_Click() accepts a step.
        if (task.operation == kIC) {
            fraprocs->show();
            picDespj->hide();
            txtdetapa->setFocus();
        } else if (task.operation == kID) {
            // With a step handed over, that step is fixed and the user goes straight to the
            // effluent; without one the combo stays open.
            if (task.step) {
                selectStep(*task.step);
                txtdetapa->setEnabled(false);
                fraprocs->setEnabled(false);
            }
        } else if (task.operation == kAD) {
            const std::optional<EffluentHeader> h =
                task.effluent ? readHeader(ctx.db(), key(), unit(), *task.effluent) : std::nullopt;
            // This return leaves only the lambda, which still counts as having run; the flag is
            // what makes prepare() fail.
            if (!h) {
                found = false;
                return;
            }
            // The header's texts, and the row as stored for a column it does not show.
            QVariantMap stored = store::storedFlows(ctx.db(), key(), unit(), *task.effluent);
            // A column present in both maps takes the header's value, since inserting a map
            // overwrites equal keys.
            stored.insert(h->byColumn());
            binder_.load([&](const QString& column) { return stored.value(column); });
            // For an alteration this only shows the step: txtdetapa_Click() returns at once, so no
            // suggested code replaces the loaded one.
            if (task.step)
                selectStep(*task.step);
            txtdetapa->setEnabled(false);
            // Must follow the load, because it decides by the effluent code then in txtnprocs.
            setControlsByClass();
        }
    });
    return ran && found;
}

// Fills the lists and has to run before the stored values are loaded: the loaded codes choose
// entries in them, and resetting the disposal list to its blank entry clears the disposal code.
void frminvntagua::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    Carrega_Processo();
    const EffluentOperation op = operation_;
    if (op == kID || op == kIC) {
        for (QFrame* p : {pnlDesp, pnldesp1}) {
            p->setEnabled(true);
            p->show();
        }
        lstDesp->clear();
        for (const store::Item& g : store::groups(ctx.db()))
            core::AddItem(lstDesp, g.text, g.code);
        // Choosing the first row also lists its items, through the row change connected in
        // connectLists().
        if (lstDesp->count() > 0)
            lstDesp->setCurrentRow(0);
    }
    cboddispsresmdfinal->clear();
    // The blank entry must stay at index 0, which the change handler reads as no disposal.
    cboddispsresmdfinal->addItem(QString());
    for (const store::Item& d : store::disposals(ctx.db()))
        cboddispsresmdfinal->addItem(d.text, d.code);
    cboddispsresmdfinal->setCurrentIndex(0);
    cboimetdovazao->clear();
    // The first letter of each entry is the method's code, written to and read from
    // txtimetdovazao. Rewording an entry must keep that letter, and no two entries may share one.
    cboimetdovazao->addItems({QString(), QStringLiteral("R - Radioisótopos"), QStringLiteral("V - Vert. Triangular"),
                              QStringLiteral("E - Estimativa"), QStringLiteral("C - Calha Parshall"),
                              QStringLiteral("T - Vert. Retangular"), QStringLiteral("L - Volumétrico"),
                              QStringLiteral("O - Outros")});
}

// Fills two lists in step: row i of lstnprocs holds the code suggested for step i of the combo.
// txtdetapa_Click() reads it by that index, so neither list may be sorted or filtered alone.
void frminvntagua::Carrega_Processo()
{
    txtdetapa->clear();
    lstnprocs->clear();
    for (const store::Step& s : store::steps(ctx.db(), key(), unit())) {
        txtdetapa->addItem(s.text);
        lstnprocs->addItem(QString::number(s.suggested));
    }
    // A combo selects the first entry added to it; -1 undoes that, so acceptStep() can tell that
    // nothing was chosen.
    txtdetapa->setCurrentIndex(-1);
}

// The first step whose leading number is the one handed over; in "ID" as
// if the user had chosen it.
void frminvntagua::selectStep(qint32 step)
{
    for (int i = 0; i < txtdetapa->count(); ++i) {
        if (loads::leadingNumber(txtdetapa->itemText(i)) == step) {
            txtdetapa->setCurrentIndex(i);
            txtdetapa_Click();
            return;
        }
    }
}

// Accepts the chosen step and opens the effluent's fields. It is reached from the user's choice,
// from selectStep() and from Ok, and does nothing for an alteration.
void frminvntagua::txtdetapa_Click()
{
    const EffluentOperation op = operation_;
    if ((op != kIC && op != kID) || txtdetapa->currentIndex() < 0)
        return;
    // Only an include that starts from the step refuses one that already has an effluent; when the
    // effluent itself is being added, the step may have others.
    if (op == kIC && store::stepHasEffluent(ctx.db(), key(), unit(), chosenStep())) {
        inform(QStringLiteral("Etapa já cadastrada"), Icon::None, QString());
        return;
    }
    const int index = txtdetapa->currentIndex();
    lstnprocs->setCurrentRow(index);
    const QString suggested = lstnprocs->item(index)->text();
    txtnprocs->setText(suggested);
    // "-1" marks a step without a suggestion: the code is emptied and the user may choose any
    // group.
    if (suggested == QLatin1String("-1")) {
        txtnprocs->clear();
        lstDesp->setEnabled(true);
    } else {
        for (int i = 0; i < lstDesp->count(); ++i) {
            // The suggestion is compared with the groups' codes. A match fixes the group, and the
            // box is emptied because the effluent's code is still to come from one of its items. A
            // number that matches no group stays in txtnprocs.
            if (lstDesp->item(i)->data(core::kItemData).toString() == suggested) {
                txtnprocs->clear();
                lstDesp->setCurrentRow(i);
                lstDesp->setEnabled(false);
                break;
            }
        }
    }
    // A step accepted is always an include, found suggestion or not.
    operation_ = kID;
    // Locks the step, as the fields that follow depend on it.
    txtdetapa->setEnabled(false);
    picDespj->show();
    (lstDesp->isEnabled() ? lstDesp : lstdesp1)->setFocus();
    Verificar_Alteracao();
}

// Lists the items of the current group. The read comes before the clearing, so a read that throws
// leaves the former items in place.
void frminvntagua::lstDesp_DblClick()
{
    QListWidgetItem* group = lstDesp->currentItem();
    if (!group)
        return;
    const QList<store::Item> items =
        store::items(ctx.db(), group->data(core::kItemData).toLongLong(), group->text());
    lstdesp1->clear();
    for (const store::Item& i : items)
        core::AddItem(lstdesp1, i.text, i.code);
    // A group without items empties the list but leaves the panel open or closed as it was.
    if (lstdesp1->count() > 0) {
        lstdesp1->setCurrentRow(0);
        pnldesp1->show();
        pnldesp1->setEnabled(true);
    }
}

// Takes the current item as the effluent: its code, its description and the next identifier for
// that code in this unit.
void frminvntagua::lstdesp1_DblClick()
{
    QListWidgetItem* item = lstdesp1->currentItem();
    if (!item)
        return;
    // The description now comes from the item, so the box is closed again in case
    // cmdCadastrar_Click() had opened it.
    pnlDPROCS->setEnabled(false);
    const qint64 code = item->data(core::kItemData).toLongLong();
    txtdProcs->setText(item->text());
    txtnprocs->setText(QString::number(code));
    txtnProcsIdent->setText(QString::number(store::nextStepIdent(ctx.db(), key().code, unit(), code)));
    Verificar_Alteracao();
    if (txtqVazao->isEnabled())
        txtqVazao->setFocus();
}

// Opens for an alteration what the kind of effluent allows: a user's own code gets its description
// as well, and the sanitary one keeps only the complement open.
void frminvntagua::setControlsByClass()
{
    const qint64 code = txtnprocs->text().toLongLong();
    if (ownEffluent(code)) {
        pnlDPROCS->setEnabled(true);
        txtdProcs->setEnabled(true);
        txtdProcs->setFocus();
        return;
    }
    const bool sanitary = code == kSanitary;
    for (QWidget* w : std::initializer_list<QWidget*>{txtqVazao, txtimetdovazao, txtnperdclancmdia, txtqdesct,
                                                      txtqdescthora, cboddispsresmdfinal, txtqvazaorecrc})
        w->setEnabled(!sanitary);
    // openMethodList() checks this before giving the list the focus.
    if (sanitary)
        cboimetdovazao->setEnabled(false);
    txtddispsfinalcompm->setFocus();
}

void frminvntagua::Form_Activate()
{
    // Taken after prepare() has filled the form, so loaded and suggested values count as unchanged
    // and only later edits enable saving.
    binder_.snapshot().take();
    ctx.gNovoCodigo = 0;
    // A first resting place for the focus; the operations below move it to where typing starts.
    if (cmdfechr->isEnabled())
        cmdfechr->setFocus();
    const EffluentOperation op = operation_;
    if (op == kAD) {
        cmdCadastrar->hide();
        if (txtqVazao->isEnabled())
            txtqVazao->setFocus();
    } else if (op == kID) {
        cmdCadastrar->show();
        txtDesp->setFocus();
    }
}

// ---- The dirty check and the clearing -------------------------------

// Before the activation takes its snapshot, everything counts as changed.
void frminvntagua::Verificar_Alteracao()
{
    // Compares the fields with the snapshot and lets commands_ set the buttons to match.
    commands_.changed(binder_.snapshot().changed());
}

void frminvntagua::Limpar_Campos()
{
    binder_.clear();
    ctx.gNovoCodigo = 0;
}

// ---- Field rules -----------------------------------------------------

bool frminvntagua::quantityLeaves(QLineEdit* box)
{
    // An empty quantity needs no check, except the recirculated flow: emptying that one changes
    // the discharge and has to go on to the recomputation.
    const QString text = box->text();
    if (text.isEmpty() && box != txtqvazaorecrc)
        return true;
    auto separatorsPass = [&] {
        return core::Verificar_Separador(ctx, text) <= 1;
    };
    if (!text.isEmpty()) {
        // The separators first, also for the duration, so that no text
        // with two of them reaches the conversion.
        if (!separatorsPass())
            return false;
        // The limit is looked up by the control's object name, so the names in the layout table
        // must agree with those the rule knows.
        if (!passes(rules::upperLimit(box->objectName(), text)))
            return false;
    }
    // An empty message means that too much recirculation is not refused here: the user may be
    // about to correct that flow next.
    if (box == txtqVazao)
        recompute(QString());
    else if (box == txtqdesct) {
        if (!recompute(rules::kRecirculationVolume))
            return true;  // the focus went to the recirculated flow
    } else if (box == txtqvazaorecrc) {
        // Here the faulty value is in the box being left, so false is returned, unlike for the
        // volume.
        if (!recompute(rules::kRecirculationSave))
            return false;
    }
    Verificar_Alteracao();
    return true;
}

// Works out the discharged flow from the four texts and shows it. With a message it first refuses
// a recirculation that is too large and leaves the shown discharge as it was; without one it
// always computes and returns true.
bool frminvntagua::recompute(const QString& recirculationMessage)
{
    const rules::Flow f = rules::flow(txtqVazao->text(), txtqdesct->text(), txtnperdclancmdia->text(),
                                      txtqvazaorecrc->text());
    if (!recirculationMessage.isEmpty() && f.tooMuchRecirculated()) {
        refuse({QStringLiteral("txtqvazaorecrc"), recirculationMessage});
        return false;
    }
    txtqvazaolancm->setText(rules::flowText(f.discharged()));
    return true;
}

bool frminvntagua::periodicityLeaves()
{
    const rules::PeriodLeave leave = rules::periodicityLeave(txtnperdclancmdia->text());
    // The failure is looked at before the empty text, so the rule also decides whether an empty
    // periodicity is acceptable.
    if (leave.failure)
        return refuse(*leave.failure);
    if (txtnperdclancmdia->text().isEmpty())
        return true;
    settingPeriod_ = true;
    // Replaces what was typed with the form the rule gives back, and that form is what the
    // snapshot and the save then read.
    txtnperdclancmdia->setText(leave.shown);
    settingPeriod_ = false;
    Verificar_Alteracao();
    return true;
}

void frminvntagua::openMethodList()
{
    cboimetdovazao->show();
    cboimetdovazao->raise();
    // The list takes the focus before the box is disabled. The other way round, Qt would first
    // pass the focus from the disabled box to the next control and run that one's entry rules.
    if (cboimetdovazao->isEnabled())
        cboimetdovazao->setFocus();
    txtimetdovazao->setEnabled(false);
}

// ---- User effluent codes ---------------------------------------------

void frminvntagua::cmdCadastrar_Click()
{
    if (!ask(QStringLiteral("Cadastrar Despejo?"), Icon::None)) {
        txtdesp1->setFocus();
        return;
    }
    // The next code follows from the highest one stored; there is none once the range is used up,
    // and then nothing on the form changes.
    const std::optional<qint64> code = rules::nextOwnCode(store::highestOwnCode(ctx.db()));
    if (!code) {
        inform(rules::kOwnCodesUsedUp, Icon::Critical);
        txtdesp1->setFocus();
        return;
    }
    txtDesp->clear();
    txtdesp1->clear();
    // The new code is only shown here. It reaches the database when Incluir() saves the effluent,
    // with the description typed below.
    txtnprocs->setText(QString::number(*code));
    txtnProcsIdent->setText(QString::number(store::nextStepIdent(ctx.db(), key().code, unit(), *code)));
    pnlDPROCS->setEnabled(true);
    txtdProcs->setEnabled(true);
    txtdProcs->clear();
    txtdProcs->setFocus();
}

// ---- The save --------------------------------------------------------

rules::Draft frminvntagua::draft() const
{
    rules::Draft d = binder_.draft();
    // No box holds the operation, so the binder cannot supply it, and the checks depend on it.
    d.operation = operation_;
    return d;
}

bool frminvntagua::acceptStep()
{
    // An include needs its step, whatever the combo holds.
    if (txtdetapa->currentIndex() < 0) {
        return refuse({QStringLiteral("txtdetapa"), QStringLiteral("Seleção obrigatória do Processo")});
    }
    return true;
}

void frminvntagua::cmdOk_Click()
{
    // Comes before the first draft(), so the checks and the save read the same text.
    core::Retirar_Caracter(this);
    const EffluentOperation op = operation_;
    if (op == kIC) {
        // Ok only confirms the step at this stage; operation_ then becomes kID, and the next Ok
        // saves.
        if (acceptStep())
            txtdetapa_Click();
        return;
    }
    if (op != kID && op != kAD)
        return;
    // Incluir() looks at this answer after the save, so a No left over from an earlier question
    // must not remain.
    ctx.gResposta = Answer::Yes;
    if (op == kID && !acceptStep())
        return;
    const rules::Draft d = draft();
    const qint32 step = chosenStep();
    // The search for an existing effluent is passed as a function, so the rule decides whether and
    // when the database is asked.
    const core::CheckResult failed = rules::VerificarDadosDoDespejos(d, [&] {
        return store::exists(ctx.db(), key(), unit(), step, qint64(loads::leadingNumber(d.txtnprocs)));
    });
    if (failed) {
        // The list is normally hidden with its box in front, so it has to be opened before
        // refuse() can lead the user to it.
        if (failed->control == QLatin1String("cboimetdovazao"))
            openMethodList();
        refuse(*failed);
        return;
    }
    // A periodicity the conversion cannot take never reaches the division.
    if (!passes(rules::periodicityForSave(d.txtnperdclancmdia)))
        return;
    if (!recompute(rules::kRecirculationSave))
        return;
    // Takes a fresh draft, because recompute() has just rewritten the discharged flow and d still
    // holds the former one.
    if (!passes(rules::q710(draft())))
        return;
    if (op == kID)
        Incluir();
    else
        Alterar();
}

void frminvntagua::Incluir()
{
    const rules::Draft d = draft();
    store::Values v;
    v.nprocs = qint64(loads::leadingNumber(d.txtnprocs));
    // The chosen step is stored here, not the identifier shown in txtnProcsIdent; Alterar() does
    // use that box.
    v.nprocsident = chosenStep();
    // Only codes above 999000 carry their own description: 999001 stores the text, while 999000 or
    // 120 stores null.
    v.ddespj = v.nprocs > 999000 ? QVariant(d.txtdProcs) : QVariant();
    v.flows = store::flowsStored(binder_.values());
    const bool saved = core::Salvar(
        ctx, [&] { store::insert(ctx.db(), key(), unit(), v); }, core::Success::Incluido);
    // A failed save keeps what was typed, to be put right.
    if (!saved)
        return;
    // Notes the effluent and step just saved, and only once the save has succeeded.
    included_.effluent = QString::number(v.nprocs);
    included_.step = QString::number(v.nprocsident);
    Limpar_Campos();
    Verificar_Alteracao();
    // cmdOk_Click() set Yes before the save, so a No was given since then and ends the series.
    // Otherwise the emptied form stays open for another effluent.
    if (ctx.gResposta == Answer::No) {
        cmdfechr_Click();
        return;
    }
    txtDesp->setFocus();
}

void frminvntagua::Alterar()
{
    const rules::Draft d = draft();
    if (!passes(rules::alteredDescription(d)))
        return;
    const QString& ident = d.txtnProcsIdent;
    store::Values v;
    v.nprocs = qint64(loads::leadingNumber(d.txtnprocs));
    v.nprocsident = qint32(loads::leadingNumber(ident));
    // The description is always filled in, but this flag decides whether it is written: the code
    // must be above 999000 and must not be the sanitary one.
    const bool writeName = v.nprocs > 999000 && v.nprocs != kSanitary;
    v.ddespj = d.txtdProcs;
    v.flows = store::flowsStored(binder_.values());
    // Holds the discharge that recompute() showed just before, so the loads are worked out from
    // the same flows that are being stored.
    const loads::CaixasEfluente boxes{d.txtqVazao,      d.txtqdesct, d.txtnperdclancmdia,
                                      d.txtqvazaolancm, d.txtnprocs, ident};
    // The new flows and the loads they give commit together.
    const bool saved = core::Salvar(
        ctx,
        [&] {
            store::update(ctx.db(), key(), unit(), v, writeName);
            loads::recalcularPoluentesDoEfluenteSemTratamento(ctx.db(), key(), unit(), boxes);
        },
        core::Success::Alterado);
    // After a failed save the form stays open with what was typed.
    if (!saved)
        return;
    cmdfechr_Click();
}

void frminvntagua::cmdfechr_Click()
{
    platform::WaitCursor wait;
    // Closing moves the focus, which would run the leaving rules and could bring up their messages
    // or hold the focus back; they are suspended first.
    fields().suspend(true);
    close();
    showList();
}

}  // namespace effluents
