/*
 * Edits one pollutant and its periodicity for a monitored point, which is either an effluent or a
 * chimney. The constructor leaves the choosers unselected; prepare then takes the task, shows the
 * matching frame, selects the point step by step, fills the parameter lists and, for an
 * alteration, loads the stored row. Which point frame is hidden is shared state: loading,
 * shownPoint and the save branches all read it to tell the two kinds apart. cmdOk_Click checks the
 * draft and passes it to include or alter, and ctx.gResposta together with the state of the OK
 * button decides whether the editor goes back to the list.
 */
#include "sections/monitoring/frmMontrEmiss.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/text_boxes.h"
#include "core/transaction.h"
#include "platform/cursor.h"
#include "platform/form.h"
#include "sections/monitoring/editor_rules.h"
#include "sections/monitoring/editor_store.h"
#include "core/tables/air_sources.h"
#include "core/tables/dictionaries.h"
#include "core/tables/monitoring.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

using namespace core::tables;

namespace monitoring {

namespace form = platform::form;
namespace rules = editor_rules;
namespace store = editor_store;
using platform::Answer;

namespace {

constexpr core::ScreenId kLista = core::ScreenId::frmMontrEmissConsl;
// These names tie the choosers to their columns: buildControls binds with them and the load in
// prepare compares against them, so both must use the same constants.
const core::ColumnName kUnit = EMPRSMONTRPOLNT::NUNIDD;
const core::ColumnName kEffluent = DICNRDESPJ::NDESPJ;
const core::ColumnName kIdentifier = EMPRSMONTRPOLNT::NMONTRIDENT;
const core::ColumnName kChimney = ARFONTE::NCHAMNIDENT;
const core::ColumnName kPollutant = EMPRSMONTRPOLNT::NPOLNT;
const core::ColumnName kPeriodicity = EMPRSMONTRPOLNT::NPERDC;
constexpr int kWidth = 9000;
// Shared by both point frames. The chimney frame is built lower down and moved here by prepare
// when it takes the effluent frame's place.
constexpr int kPointTop = 735;

QComboBox* chooser(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = form::make<QComboBox>(parent, name, left, top, width, 315);
    box->setEditable(false);
    return box;
}

QLineEdit* shownBox(QWidget* parent, const char* name, int left, int top, int width)
{
    QLineEdit* box = form::textBox(parent, name, left, top, width, 315);
    box->setEnabled(false);
    return box;
}

QLabel* title(QWidget* parent, const char* name, const QString& caption, int width)
{
    QLabel* label = form::label(parent, name, caption, 0, 120, width, 255);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Appends without clearing, so a chooser being refilled must be emptied first. The code travels as
// item data, which findData and currentData rely on.
void fill(QComboBox* box, const QList<store::Choice>& items)
{
    for (const store::Choice& c : items)
        box->addItem(c.text, c.code);
}

// The number is both text and data, so 7 can be read back through currentText().toInt() as well as
// through currentData().
void fill(QComboBox* box, const QList<qint32>& numbers)
{
    for (qint32 n : numbers)
        box->addItem(QString::number(n), n);
}

}  // namespace

// The controls must exist before the rules are connected, and the load needs the binder and header
// that buildControls sets up.
frmMontrEmiss::frmMontrEmiss(core::Context& context) : MonitoringEditScreen(context, core::ScreenId::frmMontrEmiss)
{
    setWindowTitle(QStringLiteral("Monitoramento"));
    buildControls();
    connectRules();
    core::handled(ctx, [&] { Form_Load(); });
    // Taken while every chooser is empty: any point shown reads as a change.
    binder_.snapshot().take();
}

void frmMontrEmiss::buildControls()
{
    form::size(this, kWidth, 5100);
    form::greyBackground(this);
    header = core::SectionHeader::build(this, kWidth, true);
    header.fraCbclh->setEnabled(false);
    header.txtdUniddProdt->hide();

    const int inner = kWidth - 240;
    fraDespjEmiss = form::frame(this, "fraDespjEmiss", QString(), 120, kPointTop, inner, 1110);
    lblIdentForm = title(fraDespjEmiss, "lblIdentForm", QStringLiteral("Despejo"), inner);
    form::label(fraDespjEmiss, "lblUnidd", QStringLiteral("Unidade"), 120, 420, 2400, 255);
    cmbUnidd = chooser(fraDespjEmiss, "cmbUnidd", 120, 690, 2400);
    form::label(fraDespjEmiss, "lblDespj", QStringLiteral("Despejo"), 2640, 420, 3400, 255);
    cmbDespj = chooser(fraDespjEmiss, "cmbDespj", 2640, 690, 3400);
    form::label(fraDespjEmiss, "lblID", QStringLiteral("Identificador"), 6160, 420, 1240, 255);
    cmbID = chooser(fraDespjEmiss, "cmbID", 6160, 690, 1000);
    form::label(fraDespjEmiss, "lblqVazao", QStringLiteral("Vazão Lanç. (m³/d)"), 7380, 420, 1360, 255);
    txtqVazao = shownBox(fraDespjEmiss, "txtqVazao", 7440, 690, 1200);
    txtqVazao->setAlignment(Qt::AlignRight);

    fraEmissParmt = form::frame(this, "fraEmissParmt", QStringLiteral("Parâmetro"), 120, 1950, inner, 795);
    cmbPolnt = chooser(fraEmissParmt, "cmbPolnt", 120, 330, 5700);
    cmbPerdc = chooser(fraEmissParmt, "cmbPerdc", 5940, 330, 2700);
    // Neither has a caption of its own.
    cmbPolnt->setAccessibleName(QStringLiteral("Poluente"));
    cmbPerdc->setAccessibleName(QStringLiteral("Periodicidade"));
    // Stays hidden until prepare has a task with an operation to carry out.
    fraEmissParmt->hide();

    fraChamnEmiss = form::frame(this, "fraChamnEmiss", QString(), 120, 2850, inner, 1110);
    lblIdentChamn = title(fraChamnEmiss, "lblIdentChamn", QStringLiteral("Chaminé"), inner);
    // Pairs each member pointer with its names and position, so that one loop can create the box
    // and store it in the member.
    struct Box {
        QLineEdit** box;
        const char* name;
        const char* label;
        const char* caption;
        int left;
    };
    form::label(fraChamnEmiss, "lblChamn", QStringLiteral("Chaminé"), 120, 420, 1200, 255);
    cmbChamn = chooser(fraChamnEmiss, "cmbChamn", 120, 690, 1200);
    // Steps of 1440 with a width of 1320 leave a gap of 120: the first box ends at 2760 and the
    // next starts at 2880.
    const Box boxes[] = {
        {&txtAltra, "txtAltra", "lblAltra", " Altura", 1440},
        {&txtDiamt, "txtDiamt", "lblDiamt", "Diâmetro", 2880},
        {&txtUTMN, "txtUTMN", "lblUTMN", "UTM-N", 4320},
        {&txtUTME, "txtUTME", "lblUTME", "UTM-E", 5760},
    };
    for (const Box& b : boxes) {
        form::label(fraChamnEmiss, b.label, QString::fromUtf8(b.caption), b.left, 420, 1320, 255);
        *b.box = shownBox(fraChamnEmiss, b.name, b.left, 690, 1320);
    }

    fraOperacao = core::buildCommandFrame(
        *this,
        core::editFrame("fraOperacao", kWidth - 3525, 4140,
                        {{&cmdOk, "cmdOk", QStringLiteral("&Ok"), [this] { cmdOk_Click(); }},
                         {&cmdCancelar, "cmdCancelar", QStringLiteral("&Cancelar"), [this] { cmdCancelar_Click(); }},
                         {&cmdfechar, "cmdfechar", QStringLiteral("&Fechar"), [this] { cmdfechar_Click(); }}}));
    // Needs the three buttons, whose pointers the frame builder above has just filled in.
    commands_ = core::EditCommands(cmdOk, cmdCancelar, cmdfechar);
    commands_.changed(false);
    form::fitCaptions(this);

    tabOrder({cmbUnidd, cmbDespj, cmbID, txtqVazao, cmbChamn, txtAltra, txtDiamt, txtUTMN, txtUTME, cmbPolnt,
              cmbPerdc, cmdOk, cmdCancelar, cmdfechar});

    // The point's shown figures come with its choice and are not stored here.
    using rules::Draft;
    // From here on the draft is the one view of the choosers: validation, saving and the change
    // check read it through the binder, not from the controls.
    binder_.listed(cmbUnidd, kUnit, &Draft::nunidd)
        .listed(cmbDespj, kEffluent, &Draft::ndespj)
        .listed(cmbID, kIdentifier, &Draft::nmontrident)
        .listed(cmbChamn, kChimney, &Draft::nchamnident)
        .listed(cmbPolnt, kPollutant, &Draft::npolnt)
        .listed(cmbPerdc, kPeriodicity, &Draft::nperdc);
}

void frmMontrEmiss::connectRules()
{
    // A choice runs the chooser's click, by the user as when the screen sets it.
    auto onChoose = [this](QComboBox* box, void (frmMontrEmiss::*click)()) {
        // Qt emits activated only for a choice by the user, not for setCurrentIndex. That is why
        // prepare calls the click methods itself, and why they don't run twice.
        connect(box, &QComboBox::activated, this, [this, click] { core::handled(ctx, [&] { (this->*click)(); }); });
    };
    onChoose(cmbUnidd, &frmMontrEmiss::cmbUnidd_Click);
    onChoose(cmbDespj, &frmMontrEmiss::cmbDespj_Click);
    onChoose(cmbID, &frmMontrEmiss::cmbID_Click);
    onChoose(cmbChamn, &frmMontrEmiss::cmbChamn_Click);
    onChoose(cmbPerdc, &frmMontrEmiss::cmbPerdc_Click);
    // Only the point choosers are compared on leaving; the periodicity offers the save through its
    // own click instead.
    for (QComboBox* box : {cmbUnidd, cmbDespj, cmbID, cmbChamn})
        fields().onLeave(box, [this] { fAlterou(); });

    // Escape is the cancel button's, while it can be pressed.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Escape to times when the focus is on this screen or one of its children.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (cmdCancelar->isEnabled())
            cmdCancelar->click();
    });
}

void frmMontrEmiss::Form_Load()
{
    platform::WaitCursor wait;
    header.fill(ctx);
    Carrega_Montr();
}

// Hidden by the screen, whether or not it is shown yet.
bool frmMontrEmiss::effluentPoint() const
{
    // isVisible would not do here, as it is false for every child until the window itself is on
    // display.
    return !fraDespjEmiss->isHidden();
}

// Runs once from the constructor, before any task is known, and again from prepare. Clearing first
// makes the second run replace the items instead of doubling them. The chimney branch also waits
// for an operation.
void frmMontrEmiss::Carrega_Montr()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    if (effluentPoint()) {
        cmbUnidd->clear();
        fill(cmbUnidd, store::units(ctx.db(), key));
        // Qt selects the first item added to an empty combo box, so the selection is removed to
        // leave the choice open.
        cmbUnidd->setCurrentIndex(-1);
    } else if (!fraChamnEmiss->isHidden() && operation_ != core::Operation::None) {
        cmbChamn->clear();
        fill(cmbChamn, store::chimneys(ctx.db(), key));
        cmbChamn->setCurrentIndex(-1);
        for (QLineEdit* box : {txtAltra, txtDiamt, txtUTMN, txtUTME})
            box->clear();
    }
}

// A new unit makes everything after it stale: effluents are read again, while identifiers and flow
// stay empty until an effluent is chosen.
void frmMontrEmiss::cmbUnidd_Click()
{
    if (cmbUnidd->currentIndex() < 0)
        return;
    cmbDespj->clear();
    fill(cmbDespj, store::effluents(ctx.db(), core::openDeclarationKey(ctx), cmbUnidd->currentData().toInt()));
    cmbDespj->setCurrentIndex(-1);
    cmbID->clear();
    txtqVazao->clear();
}

// Reads the unit chooser too, so it gives the right identifiers only after cmbUnidd_Click has run
// for the current unit.
void frmMontrEmiss::cmbDespj_Click()
{
    if (cmbDespj->currentIndex() < 0)
        return;
    cmbID->clear();
    fill(cmbID, store::identifiers(ctx.db(), core::openDeclarationKey(ctx), cmbUnidd->currentData().toInt(),
                                   cmbDespj->currentData().toInt()));
    cmbID->setCurrentIndex(-1);
    txtqVazao->clear();
}

void frmMontrEmiss::cmbID_Click()
{
    if (cmbID->currentIndex() < 0)
        return;
    // The flow is looked up by the full key of unit, effluent and identifier, so all three
    // choosers must be set by now.
    const auto flow = store::flow(ctx.db(), core::openDeclarationKey(ctx), cmbUnidd->currentData().toInt(),
                                  cmbDespj->currentData().toInt(), cmbID->currentText().toInt());
    if (flow)
        txtqVazao->setText(rules::shown(*flow));
}

void frmMontrEmiss::cmbChamn_Click()
{
    if (cmbChamn->currentIndex() < 0)
        return;
    // The text can serve as the key because the chimney list is filled with plain numbers.
    const auto c = store::chimney(ctx.db(), core::openDeclarationKey(ctx), cmbChamn->currentText().toInt());
    if (!c)
        return;
    txtAltra->setText(rules::shown(c->qaltra));
    txtDiamt->setText(rules::shown(c->qdiamt));
    txtUTMN->setText(rules::shown(c->qutmn));
    txtUTME->setText(rules::shown(c->qutme));
}

// The pollutant queries read the selected point from the choosers, so the point has to be chosen
// before this runs.
void frmMontrEmiss::Carrega_MontrParmt()
{
    platform::WaitCursor wait;
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    // Taken before filling: an empty chooser gives -1, Qt moves it to 0 with the first item, and
    // restoring -1 leaves the pollutant unchosen.
    const int pollutant = cmbPolnt->currentIndex();
    if (effluentPoint())
        fill(cmbPolnt, store::effluentPollutants(ctx.db(), key, cmbUnidd->currentData().toInt(),
                                                 cmbDespj->currentData().toInt(), cmbID->currentText().toInt()));
    else
        fill(cmbPolnt, store::chimneyPollutants(ctx.db(), key, cmbChamn->currentText().toInt()));
    const int periodicity = cmbPerdc->currentIndex();
    fill(cmbPerdc, store::periodicities(ctx.db()));
    // Adding to an empty chooser selects nothing here.
    cmbPolnt->setCurrentIndex(pollutant);
    cmbPerdc->setCurrentIndex(periodicity);
}

// A chosen periodicity counts as a change at once, without a comparison with the snapshot.
void frmMontrEmiss::cmbPerdc_Click()
{
    if (cmbPerdc->currentIndex() >= 0)
        commands_.changed(true);
}

void frmMontrEmiss::fAlterou()
{
    commands_.changed(binder_.snapshot().changed());
}

// Sets the editor up for the task and returns true only if the last step is reached. A missing
// operation, a point not in the lists or a stored row not found ends the block early and leaves
// ready false.
bool frmMontrEmiss::prepare(const MonitoringTask& task)
{
    operation_ = task.operation;
    bool ready = false;
    core::handled(ctx, [&] {
        if (operation_ == core::Operation::None)
            return;
        // Each preset runs the chooser's click, which fills the next chooser.
        auto choose = [this](QComboBox* box, int index, void (frmMontrEmiss::*click)()) {
            // findData gives -1 for a key that is not in the list, and this turns it into a failed
            // preparation.
            if (index < 0)
                return false;
            box->setCurrentIndex(index);
            (this->*click)();
            return true;
        };
        // nmontr has two meanings: the effluent code for an effluent and the chimney number for a
        // chimney. Unit and identifier are used only for an effluent.
        const PointKey& p = task.point;
        fraEmissParmt->show();
        // Letter case is ignored, and any other kind is treated as a chimney.
        const bool effluent = p.imontr.compare(kDespejo, Qt::CaseInsensitive) == 0;
        if (effluent) {
            fraDespjEmiss->show();
            fraChamnEmiss->hide();
            // Needs the frames switched first, because it decides by them what to load. The chain
            // below depends on || running left to right: cmbDespj is searched only after the
            // unit's click has filled it, and cmbID only after the effluent's.
            Carrega_Montr();
            // By the point's key: two units may share a description.
            if (!choose(cmbUnidd, cmbUnidd->findData(p.nunidd), &frmMontrEmiss::cmbUnidd_Click) ||
                !choose(cmbDespj, cmbDespj->findData(p.nmontr), &frmMontrEmiss::cmbDespj_Click) ||
                !choose(cmbID, cmbID->findData(p.nmontrident), &frmMontrEmiss::cmbID_Click))
                return;
            fraDespjEmiss->setEnabled(false);
        } else {
            fraDespjEmiss->hide();
            form::move(fraChamnEmiss, 120, kPointTop);
            fraChamnEmiss->show();
            Carrega_Montr();
            if (!choose(cmbChamn, cmbChamn->findData(p.nmontr), &frmMontrEmiss::cmbChamn_Click))
                return;
            fraChamnEmiss->setEnabled(false);
        }
        // An inclusion needs nothing further: the point is set and both parameter choosers are
        // full but unselected.
        Carrega_MontrParmt();
        if (operation_ == core::Operation::Alter) {
            const auto parameter =
                store::parameter(ctx.db(), core::openDeclarationKey(ctx), p, task.npolnt);
            if (!parameter)
                return;
            // A pollutant of the company's own is not among the dictionary's.
            if (effluent)
                cmbPolnt->addItem(parameter->dpolnt, parameter->npolnt);
            // The point's choosers are set above, one by one: each choice fills the next.
            const QVariantMap stored =
                effluent ? QVariantMap{{kUnit, p.nunidd}, {kEffluent, p.nmontr}, {kIdentifier, p.nmontrident}}
                         : QVariantMap{{kChimney, p.nmontr}};
            // The load asks for the point's columns too, so they are answered from the map.
            // Columns of the other kind are not in it and give an empty value: for a chimney,
            // kUnit does.
            binder_.load([&](const QString& column) {
                if (column == kPollutant)
                    return QVariant(parameter->npolnt);
                // A periodicity not given, or one the dictionary lacks, is left to be chosen.
                if (column == kPeriodicity)
                    return parameter->nperdc.isNull() ? QVariant() : QVariant(parameter->nperdc.toInt());
                return stored.value(column);
            });
            // Without its pollutant selected there is no row to alter, so the preparation fails.
            if (cmbPolnt->currentIndex() < 0)
                return;
            // The stored periodicity offers the save, as a choice of the user's would.
            if (cmbPerdc->currentIndex() >= 0)
                cmbPerdc_Click();
            // The pollutant tells which row is altered, so only the periodicity stays open to
            // change.
            cmbPolnt->setEnabled(false);
        }
        ready = true;
    });
    return ready;
}

// The reverse of the selection in prepare: it rebuilds the key from the choosers. A chimney has no
// unit or identifier, so chimney 3 becomes {0, kChamine, 3, 0}.
PointKey frmMontrEmiss::shownPoint() const
{
    const rules::Draft d = binder_.draft();
    if (effluentPoint())
        return {d.nunidd, kDespejo, d.ndespj, d.nmontrident};
    return {0, kChamine, d.nchamnident, 0};
}

void frmMontrEmiss::cmdOk_Click()
{
    core::Retirar_Caracter(this);
    // Preset so that the tests after the save start from a known value; alter replaces it with Ok
    // once its write has succeeded.
    ctx.gResposta = Answer::Yes;
    if (operation_ == core::Operation::None)
        return;
    // A draft that is refused returns here, before any write, and the editor stays open.
    if (!passes(rules::check(binder_.draft())))
        return;
    if (operation_ == core::Operation::Include) {
        if (effluentPoint())
            Incluir_MontrDespjPolnt();
        else
            Incluir_MontrChamnPolnt();
    } else {
        if (effluentPoint())
            Alterar_MontrDespjPolnt();
        else
            Alterar_MontrChamnPolnt();
        if (ctx.gResposta == Answer::Ok) {
            cmdfechar_Click();
            return;
        }
    }
    // Yes alone does not close the editor: cmdfechar_Click does nothing while OK is enabled. A
    // failed save, or an inclusion to be followed by another, therefore stays on the screen.
    if (ctx.gResposta == Answer::Yes)
        cmdfechar_Click();
}

void frmMontrEmiss::Incluir_MontrDespjPolnt()
{
    include(shownPoint());
}

void frmMontrEmiss::Incluir_MontrChamnPolnt()
{
    include(shownPoint());
}

// One routine serves both kinds because the point key carries its kind to the store; the
// alterations use a separate store call for each.
void frmMontrEmiss::include(const PointKey& point)
{
    const core::DeclarationKey key = core::openDeclarationKey(ctx);
    const rules::Draft d = binder_.draft();
    // value_or turns an empty choice into 0; cmdOk_Click has run the check on the draft before
    // this.
    const qint32 npolnt = d.npolnt.value_or(0);
    const qint32 nperdc = d.nperdc.value_or(0);
    // A refused or failed insert leaves the editor as it was.
    if (!core::Salvar(
            ctx, [&] { store::includeParameter(ctx.db(), key, point, npolnt, nperdc); }, core::Success::Incluido))
        return;
    // Yes keeps the point and empties only the parameter, ready for the next one, with the
    // commands left as they are. Any other answer resets them, which lets Fechar leave.
    if (ctx.gResposta == Answer::Yes) {
        cmbPolnt->setCurrentIndex(-1);
        cmbPerdc->setCurrentIndex(-1);
        cmbPolnt->setFocus();
    } else {
        commands_.changed(false);
    }
}

void frmMontrEmiss::Alterar_MontrDespjPolnt()
{
    const PointKey point = shownPoint();
    const rules::Draft d = binder_.draft();
    alter([&] {
        store::alterEffluentParameter(ctx.db(), core::openDeclarationKey(ctx), point, d.npolnt.value_or(0),
                                      d.nperdc.value_or(0));
    });
}

void frmMontrEmiss::Alterar_MontrChamnPolnt()
{
    // Only the chimney number is passed on, since it identifies the point within the declaration.
    const qint32 chimney = shownPoint().nmontr;
    const rules::Draft d = binder_.draft();
    alter([&] {
        store::alterChimneyParameter(ctx.db(), core::openDeclarationKey(ctx), chimney, d.npolnt.value_or(0),
                                     d.nperdc.value_or(0));
    });
}

// A row not found is reported by the error routine, and nothing is announced.
void frmMontrEmiss::alter(const std::function<void()>& write)
{
    if (!core::Salvar(ctx, write))
        return;
    inform(QStringLiteral("Alterado com Sucesso."));
    // Ok marks a finished alteration, as opposed to the Yes preset in cmdOk_Click. The commands
    // are reset before returning, because cmdfechar_Click leaves only once OK is disabled.
    ctx.gResposta = Answer::Ok;
    commands_.changed(false);
}

// Leaves without asking and drops the draft; nothing has been written, since writes happen only
// inside core::Salvar.
void frmMontrEmiss::cmdCancelar_Click()
{
    backToList();
}

void frmMontrEmiss::cmdfechar_Click()
{
    // A pending change blocks this way out, so the user has to save or cancel first.
    if (!cmdOk->isEnabled())
        backToList();
}

void frmMontrEmiss::backToList()
{
    platform::WaitCursor wait;
    // Suspended before closing, so that focus leaving a chooser on the way out does not start the
    // change check on a screen that is going away.
    fields().suspend(true);
    close();
    ctx.navigator->show(kLista);
}

}  // namespace monitoring
