/*
 * Lists the stored declarations and starts what can be done with one: create, change, continue,
 * delete, or check them all before leaving. The rows are read into rows_ and the grid takes its
 * text from there, so both must be refilled together by fillList. Commands act on the grid's
 * current row: openCurrent copies that declaration's key into the shared context, and the
 * navigator then shows the next screen. Leaving runs the completeness check first and stays on the
 * screen while anything is pending.
 */
#include "declaration/frmQDX.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "declaration/completeness_check.h"
#include "declaration/declaration_rules.h"
#include "core/grid_keys.h"
#include "core/list_kit.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"
#include "platform/form.h"
#include "platform/grid.h"
#include "platform/regional.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace declaration {

namespace form = platform::form;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// These indexes follow the order of the lists in kLayout and the cases of cellText; moving a
// column means changing all three.
constexpr int kCodeCol = 0;
constexpr int kNameCol = 1;
constexpr int kDateCol = 2;
constexpr int kStatusCol = 3;

// Codes and dates are read whole; the name gives up the room.
const core::ListLayout kLayout{
    {QStringLiteral("Código"), QStringLiteral("Razão Social"), QStringLiteral("Data"), QStringLiteral("Situação")},
    {1000, 5875, 990, 1500},
    kNameCol,
    {QStringLiteral("0000000000"), QString(), QStringLiteral("00/00/0000"), QString()}};

}  // namespace

frmQDX::frmQDX(core::Context& context) : core::RecordListScreen(context, core::ScreenId::frmQDX)
{
    setHelpTopic(QStringLiteral("01_situacao_do_preenchimento_do_qdx.HTM"));
    form::size(this, 11715, 7620);
    form::greyBackground(this);
    // The section lists whose remembered rows go back to the first row when
    // the list loads, so that a declaration opened next starts its lists at the top.
    for (const QString& grid : core::grid_keys::kUnitDependent)
        ctx.gLinhaGrade[grid] = 0;
    // The frame opens the list behind the home screen at every start: its
    // controls and its rows wait until it is seen, and so does its title,
    // which its window would otherwise measure.
    buildWhenShown([this] {
        // Form_Load needs the grid and list_, so buildControls has to run before it.
        setWindowTitle(QStringLiteral("Plavendo - [QDX]"));
        buildControls();
        core::handled(ctx, [&] { Form_Load(); });
        form::fitCaptions(this);
    });
}

void frmQDX::buildControls()
{
    Frame1 = form::frame(this, "Frame1", QStringLiteral("Situação do Preenchimento do QDX"), 915, 270, 9870, 3900);
    form::captionStyle(Frame1, QColor(0x00, 0x00, 0x80));
    fgrQDX = form::grid(Frame1, "fgrQDX", 120, 360, 9675, 3420);
    fgrQDX->setCols(4);
    // Through the palette: a style sheet on the grid costs the start a style of its own.
    QPalette heading = fgrQDX->horizontalHeader()->palette();
    heading.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0xFF));
    heading.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    fgrQDX->horizontalHeader()->setPalette(heading);
    // The list kit gets the address of the context's selected row, so that value is held outside
    // this screen.
    list_ = new core::ListKit(*this, fgrQDX, &ctx.gLinhaSelecionada);

    buildRecordCommands(QStringLiteral("QDX"), 100, "Frame17", QStringLiteral("&Novo"));
    buildOperation(Operation::BackThenContinue, QStringLiteral("Tela inicial"));

    frmdict = form::frame(this, "frmdict", QString(), 3930, 4680, 3300, 1410);
    Label1 = form::label(frmdict, "Label1", QStringLiteral("Deseja gerar o disquete ?"), 90, 270, 3120, 300);
    QFont big = Label1->font();
    big.setPointSizeF(12);
    big.setBold(true);
    Label1->setFont(big);
    bdisctS = form::button(frmdict, "bdisctS", QStringLiteral("&Sim"), 675, 900, 915, 345);
    bdisctN = form::button(frmdict, "bdisctN", QStringLiteral("Nã&o"), 1785, 900, 915, 345);
    frmdict->hide();

    frErros = form::frame(this, "frErros", QStringLiteral("Pendências"), 1980, 4290, 8010, 3135);
    form::captionStyle(frErros, palette().color(QPalette::WindowText), 9.75);
    listErros = new QListWidget(frErros);
    listErros->setObjectName(QStringLiteral("listErros"));
    form::place(listErros, 90, 330, 7740, 2205);
    bok = form::button(frErros, "bok", QStringLiteral("&OK"), 3180, 2670, 1365, 345);
    frErros->hide();

    // Each call begins with the widget that ended the one before; Qt needs the pairs in this order
    // to form one unbroken chain.
    setTabOrder(cmdContinuar, cmdVoltar);
    setTabOrder(cmdVoltar, cmdIncluir);
    setTabOrder(cmdIncluir, cmdAlterar);
    setTabOrder(cmdAlterar, cmdExcluir);
    setTabOrder(cmdExcluir, fgrQDX);

    wireCommands();
    onClick(bdisctS, &frmQDX::bdisctS_Click);
    onClick(bdisctN, &frmQDX::bdisctN_Click);
    onClick(bok, &frmQDX::bok_Click);
    list_->onClick([this] { fgrQDX_Click(); });
    // Also on an empty list, where it starts a new declaration.
    list_->onChoose([this] { fgrQDX_DblClick(); });
    list_->setRowCommands({cmdAlterar, cmdExcluir});
    connect(fgrQDX, &platform::Grid::RowColChange, this, [this] { fgrQDX_RowColChange(); });
}

void frmQDX::Form_Load()
{
    platform::WaitCursor wait;
    list_->size(kLayout);
    fillList();
}

void frmQDX::fillList()
{
    // The grid's text function reads rows_ long after this method has returned. Changing rows_
    // without calling fillRows again would leave the grid with a wrong row count or another
    // declaration's text.
    rows_ = store::declarations(ctx.db());
    // The stamp belongs to the rows just read; Form_Activate compares it with the database's to
    // decide whether to read again.
    filled_ = ctx.db().changeStamp();
    // A row becomes text only as it is drawn or read: the list holds thousands.
    list_->fillRows(kLayout, int(rows_.size()), [this](int row, int col) { return cellText(rows_.at(row), col); },
                    {int(Qt::AlignCenter), {}, {}, int(Qt::AlignCenter)});
}

QString frmQDX::cellText(const store::Declaration& d, int col)
{
    switch (col) {
    case kCodeCol:
        return rules::codeText(d.code);
    case kNameCol:
        return d.razaoSocial;
    case kDateCol:
        return platform::Regional::formatDate(d.acadst);
    default:
        return rules::statusWord(d.csitca);
    }
}

// Grid row 0 is the heading, so grid row 1 is rows_[0]. With three declarations, rows 1 to 3 are
// valid, and 0 or 4 gives null. The pointer refers into rows_ and must not be kept across a
// fillList.
const store::Declaration* frmQDX::declarationAt(int row) const
{
    return row >= 1 && row <= rows_.size() ? &rows_[row - 1] : nullptr;
}

void frmQDX::Form_Activate()
{
    // Coming back to the screen costs a new read only when the database has changed since the last
    // fill.
    if (ctx.db().changeStamp() != filled_)
        fillList();
    const int dataRows = int(rows_.size());
    if (dataRows > 0) {
        const int row = list_->restore(dataRows);
        list_->updateCommands(true);
        enableContinuar(row);
        // A disabled button cannot take the focus, and enableContinuar may just have disabled this
        // one.
        if (cmdContinuar->isEnabled())
            cmdContinuar->setFocus();
    } else {
        list_->updateCommands(false);
        cmdContinuar->setEnabled(false);
        if (cmdIncluir->isVisible())
            cmdIncluir->setFocus();
        fgrQDX->clearSelection();
    }
    // The question about the disk appears only when the current row's status reads "OK".
    if (fgrQDX->TextMatrix(fgrQDX->Row(), kStatusCol) == QLatin1String("OK"))
        frmdict->show();
    // Both questions sit centred under the list.
    const QRect list = Frame1->geometry();
    // A list at left 60 and 660 wide puts a frame 220 wide at 60 + 330 - 110 = 280. The 1 is there
    // because QRect's bottom is the last row inside the rectangle; the 120 twips are the gap below
    // it.
    for (QWidget* f : std::initializer_list<QWidget*>{frErros, frmdict})
        f->move(list.left() + list.width() / 2 - f->width() / 2, list.bottom() + 1 + 120 / form::kTwipsPerPixel);
}


void frmQDX::enableContinuar(int row)
{
    // A declaration whose company is not registered yet cannot be continued.
    cmdContinuar->setEnabled(fgrQDX->TextMatrix(row, kNameCol) != rules::kUnregisteredName);
}

void frmQDX::fgrQDX_Click()
{
    enableContinuar(fgrQDX->Row());
    // Rows counts the heading too, so more than 1 means at least one declaration.
    if (fgrQDX->Rows() > 1) {
        if (cmdAlterar->isVisible())
            cmdAlterar->setFocus();
    } else if (cmdIncluir->isVisible()) {
        cmdIncluir->setFocus();
    }
}

void frmQDX::fgrQDX_DblClick()
{
    if (!rows_.isEmpty())
        cmdAlterar_Click();
    else
        cmdIncluir_Click();
}

void frmQDX::fgrQDX_RowColChange()
{
    list_->writeHeadings(kLayout);
}

// Puts the current declaration's code, date and trimmed name into the context. With no declaration
// on the row it ends in a type mismatch error, and the lines after that rely on typeMismatch not
// returning.
void frmQDX::openCurrent()
{
    const store::Declaration* d = declarationAt(fgrQDX->Row());
    if (!d)
        core::typeMismatch();
    ctx.gNMUNCP = d->code.nmuncp;
    ctx.gNSEQNC = d->code.nseqnc;
    ctx.gAINFRM = d->acadst;
    ctx.gRazaoSocial = d->razaoSocial.trimmed();
}

void frmQDX::cmdIncluir_Click()
{
    ctx.gModo = QStringLiteral("Incluir");
    // A new declaration has no code yet; zeros keep that of the one opened before from being taken
    // for it.
    ctx.gNMUNCP = 0;
    ctx.gNSEQNC = 0;
    ctx.navigator->show(core::ScreenId::frmObjtv);
}

void frmQDX::cmdAlterar_Click()
{
    ctx.gModo = QStringLiteral("Alterar");
    openCurrent();
    ctx.navigator->show(core::ScreenId::frmObjtv);
}

void frmQDX::cmdContinuar_Click()
{
    platform::WaitCursor wait;
    openCurrent();
    ctx.gModo = QStringLiteral("Alterar");
    ctx.gTipoMatriPrima = QStringLiteral("M");
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    // An empty optional means there is no request, which stops here with a message. A request
    // whose situation is null converts to 0 and goes on to frmChamnConsl, just as a stored 0 does.
    const std::optional<QVariant> situation = store::requestSituation(ctx.db(), code);
    if (!situation) {
        // The wait cursor object lives until the method returns, so the normal cursor is brought
        // back before the message waits for the user.
        platform::restoreDefaultCursor();
        inform(QStringLiteral("Objeto do QDX não cadastrado"), Icon::Critical);
        return;
    }
    if (situation->toInt() != 0) {
        // A situation other than 0 takes the simplified path, and the context is given the
        // activity, its W factor and the company size before frmQDXCadast is shown.
        ctx.gSimplificado = QStringLiteral("sim");
        const store::Activity activity = store::declarationActivity(ctx.db(), code);
        ctx.gDescAtividade = activity.dcnae;
        ctx.gFatorW = core::numberOrNone(activity.w);
        ctx.gMicroEPP = core::truthy(store::microEpp(ctx.db(), code));
        ctx.navigator->show(core::ScreenId::frmQDXCadast);
        return;
    }
    // Clears a "sim" that an earlier declaration may have left in the context.
    ctx.gSimplificado = QString();
    ctx.navigator->show(core::ScreenId::frmChamnConsl);
}

void frmQDX::Excluir_Dados()
{
    // The answer is kept in a member so that cmdExcluir_Click can tell a refusal, after which it
    // leaves the list alone, from an attempted deletion.
    bConfirmaExclusao = ask(QStringLiteral("Confirma a Exclusão ?"), Icon::Question, Answer::No);
    if (!bConfirmaExclusao)
        return;
    openCurrent();
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    core::Salvar(ctx, [&] { store::deleteDeclaration(ctx.db(), code); }, core::Success::Excluido);
}

void frmQDX::cmdExcluir_Click()
{
    bConfirmaExclusao = false;
    Excluir_Dados();
    if (!bConfirmaExclusao)
        return;
    // Also after a failed deletion, which leaves the list as it was.
    const int remembered = fgrQDX->Row();
    fillList();
    // The grid has been refilled, so the remembered row may no longer exist; a result of 0 or less
    // is treated as no row to select.
    const int row = rules::rowToSelect(remembered, int(rows_.size()));
    if (row > 0)
        fgrQDX->setRow(row);
    list_->focusAfterRemoval(cmdIncluir);
    if (row > 0)
        return;
    // Reached only without a row to select: the commands that need a declaration go off, while
    // cmdIncluir stays usable.
    for (QPushButton* b : {cmdContinuar, cmdAlterar, cmdExcluir})
        b->setEnabled(false);
    fgrQDX->clearSelection();
}

// Checks the listed declarations before leaving. Pending lines are collected in frErros, which
// stays up until the user presses its button; if the check finishes with none, the screen leaves
// at once.
void frmQDX::cmdVoltar_Click()
{
    Frame1->setEnabled(false);
    Frame3->hide();
    Frame4->hide();
    frmdict->hide();
    frErros->show();
    bool finished = false;
    {
        platform::WaitCursor wait;
        // A failure rolls the whole check back; the user leaves through "&OK".
        finished = core::handled(ctx, [&] {
            completeness::checkDeclarations(ctx, rows_, [&](int index, const completeness::Outcome& outcome) {
                listErros->addItems(outcome.lines);
                // The check counts from 0 and the grid has its heading in row 0, so index 0 writes
                // to grid row 1. An empty status word leaves the cell as it was.
                if (!outcome.statusWord.isEmpty())
                    fgrQDX->setTextMatrix(index + 1, kStatusCol, outcome.statusWord);
            });
        });
        fgrQDX->setEnabled(true);
    }
    // Both conditions are needed: a failed check can also leave the list empty, and that must not
    // pass for a finished one with nothing pending.
    if (finished && listErros->count() == 0)
        bok_Click();
}

void frmQDX::bdisctS_Click()
{
    const store::Declaration* d = declarationAt(fgrQDX->Row());
    // The code is copied out of rows_ before the host is unloaded, so what Label12_Click receives
    // does not depend on this screen's list. Without a declaration on the row it receives an empty
    // optional.
    const std::optional<core::CompanyCode> code = d ? std::optional(d->code) : std::nullopt;
    ctx.navigator->unloadHost();
    if (ctx.home)
        ctx.home->Label12_Click(code);
}

void frmQDX::bdisctN_Click()
{
    frmdict->hide();
}

void frmQDX::bok_Click()
{
    ctx.navigator->unloadHost();
}

}  // namespace declaration
