#include "sections/effluents/frminvntagua.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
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

const QString kIC = QStringLiteral("IC");
const QString kID = QStringLiteral("ID");
const QString kAD = QStringLiteral("AD");

constexpr int kDisposalWidth = 1425;
constexpr int kDisposalWideWidth = 3650;

QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* f = form::make<QFrame>(parent, name, left, top, width, height);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// A box whose length limits what is typed, never what the program puts in
// it: a stored value is shown whole and saved back unchanged.
void limitTyping(QLineEdit* box, int length, core::KeyPress more = {})
{
    core::onKeyPress(box, [box, length, more](qint16& key) {
        if (more)
            more(key);
        if (key >= 32 && box->text().size() - box->selectedText().size() >= length)
            key = 0;
    });
}

QLineEdit* quantityBox(QWidget* parent, const char* name, int left, int width)
{
    QLineEdit* box = form::textBox(parent, name, left, 780, width, 315);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

frminvntagua::frminvntagua(core::Context& context) : EffluentEditScreen(context, core::ScreenId::frminvntagua)
{
    setWindowTitle(QStringLiteral("Fontes de Poluição da Água  -  Efluentes Líquidos (Despejos)"));
    buildControls();
    connectLists();
    connectFields();
    form::fitCaptions(this);
}

void frminvntagua::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    fraprocs = form::frame(this, "fraprocs", QString(), 405, 735, 9465, 960);
    form::label(fraprocs, "Label1", QStringLiteral("ETAPA DO PROCESSO"), 120, 120, 3000, 255);
    txtdetapa = form::make<QComboBox>(fraprocs, "txtdetapa", 120, 480, 9270, 315);
    lstnprocs = form::make<QListWidget>(fraprocs, "lstnprocs", 9400, 480, 50, 315);
    lstnprocs->hide();
    txtnProcsIdent = form::textBox(fraprocs, "txtnProcsIdent", 9400, 120, 50, 315);
    txtnProcsIdent->hide();

    picDespj = panel(this, "picDespj", 120, 1755, 11475, 4900);
    buildEffluentRow();
    buildLists();

    core::CommandFrame commands =
        core::editFrame("Frame1", 8200, 6780,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancl, "cmdCancl", QStringLiteral("&Cancelar"), [this] { cmdfechr_Click(); }},
                         {&cmdfechr, "cmdfechr", QStringLiteral("&Fechar"), [this] { cmdfechr_Click(); }}});
    commands.highlighted = true;
    Frame1 = core::buildCommandFrame(*this, commands);
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);

    tabOrder({txtdetapa, txtDesp, lstDesp, txtdesp1, lstdesp1, cmdCadastrar, txtdProcs, txtqVazao, txtimetdovazao,
              cboimetdovazao, txtnperdclancmdia, txtqdesct, txtqdescthora, cboddispsresmdfinal, txtqvazaorecrc,
              txtddispsfinalcompm, cmdOk, cmdCancl, cmdfechr});

    onClick(cmdCadastrar, &frminvntagua::cmdCadastrar_Click);
}

void frminvntagua::buildEffluentRow()
{
    pnldespj = panel(picDespj, "pnldespj", 0, 0, 11475, 1500);
    form::label(pnldespj, "Label2", QStringLiteral("Despejo"), 120, 30, 5000, 255);
    form::label(pnldespj, "Label3", QStringLiteral("Disposição Final"), 5280, 30, 2000, 255);
    form::label(pnldespj, "Label4", QStringLiteral("Código"), 120, 280, 900, 255);
    form::label(pnldespj, "Label5", QStringLiteral("Descrição"), 120, 520, 900, 255);
    form::label(pnldespj, "Label6", QStringLiteral("Contínuo"), 1080, 280, 1050, 255);
    form::label(pnldespj, "Label7", QStringLiteral("Vazão (m³/d)"), 1080, 520, 1050, 255);
    form::label(pnldespj, "Label8", QStringLiteral("met"), 2190, 520, 450, 255);
    form::label(pnldespj, "Label9", QStringLiteral("Descontínuo"), 2700, 280, 1800, 255);
    form::label(pnldespj, "Label10", QStringLiteral("peri."), 2700, 520, 800, 255);
    form::label(pnldespj, "Label11", QStringLiteral("Vol. (m³)"), 3560, 520, 900, 255);
    form::label(pnldespj, "Label12", QStringLiteral("Dur.(h)"), 4520, 520, 700, 255);
    form::label(pnldespj, "Label13", QStringLiteral("Código"), 5280, 520, 600, 255);
    form::label(pnldespj, "Label14", QStringLiteral("Descrição"), 5940, 520, 1425, 255);
    form::label(pnldespj, "Label15", QStringLiteral("Vazão "), 7425, 30, 2100, 255);
    form::label(pnldespj, "Label16", QStringLiteral("Recirculação"), 7425, 280, 1050, 255);
    form::label(pnldespj, "Label17", QStringLiteral("m³/dia"), 7425, 520, 1050, 255);
    form::label(pnldespj, "Label18", QStringLiteral("Lançamemto"), 8535, 280, 1050, 255);
    form::label(pnldespj, "Label19", QStringLiteral("m³/dia"), 8535, 520, 1050, 255);

    pnlnprocs = panel(pnldespj, "pnlnprocs", 120, 780, 900, 315);
    pnlnprocs->setEnabled(false);
    txtnprocs = form::textBox(pnlnprocs, "txtnprocs", 0, 0, 900, 315);
    txtnprocs->setAlignment(Qt::AlignCenter);
    txtqVazao = quantityBox(pnldespj, "txtqVazao", 1080, 1050);
    txtimetdovazao = form::textBox(pnldespj, "txtimetdovazao", 2190, 780, 450, 315);
    cboimetdovazao = form::make<QComboBox>(pnldespj, "cboimetdovazao", 2190, 780, 2100, 315);
    cboimetdovazao->hide();
    txtnperdclancmdia = quantityBox(pnldespj, "txtnperdclancmdia", 2700, 800);
    txtqdesct = quantityBox(pnldespj, "txtqdesct", 3560, 900);
    txtqdescthora = quantityBox(pnldespj, "txtqdescthora", 4520, 700);
    pnlDispFin = panel(pnldespj, "pnlDispFin", 5280, 780, 600, 315);
    pnlDispFin->setEnabled(false);
    txtndispsfinal = form::textBox(pnlDispFin, "txtndispsfinal", 0, 0, 600, 315);
    cboddispsresmdfinal = form::make<QComboBox>(pnldespj, "cboddispsresmdfinal", 5940, 780, kDisposalWidth, 315);
    txtqvazaorecrc = quantityBox(pnldespj, "txtqvazaorecrc", 7425, 1050);
    txtqvazaolancm = quantityBox(pnldespj, "txtqvazaolancm", 8535, 1050);
    txtqvazaolancm->setEnabled(false);

    pnlDPROCS = panel(pnldespj, "pnlDPROCS", 120, 1140, 5145, 315);
    pnlDPROCS->setEnabled(false);
    txtdProcs = form::textBox(pnlDPROCS, "txtdProcs", 0, 0, 5145, 315);
    form::label(pnldespj, "Label20", QStringLiteral("Complemento"), 5280, 1170, 1100, 255);
    txtddispsfinalcompm = form::textBox(pnldespj, "txtddispsfinalcompm", 6400, 1140, 1900, 315);
    lblq710 = form::label(pnldespj, "lblq710", QStringLiteral("Q7,10(m³/d)"), 8400, 1170, 1050, 255);
    txtq710 = form::textBox(pnldespj, "txtq710", 9500, 1140, 700, 315);
    lblexpntq710 = form::label(pnldespj, "lblexpntq710", QStringLiteral("E"), 10250, 1170, 150, 255);
    txtqexpntq710 = form::textBox(pnldespj, "txtqexpntq710", 10400, 1140, 400, 315);
    // The Q7,10 only carries the stored values of an altered effluent.
    for (QWidget* w : std::initializer_list<QWidget*>{lblq710, txtq710, lblexpntq710, txtqexpntq710}) {
        w->hide();
        w->setEnabled(false);
    }
    cboimetdovazao->raise();

    // Three rows of headings stand over the boxes, two of them over a code
    // and its description: each box goes by the headings over it.
    const struct {
        QWidget* box;
        const char* name;
    } names[] = {{txtnprocs, "Despejo, Código"},
                 {txtdProcs, "Despejo, Descrição"},
                 {txtqVazao, "Contínuo, Vazão (m³/d)"},
                 {txtimetdovazao, "Contínuo, Método"},
                 {cboimetdovazao, "Contínuo, Método"},
                 {txtnperdclancmdia, "Descontínuo, Periodicidade"},
                 {txtqdesct, "Descontínuo, Vol. (m³)"},
                 {txtqdescthora, "Descontínuo, Dur.(h)"},
                 {txtndispsfinal, "Disposição Final, Código"},
                 {cboddispsresmdfinal, "Disposição Final, Descrição"},
                 {txtddispsfinalcompm, "Disposição Final, Complemento"},
                 {txtqvazaorecrc, "Vazão, Recirculação (m³/dia)"},
                 {txtqvazaolancm, "Vazão, Lançamemto (m³/dia)"},
                 {txtqexpntq710, "Q7,10, expoente"}};
    for (const auto& n : names)
        n.box->setAccessibleName(QString::fromUtf8(n.name));
}

void frminvntagua::buildLists()
{
    pnlDesp = panel(picDespj, "pnlDesp", 120, 1600, 4600, 3200);
    form::label(pnlDesp, "Label21", QStringLiteral("ATIVIDADE (Digite as letras iniciais ou selecione com clique)"), 0,
                0, 4600, 255);
    txtDesp = form::textBox(pnlDesp, "txtDesp", 0, 300, 4500, 315);
    lstDesp = core::pickList(pnlDesp, "lstDesp", 0, 660, 4500, 2205, false);

    pnldesp1 = panel(picDespj, "pnldesp1", 5500, 1600, 4600, 3300);
    form::label(pnldesp1, "Label22", QStringLiteral("DESPEJO (Selecione com duplo clique)"), 0, 0, 4600, 255);
    txtdesp1 = form::textBox(pnldesp1, "txtdesp1", 0, 300, 4500, 315);
    lstdesp1 = core::pickList(pnldesp1, "lstdesp1", 0, 660, 4500, 2205, false);
    lstDesp->setAccessibleName(QStringLiteral("Atividades"));
    lstdesp1->setAccessibleName(QStringLiteral("Despejos"));
    cmdCadastrar = form::button(pnldesp1, "cmdCadastrar", QStringLiteral("Ca&dastrar Despejo"), 0, 2900, 1800, 345);

    for (QFrame* p : {pnlDesp, pnldesp1}) {
        p->hide();
        p->setEnabled(false);
    }
}

void frminvntagua::connectLists()
{
    connect(txtdetapa, qOverload<int>(&QComboBox::activated), this,
            [this] { core::handled(ctx, [this] { txtdetapa_Click(); }); });
    fields().onLeave(txtdetapa, [this] { Verificar_Alteracao(); });

    // A new group, chosen or found by typing, lists its items.
    connect(lstDesp, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            core::handled(ctx, [this] { lstDesp_DblClick(); });
    });
    connect(lstdesp1, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { lstdesp1_DblClick(); }); });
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
    connect(txtDesp, &QLineEdit::textChanged, this, [this] { core::Localizar_Lista(txtDesp, lstDesp); });
    // Enter in a search box takes the entry found and goes on: the group to
    // its items' box, the item as its choice does.
    platform::onKeyDown(txtDesp, [this](QKeyEvent* key) {
        if (platform::isEnter(key)) {
            core::handled(ctx, [this] {
                lstDesp_DblClick();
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
    fields().onLeave(txtdesp1, [this] { core::Localizar_Lista(txtdesp1, lstdesp1); });
    platform::onKeyDown(txtdesp1, [this](QKeyEvent* key) {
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

    connect(cboddispsresmdfinal, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index == 0)
            txtndispsfinal->clear();
        else if (index > 0)
            txtndispsfinal->setText(cboddispsresmdfinal->itemData(index).toString());
    });
    connect(txtndispsfinal, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        const int found = cboddispsresmdfinal->findData(qint64(loads::leadingNumber(text)));
        if (found >= 0)
            cboddispsresmdfinal->setCurrentIndex(found);
    });
    // The disposal list widens while it has the focus, so its long names show.
    const int narrow = cboddispsresmdfinal->width();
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
    connectQuantity(txtqVazao, true);
    connectQuantity(txtqdesct, true);
    connectQuantity(txtqdescthora, false);
    connectQuantity(txtqvazaorecrc, true);

    // The periodicity: digits and "/", six characters; the sixth passes
    // the focus on, so the periodicity is checked at once.
    limitTyping(txtnperdclancmdia, 6, [](qint16& key) {
        if (key != 8 && key != '/' && (key < '0' || key > '9'))
            key = 0;
    });
    connect(txtnperdclancmdia, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() >= 6 && txtnperdclancmdia->hasFocus() && !settingPeriod_)
            txtqdesct->setFocus(Qt::TabFocusReason);
    });
    fields().add(txtnperdclancmdia, [this](QWidget*) { return periodicityLeaves(); });

    // The method letter hands the focus to its list, which gives the letter back.
    fields().onEnter(txtimetdovazao, [this] { openMethodList(); });
    fields().add(txtimetdovazao, [this](QWidget*) {
        txtimetdovazao->setText(txtimetdovazao->text().toUpper());
        if (!txtimetdovazao->text().isEmpty() && !rules::validMethod(txtimetdovazao->text())) {
            inform(rules::kBadMethod, Icon::Critical);
            openMethodList();
        }
        return true;
    });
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
    fields().onLeave(cboimetdovazao, [this] {
        txtimetdovazao->setText(cboimetdovazao->currentText().left(1));
        cboimetdovazao->hide();
        txtimetdovazao->setEnabled(true);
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

    // In the order the stored effluent fills them: the method and the
    // disposal codes choose their lists' entries as they come in.
    using rules::Draft;
    binder_.typed(txtimetdovazao, AGUA::IMETDOVAZAO, core::Typing::AsTyped, &Draft::txtimetdovazao)
        .typed(txtnperdclancmdia, AGUA::NPERDCLANCMDIA, core::Typing::AsTyped, &Draft::txtnperdclancmdia)
        .typed(txtqdescthora, AGUA::QDESCTHORA, core::Typing::Decimal, &Draft::txtqdescthora)
        .typed(txtddispsfinalcompm, AGUA::DDISPSFINALCOMPM, core::Typing::TextNoBar,
               &Draft::txtddispsfinalcompm)
        .typed(txtqvazaorecrc, AGUA::QVAZAORECRC, core::Typing::Decimal, &Draft::txtqvazaorecrc)
        .text(txtqvazaolancm, AGUA::QVAZAOLANCM, &Draft::txtqvazaolancm)
        .text(txtq710, AGUA::QQ710, &Draft::txtq710)
        .text(txtqexpntq710, AGUA::QEXPNTQ710, &Draft::txtqexpntq710)
        .text(txtnprocs, AGUA::NPROCS, &Draft::txtnprocs)
        .text(txtnProcsIdent, AGUA::NPROCSIDENT, &Draft::txtnProcsIdent)
        .text(txtdProcs, AGUA::DDESPJ, &Draft::txtdProcs)
        .typed(txtqVazao, AGUA::QVAZAO, core::Typing::Decimal, &Draft::txtqVazao)
        .typed(txtqdesct, AGUA::QDESCT, core::Typing::Decimal, &Draft::txtqdesct)
        .text(txtndispsfinal, AGUA::NDISPSFINAL, &Draft::txtndispsfinal)
        // The step is no column of the row but one of the unit's steps,
        // chosen by its number; the snapshot reads it by its place in the list.
        .compared(txtdetapa);
    binder_.snapshot().setReader([this](const QWidget* field) {
        return field == txtdetapa ? QString::number(txtdetapa->currentIndex()) : core::fieldValue(field);
    });
    binder_.snapshot().followEdits([this] { Verificar_Alteracao(); });
}

void frminvntagua::connectQuantity(QLineEdit* box, bool limitDecimals)
{
    const int length = box == txtqdesct ? 7 : box == txtqdescthora ? 5 : 9;
    limitTyping(box, length);
    // Only what is typed: a stored value with more decimals shows as it is.
    if (limitDecimals)
        core::decimalEntry(ctx, box, {.keys = core::DecimalKeys::Own});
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

qint32 frminvntagua::chosenStep() const
{
    return txtdetapa->currentIndex() < 0 ? 0 : qint32(loads::leadingNumber(txtdetapa->currentText()));
}

bool frminvntagua::prepare(const EffluentTask& task)
{
    operation_ = task.operation;
    bool found = true;
    const bool ran = core::handled(ctx, [&] {
        Form_Load();
        if (task.operation == kIC) {
            fraprocs->show();
            picDespj->hide();
            txtdetapa->setFocus();
        } else if (task.operation == kID) {
            if (task.step) {
                selectStep(*task.step);
                txtdetapa->setEnabled(false);
                fraprocs->setEnabled(false);
            }
        } else if (task.operation == kAD) {
            const std::optional<EffluentHeader> h =
                task.effluent ? readHeader(ctx.db(), key(), unit(), *task.effluent) : std::nullopt;
            if (!h) {
                found = false;
                return;
            }
            // The header's texts, and the row as stored for a column it does not show.
            QVariantMap stored = store::storedFlows(ctx.db(), key(), unit(), *task.effluent);
            stored.insert(h->byColumn());
            binder_.load([&](const QString& column) { return stored.value(column); });
            if (task.step)
                selectStep(*task.step);
            txtdetapa->setEnabled(false);
            setControlsByClass();
        }
    });
    return ran && found;
}

void frminvntagua::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    Carrega_Processo();
    const QString& op = operation_;
    if (op == kID || op == kIC) {
        for (QFrame* p : {pnlDesp, pnldesp1}) {
            p->setEnabled(true);
            p->show();
        }
        lstDesp->clear();
        for (const store::Item& g : store::groups(ctx.db()))
            core::AddItem(lstDesp, g.text, g.code);
        if (lstDesp->count() > 0)
            lstDesp->setCurrentRow(0);
    }
    cboddispsresmdfinal->clear();
    cboddispsresmdfinal->addItem(QString());
    for (const store::Item& d : store::disposals(ctx.db()))
        cboddispsresmdfinal->addItem(d.text, d.code);
    cboddispsresmdfinal->setCurrentIndex(0);
    cboimetdovazao->clear();
    cboimetdovazao->addItems({QString(), QStringLiteral("R - Radioisótopos"), QStringLiteral("V - Vert. Triangular"),
                              QStringLiteral("E - Estimativa"), QStringLiteral("C - Calha Parshall"),
                              QStringLiteral("T - Vert. Retangular"), QStringLiteral("L - Volumétrico"),
                              QStringLiteral("O - Outros")});
}

void frminvntagua::Carrega_Processo()
{
    txtdetapa->clear();
    lstnprocs->clear();
    for (const store::Step& s : store::steps(ctx.db(), key(), unit())) {
        txtdetapa->addItem(s.text);
        lstnprocs->addItem(QString::number(s.suggested));
    }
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

void frminvntagua::txtdetapa_Click()
{
    const QString& op = operation_;
    if ((op != kIC && op != kID) || txtdetapa->currentIndex() < 0)
        return;
    if (op == kIC && store::stepHasEffluent(ctx.db(), key(), unit(), chosenStep())) {
        inform(QStringLiteral("Etapa já cadastrada"), Icon::None, QString());
        return;
    }
    const int index = txtdetapa->currentIndex();
    lstnprocs->setCurrentRow(index);
    const QString suggested = lstnprocs->item(index)->text();
    txtnprocs->setText(suggested);
    if (suggested == QLatin1String("-1")) {
        txtnprocs->clear();
        lstDesp->setEnabled(true);
    } else {
        for (int i = 0; i < lstDesp->count(); ++i) {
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
    txtdetapa->setEnabled(false);
    picDespj->show();
    (lstDesp->isEnabled() ? lstDesp : lstdesp1)->setFocus();
    Verificar_Alteracao();
}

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
    if (lstdesp1->count() > 0) {
        lstdesp1->setCurrentRow(0);
        pnldesp1->show();
        pnldesp1->setEnabled(true);
    }
}

void frminvntagua::lstdesp1_DblClick()
{
    QListWidgetItem* item = lstdesp1->currentItem();
    if (!item)
        return;
    pnlDPROCS->setEnabled(false);
    const qint64 code = item->data(core::kItemData).toLongLong();
    txtdProcs->setText(item->text());
    txtnprocs->setText(QString::number(code));
    txtnProcsIdent->setText(QString::number(store::nextStepIdent(ctx.db(), key().code, unit(), code)));
    Verificar_Alteracao();
    if (txtqVazao->isEnabled())
        txtqVazao->setFocus();
}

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
    if (sanitary)
        cboimetdovazao->setEnabled(false);
    txtddispsfinalcompm->setFocus();
}

void frminvntagua::Form_Activate()
{
    binder_.snapshot().take();
    ctx.gNovoCodigo = 0;
    if (cmdfechr->isEnabled())
        cmdfechr->setFocus();
    const QString& op = operation_;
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
        if (!passes(rules::upperLimit(box->objectName(), text)))
            return false;
    }
    if (box == txtqVazao)
        recompute(QString());
    else if (box == txtqdesct) {
        if (!recompute(rules::kRecirculationVolume))
            return true;  // the focus went to the recirculated flow
    } else if (box == txtqvazaorecrc) {
        if (!recompute(rules::kRecirculationSave))
            return false;
    }
    Verificar_Alteracao();
    return true;
}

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
    if (leave.failure)
        return refuse(*leave.failure);
    if (txtnperdclancmdia->text().isEmpty())
        return true;
    settingPeriod_ = true;
    txtnperdclancmdia->setText(leave.shown);
    settingPeriod_ = false;
    Verificar_Alteracao();
    return true;
}

void frminvntagua::openMethodList()
{
    cboimetdovazao->show();
    cboimetdovazao->raise();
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
    const std::optional<qint64> code = rules::nextOwnCode(store::highestOwnCode(ctx.db()));
    if (!code) {
        inform(rules::kOwnCodesUsedUp, Icon::Critical);
        txtdesp1->setFocus();
        return;
    }
    txtDesp->clear();
    txtdesp1->clear();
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
    core::Retirar_Caracter(this);
    const QString op = operation_;
    if (op == kIC) {
        if (acceptStep())
            txtdetapa_Click();
        return;
    }
    if (op != kID && op != kAD)
        return;
    ctx.gResposta = Answer::Yes;
    if (op == kID && !acceptStep())
        return;
    const rules::Draft d = draft();
    const qint32 step = chosenStep();
    const core::CheckResult failed = rules::VerificarDadosDoDespejos(d, [&] {
        return store::exists(ctx.db(), key(), unit(), step, qint64(loads::leadingNumber(d.txtnprocs)));
    });
    if (failed) {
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
    v.nprocsident = chosenStep();
    v.ddespj = v.nprocs > 999000 ? QVariant(d.txtdProcs) : QVariant();
    v.flows = store::flowsStored(binder_.values());
    const bool saved = core::Salvar(
        ctx, [&] { store::insert(ctx.db(), key(), unit(), v); }, core::Success::Incluido);
    // A failed save keeps what was typed, to be put right.
    if (!saved)
        return;
    included_.effluent = QString::number(v.nprocs);
    included_.step = QString::number(v.nprocsident);
    Limpar_Campos();
    Verificar_Alteracao();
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
    const bool writeName = v.nprocs > 999000 && v.nprocs != kSanitary;
    v.ddespj = d.txtdProcs;
    v.flows = store::flowsStored(binder_.values());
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
    if (!saved)
        return;
    cmdfechr_Click();
}

void frminvntagua::cmdfechr_Click()
{
    platform::WaitCursor wait;
    fields().suspend(true);
    close();
    showList();
}

}  // namespace effluents
