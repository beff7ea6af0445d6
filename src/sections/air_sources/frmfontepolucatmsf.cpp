#include "sections/air_sources/frmfontepolucatmsf.h"

#include "core/context.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace air_sources {

namespace form = platform::form;
using platform::Answer;

namespace {

const QString kList = QStringLiteral("frmFontesPolucArConsl");
const QString kIncluirProcesso = QStringLiteral("Incluir_Processo");
const QString kIncluirFonte = QStringLiteral("Incluir_Fonte");
const QString kAlterarFonte = QStringLiteral("Alterar_Fonte");

// A drop-down list's part of the joined texts: its chosen item, "" for none.
QString chosen(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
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

    header = core::SectionHeader::build(this, 11715, true);
    header.fraCbclh->setEnabled(false);

    buildSteps();
    buildSources();
    buildItems();

    const QColor highlight = palette().color(QPalette::Highlight);
    Frame1 = form::frame(this, "Frame1", QString(), 8200, 6600, 3405, 780);
    form::captionStyle(Frame1, highlight, 8.25, false);
    cmdOk = form::button(Frame1, "cmdOk", QStringLiteral("&Ok"), 120, 300, 960, 345);
    cmdCancelar = form::button(Frame1, "cmdCancelar", QStringLiteral("&Cancelar"), 1200, 300, 960, 345);
    cmdfechar = form::button(Frame1, "cmdfechar", QStringLiteral("&Fechar"), 2280, 300, 960, 345);
    cmdOk->setEnabled(false);
    cmdCancelar->setEnabled(false);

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
}

void frmfontepolucatmsf::buildSources()
{
    frafonte = form::frame(this, "frafonte", QString(), 405, 1455, 10935, 1110);
    frafonte->hide();
    form::label(frafonte, "Label10", QStringLiteral("FONTE"), 120, 120, 3000, 255);
    cmbdfonte = form::make<QComboBox>(frafonte, "cmbdfonte", 120, 660, 4500, 315);
    txtqFonte = form::textBox(frafonte, "txtqFonte", 4680, 660, 700, 315);
    txtqCapcdFonte = form::textBox(frafonte, "txtqCapcdFonte", 5440, 660, 1100, 315);
    txtcUnidd1 = form::textBox(frafonte, "txtcUnidd1", 6600, 660, 900, 315);
    txtqPerdoFuncmHora = form::textBox(frafonte, "txtqPerdoFuncmHora", 7560, 660, 600, 315);
    txtqPerdoFuncmDia = form::textBox(frafonte, "txtqPerdoFuncmDia", 8220, 660, 600, 315);
    cmbChamn = form::make<QComboBox>(frafonte, "cmbChamn", 8880, 660, 1000, 315);
}

// The screen is built when the list has set the operation: it fills the
// header and the lists that operation needs.
void frmfontepolucatmsf::Form_Load()
{
    header.fill(ctx);
    const QString& op = ctx.gOperacao;
    if (op == kIncluirProcesso)
        Carrega_Processo();
    else if (op == kIncluirFonte)
        Carrega_Fonte();
    else
        loadItems();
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
    snapshot_ = joinedTexts();
    fAlterou();
}

QString frmfontepolucatmsf::joinedTexts() const
{
    QString joined = chosen(txtdetapa) + chosen(cmbdfonte) + txtqFonte->text() + txtqCapcdFonte->text() +
                     txtcUnidd1->text() + txtqPerdoFuncmHora->text() + txtqPerdoFuncmDia->text() + chosen(cmbChamn);
    for (const QString& t : itemTexts())
        joined += t;
    return joined;
}

void frmfontepolucatmsf::fAlterou()
{
    const bool changed = joinedTexts() != snapshot_;
    cmdOk->setEnabled(changed);
    cmdCancelar->setEnabled(changed);
    cmdfechar->setEnabled(!changed);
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

// ---- Steps and sources ------------------------------------------------

bool frmfontepolucatmsf::prepareStepAndSource(const EditTask&)
{
    return true;
}

void frmfontepolucatmsf::Carrega_Processo() {}

void frmfontepolucatmsf::Carrega_Fonte() {}

void frmfontepolucatmsf::Incluir_Processo() {}

void frmfontepolucatmsf::Incluir_Fonte() {}

void frmfontepolucatmsf::Alterar_Fonte() {}

}  // namespace air_sources
