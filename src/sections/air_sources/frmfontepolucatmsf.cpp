#include "sections/air_sources/frmfontepolucatmsf.h"

#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace air_sources {

namespace form = platform::form;
using platform::Answer;

namespace {

const QString kList = QStringLiteral("frmFontesPolucArConsl");
const QString kIncluirProcesso = QStringLiteral("Incluir_Processo");
const QString kIncluirFonte = QStringLiteral("Incluir_Fonte");
const QString kAlterarFonte = QStringLiteral("Alterar_Fonte");

// Item data of the selectors: the step's number and process code, the
// source's code and identifier, so that a save never reads a key back from
// a shown text.
constexpr int kCodeRole = Qt::UserRole;
constexpr int kSecondRole = Qt::UserRole + 1;

// The columns of the bound fields. The machine's capacity unit has a column
// of its own: the material level's unit box is another field.
const QString kStep = QStringLiteral("NPROCSIDENT");
const QString kQuantity = QStringLiteral("QFONTE");
const QString kCapacity = QStringLiteral("QCAPCD");
const QString kUnit = QStringLiteral("CSIGLAUNIDD1");
const QString kHours = QStringLiteral("QPERDOFUNCMHORA");
const QString kDays = QStringLiteral("QPERDOFUNCMDIA");
const QString kChimney = QStringLiteral("NCHAMNIDENT");

bool itemOperation(const QString& op)
{
    static const QStringList ops{"Incluir_Material", "Alterar_Material", "Incluir_Polnt", "Alterar_Polnt",
                                 "Incluir_ECP",      "Alterar_ECP"};
    return ops.contains(op);
}

// A drop-down list's chosen item, "" for none.
QString chosen(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

QLineEdit* shownBox(QWidget* parent, const char* name, int left, int width, Qt::Alignment align)
{
    QLineEdit* box = form::textBox(parent, name, left, 720, width, 315);
    box->setEnabled(false);
    box->setAlignment(align);
    return box;
}

QLineEdit* typedBox(QWidget* parent, const char* name, int left, int width, int maxLength)
{
    QLineEdit* box = form::textBox(parent, name, left, 720, width, 315, maxLength);
    box->setAlignment(Qt::AlignCenter);
    core::onKeyPress(box, [](qint16& key) { edit_rules::hoursKey(key); });
    return box;
}

}  // namespace

frmfontepolucatmsf::frmfontepolucatmsf(core::Context& context)
    : AirEditScreen(context, QStringLiteral("frmfontepolucatmsf"))
{
    setWindowTitle(QStringLiteral("Fontes de Poluição do Ar"));
    buildControls();
    form::fitCaptions(this);
}

frmfontepolucatmsf::~frmfontepolucatmsf() = default;

void frmfontepolucatmsf::buildControls()
{
    form::size(this, 11715, 7860);
    form::greyBackground(this);

    // The header lies in a narrow strip above the step frame.
    header = core::SectionHeader::build(this, 11715, true);
    form::place(header.fraCbclh, 922, 0, 9870, 400);
    form::place(header.txtQDX, 120, 75, 1455, 285);
    form::place(header.txtRazaoSocil, 1680, 75, 3435, 285);
    form::place(header.txtAinfrm, 5220, 75, 1215, 285);
    form::place(header.txtdUniddProdt, 6540, 75, 3195, 285);
    header.fraCbclh->setEnabled(false);

    buildSteps();
    buildSources();
    bindSource();
    buildItems();
    // The snapshot also compares the unbound source choice.
    binder_.snapshot().setFields(QList<const QWidget*>{txtdetapa, cmbdfonte, txtqFonte, txtqCapcdFonte, txtcUnidd1,
                                                       txtqPerdoFuncmHora, txtqPerdoFuncmDia, cmbChamn} +
                                 itemFields());
    binder_.snapshot().followEdits([this] { fAlterou(); });

    const QColor highlight = palette().color(QPalette::Highlight);
    Frame1 = form::frame(this, "Frame1", QString(), 8200, 6600, 3405, 780);
    form::captionStyle(Frame1, highlight, 8.25, false);
    cmdOk = form::button(Frame1, "cmdOk", QStringLiteral("&Ok"), 120, 300, 960, 345);
    cmdCancelar = form::button(Frame1, "cmdCancelar", QStringLiteral("&Cancelar"), 1200, 300, 960, 345);
    cmdfechar = form::button(Frame1, "cmdfechar", QStringLiteral("&Fechar"), 2280, 300, 960, 345);
    cmdOk->setEnabled(false);
    cmdCancelar->setEnabled(false);

    tabOrder({txtdetapa, cmbdfonte, txtqPerdoFuncmHora, txtqPerdoFuncmDia, cmbChamn});
    tabOrder({cmdOk, cmdCancelar, cmdfechar});

    onClick(cmdOk, &frmfontepolucatmsf::cmdOk_Click);
    onClick(cmdCancelar, &frmfontepolucatmsf::cmdCancelar_Click);
    onClick(cmdfechar, &frmfontepolucatmsf::cmdfechar_Click);
}

void frmfontepolucatmsf::buildSteps()
{
    fraprocs = form::frame(this, "fraprocs", QString(), 405, 495, 9465, 960);
    fraprocs->hide();
    form::label(fraprocs, "Label9", QStringLiteral("ETAPA DO PROCESSO"), 120, 120, 3000, 255);
    txtdetapa = form::make<QComboBox>(fraprocs, "txtdetapa", 120, 480, 9200, 315);
    connect(txtdetapa, &QComboBox::currentIndexChanged, this,
            [this] { core::handled(ctx, [&] { txtdetapa_Click(); }); });
    fields().onLeave(txtdetapa, [this] { fAlterou(); });
}

void frmfontepolucatmsf::buildSources()
{
    frafonte = form::frame(this, "frafonte", QString(), 405, 1455, 10935, 1110);
    frafonte->hide();
    picFonte = form::make<QFrame>(frafonte, "picFonte", 0, 0, 8160, 1110);
    form::label(picFonte, "Label10", QStringLiteral("FONTE"), 120, 60, 3000, 255);
    form::label(picFonte, "Label11", QStringLiteral("Descrição"), 120, 480, 2000, 225);
    form::label(picFonte, "Label12", QStringLiteral("Qtde."), 5280, 480, 700, 225);
    form::label(picFonte, "Label13", QStringLiteral("Capacid."), 6040, 480, 1100, 225);
    form::label(picFonte, "Label14", QStringLiteral("Unidade"), 7200, 480, 900, 225);
    cmbdfonte = form::make<QComboBox>(picFonte, "cmbdfonte", 120, 720, 5100, 315);
    txtqFonte = shownBox(picFonte, "txtqFonte", 5280, 700, Qt::AlignRight);
    txtqCapcdFonte = shownBox(picFonte, "txtqCapcdFonte", 6040, 1100, Qt::AlignRight);
    txtcUnidd1 = shownBox(picFonte, "txtcUnidd1", 7200, 900, Qt::AlignCenter);

    form::label(frafonte, "Label15", QStringLiteral("Período Funcion."), 8220, 255, 1460, 225);
    form::label(frafonte, "Label16", QStringLiteral("Horas/Dia"), 8220, 480, 700, 225);
    form::label(frafonte, "Label17", QStringLiteral("Dias/Ano"), 8980, 480, 700, 225);
    form::label(frafonte, "Label18", QStringLiteral("Chaminé"), 9740, 480, 1080, 225);
    txtqPerdoFuncmHora = typedBox(frafonte, "txtqPerdoFuncmHora", 8220, 700, edit_rules::kHoursLength);
    txtqPerdoFuncmDia = typedBox(frafonte, "txtqPerdoFuncmDia", 8980, 700, edit_rules::kDaysLength);
    cmbChamn = form::make<QComboBox>(frafonte, "cmbChamn", 9740, 720, 1080, 315);

    connect(cmbdfonte, &QComboBox::currentIndexChanged, this,
            [this] { core::handled(ctx, [&] { cmbdfonte_Click(); }); });
    for (QWidget* w : std::initializer_list<QWidget*>{cmbdfonte, cmbChamn, txtqPerdoFuncmHora, txtqPerdoFuncmDia})
        fields().onLeave(w, [this] { fAlterou(); });
}

void frmfontepolucatmsf::bindSource()
{
    binder_.listed(txtdetapa, kStep)
        .number(txtqFonte, kQuantity)
        .number(txtqCapcdFonte, kCapacity)
        .text(txtcUnidd1, kUnit)
        .text(txtqPerdoFuncmHora, kHours)
        .text(txtqPerdoFuncmDia, kDays)
        .listed(cmbChamn, kChimney);
    // cmbdfonte is left unbound: a source is found by its code and its identifier together.
}

core::DeclarationKey frmfontepolucatmsf::airKey() const
{
    return core::openDeclarationKey(ctx);
}

qint32 frmfontepolucatmsf::airUnit() const
{
    return ctx.gNUnidd.toInt();
}

// The screen is built when the list has set the operation: it fills the
// header and the lists that operation needs.
void frmfontepolucatmsf::Form_Load()
{
    header.fill(ctx);
    const QString& op = ctx.gOperacao;
    if (op == kIncluirProcesso) {
        Carrega_Processo();
        // The step list opens by itself once the screen shows.
        QTimer::singleShot(0, txtdetapa, [this] {
            if (txtdetapa->isVisible() && txtdetapa->hasFocus())
                txtdetapa->showPopup();
        });
    } else if (op == kIncluirFonte) {
        Carrega_Fonte();
    } else {
        loadItems();
    }
}

bool frmfontepolucatmsf::prepare(const EditTask& task)
{
    task_ = task;
    ctx.gOperacao = task.operation;
    bool found = false;
    core::handled(ctx, [&] {
        Form_Load();
        found = prepareStepAndSource(task) && prepareItems(task);
    });
    return found;
}

void frmfontepolucatmsf::Form_Activate()
{
    activateItems();
    binder_.take();
    fAlterou();
}

void frmfontepolucatmsf::fAlterou()
{
    binder_.snapshot().apply(cmdOk, cmdCancelar, cmdfechar);
}

void frmfontepolucatmsf::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    const QString& op = ctx.gOperacao;
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    {
        platform::WaitCursor wait;
        if (op == kIncluirProcesso)
            Incluir_Processo();
        else if (op == kIncluirFonte)
            Incluir_Fonte();
        else if (op == kAlterarFonte)
            Alterar_Fonte();
        else if (!saveItem())
            return;
    }
    if (ctx.gResposta.value<Answer>() == Answer::No)
        cmdfechar_Click();
}

void frmfontepolucatmsf::cmdCancelar_Click()
{
    cmdfechar_Click();
}

void frmfontepolucatmsf::cmdfechar_Click()
{
    platform::WaitCursor wait;
    fields().suspend(true);
    close();
    ctx.navigator->show(kList);
}

// ---- The hand-over of the step and the source -------------------------

bool frmfontepolucatmsf::prepareStepAndSource(const EditTask& task)
{
    const QString& op = task.operation;
    if (op == kIncluirProcesso) {
        fraprocs->show();
        txtdetapa->setFocus();
        return true;
    }
    const bool withSource = op == kAlterarFonte || itemOperation(op);
    if (op != kIncluirFonte && !withSource)
        return true;
    if (!task.step || !showStep(*task.step))
        return false;
    if (op == kIncluirFonte) {
        frafonte->show();
        cmbdfonte->setFocus();
        return true;
    }
    if (!task.source || !showSource(*task.step, *task.source))
        return false;
    if (op == kAlterarFonte) {
        picFonte->setEnabled(false);
        txtqPerdoFuncmHora->setFocus();
    } else {
        frafonte->setEnabled(false);
    }
    return true;
}

// The handed-over step, chosen and locked.
bool frmfontepolucatmsf::showStep(const StepKey& step)
{
    const std::optional<edit_store::Step> row = edit_store::stepRow(ctx.db(), airKey(), airUnit(), step);
    if (!row)
        return false;
    Carrega_Processo();
    binder_.loadColumns({{kStep, row->nprocsident}});
    if (txtdetapa->currentIndex() < 0)
        return false;
    fraprocs->show();
    fraprocs->setEnabled(false);
    frafonte->show();
    return true;
}

// The handed-over source: the machine's data, its hours, days and chimney.
bool frmfontepolucatmsf::showSource(const StepKey& step, const SourceKey& source)
{
    const std::optional<edit_store::SourceRow> row = edit_store::sourceRow(ctx.db(), airKey(), airUnit(), step, source);
    if (!row)
        return false;
    Carrega_Fonte();
    int at = -1;
    for (int i = 0; i < cmbdfonte->count() && at < 0; ++i)
        if (cmbdfonte->itemData(i, kCodeRole).toLongLong() == source.cfonte &&
            cmbdfonte->itemData(i, kSecondRole).toInt() == source.nfonteident)
            at = i;
    if (at < 0)
        return false;
    cmbdfonte->setCurrentIndex(at);
    // No chimney chooses no item, not the empty one.
    const bool chimney = !edit_rules::chimneyShown(row->chimney).isEmpty();
    binder_.loadColumns({{kQuantity, row->machine.quantity},
                         {kCapacity, row->machine.capacity},
                         {kUnit, row->machine.unitSymbol},
                         {kHours, row->hoursPerDay},
                         {kDays, row->daysPerYear},
                         {kChimney, chimney ? QVariant(row->chimney) : QVariant()}});
    frafonte->show();
    return true;
}

// ---- Steps ------------------------------------------------------------

void frmfontepolucatmsf::Carrega_Processo()
{
    const QList<edit_store::Step> steps = edit_store::unitSteps(ctx.db(), airKey(), airUnit());
    const QSignalBlocker quiet(txtdetapa);
    txtdetapa->clear();
    for (const edit_store::Step& s : steps) {
        txtdetapa->addItem(edit_rules::stepItem(s.nprocsident, s.dprocs), s.nprocsident);
        txtdetapa->setItemData(txtdetapa->count() - 1, s.nprocs, kSecondRole);
    }
    txtdetapa->setCurrentIndex(-1);
}

std::optional<StepKey> frmfontepolucatmsf::chosenStep() const
{
    const int at = txtdetapa->currentIndex();
    if (at < 0)
        return std::nullopt;
    return StepKey{txtdetapa->itemData(at, kCodeRole).toInt(), txtdetapa->itemData(at, kSecondRole).toLongLong()};
}

void frmfontepolucatmsf::txtdetapa_Click()
{
    if (txtdetapa->currentIndex() >= 0 && ctx.gOperacao == kIncluirProcesso)
        fAlterou();
}

void frmfontepolucatmsf::Incluir_Processo()
{
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    if (!passes(edit_rules::stepCheck(chosen(txtdetapa))))
        return;
    const std::optional<StepKey> step = chosenStep();
    if (!step)
        return;
    if (!passes(edit_rules::stepDuplicate(ctx.db(), airKey(), airUnit(), step->nprocsident)))
        return;
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::insertStep(ctx.db(), airKey(), airUnit(), *step); }, core::Success::Incluido);
    // A failed insert keeps the choice, to be saved again.
    if (!saved)
        return;
    ctx.gNprocsidentIncluido = QString::number(step->nprocsident);
    binder_.loadColumns({{kStep, QVariant()}});
    txtdetapa->setFocus();
}

// ---- Sources ----------------------------------------------------------

// The machines of the handed-over step, and the declaration's chimneys
// after an empty item for none.
void frmfontepolucatmsf::Carrega_Fonte()
{
    if (!task_.step)
        return;
    const QList<edit_store::Machine> machines =
        edit_store::stepMachines(ctx.db(), airKey(), airUnit(), task_.step->nprocsident);
    {
        const QSignalBlocker quiet(cmbdfonte);
        cmbdfonte->clear();
        for (const edit_store::Machine& m : machines) {
            cmbdfonte->addItem(edit_rules::sourceName(m.description, m.nfonteident), m.cfonte);
            cmbdfonte->setItemData(cmbdfonte->count() - 1, m.nfonteident, kSecondRole);
        }
        cmbdfonte->setCurrentIndex(-1);
    }
    const QList<qint32> chimneys = edit_store::chimneys(ctx.db(), airKey());
    cmbChamn->clear();
    cmbChamn->addItem(QString());
    for (const qint32 c : chimneys)
        cmbChamn->addItem(QString::number(c), c);
    cmbChamn->setCurrentIndex(-1);
}

std::optional<SourceKey> frmfontepolucatmsf::chosenSource() const
{
    const int at = cmbdfonte->currentIndex();
    if (at < 0)
        return std::nullopt;
    return SourceKey{cmbdfonte->itemData(at, kCodeRole).toLongLong(), cmbdfonte->itemData(at, kSecondRole).toInt()};
}

// The chosen machine's quantity, capacity and unit, then on to the hours.
void frmfontepolucatmsf::cmbdfonte_Click()
{
    const QString& op = ctx.gOperacao;
    if (op != kIncluirFonte && op != kAlterarFonte)
        return;
    const std::optional<SourceKey> source = chosenSource();
    if (txtdetapa->currentIndex() < 0 || !source)
        return;
    // A machine without a capacity unit shows its unit empty.
    const std::optional<edit_store::Machine> m = edit_store::machine(ctx.db(), airKey(), airUnit(), *source);
    if (!m)
        return;
    binder_.loadColumns({{kQuantity, m->quantity}, {kCapacity, m->capacity}, {kUnit, m->unitSymbol}});
    fAlterou();
    txtqPerdoFuncmHora->setFocus();
}

edit_rules::SourceDraft frmfontepolucatmsf::sourceDraft() const
{
    const QVariantMap d = binder_.draft();
    const QVariant chimney = d.value(kChimney);
    return {cmbdfonte->currentIndex() >= 0, d.value(kHours).toString(), d.value(kDays).toString(),
            chimney.isNull() ? QString() : QString::number(chimney.toInt())};
}

void frmfontepolucatmsf::Incluir_Fonte()
{
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    const edit_rules::SourceDraft draft = sourceDraft();
    if (!passes(edit_rules::sourceCheck(draft, true)))
        return;
    // The step row as handed over: its process code is the one stored.
    const std::optional<StepKey> step = chosenStep() ? task_.step : std::nullopt;
    const std::optional<SourceKey> source = chosenSource();
    if (!step || !source)
        return;
    if (!passes(edit_rules::sourceDuplicate(ctx.db(), airKey(), airUnit(), step->nprocsident, *source)))
        return;
    const edit_store::SourceValues values = edit_rules::sourceValues(draft);
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::insertSource(ctx.db(), airKey(), airUnit(), *step, *source, values); },
        core::Success::Incluido);
    // A failed insert keeps what was typed.
    if (!saved)
        return;
    ctx.gCfonteIncluida = QString::number(source->cfonte);
    // Ready for the next source of the same step.
    cmbdfonte->setCurrentIndex(-1);
    binder_.loadColumns({{kChimney, QVariant()},
                         {kHours, QVariant()},
                         {kDays, QVariant()},
                         {kCapacity, QVariant()},
                         {kQuantity, QVariant()},
                         {kUnit, QVariant()}});
    if (cmbdfonte->isEnabled())
        cmbdfonte->setFocus();
}

void frmfontepolucatmsf::Alterar_Fonte()
{
    ctx.gResposta = QVariant::fromValue(Answer::Yes);
    const edit_rules::SourceDraft draft = sourceDraft();
    if (!passes(edit_rules::sourceCheck(draft, false)))
        return;
    // The step row as handed over: its process code is the one stored.
    const std::optional<StepKey> step = chosenStep() ? task_.step : std::nullopt;
    const std::optional<SourceKey> source = chosenSource();
    if (!step || !source)
        return;
    const edit_store::SourceValues values = edit_rules::sourceValues(draft);
    const bool saved = core::Salvar(
        ctx, [&] { edit_store::updateSource(ctx.db(), airKey(), airUnit(), *step, *source, values); },
        core::Success::Alterado);
    if (saved)
        ctx.gResposta = QVariant::fromValue(Answer::No);
}

}  // namespace air_sources
