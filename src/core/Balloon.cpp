/*
 * Shows a help balloon after the mouse has rested on a control of the host window. One timer polls
 * the cursor against a rectangle stored for each tip; entering a control emits a signal that can
 * cancel, then starts a second, single-shot timer that opens the balloon. The tip list and
 * currentTip, the index of the entry under the mouse or -1, are shared by all these steps.
 * Rectangles are snapshots, so they must be refreshed after controls move or change size.
 */
#include "core/Balloon.h"

#include "core/errors.h"
#include "core/frmBalloon.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>
#include <QVariant>

#include <limits>

namespace core {

namespace {

constexpr int kErrInvalidCall = 5;
constexpr int kErrOverflow = 6;
// 32,768 entries, so the highest index, 32,767, still fits the qint16 that currentTip is set from.
constexpr int kMaxTips = std::numeric_limits<qint16>::max() + 1;

// Other kinds of widget give an empty title, for which defaultTitle steps in when the balloon
// opens.
QString captionOf(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return QString();
}

// The timers take 0 to 32,767 ms; 0 (or less) means the timer never fires.
void startFor(QTimer* timer, qint16 interval)
{
    // Stopped first, so that an interval of 0 also ends a countdown already under way.
    timer->stop();
    if (interval <= 0)
        return;
    timer->setInterval(interval);
    timer->start();
}

}  // namespace

Balloon::Balloon(QWidget* host, const BalloonPlatform& platform_)
    : QObject(host), F(host), platform(platform_)
{
    setObjectName(QStringLiteral("Balloon"));
    // The list always holds at least one entry. A single entry with an empty name is the vacant
    // one, which AddTip fills before it appends.
    tips.append(TipEntry());

    CtrlTimer = new QTimer(this);
    CtrlTimer->setObjectName(QStringLiteral("CtrlTimer"));
    CtrlTimer->setInterval(200);
    connect(CtrlTimer, &QTimer::timeout, this, &Balloon::CtrlTimer_Timer);

    BalloonTimer = new QTimer(this);
    BalloonTimer->setObjectName(QStringLiteral("BalloonTimer"));
    BalloonTimer->setSingleShot(true);
    connect(BalloonTimer, &QTimer::timeout, this, &Balloon::BalloonTimer_Timer);

    if (enabled && F)
        CtrlTimer->start();
}

Balloon::~Balloon()
{
    // An exception leaving a destructor would end the program through std::terminate.
    try {
        frmBalloon::unload();
    } catch (...) {
        // Closing the balloon on the way out must not stop the host closing.
    }
}

// Turning off keeps the tips and their rectangles, so turning on again only has to resume the
// polling.
void Balloon::setEnabled(bool IsEnabled)
{
    enabled = IsEnabled;
    if (enabled && F) {
        if (!CtrlTimer->isActive())
            CtrlTimer->start();
    } else {
        CtrlTimer->stop();
        BalloonTimer->stop();
    }
}

void Balloon::Clear()
{
    // Back to the one vacant entry; polling rests until AddTip or setEnabled starts it again.
    tips = {TipEntry()};
    currentTip = -1;
    CtrlTimer->stop();
    BalloonTimer->stop();
}

void Balloon::AddTip(QWidget* obj, const QString& BalloonTitle, qint32 BalloonIcon)
{
    if (!obj)
        throw core::ProgramError(core::kErrObjectNotSet,
                                 QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    const QString name = obj->objectName();
    // Taken once, at the first tip added with a host; CheckMouse adds both heights to every later
    // cursor test.
    if (MeasurePending && F) {
        TitleBarHeight = platform.titleBarHeight(F);
        MenuHeight = platform.hasMenuBar(F) ? 20 : 0;
        MeasurePending = false;
    }
    // Looked up by name within the host, so an unnamed control or one outside it raises an error
    // before the list is touched.
    QWidget* ctrl = FindControl(name);
    if (!ctrl)
        throw core::ProgramError(kErrInvalidCall, QStringLiteral("Chamada de procedimento ou argumento inválido"));

    int index = 0;
    // The first tip takes the vacant entry at index 0. The second finds one entry that has a name,
    // so it appends and gets index 1.
    if (tips.size() > 1 || !tips.first().CtrlName.isEmpty()) {
        if (tips.size() >= kMaxTips)
            throw core::ProgramError(kErrOverflow, QStringLiteral("Estouro"));
        tips.append(TipEntry());
        index = int(tips.size()) - 1;
    }
    TipEntry& e = tips[index];
    e.CtrlName = name;
    e.BalloonTitle = BalloonTitle.isEmpty() ? captionOf(obj) : BalloonTitle;
    e.BalloonTip = obj->property("Tag").toString();
    e.BalloonIcon = BalloonIcon;
    CalcTipRect(ctrl, index);
    if (enabled && !CtrlTimer->isActive())
        CtrlTimer->start();
}

// Texts are stored as given, without AddTip's fallback to the caption. An unknown name is ignored,
// and a balloon already open is not redrawn from here.
void Balloon::ChangeTip(const QString& CtrlName, const QString& BalloonTitle, const QString& BalloonTip,
                        qint32 BalloonIcon)
{
    const int i = FindTip(CtrlName);
    if (i < 0)
        return;
    tips[i].BalloonTitle = BalloonTitle;
    tips[i].BalloonTip = BalloonTip;
    tips[i].BalloonIcon = BalloonIcon;
}

void Balloon::RemoveTip(const QString& CtrlName)
{
    const int i = FindTip(CtrlName);
    if (i < 0)
        return;
    // Goes through Clear so the list keeps its vacant entry instead of becoming empty.
    if (tips.size() == 1) {
        Clear();
        return;
    }
    tips.removeAt(i);
    // Keep CurrentTip on the entry it meant; a removed current entry is
    // left without a balloon of its own.
    if (i == currentTip) {
        currentTip = -1;
        BalloonTimer->stop();
    } else if (i < currentTip) {
        // With currentTip 3, removing entry 1 moves the current entry down to index 2.
        --currentTip;
    }
}

void Balloon::Refresh()
{
    for (int i = 0; i < tips.size(); ++i) {
        if (!tips[i].CtrlName.isEmpty())
            CalcTipRect(FindControl(tips[i].CtrlName), i);
    }
}

void Balloon::RefreshTip(const QString& CtrlName)
{
    const int i = FindTip(CtrlName);
    if (i >= 0)
        CalcTipRect(FindControl(tips[i].CtrlName), i);
}

void Balloon::ShowBalloon(const QString& BalloonTitle, const QString& BalloonTip, qint32 BalloonIcon,
                          qint16 CloseTimer, qint32 X, qint32 Y)
{
    QPoint point(X, Y);
    // Only -1 in both places means the cursor; a point such as (-1, 40) is used as it stands.
    if (X == -1 && Y == -1) {
        cursorPos = platform.cursorPos();
        point = cursorPos;
    }
    frmBalloon::unload();
    frmBalloon::Mostrar_Balao(BalloonTitle, BalloonTip, point.x(), point.y(), BalloonIcon,
                              CloseTimer, platform);
}

void Balloon::HideBalloon()
{
    frmBalloon::unload();
}

void Balloon::CtrlTimer_Timer()
{
    CheckMouse();
}

void Balloon::BalloonTimer_Timer()
{
    BalloonTimer->stop();
    if (currentTip < 0 || currentTip >= tips.size())
        return;
    // Read again, so the balloon opens where the mouse is now and not where it entered the
    // control.
    cursorPos = platform.cursorPos();
    const TipEntry& e = tips[currentTip];
    const QString title = e.BalloonTitle.isEmpty() ? defaultTitle : e.BalloonTitle;
    const qint32 icon = e.BalloonIcon == 0 ? defaultIconStyle : e.BalloonIcon;
    frmBalloon::Mostrar_Balao(title, e.BalloonTip, cursorPos.x(), cursorPos.y(), icon,
                              offTimer, platform);
}

void Balloon::CheckMouse()
{
    if (!F)
        return;
    // currentTip is kept, so coming back over the same control raises no new enter signal.
    if (!platform.isForeground(F)) {
        BalloonTimer->stop();
        frmBalloon::unload();
        return;
    }
    if (!F->isVisible())
        return;

    const QRect wr = platform.windowRect(F);
    cursorPos = platform.cursorPos();
    const int dx = wr.left();
    // Stored rectangles start below the title bar and menu: with the window's top at 100, a title
    // bar of 30 and a menu of 20, a control at 40 is looked for at 190.
    const int dy = wr.top() + TitleBarHeight + MenuHeight;

    // Once a hidden control is hit, finding the current tip later in the list no longer ends the
    // search.
    bool hiddenHit = false;
    // A handler may change the list, so every pass reads its size afresh.
    for (int i = 0; i < tips.size(); ++i) {
        if (!tips[i].CtrlRect.offset(dx, dy).contains(cursorPos))
            continue;
        if (i == currentTip) {
            if (!hiddenHit)
                return;
            continue;
        }
        const QWidget* ctrl = FindControl(tips[i].CtrlName);
        // A control that is gone counts as hidden.
        if (!ctrl || isHidden(ctrl)) {
            hiddenHit = true;
            continue;
        }
        // The first visible match in list order wins where tips overlap. The pass ends here
        // because handlers may have changed the list.
        enter(i);
        return;
    }

    // Reached when no visible control was entered or kept, so the tip that was current is left.
    if (currentTip > -1) {
        BalloonTimer->stop();
        emit MouseExitControl(entryName(currentTip));
        currentTip = -1;
        if (autoHide)
            frmBalloon::unload();
    }
}

void Balloon::enter(int index)
{
    if (currentTip > -1)
        emit MouseExitControl(entryName(currentTip));
    bool CancelBalloon = false;
    // Copied before the signal, so the entry can be checked by name afterwards: if a handler
    // removed or moved it, no tip becomes current.
    const QString name = entryName(index);
    emit MouseEnterControl(name, CancelBalloon);
    // The handler may have emptied or shortened the list.
    currentTip = index < tips.size() && tips[index].CtrlName == name ? qint16(index) : qint16(-1);
    if (CancelBalloon || currentTip < 0)
        BalloonTimer->stop();
    else
        startFor(BalloonTimer, onTimer);
}

QString Balloon::entryName(int index) const
{
    return index >= 0 && index < tips.size() ? tips[index].CtrlName : QString();
}

QWidget* Balloon::FindControl(const QString& name) const
{
    // No control of the form goes by an empty name.
    if (!F || name.isEmpty())
        return nullptr;
    // Compared by hand because Qt's own search by name heeds case. The first match among all
    // descendants wins.
    const QList<QWidget*> controls = F->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

int Balloon::FindTip(const QString& name) const
{
    // The vacant entry is never found by name.
    if (name.isEmpty())
        return -1;
    // A control added twice has two entries, and only the first is found.
    for (int i = 0; i < tips.size(); ++i) {
        if (tips[i].CtrlName.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Balloon::CalcTipRect(QWidget* ctrl, int index)
{
    // A control no longer on the form has no rectangle until it is back.
    if (!ctrl) {
        tips[index].CtrlRect = TipRect();
        return;
    }
    const double tpp = platform.twipsPerPixel();
    // Positions are relative to the parent and turned into twips: at 15 twips per pixel, x 8
    // becomes 120.
    auto box = [tpp](const QWidget* w) {
        return TwipsBox{w->x() * tpp, w->y() * tpp, w->width() * tpp, w->height() * tpp};
    };
    // Runs from the innermost container outwards and leaves out the host, whose own place
    // CheckMouse adds at each poll.
    QList<TwipsBox> containers;
    for (const QWidget* c = ctrl->parentWidget(); c && c != F; c = c->parentWidget())
        containers.append(box(c));
    // The qualifier is needed, as this method's name hides the free function.
    tips[index].CtrlRect = core::CalcTipRect(box(ctrl), containers, tpp, tpp);
}

bool Balloon::isHidden(const QWidget* ctrl) const
{
    // Walks up because a control inside a hidden container is not marked hidden itself. A negative
    // x counts as hidden too, for the control or any container below the host.
    for (const QWidget* w = ctrl; w && w != F; w = w->parentWidget()) {
        if (w->isHidden() || w->x() < 0)
            return true;
    }
    return false;
}

}  // namespace core
