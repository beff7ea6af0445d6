#include "sections/materials/frmCombustivel.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/dictionary_search.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/list_search.h"
#include "core/navigator.h"
#include "core/search_frame.h"
#include "core/text_boxes.h"
#include "core/text_cleanup.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/form.h"
#include "sections/materials/storage_editor.h"
#include "sections/materials/storage_rules.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace materials {

namespace form = platform::form;
using platform::Answer;
using platform::Icon;

namespace {

const QString kFuelTopic = QStringLiteral("12_combustivel.htm");
const QString kStorageTopic = QStringLiteral("13_combustiveis_estocagem.htm");
const QString kDesignHint = QStringLiteral("(Digite as letras iniciais ou selecione com duplo clique)");
const QString kDefaultUnit = QStringLiteral("2103");
const QString kDefaultSymbol = QStringLiteral("t");

QLineEdit* numberBox(QWidget* parent, const char* name, int left, int top, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315, maxLength);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315);
    box->setReadOnly(true);
    return box;
}

// A frame laid over another one's fields, enabled on its own.
QGroupBox* overlay(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    QGroupBox* f = form::frame(parent, name, QString(), left, top, width, height);
    f->setFlat(true);
    f->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    return f;
}

void showAll(std::initializer_list<QWidget*> widgets, bool shown)
{
    for (QWidget* w : widgets)
        w->setVisible(shown);
}

}  // namespace

frmCombustivel::frmCombustivel(core::Context& context) : core::Screen(context, QStringLiteral("frmCombustivel"))
{
    setWindowTitle(QStringLiteral("Combustível"));
    setHelpTopic(kFuelTopic);
    buildControls();
    connectStorage();
    connectFuel();
    connectSearch();
    connectUnits();
    core::handled(ctx, [&] { Form_Load(); });
    form::fitCaptions(this);
}

void frmCombustivel::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    buildFuel();
    buildStorage();
    buildSearch();

    const QColor highlight = palette().color(QPalette::Highlight);
    fraComandos = form::frame(this, "fraComandos", QStringLiteral("Combustível"), 8300, 6600, 3300, 780);
    form::captionStyle(fraComandos, highlight, 8.25, false);
    cmdOk = form::button(fraComandos, "cmdOk", QStringLiteral("&Ok"), 120, 300, 900, 345);
    cmdCancelar = form::button(fraComandos, "cmdCancelar", QStringLiteral("&Cancelar"), 1140, 300, 900, 345);
    cmdfechar = form::button(fraComandos, "cmdfechar", QStringLiteral("&Fechar"), 2160, 300, 900, 345);
    cmdOk->setEnabled(false);
    cmdCancelar->setEnabled(false);
    // Escape leaves without saving, whatever the buttons' state.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] {
        cmdCancelar->setEnabled(true);
        core::handled(ctx, [this] { cmdCancelar_Click(); });
    });

    tabOrder({txtPesquisa, lstdCombs, lstdcombs2, lstEstcgCombs, txtdCombs, txtpTeorEnxfr, txtqCombs, cboiPoscaEstcg,
              txtqCapcdNomnl, txtdUniddMedda, lstdUniddMedda, cmdOk, cmdCancelar, cmdfechar});

    onClick(cmdOk, &frmCombustivel::cmdOk_Click);
    onClick(cmdCancelar, &frmCombustivel::cmdCancelar_Click);
    onClick(cmdfechar, &frmCombustivel::cmdfechar_Click);
}

void frmCombustivel::buildFuel()
{
    fraCombs = form::frame(this, "fraCombs", QStringLiteral("Combustível"), 120, 780, 11475, 1020);
    form::captionStyle(fraCombs, QColor(0x00, 0x00, 0x80));
    form::label(fraCombs, "lblCodigo", QStringLiteral("Código"), 120, 260, 800, 255);
    form::label(fraCombs, "lblId", QStringLiteral("Id."), 1000, 260, 520, 255);
    form::label(fraCombs, "lblDescricao", QStringLiteral("Descrição"), 1620, 260, 3000, 255);
    form::label(fraCombs, "lblTeor", QStringLiteral("Teor S %"), 7300, 260, 850, 255);
    form::label(fraCombs, "lblQtde", QStringLiteral("Qtde. Média Ano"), 8250, 260, 1600, 255);
    form::label(fraCombs, "lblUnidade", QStringLiteral("Unidade"), 10000, 260, 1300, 255);
    txtnCombs = shownBox(fraCombs, "txtnCombs", 120, 540, 800);
    txtnCombs->setAlignment(Qt::AlignCenter);
    txtnCombsIdent = shownBox(fraCombs, "txtnCombsIdent", 1000, 540, 520);
    txtnCombsIdent->setAlignment(Qt::AlignCenter);
    txtdCombs = form::textBox(fraCombs, "txtdCombs", 1620, 540, 5560, 315, 255);
    txtcSiglaUnidd = shownBox(fraCombs, "txtcSiglaUnidd", 10000, 540, 1300);
    txtcSiglaUnidd->setAlignment(Qt::AlignCenter);
    txtcSiglaUnidd->setText(kDefaultSymbol);
    txtcUnidd = shownBox(fraCombs, "txtcUnidd", 10000, 540, 1300);
    txtcUnidd->setText(kDefaultUnit);
    txtcUnidd->hide();
    fraCombs->setEnabled(false);

    fraCombs1 = overlay(this, "fraCombs1", 120 + 7200, 780 + 480, 2700, 450);
    txtpTeorEnxfr = numberBox(fraCombs1, "txtpTeorEnxfr", 100, 60, 800, 3);
    txtqCombs = numberBox(fraCombs1, "txtqCombs", 1000, 60, 1600, 11);
    fraCombs1->setEnabled(false);
    fraCombs1->raise();
}

void frmCombustivel::buildStorage()
{
    frmEstcg = form::frame(this, "frmEstcg", QStringLiteral("Formas de Estocagem"), 120, 1900, 11475, 1020);
    form::captionStyle(frmEstcg, QColor(0x00, 0x00, 0x80));
    form::label(frmEstcg, "lblCodigoEstcg", QStringLiteral("Código"), 120, 260, 800, 255);
    form::label(frmEstcg, "lblIdEstcg", QStringLiteral("Id."), 1000, 260, 520, 255);
    form::label(frmEstcg, "lblDescricaoEstcg", QStringLiteral("Descrição"), 1620, 260, 3000, 255);
    form::label(frmEstcg, "lblPosicao", QStringLiteral("Posição"), 5800, 260, 2300, 255);
    form::label(frmEstcg, "lblCapacidade", QStringLiteral("Capacidade"), 8250, 260, 1600, 255);
    form::label(frmEstcg, "lblUnidadeEstcg", QStringLiteral("Unidade"), 10000, 260, 1300, 255);
    txtcEstcg = shownBox(frmEstcg, "txtcEstcg", 120, 540, 800);
    txtcEstcg->setAlignment(Qt::AlignCenter);
    txtcEstcgIdent = shownBox(frmEstcg, "txtcEstcgIdent", 1000, 540, 520);
    txtcEstcgIdent->setAlignment(Qt::AlignCenter);
    txtdEstcg = shownBox(frmEstcg, "txtdEstcg", 1620, 540, 4060);
    txtcSiglaUnidd1 = shownBox(frmEstcg, "txtcSiglaUnidd1", 10000, 540, 1300);
    txtcSiglaUnidd1->setAlignment(Qt::AlignCenter);
    txtcSiglaUnidd1->setText(kDefaultSymbol);
    txtcUnidd1 = shownBox(frmEstcg, "txtcUnidd1", 10000, 540, 1300);
    txtcUnidd1->setText(kDefaultUnit);
    txtcUnidd1->hide();
    txtiposcaestcg = shownBox(frmEstcg, "txtiposcaestcg", 5800, 540, 300);
    txtiposcaestcg->hide();
    frmEstcg->setEnabled(false);
    frmEstcg->hide();

    frmEstcg1 = overlay(this, "frmEstcg1", 120 + 5700, 1900 + 480, 4300, 450);
    cboiPoscaEstcg = form::make<QComboBox>(frmEstcg1, "cboiPoscaEstcg", 100, 60, 2300, 315);
    txtqCapcdNomnl = numberBox(frmEstcg1, "txtqCapcdNomnl", 2550, 60, 1600, 11);
    frmEstcg1->hide();
    frmEstcg1->raise();
}

void frmCombustivel::buildSearch()
{
    lblMsgCombs = form::label(this, "lblMsgCombs", kDesignHint, 120, 3020, 6500, 255);
    txtPesquisa = form::textBox(this, "txtPesquisa", 120, 3300, 6500, 315);
    lstdCombs = core::pickList(this, "lstdCombs", 120, 3660, 6500, 1700);
    lstdcombs2 = core::pickList(this, "lstdcombs2", 120, 3660, 6500, 1700);
    lstdcombs2->hide();
    lstEstcgCombs = core::pickList(this, "lstEstcgCombs", 120, 3660, 6500, 1700);
    lstEstcgCombs->hide();

    txtdUniddMedda = form::textBox(this, "txtdUniddMedda", 6800, 3300, 4700, 315);
    lstdUniddMedda = core::pickList(this, "lstdUniddMedda", 6800, 3660, 4700, 1400);
    lblMsgUniddMedda = form::label(this, "lblMsgUniddMedda", QStringLiteral("(Selecione com duplo clique)"), 6800,
                                   5100, 4700, 255);
    showUnitChooser(false);

    const QString keyword = QStringLiteral("Por Palavra-Chave");
    const core::SearchFrame search = core::SearchFrame::build(this, 120, 5450, 1980, {"fraInstrucoes", "lblInstrucoes"},
                                                              keyword, core::searchNote(keyword, false));
    fraPesquisa = search.fraPesquisa;
    OptPesquisa = search.OptPesquisa;
    fraInstrucoes = search.inner;
    lblInstrucoes = search.note;
}

void frmCombustivel::connectStorage()
{
    StorageEditor::Controls c;
    c.forms = lstEstcgCombs;
    c.txtcEstcg = txtcEstcg;
    c.txtcEstcgIdent = txtcEstcgIdent;
    c.txtdEstcg = txtdEstcg;
    c.frmEstcg1 = frmEstcg1;
    c.cboiPoscaEstcg = cboiPoscaEstcg;
    c.txtiposcaestcg = txtiposcaestcg;
    c.txtqCapcdNomnl = txtqCapcdNomnl;
    c.txtPesquisa = txtPesquisa;
    c.cmdOk = cmdOk;
    c.cmdCancelar = cmdCancelar;
    c.cmdfechar = cmdfechar;
    storage_ = new StorageEditor(*this, StorageEditor::Variant::Fuel, c, [this] { return owner(); });
}

void frmCombustivel::connectFuel()
{
    core::onKeyPress(txtdCombs, [](qint16& key) { core::Troca_Apostrofo(key); });
    for (QLineEdit* box : {txtpTeorEnxfr, txtqCombs})
        core::onKeyPress(box, [box](qint16& key) { core::Tecla_Decimal(key, box->text()); });
    connect(txtqCombs, &QLineEdit::textChanged, this, [this] {
        if (!receiving_)
            core::handled(ctx, [this] { core::Limitar_CasasDecimais(ctx, txtqCombs, 2); });
    });
    connect(txtdCombs, &QLineEdit::textChanged, this, [this] {
        if (!receiving_)
            core::handled(ctx, [this] { txtdCombs_Change(); });
    });
    fields().add(txtpTeorEnxfr, [this](QWidget*) { return txtpTeorEnxfr_LostFocus(); });
    fields().rule(txtqCombs, {{}, [this](QWidget*) { return txtqCombs_Validate(); }, [this] {
                                  if (cmdOk->isEnabled() && !fields().leavingByClick())
                                      cmdOk->setFocus();
                              }});
}

void frmCombustivel::connectSearch()
{
    for (int i = 0; i < 2; ++i)
        onSelected(OptPesquisa[i], [this, i] { OptPesquisa_Click(i); });
    core::onKeyPress(txtPesquisa, [](qint16& key) { core::Troca_Apostrofo(key); });
    fields().onEnter(txtPesquisa, [this] { txtPesquisa->clear(); });
    connect(txtPesquisa, &QLineEdit::textChanged, this, [this] {
        if (lstdCombs->isVisible() && !lstdcombs2->isVisible())
            core::Localizar_Lista(txtPesquisa, lstdCombs);
        else if (lstEstcgCombs->isVisible())
            core::Localizar_Lista(txtPesquisa, lstEstcgCombs);
    });
    platform::onKeyDown(txtPesquisa, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            (fuelOperation() ? lstdCombs : lstEstcgCombs)->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { txtPesquisa_Enter(); });
        return true;
    });
    fields().onLeave(txtPesquisa, [this] {
        if (fuelOperation() && OptPesquisa[1]->isChecked())
            keywordSearch();
    });

    connect(lstdCombs, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { lstdCombs_DblClick(); }); });
    platform::onKeyDown(lstdCombs, [this](QKeyEvent* key) {
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { lstdCombs_DblClick(); });
        return true;
    });
    connect(lstdcombs2, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { lstdcombs2_DblClick(); }); });
    core::onKeyPress(lstdcombs2, [this](qint16& key) {
        key = 0;
        core::handled(ctx, [this] { lstdcombs2_DblClick(); });
    });
}

void frmCombustivel::connectUnits()
{
    core::onKeyPress(txtdUniddMedda, [](qint16& key) { core::Troca_Apostrofo(key); });
    connect(txtdUniddMedda, &QLineEdit::textChanged, this,
            [this] { core::Localizar_Lista(txtdUniddMedda, lstdUniddMedda); });
    platform::onKeyDown(txtdUniddMedda, [this](QKeyEvent* key) {
        if (key->key() == Qt::Key_Down) {
            lstdUniddMedda->setFocus();
            return true;
        }
        if (!platform::isEnter(key))
            return false;
        core::handled(ctx, [this] { chooseUnit(); });
        return true;
    });
    connect(lstdUniddMedda, &QListWidget::itemDoubleClicked, this,
            [this] { core::handled(ctx, [this] { chooseUnit(); }); });
    core::onKeyPress(lstdUniddMedda, [this](qint16& key) {
        key = 0;
        core::handled(ctx, [this] { chooseUnit(); });
    });
}

bool frmCombustivel::is(const char* operation) const
{
    return ctx.gOperacao == QLatin1String(operation);
}

bool frmCombustivel::fuelOperation() const
{
    return is("Incluir_Combs") || is("Alterar_Combs");
}

storage::Owner frmCombustivel::owner() const
{
    return storage::Owner::fuel(core::openDeclarationKey(ctx), ctx.gNUnidd.toInt(),
                                fuel_rules::leadingNumber(txtnCombs->text()),
                                fuel_rules::leadingNumber(txtnCombsIdent->text()));
}

void frmCombustivel::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    storage_->setIncluding(is("Incluir_CombsEstcg"));
    Carrega_Combs();

    if (is("Incluir_CombsEstcg")) {
        setHelpTopic(kStorageTopic);
        fraPesquisa->hide();
        lstdCombs->hide();
        fraCombs->setEnabled(false);
        fraCombs1->setEnabled(false);
        frmEstcg->show();
        frmEstcg1->show();
        frmEstcg1->setEnabled(false);
        showAll({txtPesquisa, lblMsgCombs, lstEstcgCombs}, true);
    } else if (is("Alterar_Combs")) {
        fraPesquisa->hide();
        fraCombs1->setEnabled(true);
        showAll({txtPesquisa, lstdCombs, lblMsgCombs}, false);
    } else if (is("Alterar_CombsEstcg")) {
        setHelpTopic(kStorageTopic);
        fraPesquisa->hide();
        showAll({txtPesquisa, lstdCombs, lblMsgCombs, lstEstcgCombs}, false);
        fraCombs->setEnabled(false);
        fraCombs1->setEnabled(false);
        frmEstcg->show();
        frmEstcg->setEnabled(false);
        frmEstcg1->show();
        frmEstcg1->setEnabled(true);
    }
}

void frmCombustivel::Carrega_Combs()
{
    platform::WaitCursor wait;
    lstdUniddMedda->clear();
    for (const fuels::Item& i : fuels::units(ctx.db()))
        core::AddItem(lstdUniddMedda, i.text, i.code);
    if (lstdUniddMedda->count() > 0)
        lstdUniddMedda->setCurrentRow(0);
    storage_->fillPositions();
    if (is("Alterar_Combs") || is("Alterar_CombsEstcg"))
        return;
    fillFuelList();
    storage_->fillForms();
}

void frmCombustivel::fillFuelList()
{
    lstdCombs->clear();
    for (const fuels::Item& i : fuels::offered(ctx.db()))
        core::AddItem(lstdCombs, i.text, i.code);
    if (lstdCombs->count() > 0)
        lstdCombs->setCurrentRow(0);
}

void frmCombustivel::receiveFuel(const fuels::Fuel& f)
{
    receiving_ = true;
    txtnCombs->setText(QString::number(f.code));
    txtnCombsIdent->setText(QString::number(f.ident));
    txtdCombs->setText(f.description.trimmed());
    txtpTeorEnxfr->setText(fuel_rules::numberShown(f.sulphur));
    txtqCombs->setText(fuel_rules::numberShown(f.quantity));
    txtcUnidd->setText(f.unit.isNull() ? QString() : QString::number(f.unit.toInt()));
    txtcSiglaUnidd->setText(f.unitSymbol.trimmed());
    receiving_ = false;
}

void frmCombustivel::receiveStorage(const storage::Stored& s)
{
    receiving_ = true;
    storedPosition_ = s.position;
    storage_->show(s);
    txtcUnidd1->setText(s.unit.isNull() ? QString() : QString::number(s.unit.toInt()));
    txtcSiglaUnidd1->setText(s.unitSymbol.trimmed());
    frmEstcg1->setEnabled(true);
    receiving_ = false;
}

void frmCombustivel::Form_Activate()
{
    if (is("Alterar_Combs")) {
        sPTeorEnxfrAnterior = txtpTeorEnxfr->text();
        dQCombsAnterior = fuel_rules::quantityValue(txtqCombs->text());
        iCUniddAnterior = fuel_rules::leadingNumber(txtcUnidd->text());
        sNCombsAnterior = txtnCombs->text();
        sDCombsAnterior = txtdCombs->text();
        fraCombs1->setEnabled(true);
        // Only an own fuel's name can be changed.
        if (fuel_rules::leadingNumber(txtnCombs->text()) > fuels::kOwnCodes) {
            fraCombs->setEnabled(true);
            txtdCombs->setEnabled(true);
            txtdCombs->setFocus();
        } else {
            txtdCombs->setEnabled(false);
            txtpTeorEnxfr->setFocus();
        }
    } else if (ctx.gOperacao.startsWith(QLatin1String("Incluir"))) {
        txtPesquisa->setFocus();
    } else if (is("Alterar_CombsEstcg")) {
        iCUniddAnterior = fuel_rules::leadingNumber(txtcUnidd1->text());
        storage_->takeSnapshot();
        frmEstcg1->setEnabled(true);
        if (storedPosition_.isEmpty()) {
            cboiPoscaEstcg->setEnabled(false);
            txtqCapcdNomnl->setFocus();
        } else {
            cboiPoscaEstcg->setEnabled(true);
            cboiPoscaEstcg->setFocus();
        }
    }
}

void frmCombustivel::setChanged(bool changed)
{
    cmdOk->setEnabled(changed);
    cmdCancelar->setEnabled(changed);
    cmdfechar->setEnabled(!changed);
}

void frmCombustivel::showUnitChooser(bool shown)
{
    showAll({txtdUniddMedda, lblMsgUniddMedda, lstdUniddMedda}, shown);
}

void frmCombustivel::OptPesquisa_Click(int index)
{
    platform::WaitCursor wait;
    ctx.gTipoPesquisa = QStringLiteral("Combs");
    if (index == 1) {
        lblMsgCombs->setText(core::kHintKeyword);
        lstdcombs2->clear();
        lstdcombs2->show();
        lstdcombs2->raise();
    } else {
        lblMsgCombs->setText(core::kHintQuick);
        lstdcombs2->hide();
    }
    txtPesquisa->clear();
    if (txtPesquisa->isVisible() && txtPesquisa->isEnabled())
        txtPesquisa->setFocus();
}

void frmCombustivel::txtPesquisa_Enter()
{
    if (!fuelOperation()) {
        storage_->chooseForm();
        return;
    }
    if (OptPesquisa[0]->isChecked()) {
        lstdCombs_DblClick();
        return;
    }
    // Leaving the box runs the keyword search.
    lstdcombs2->setFocus();
}

void frmCombustivel::keywordSearch()
{
    const QString kept = txtPesquisa->text().trimmed().isEmpty() ? QString() : txtPesquisa->text();
    ctx.gTipoPesquisa = QStringLiteral("Combs");
    core::Pesquisar_Dicionario(ctx, txtPesquisa, lstdcombs2);
    if (!txtnCombs->text().isEmpty())
        txtdCombs->setText(kept);
    if (lstdcombs2->count() > 0)
        lblMsgCombs->setText(core::kHintKeywordFound);
}

void frmCombustivel::lstdCombs_DblClick()
{
    QListWidgetItem* item = lstdCombs->currentItem();
    if (!item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    txtnCombsIdent->setText(QString::number(fuels::nextIdent(ctx.db(), core::openDeclarationKey(ctx), code)));
    txtnCombs->setText(QString::number(code));
    txtdCombs->setText(item->text());
    fraCombs1->setEnabled(true);
    fraPesquisa->hide();
    txtpTeorEnxfr->setFocus();
}

void frmCombustivel::lstdcombs2_DblClick()
{
    QListWidgetItem* item = lstdcombs2->currentItem();
    if (lstdcombs2->count() == 0 || !item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    if (fuels::inDeclaration(ctx.db(), core::openDeclarationKey(ctx), code)) {
        inform(QStringLiteral("Combustível já Cadastrado"), Icon::Critical);
        lstdcombs2->setCurrentRow(0);
        txtPesquisa->clear();
        txtPesquisa->setFocus();
    } else {
        txtnCombs->setText(QString::number(code));
        txtnCombsIdent->setText(QStringLiteral("1"));
        txtdCombs->setText(item->text());
        fraPesquisa->hide();
        fraCombs1->setEnabled(true);
        txtqCombs->setFocus();
    }
    if (is("Incluir_Combs")) {
        fraCombs1->setEnabled(true);
        setChanged(true);
    }
}

void frmCombustivel::chooseUnit()
{
    QListWidgetItem* item = lstdUniddMedda->currentItem();
    if (!item)
        return;
    platform::WaitCursor wait;
    const qint32 code = item->data(core::kItemData).toInt();
    const std::optional<QString> symbol = fuels::unitSymbol(ctx.db(), code);
    if (symbol && !symbol->isEmpty()) {
        const bool fuel = fuelOperation();
        (fuel ? txtcUnidd : txtcUnidd1)->setText(QString::number(code));
        (fuel ? txtcSiglaUnidd : txtcSiglaUnidd1)->setText(*symbol);
        if ((is("Alterar_Combs") || is("Alterar_CombsEstcg")) && code != iCUniddAnterior)
            setChanged(true);
    }
    if (cmdOk->isEnabled())
        cmdOk->setFocus();
}

void frmCombustivel::txtdCombs_Change()
{
    if (is("Incluir_Combs")) {
        if (!txtdCombs->text().trimmed().isEmpty())
            setChanged(true);
        return;
    }
    if (!is("Alterar_Combs"))
        return;
    const bool own = fuel_rules::leadingNumber(txtnCombs->text()) > fuels::kOwnCodes;
    setChanged(own && txtnCombs->text() == sNCombsAnterior && txtdCombs->text().trimmed() != sDCombsAnterior);
}

bool frmCombustivel::txtpTeorEnxfr_LostFocus()
{
    const fuel_rules::Sulphur s = fuel_rules::sulphurLeave(txtpTeorEnxfr->text());
    if (s == fuel_rules::Sulphur::TooHigh)
        bTeorEnxfrValido = false;
    if (s != fuel_rules::Sulphur::Valid)
        return refuse(fuel_rules::sulphurFailure(s));
    if (is("Alterar_Combs") && txtpTeorEnxfr->text() != sPTeorEnxfrAnterior)
        setChanged(true);
    bTeorEnxfrValido = true;
    return true;
}

bool frmCombustivel::txtqCombs_Validate()
{
    if (txtqCombs->text().trimmed().isEmpty())
        return true;
    if (bTeorEnxfrValido) {
        if (is("Alterar_Combs") && fuel_rules::quantityValue(txtqCombs->text()) != dQCombsAnterior)
            setChanged(true);
        if (!passes(fuel_rules::quantityLeave(txtqCombs->text())))
            return false;
    }
    return true;
}

fuel_rules::Draft frmCombustivel::draft() const
{
    fuel_rules::Draft d;
    d.code = txtnCombs->text();
    d.ident = txtnCombsIdent->text();
    d.description = txtdCombs->text();
    d.sulphur = txtpTeorEnxfr->text();
    d.quantity = txtqCombs->text();
    d.unit = txtcUnidd->text();
    return d;
}

void frmCombustivel::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    if (is("Incluir_Combs")) {
        const fuel_rules::Draft d = draft();
        if (!passes(fuel_rules::fuelCheck(d)))
            return;
        platform::WaitCursor wait;
        if (!passes(fuel_rules::duplicates(ctx.db(), core::openDeclarationKey(ctx), d)))
            return;
        // A save that failed leaves the fuel as typed, to be saved again.
        if (!Incluir_Combs())
            return;
        setChanged(false);
        fraCombs1->setEnabled(false);
        showUnitChooser(false);
        if (ctx.gResposta.value<Answer>() == Answer::No) {
            cmdfechar_Click();
            return;
        }
        fraPesquisa->show();
        fillFuelList();
    } else if (is("Incluir_CombsEstcg")) {
        Checar_CombsEstcg();
        if (ctx.gResposta.value<Answer>() == Answer::No)
            cmdfechar_Click();
    } else if (is("Alterar_Combs")) {
        Checar_Combs();
    } else if (is("Alterar_CombsEstcg")) {
        Checar_CombsEstcg();
    }
}

bool frmCombustivel::Incluir_Combs()
{
    const fuels::Values v = fuel_rules::values(draft());
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd.toInt();
    if (!core::Salvar(ctx, [&] { fuels::insert(ctx.db(), key, unit, v); }, core::Success::Incluido))
        return false;
    ctx.gChaveSalva1 = QString::number(v.code);
    ctx.gChaveSalva2 = QString::number(v.ident);
    core::Limpar_Textos(this);
    // The header is not the fuel's: it stays.
    header.fill(ctx);
    if (ctx.gResposta.value<Answer>() == Answer::Yes) {
        txtcSiglaUnidd->setText(kDefaultSymbol);
        txtcSiglaUnidd1->setText(kDefaultSymbol);
        txtcUnidd->setText(kDefaultUnit);
        txtcUnidd1->setText(kDefaultUnit);
    }
    fraCombs->setEnabled(false);
    showUnitChooser(false);
    OptPesquisa[0]->setChecked(true);
    showAll({txtPesquisa, lstdCombs, lblMsgCombs}, true);
    if (lstdCombs->count() > 0)
        lstdCombs->setCurrentRow(0);
    txtPesquisa->setFocus();
    ctx.gNovoCodigo = 0;
    return true;
}

void frmCombustivel::Checar_Combs()
{
    if (!passes(fuel_rules::fuelCheck(draft())))
        return;
    // A failed update keeps what was typed, to be put right.
    if (!Alterar_Combs() && !core::truthy(ctx.gRetomar))
        return;
    backToList();
}

bool frmCombustivel::Alterar_Combs()
{
    const fuel_rules::Draft d = draft();
    const fuels::Values v = fuel_rules::values(d);
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const qint32 unit = ctx.gNUnidd.toInt();
    const std::optional<QString> name =
        v.code > fuels::kOwnCodes ? std::optional<QString>(d.description) : std::nullopt;
    const bool saved = core::Salvar(
        ctx, [&] { fuels::update(ctx.db(), key, unit, v.code, v.ident, v.quantity, v.sulphur, name); },
        core::Success::Alterado);
    if (saved)
        cmdOk->setEnabled(false);
    return saved;
}

void frmCombustivel::Checar_CombsEstcg()
{
    const bool including = is("Incluir_CombsEstcg");
    const qint32 form = fuel_rules::leadingNumber(txtcEstcg->text());
    const std::optional<storage::Form> chosen = storage::form(ctx.db(), form);
    const bool tank = chosen && chosen->tank;
    // A stored tank without a position keeps none unless one can be chosen.
    const bool needsPosition = tank && (including || cboiPoscaEstcg->isEnabled());
    const core::CheckResult failure = fuel_rules::storageCheck(txtqCapcdNomnl->text(), needsPosition,
                                                                cboiPoscaEstcg->currentText(),
                                                                txtcSiglaUnidd1->text());
    if (failure) {
        if (failure->control == QLatin1String("txtdUniddMedda"))
            showUnitChooser(true);
        refuse(*failure);
        return;
    }
    // A tank's position is unique for its fuel and form, however the save is reached.
    const QString letter = storage_->positionLetter();
    const bool newLetter = including || (storage_->chosenPosition() && letter != storedPosition_);
    if (tank && newLetter && !letter.isEmpty() && storage::positionUsed(ctx.db(), owner(), form, letter)) {
        refuse({QStringLiteral("cboiPoscaEstcg"), QStringLiteral("Posição já Cadastrada")});
        return;
    }
    if (including) {
        if (Incluir_CombsEstcg())
            setChanged(false);
        return;
    }
    if (!Alterar_CombsEstcg() && !core::truthy(ctx.gRetomar))
        return;
    backToList();
}

bool frmCombustivel::Incluir_CombsEstcg()
{
    storage::Values v;
    v.form = fuel_rules::leadingNumber(txtcEstcg->text());
    v.ident = fuel_rules::leadingNumber(txtcEstcgIdent->text());
    v.capacity = storage_rules::typedValue(txtqCapcdNomnl->text());
    v.unit = fuel_rules::leadingNumber(txtcUnidd1->text());
    v.position = storage_->positionLetter();
    const storage::Owner o = owner();
    platform::WaitCursor wait;
    if (!core::Salvar(ctx, [&] { storage::insert(ctx.db(), o, v); }, core::Success::Incluido))
        return false;
    ctx.gChaveSalva1 = QString::number(v.form);
    ctx.gChaveSalva2 = QString::number(v.ident);
    storage_->clear();
    showUnitChooser(false);
    showAll({txtPesquisa, lblMsgCombs, lstEstcgCombs}, true);
    txtPesquisa->clear();
    txtPesquisa->setFocus();
    return true;
}

bool frmCombustivel::Alterar_CombsEstcg()
{
    const storage::Owner o = owner();
    const qint32 form = fuel_rules::leadingNumber(txtcEstcg->text());
    const qint32 ident = fuel_rules::leadingNumber(txtcEstcgIdent->text());
    const double capacity = storage_rules::typedValue(txtqCapcdNomnl->text());
    const QVariant unit = fuel_rules::leadingNumber(txtcUnidd1->text());
    const std::optional<QString> position = storage_->chosenPosition();
    return core::Salvar(
        ctx, [&] { storage::update(ctx.db(), o, form, ident, capacity, unit, position); }, core::Success::Alterado);
}

void frmCombustivel::cmdCancelar_Click()
{
    backToList();
}

void frmCombustivel::cmdfechar_Click()
{
    if (!cmdOk->isEnabled())
        backToList();
}

void frmCombustivel::backToList()
{
    platform::WaitCursor wait;
    fields().suspend(true);
    close();
    ctx.navigator->show(QStringLiteral("frmCombustivelConsl"));
}

}  // namespace materials
