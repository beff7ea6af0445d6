/*
 * Shows the yes/no questionnaire as a grid of questions with a separate strip of check boxes
 * beside it, loads the stored answers and saves the edited ones. The order of questions_ ties it
 * together: entry i is grid row i + 1 and chk[i], and its answer is bound under its question
 * number. Each tick is mirrored in the grid cell and compared with the snapshot taken at the end
 * of the load. "OK" saves before moving on to the registration, "Continuar" moves on without
 * saving, and "Cancelar" returns to the list.
 */
#include "declaration/frmQuest.h"

#include "core/command_frame.h"
#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/transaction.h"
#include "declaration/declaration_rules.h"
#include "platform/events.h"
#include "platform/form.h"
#include "platform/grid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace declaration {

namespace form = platform::form;

namespace {
// Grid rows, check box spacing and the strip's scroll offset share this height; a different value
// in one of them would let the boxes drift away from their questions. chk[3] sits 720 twips down,
// level with the fourth question.
constexpr int kRowTwips = 240;

// A question's answer goes by its number.
QString answerColumn(int nquest)
{
    return QString::number(nquest);
}
}  // namespace

frmQuest::frmQuest(core::Context& context) : core::Screen(context, core::ScreenId::frmQuest)
{
    setWindowTitle(QStringLiteral("Questionário"));
    setHelpTopic(QStringLiteral("00_questionario.HTM"));
    buildControls();
    core::handled(ctx, [&] { Form_Load(); });
    // After the load, which puts "Continuar" on the last button.
    form::fitCaptions(this);
}

void frmQuest::buildControls()
{
    form::size(this, 11805, 7800);
    form::greyBackground(this);
    Label1 = form::label(this, "Label1",
                         QStringLiteral("Indique se no empreendimento existem as seguintes operações ou características"),
                         360, 225, 7125, 255);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    grd1 = form::grid(this, "grd1", 255, 555, 10875, 5535);
    grd1->setCols(5);
    // One question a row, level with its check box in the strip beside the grid.
    grd1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Qt does not size a section below the header's minimum, which a style may set higher than
    // this row height.
    grd1->verticalHeader()->setMinimumSectionSize(1);
    grd1->verticalHeader()->setDefaultSectionSize(kRowTwips / form::kTwipsPerPixel);
    // The grid starts at 555 and the strip at 840, so a header of 285 twips puts the first
    // question level with the first box.
    grd1->horizontalHeader()->setFixedHeight((840 - 555) / form::kTwipsPerPixel);
    platform::onEvent(grd1->viewport(), {QEvent::Move, QEvent::Resize}, [this](QEvent*) {
        alignStrip();
        return false;
    });
    // Enter or Space on a question answers it the other way.
    platform::onKeyDown(grd1, [this](QKeyEvent* key) {
        if (!platform::isEnter(key) && key->key() != Qt::Key_Space)
            return false;
        // Row 0 is the header, so row 3 answers chk[2]. The test against questions_ matters when
        // there are no questions, since chk still holds one box then. Going through the box lets
        // its toggled handler update the cell and the commands.
        const int i = grd1->Row() - 1;
        if (i >= 0 && i < chk.size() && i < questions_.size())
            chk[i]->setChecked(!chk[i]->isChecked());
        return true;
    });
    fields().onLeave(grd1, [this] { fAlterou(); });

    pic1 = new QWidget(this);
    pic1->setObjectName(QStringLiteral("pic1"));
    form::place(pic1, 0, 840, 315, 5250);
    picCHKS = new QWidget(pic1);
    picCHKS->setObjectName(QStringLiteral("picCHKS"));
    form::place(picCHKS, 0, 0, 300, 5235);
    pic1->hide();
    // Limpar keeps this first box, and Form_Load adds further ones from index 1.
    chk << addCheckBox(0);
    // The scroll value is taken as the number of rows scrolled past: at 3 the strip moves up 720
    // twips, converted to pixels.
    connect(grd1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int first) { picCHKS->move(0, -first * kRowTwips / form::kTwipsPerPixel); });

    core::CommandFrame commands =
        core::editFrame("Frame21", 8200, 6600,
                        {{&cmdOk, "cmdOk", QStringLiteral("OK"), [this] { cmdOk_Click(); }},
                         {&cmdCancl, "cmdCancl", QStringLiteral("Cancelar"), [this] { cmdCancl_Click(); }},
                         {&cmdfechr, "cmdfechr", QStringLiteral("Fechar"), [this] { cmdfechr_Click(); }}});
    // Without access keys, and narrower, further in.
    commands.first = {240, 300, 870, 345};
    Frame21 = core::buildCommandFrame(*this, commands);
    commands_ = core::EditCommands(cmdOk, cmdCancl, cmdfechr);
    commands_.changed(false);

    connect(grd1, &platform::Grid::RowColChange, this, &frmQuest::gridLayout);
}

QCheckBox* frmQuest::addCheckBox(int index)
{
    auto* box = new QCheckBox(picCHKS);
    box->setObjectName(QStringLiteral("chk(%1)").arg(index));
    // Focus stays on the grid, whose key handler does the ticking from the keyboard.
    box->setFocusPolicy(Qt::NoFocus);
    form::place(box, 30, index * kRowTwips, 195, 240);
    connect(box, &QCheckBox::toggled, this, [this, index](bool checked) {
        // The question's cell carries the answer for a reader walking the grid.
        grd1->setCellChecked(index + 1, 0, checked);
        core::handled(ctx, [&] { fAlterou(); });
    });
    // The container grows with the boxes, or the later ones would be cut off: index 20 makes it
    // 8300 twips high, and that box ends at 5040.
    if (index > 0)
        form::place(picCHKS, 0, 0, 300, index * kRowTwips + 3500);
    box->show();
    return box;
}

void frmQuest::Form_Activate()
{
    // Once the grid is laid out.
    QTimer::singleShot(0, this, &frmQuest::alignStrip);
}

void frmQuest::alignStrip()
{
    // The strip starts where the grid's first question row does.
    pic1->move(0, grd1->viewport()->mapTo(this, QPoint(0, 0)).y());
}

void frmQuest::gridLayout()
{
    grd1->setTextMatrix(0, 0, QStringLiteral("Operações ou características da empresa"));
    grd1->setColWidth(0, 9000);
    // Unseen, and passed over by the keys.
    for (int c = 1; c < 5; ++c)
        grd1->setColWidth(c, 0);
}

void frmQuest::Limpar()
{
    chk.first()->setChecked(false);
    while (chk.size() > 1)
        delete chk.takeLast();
}

// The order matters: boxes are created before they are bound, bound before the answers are loaded,
// and the snapshot comes last so that the loaded answers count as unchanged.
void frmQuest::Form_Load()
{
    grd1->setRows(1);
    gridLayout();
    questions_ = questionnaire_store::questions(ctx.db());
    Limpar();
    if (!questions_.isEmpty()) {
        pic1->show();
        for (int i = 1; i < questions_.size(); ++i)
            chk << addCheckBox(i);
        grd1->setRows(int(questions_.size()) + 1);
        for (int i = 0; i < questions_.size(); ++i) {
            const questionnaire_store::Question& q = questions_[i];
            const int r = i + 1;
            const QString mark = QStringLiteral("X");
            grd1->setTextMatrix(r, 0, q.dquest);
            grd1->setTextMatrix(r, 1, QString::number(q.nquest));
            grd1->setTextMatrix(r, 2, q.sco ? mark : QString());
            grd1->setTextMatrix(r, 3, q.sar ? mark : QString());
            grd1->setTextMatrix(r, 4, q.sag ? mark : QString());
            grd1->setCellAlignment(r, 0, Qt::AlignLeft | Qt::AlignTop);
        }
    }
    gridLayout();
    // Each answer is bound to its own question number.
    for (int i = 0; i < questions_.size(); ++i)
        binder_.yesNo(chk[i], core::named(answerColumn(questions_[i].nquest)));
    // The lone box of an empty questionnaire still makes the snapshot.
    if (questions_.isEmpty())
        binder_.compared(chk.first());
    const auto stored = questionnaire_store::answers(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    // The column name is the question number, so "12" looks up answer 12; with no stored answers
    // each box is given a null value.
    binder_.load([&](const QString& column) -> QVariant {
        return stored ? QVariant(stored->value(column.toInt())) : QVariant();
    });
    // A box that already has its loaded state emits no toggled signal, so the cells are set here
    // for all questions.
    for (int i = 0; i < questions_.size(); ++i) {
        grd1->setCellChecked(i + 1, 0, chk[i]->isChecked());
        // Pointed at, a box says which question it answers.
        chk[i]->setAccessibleName(questions_[i].dquest);
    }
    // Ticks made by the load ran fAlterou before the new snapshot was taken, so the commands are
    // put back to unchanged.
    commands_.changed(false);
    // cmdfechr_Click reads this caption: anything but "Fechar" leads to the registration.
    cmdfechr->setText(QStringLiteral("Continuar"));
    binder_.snapshot().take();
}

void frmQuest::fAlterou()
{
    commands_.changed(binder_.snapshot().changed());
}


void frmQuest::cmdOk_Click()
{
    const QVariantMap draft = binder_.draft();
    QList<QPair<int, bool>> answers;
    for (const questionnaire_store::Question& q : std::as_const(questions_))
        answers.append({q.nquest, draft.value(answerColumn(q.nquest)).toBool()});
    const core::CompanyCode code{ctx.gNMUNCP, ctx.gNSEQNC};
    // After a failure the user may still go on to the registration.
    if (!core::Salvar(ctx, [&] { questionnaire_store::saveAnswers(ctx.db(), code, ctx.gAINFRM, answers); }) &&
        !ctx.gRetomar)
        return;
    openRegistration(true);
}

void frmQuest::cmdCancl_Click()
{
    ctx.navigator->show(core::ScreenId::frmQDX);
}

void frmQuest::cmdfechr_Click()
{
    if (cmdfechr->text() == QLatin1String("Fechar")) {
        ctx.navigator->show(core::ScreenId::frmQDX);
        return;
    }
    openRegistration(false);
}

void frmQuest::openRegistration(bool saved)
{
    const std::optional<QString> name = questionnaire_store::companyName(ctx.db(), {ctx.gNMUNCP, ctx.gNSEQNC});
    // After a save, the user stays here if no company name is found; without a save the
    // registration still opens, as "Inclusão".
    if (saved && !name)
        return;
    const bool unregistered = !name || *name == rules::kUnregisteredName;
    core::Screen* registration = ctx.navigator->show(core::ScreenId::frmQDXCadast);
    if (!registration)
        return;
    const QString state = unregistered ? QStringLiteral("Inclusão") : QStringLiteral("Alteração");
    // After a save the title is replaced; otherwise the state is added to the screen's own, giving
    // for example "Informações Cadastrais - Alteração".
    registration->setWindowTitle(saved ? QStringLiteral("Plavendo - ") + state
                                       : registration->windowTitle() + QStringLiteral(" - ") + state);
}

}  // namespace declaration
