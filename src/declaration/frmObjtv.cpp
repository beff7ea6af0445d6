/*
 * Runs the screen where a licence request is described: activity, objective, purposes,
 * registration number and company size. The form owns the widgets and passes the activity search
 * to picker_, the purpose rules to purposes_ and the saving to save_, each working on the form it
 * was given. Form_Load fills the screen from the store and then takes a snapshot; leaving an
 * answer compares the screen with it and sets the command buttons. On the way out the chosen
 * values are put in the context, which the later screens read, frmEntrg among them.
 */
#include "declaration/frmObjtv.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/declaration_key.h"
#include "core/errors.h"
#include "core/input_filters.h"
#include "core/key_press.h"
#include "core/navigator.h"
#include "declaration/activity_picker.h"
#include "declaration/option_buttons.h"
#include "declaration/purpose_options.h"
#include "declaration/request_rules.h"
#include "declaration/request_save.h"
#include "declaration/request_store.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/text_guard.h"
#include "platform/text_start.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <utility>

namespace declaration {

namespace form = platform::form;
using namespace rules;

namespace {

// The caption of cmdfechr is also its state: cmdfechr_Click compares the text with kFechar to
// choose its path. Form_Load switches it to kContinuar when a request is stored, so a changed
// caption must be changed here and not on the button.
const QString kFechar = QStringLiteral("Fechar");
const QString kContinuar = QStringLiteral("Continuar");

// Names, places and guards a new widget, then returns it with its own type, so the result can be
// assigned straight to a member such as a QLineEdit or QComboBox pointer.
template <class W>
W* place(W* w, const char* name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    form::place(w, left, top, width, height);
    platform::guardText(static_cast<QWidget*>(w));
    return w;
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    return place(new QRadioButton(caption, parent), name, left, top, width, 255);
}

QCheckBox* check(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    return place(new QCheckBox(caption, parent), name, left, top, 2400, 255);
}

// The activity search box selects its whole text whenever it takes the focus
// (by Tab, by a click or by the program), so that what is typed replaces the
// prompt or the last search. Coming back to it from a box or a list shown
// over it is no new entry: the caret stays where it was.
class SearchBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // inside_ remembers that the box was left only for another window or a popup. Coming back for
    // one of those reasons then returns early and keeps the caret, while the first entry selects
    // the text even if the window's activation brought it.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (inside_ && returning(event->reason()))
            return;
        inside_ = true;
        selectAll();
        // The press that gave the focus would place the caret.
        clicked_ = event->reason() == Qt::MouseFocusReason;
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // A real departure ends the visit, so the next entry selects everything again. For a popup
        // or a window change inside_ stays true.
        if (!returning(event->reason()))
            inside_ = false;
        // Drops a mark that no press has used, so a later click in the box is not taken for an
        // entering one.
        clicked_ = false;
        QLineEdit::focusOutEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Reads and clears the mark in one step, so only the press that brought the focus counts.
        // A second click in the focused box finds false and places the caret as usual.
        const bool entering = std::exchange(clicked_, false);
        QLineEdit::mousePressEvent(event);
        if (entering && event->button() == Qt::LeftButton) {
            // The base class has just placed the caret and dropped the selection made on focus, so
            // the text is selected again.
            selectAll();
            holding_ = true;
        }
    }
    // Moving while the entering click is held selects nothing else.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!holding_)
            QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Ends the hold, so the next drag selects text normally.
        holding_ = false;
        QLineEdit::mouseReleaseEvent(event);
    }

private:
    static bool returning(Qt::FocusReason reason)
    {
        return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
    }

    bool inside_ = false;
    bool clicked_ = false;
    bool holding_ = false;
};

}  // namespace

// The helpers receive *this before buildControls has made any widget, so their constructors may
// keep the reference but must not use a control. Handlers are connected before the load, so the
// rules are in place when stored values are set.
frmObjtv::frmObjtv(core::Context& context)
    : core::Screen(context, core::ScreenId::frmObjtv),
      picker_(std::make_unique<ActivityPicker>(context, *this)),
      purposes_(std::make_unique<PurposeOptions>(*this)),
      save_(std::make_unique<RequestSave>(context, *this))
{
    setWindowTitle(QStringLiteral("Motivo da Solicitação"));
    setHelpTopic(QStringLiteral("00_solicitacao.HTM"));
    buildControls();
    connectHandlers();
    core::handled(ctx, [&] { Form_Load(); });
    // After the load, which may have put "Continuar" on the last button.
    form::fitCaptions(this);
}

// Defined here, where the helpers' headers are included, because deleting an object through
// unique_ptr needs its complete type.
frmObjtv::~frmObjtv() = default;

void frmObjtv::buildControls()
{
    form::size(this, 11715, 7620);
    form::greyBackground(this);

    frmativd = form::frame(this, "frmativd", QStringLiteral("Atividade da Empresa"), 135, 90, 11445, 1005);
    lblCNAC = form::label(frmativd, "lblCNAC", QStringLiteral("CNAE"), 135, 255, 555, 240);
    txtCNAEbusca = place(new SearchBox(kBuscaPrompt, frmativd), "txtCNAEbusca", 720, 225, 8235, 285);
    platform::showTextStart(txtCNAEbusca);
    cmdBusca = form::button(frmativd, "cmdBusca", QStringLiteral("&Buscar"), 9135, 240, 975, 255);
    cmbCNAEbusca = place(new QComboBox(frmativd), "cmbCNAEbusca", 720, 495, 9420, 315);
    cmbCNAEbusca->hide();
    cmbCNAEbusca->setAccessibleName(QStringLiteral("Atividade"));
    lstCNAEbusca = place(new QListWidget(this), "lstCNAEbusca", 0, 7200, 600, 300);
    // Without a focus policy the list cannot take the keyboard from the search box.
    lstCNAEbusca->setFocusPolicy(Qt::NoFocus);
    lstCNAEbusca->hide();

    // An option's position in this table is its index in optobjto, which optobjto_Click,
    // selectedObjective and the binder's tags all rely on. Reordering the rows would therefore
    // change what a choice means, not just where it stands.
    frameobjto = form::frame(this, "frameobjto", QStringLiteral("Objeto da Solicitação"), 135, 1185, 11445, 1035);
    const struct {
        const char* name;
        const char* caption;
        int left, top, width;
    } objectives[] = {{"optobjto(0)", "Licença &Prévia", 240, 330, 2400},
                      {"optobjto(1)", "Licença Prévia &e Instalação", 2760, 330, 3000},
                      {"optobjto(2)", "Licença de &Instalação", 5880, 330, 2400},
                      {"optobjto(3)", "Licença de Operação", 240, 690, 2400},
                      {"optobjto(4)", "&Renovação da Licença de Operação", 8400, 330, 2940}};
    for (const auto& o : objectives)
        optobjto << option(frameobjto, o.name, QString::fromUtf8(o.caption), o.left, o.top, o.width);
    // Only a stored request names the operating licence.
    optobjto[kLO]->hide();

    buildPurposes();

    frameCadastro = form::frame(this, "frameCadastro", QStringLiteral("Nº do Cadastro na ORVALE"), 135, 3645, 11445,
                                735);
    txtnmuncp = place(new QLineEdit(frameCadastro), "txtnmuncp", 240, 300, 600, 285);
    txtnmuncp->setMaxLength(3);
    txtnseqnc = place(new QLineEdit(frameCadastro), "txtnseqnc", 960, 300, 1200, 285);
    txtnseqnc->setMaxLength(7);
    // The frame's title stands for the code's two parts.
    txtnmuncp->setAccessibleName(QStringLiteral("Nº do Cadastro na ORVALE, município"));
    txtnseqnc->setAccessibleName(QStringLiteral("Nº do Cadastro na ORVALE, sequência"));

    frameMEEPP = form::frame(this, "frameMEEPP",
                             QStringLiteral("É Micro Empresa (ME) ou Empresa de Pequeno Porte (EPP)?"), 135, 4515,
                             11445, 615);
    optMEEPPS = option(frameMEEPP, "optMEEPPS", QStringLiteral("Sim"), 240, 270, 900);
    optMEEPPN = option(frameMEEPP, "optMEEPPN", QStringLiteral("Não"), 1260, 270, 900);

    frameAltrc = form::frame(this, "frameAltrc",
                             QStringLiteral("Ocorreu alteração da Razão Social ou do Nome e/ou nº do logradouro?"),
                             135, 5265, 11445, 660);
    optAltrcS = option(frameAltrc, "optAltrcS", QStringLiteral("Sim"), 240, 300, 900);
    optAltrcN = option(frameAltrc, "optAltrcN", QStringLiteral("Não"), 1260, 300, 900);
    // "Não" is the answer while the frame is hidden; optobjto_Click shows the question only for a
    // renewal.
    optAltrcN->setChecked(true);
    frameAltrc->hide();

    Frame21 = core::buildCommandFrame(
        *this, {.name = "Frame21",
                .at = {7875, 6600, 3705, 780},
                .first = {150, 270, 1035, 375},
                .step = 1185,
                .commands = {{&cmdOk, "cmdOk", QStringLiteral("OK"), [this] { save_->cmdOk_Click(); }},
                             {&cmdCancl, "cmdCancl", QStringLiteral("Cancelar"), [this] { cmdCancl_Click(); }},
                             {&cmdfechr, "cmdfechr", kFechar, [this] { cmdfechr_Click(); }}}});
    // Needs the three buttons that the frame above has just created. The screen starts as
    // unchanged.
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);
    commands_.changed(false);

    setTabOrder(txtCNAEbusca, cmdBusca);
    setTabOrder(cmdBusca, cmbCNAEbusca);
    setTabOrder(cmbCNAEbusca, optobjto[0]);

    // In the load's order: each purpose's rules see the ones before. The
    // activity is the picker's and the situation list follows the stored
    // class; the snapshot tells each question by its first option alone.
    using A = Answers;
    binder_.options({optobjto.begin(), optobjto.end()}, kObjective, kObjectiveTags, &A::objective)
        .yesNo(chknovoestbl, kNewEstablishment, &A::newEstablishment)
        .yesNo(optEdifcExistS, kExistingBuilding, &A::existingBuilding, optEdifcExistN)
        .notCompared()
        .compared(optEdifcExistS)
        .yesNo(chkamplc, kExpansion, &A::expansion)
        .yesNo(optProcsIndstS, kExpansionOfActivity, &A::expansionOfActivity, optProcsIndstN)
        .notCompared()
        .compared(optProcsIndstS)
        .yesNo(chkrefrmmodfc, kRefurbishment, &A::refurbishment)
        .yesNo(chkequpm, kNewEquipment, &A::newEquipment)
        .typed(txtnmuncp, kNmuncp, core::Typing::Digits, &A::nmuncp)
        .typed(txtnseqnc, kNseqnc, core::Typing::Digits, &A::nseqnc)
        .yesNo(optMEEPPS, kMicroEpp, &A::microEpp, optMEEPPN)
        .notCompared()
        .compared(optMEEPPS)
        .yesNo(optAltrcS, kAltered, &A::altered, optAltrcN)
        .notCompared()
        .compared(optAltrcS)
        .compared(cmbCNAEbusca)
        .compared(framefinld)
        .compared(cmbProcsIndstN);
}

void frmObjtv::buildPurposes()
{
    framefinld = form::frame(this, "framefinld", QStringLiteral("Finalidade"), 135, 2310, 11445, 1260);
    chknovoestbl = check(framefinld, "chknovoestbl", QStringLiteral("Novo Estabelecimento"), 240, 300);
    lblEdifcExist = form::label(framefinld, "lblEdifcExist", QStringLiteral(" "), 2700, 300, 240, 255);
    optEdifcExistS = option(framefinld, "optEdifcExistS", QStringLiteral("Edifício Existente"), 3000, 300, 2200);
    optEdifcExistN = option(framefinld, "optEdifcExistN", QStringLiteral("Edifício a Construir"), 5300, 300, 2400);
    chkamplc = check(framefinld, "chkamplc", QStringLiteral("Ampliação"), 240, 615);
    lblProcsIndst = form::label(framefinld, "lblProcsIndst",
                                QStringLiteral("É ampliação da atividade fim do empreendimento?"), 2700, 615, 4200,
                                255);
    optProcsIndstS = option(framefinld, "optProcsIndstS", QStringLiteral("Sim"), 6960, 615, 700);
    optProcsIndstN = option(framefinld, "optProcsIndstN", QStringLiteral("Não"), 7700, 615, 700);
    cmbProcsIndstN = place(new QComboBox(framefinld), "cmbProcsIndstN", 8460, 585, 2880, 315);
    cmbProcsIndstN->setAccessibleName(QStringLiteral("Situação da empresa"));
    chkequpm = check(framefinld, "chkequpm", QStringLiteral("Novos Equipamentos"), 240, 930);
    // Below the frame's lower edge: only a stored request and the rules set it.
    chkrefrmmodfc = check(framefinld, "chkrefrmmodfc", QStringLiteral("Reforma ou Modificação"), 240, 1320);
    // Keeps Tab from stopping at a box that lies outside the visible part of the frame.
    chkrefrmmodfc->setFocusPolicy(Qt::NoFocus);
    // These follow-up questions start hidden, together with their labels and the situation list.
    for (QWidget* w : std::initializer_list<QWidget*>{lblEdifcExist, optEdifcExistS, optEdifcExistN, lblProcsIndst,
                                                      optProcsIndstS, optProcsIndstN, cmbProcsIndstN})
        w->hide();
}

void frmObjtv::connectHandlers()
{
    // Each option gets its own copy of i, so one handler serves all five with the right index.
    for (int i = 0; i < optobjto.size(); ++i)
        onSelected(optobjto[i], [this, i] { optobjto_Click(i); });
    onToggle(chknovoestbl, [this] { purposes_->chknovoestbl_Click(); });
    onToggle(chkamplc, [this] { purposes_->chkamplc_Click(); });
    onToggle(chkequpm, [this] { purposes_->chkequpm_Click(); });
    onToggle(chkrefrmmodfc, [this] { purposes_->chkrefrmmodfc_Click(); });
    onSelected(optProcsIndstS, [this] { purposes_->optProcsIndstS_Click(); });
    onSelected(optProcsIndstN, [this] { purposes_->optProcsIndstN_Click(); });
    // Connected straight to the Qt signal, so the handler is wrapped in core::handled here. The
    // signal also fires when the program changes the index, not only on a user's choice.
    connect(cmbProcsIndstN, &QComboBox::currentIndexChanged, this,
            [this] { core::handled(ctx, [&] { purposes_->cmbProcsIndstN_Click(); }); });
    connect(cmbCNAEbusca, &QComboBox::currentIndexChanged, this,
            [this] { core::handled(ctx, [&] { picker_->cmbCNAEbusca_Click(); }); });
    onClick(cmdBusca, [this] { picker_->cmdBusca_Click(); });

    // Enter searches, as "Buscar" does.
    core::typing(txtCNAEbusca, core::Typing::Text, [this](qint16& key) {
        if (key != 13)
            return;
        key = 0;
        cmdBusca->click();
    });
    // Registration numbers are digits, pasted too.
    for (QLineEdit* box : {txtnmuncp, txtnseqnc})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    // textChanged also fires when the program sets the text, which is why loadStoredRequest makes
    // the box read-only before filling it.
    connect(txtnmuncp, &QLineEdit::textChanged, this, [this] { core::handled(ctx, [&] { txtnmuncp_Change(); }); });

    // Leaving any answer compares the screen with its snapshot.
    QList<QWidget*> answers = {cmbCNAEbusca,   chknovoestbl,   chkamplc,  chkequpm,  chkrefrmmodfc,
                               optEdifcExistS, optEdifcExistN, optProcsIndstS, optProcsIndstN, cmbProcsIndstN,
                               txtnmuncp,      txtnseqnc,      optMEEPPS, optMEEPPN, optAltrcS, optAltrcN};
    for (QRadioButton* o : optobjto)
        answers << o;
    for (QWidget* w : answers)
        fields().onLeave(w, [this] { fAlterou(); });
    // A refused number keeps the focus, and the click that was taking it away does not happen.
    fields().add(txtnmuncp, [this](QWidget*) { return txtnmuncp_Validate(); });
    fields().add(txtnseqnc, [this](QWidget*) { return txtnseqnc_Validate(); });
}

// Fills the screen in a fixed order: activity, situation list, then the stored request or the open
// state of a new one. The snapshot is taken last, so what was loaded is the baseline and does not
// count as a change.
void frmObjtv::Form_Load()
{
    platform::WaitCursor wait;
    loading_ = true;
    sPreviConcm.clear();
    vFatorW = QString();
    vFatorWAtual = QString();
    // Cleared first, so a company without an activity does not keep the code of the one opened
    // before.
    ctx.gCodAtividade = QString();
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    const std::optional<QVariant> cibge = store::companyActivityKey(ctx.db(), code);
    if (cibge && !cibge->isNull()) {
        // The stored key is a number and has lost its leading zeros, so it is padded to ten digits
        // before being split: 123456789 becomes "0123456789".
        const QString key = QStringLiteral("%1").arg(cibge->toLongLong(), 10, 10, QChar(u'0'));
        ctx.gCodAtividade = activityCode(key);
        if (const auto row = store::activity(ctx.db(), activityCode(key).toLongLong(),
                                             activitySequence(key).toLongLong())) {
            txtCNAEbusca->setText(row->dcnae);
            picker_->restore(row->dcnae, activityKey(row->ccnae, row->nseqnc));
        }
    }
    {
        // Filling the list chooses nothing.
        const QSignalBlocker block(cmbProcsIndstN);
        for (const store::Situation& s : store::requestSituations(ctx.db()))
            cmbProcsIndstN->addItem(s.dsitca, s.nsitca);
        // Back to no choice. It matters beyond the display: cmdfechr_Click takes any index from 0
        // up as a simplified request.
        cmbProcsIndstN->setCurrentIndex(-1);
    }
    bQuestExistente = false;
    // A municipality of 0 means no company is open, so no request is looked up.
    const std::optional<store::StoredRequest> request =
        ctx.gNMUNCP != 0 ? store::storedRequest(ctx.db(), code) : std::nullopt;
    if (request) {
        bQuestExistente = true;
        // From here on the button leads to the next screen instead of closing this one.
        cmdfechr->setText(kContinuar);
        commands_.changed(false);
        loadStoredRequest(*request);
    } else {
        // Runs from kLP to kLO and leaves the renewal option alone.
        for (int i = kLP; i <= kLO; ++i)
            optobjto[i]->setEnabled(true);
        frameobjto->setEnabled(true);
        chknovoestbl->setEnabled(true);
        chkamplc->setEnabled(true);
        chkequpm->setEnabled(true);
        chkrefrmmodfc->setEnabled(false);
    }
    loading_ = false;
    binder_.snapshot().take();
}

// Sets the controls from a stored request in three loads. The objective goes first, because
// choosing a renewal clears the purposes and would wipe them if they were already there. The
// number, size and alteration answers come last.
void frmObjtv::loadStoredRequest(const store::StoredRequest& r)
{
    // Turns the stored codes into the answer each column's control expects; an empty QVariant
    // means the question was not asked.
    const auto stored = [&](const QString& column) -> QVariant {
        if (column == kObjective)
            return r.dobjto;
        // A purpose is stored as its own code; the building answer comes with a new establishment.
        if (column == kNewEstablishment)
            return r.nestblnovo.toInt() == 1 || r.nedifcexist.toInt() == 2;
        // With nedifcexist 2 this is true, and the new establishment above is true as well. With
        // nestblnovo 1 and nedifcexist 0 the establishment is new and this answer is false. With
        // neither code there is no answer.
        if (column == kExistingBuilding)
            return r.nedifcexist.toInt() == 2 ? QVariant(true) : r.nestblnovo.toInt() == 1 ? QVariant(false) : QVariant();
        if (column == kExpansion)
            return r.namplc.toInt() == 3;
        // Asked only for an expansion: namplc 3 with nsitca 0 gives true, namplc 3 with another
        // situation gives false, and any other namplc gives no answer.
        if (column == kExpansionOfActivity)
            return r.namplc.toInt() == 3 ? QVariant(r.nsitca.toInt() == 0) : QVariant();
        if (column == kRefurbishment)
            return r.nrefrmmodfc.toInt() == 4;
        if (column == kNewEquipment)
            return r.nequpmnovo.toInt() == 5;
        if (column == kMicroEpp)
            return core::truthy(r.smicroepp);
        if (column == kAltered)
            return core::truthy(r.sendrcaltrd);
        // The temporary code shows no number.
        const bool temporary = core::openDeclarationKey(ctx).code == core::kTemporaryCode;
        if (column == kNmuncp)
            return temporary ? QString() : QString::number(ctx.gNMUNCP);
        // Reached by every column not matched above, which among the loads below is only kNseqnc.
        // A column added to those loads needs its own branch, or it would be given the sequence
        // number.
        return temporary ? QString() : sevenDigits(QString::number(ctx.gNSEQNC));
    };
    binder_.load(stored, {kObjective});
    const int objective = objectiveIndex(r.dobjto);
    // A stored prior licence closes the combined prior and installation licence, and the other way
    // round; the remaining objectives are not touched.
    if (objective == kLP)
        optobjto[kLPLI]->setEnabled(false);
    else if (objective == kLPLI)
        optobjto[kLP]->setEnabled(false);
    binder_.load(stored, {kNewEstablishment, kExistingBuilding, kExpansion, kExpansionOfActivity, kRefurbishment,
                          kNewEquipment});

    // A stored company keeps its number; the temporary one shows none.
    for (QLineEdit* box : {txtnmuncp, txtnseqnc}) {
        // Must come before the numbers are loaded. A municipality of three digits, such as 123,
        // makes txtnmuncp_Change call the validation, which returns at once for a read-only box
        // instead of moving the focus.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setEnabled(false);
    }
    // kAltered is loaded after the objective because optobjto_Click resets that answer to "Não"
    // for a renewal; a stored "Sim" then replaces it.
    binder_.load(stored, {kNmuncp, kNseqnc, kMicroEpp, kAltered});

    // A stored class means the expansion was not of the main activity, so "Não" is selected and
    // the situation is looked up by its text. When the list has no such text, findText gives -1
    // and the list keeps its state.
    if (const auto cls = store::storedClass(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC})) {
        select(optProcsIndstN);
        const int index = cmbProcsIndstN->findText(cls->dsitca);
        if (index >= 0)
            cmbProcsIndstN->setCurrentIndex(index);
    }
}

void frmObjtv::Form_Activate()
{
    // isHidden tells whether the list itself was hidden, whatever the state of its parents. While
    // it is hidden the search prompt and the activity description in the context are left alone.
    if (cmbCNAEbusca->isHidden())
        return;
    txtCNAEbusca->setText(kAlterarPrompt);
    // The box may have taken the focus, and selected its text, before the prompt came.
    if (txtCNAEbusca->hasFocus())
        txtCNAEbusca->selectAll();
    ctx.gDescAtividade = cmbCNAEbusca->currentText();
}

void frmObjtv::fAlterou()
{
    // Compares with the snapshot rather than noting that something was touched, so an answer put
    // back to its loaded value counts as unchanged again.
    commands_.changed(binder_.snapshot().changed());
}

// Gives the index of the checked objective, or -1 when none has been chosen.
int frmObjtv::selectedObjective() const
{
    for (int i = 0; i < optobjto.size(); ++i)
        if (optobjto[i]->isChecked())
            return i;
    return -1;
}

// A renewal has no purposes, so they are cleared and their frame is closed, and the alteration
// question appears, starting at "Não" on each such choice. Another objective reopens the purposes
// and hides that question.
void frmObjtv::optobjto_Click(int index)
{
    if (index == kRenovacao) {
        purposes_->clearAll();
        framefinld->setEnabled(false);
        select(optAltrcN);
        frameAltrc->show();
        frameAltrc->setEnabled(true);
        return;
    }
    purposes_->registrationNumberRule();
    framefinld->setEnabled(true);
    frameAltrc->hide();
    frameAltrc->setEnabled(false);
}

void frmObjtv::leaveTo(core::ScreenId form)
{
    // Leaving the screen takes the focus from the current field, and a half-typed number would be
    // refused and hold it. The leave rules are therefore suspended first and restored only if the
    // next screen could not be shown.
    fields().suspend(true);
    if (!ctx.navigator->show(form))
        fields().suspend(false);
}

void frmObjtv::cmdCancl_Click()
{
    // Puts the factor held in vFatorW into the context before leaving.
    ctx.gFatorW = core::numberOrNone(vFatorW);
    leaveTo(bQuestExistente ? core::ScreenId::frmQuest : core::ScreenId::frmQDX);
}

// With no stored request this only goes back to frmQDX and leaves the context as it is. Otherwise
// it hands the answers to the context and goes on to frmQDXCadast.
void frmObjtv::cmdfechr_Click()
{
    if (cmdfechr->text() == kFechar) {
        leaveTo(core::ScreenId::frmQDX);
        return;
    }
    // The temporary code shows no number and stays as it is.
    if (!txtnmuncp->text().isEmpty() && !txtnseqnc->text().isEmpty()) {
        ctx.gNMUNCP = qint32(numberOf(txtnmuncp->text()));
        ctx.gNSEQNC = qint32(numberOf(txtnseqnc->text()));
    }
    ctx.gDescAtividade = cmbCNAEbusca->currentText();
    ctx.gCodAtividade = picker_->chosenKey();
    ctx.gFatorW = core::numberOrNone(vFatorW);
    ctx.gMicroEPP = optMEEPPS->isChecked();
    // Read with the number set just above, so the order matters. The objective comes from the
    // store and not from the options on the screen, so a choice that was not saved does not reach
    // gObjeto.
    const auto request = store::storedRequest(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    ctx.gObjeto = request ? request->dobjto : QString();
    // A chosen situation marks the request as simplified; frmEntrg::cmdVoltar_Click reads this to
    // decide which screen to return to.
    ctx.gSimplificado = cmbProcsIndstN->currentIndex() >= 0 ? QStringLiteral("sim") : QString();
    leaveTo(core::ScreenId::frmQDXCadast);
}

void frmObjtv::txtnmuncp_Change()
{
    // Three characters fill the box, so the number is checked without waiting for the focus to
    // leave. Shorter numbers are checked on leaving.
    if (txtnmuncp->text().size() == 3)
        txtnmuncp_Validate();
}

const QString kNumeroInvalido = QStringLiteral("Número do Cadastro na ORVALE Inválido");

bool frmObjtv::txtnmuncp_Validate()
{
    // A locked or blank box passes, so an empty number does not trap the focus.
    if (txtnmuncp->isReadOnly() || txtnmuncp->text().trimmed().isEmpty())
        return true;
    const qint64 x = numberOf(txtnmuncp->text());
    if (!municipalityValid(x))
        return refuse(core::CheckFailure{QStringLiteral("txtnmuncp"), kNumeroInvalido, platform::Icon::Exclamation});
    // A new number goes on to its sequence part.
    if (x != ctx.gNMUNCP)
        txtnseqnc->setFocus();
    return true;
}

bool frmObjtv::txtnseqnc_Validate()
{
    if (txtnseqnc->isReadOnly() || txtnseqnc->text().trimmed().isEmpty())
        return true;
    // The number is brought to its full form before the check digit is tested, so the test and the
    // screen use the same text.
    txtnseqnc->setText(sevenDigits(txtnseqnc->text()));
    // Zero is refused by its own test, whatever the check digit says.
    if (!checkDigitValid(txtnseqnc->text()) || numberOf(txtnseqnc->text()) == 0)
        return refuse(core::CheckFailure{QStringLiteral("txtnseqnc"), kNumeroInvalido, platform::Icon::Exclamation});
    return true;
}

}  // namespace declaration
