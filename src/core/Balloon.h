#pragma once

#include "core/balloon_geometry.h"
#include "core/balloon_platform.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTimer;

namespace core {

// One registered control.
struct TipEntry {
    QString CtrlName;  // empty in a vacant entry
    QString BalloonTitle;
    QString BalloonTip;
    qint32 BalloonIcon = 0;  // 0: DefaultIconStyle
    TipRect CtrlRect;        // relative to the host form
};

// Balloon tips for controls of a host form. It polls the cursor instead of
// listening to the controls, so labels get tips too; the host's controls
// are its descendant widgets, known by their objectName.
class Balloon : public QObject {
    Q_OBJECT
public:
    explicit Balloon(QWidget* host, const BalloonPlatform& platform = QtBalloonPlatform::instance());
    ~Balloon() override;

    void setOnTimer(qint16 Interval) { onTimer = Interval; }
    void setOffTimer(qint16 Interval) { offTimer = Interval; }
    void setDefaultIconStyle(qint32 IStyle) { defaultIconStyle = IStyle; }
    const QString& DefaultTitle() const { return defaultTitle; }
    void setDefaultTitle(const QString& DefaultTitle) { defaultTitle = DefaultTitle; }
    void setAutoHide(bool Hide) { autoHide = Hide; }
    void setEnabled(bool IsEnabled);

    void Clear();
    void AddTip(QWidget* obj, const QString& BalloonTitle = QString(), qint32 BalloonIcon = 0);
    void ChangeTip(const QString& CtrlName, const QString& BalloonTitle = QString(),
                   const QString& BalloonTip = QString(), qint32 BalloonIcon = 0);
    void RemoveTip(const QString& CtrlName);
    void Refresh();
    void RefreshTip(const QString& CtrlName);
    void ShowBalloon(const QString& BalloonTitle, const QString& BalloonTip, qint32 BalloonIcon = 0,
                     qint16 CloseTimer = 0, qint32 X = -1, qint32 Y = -1);
    void HideBalloon();

    const QList<TipEntry>& Tips() const { return tips; }
    qint16 CurrentTip() const { return currentTip; }

    // The timers' ticks.
    void CtrlTimer_Timer();
    void BalloonTimer_Timer();

signals:
    // The pointer entered a registered, visible control; a handler that sets
    // CancelBalloon keeps its balloon from opening.
    void MouseEnterControl(const QString& CtrlName, bool& CancelBalloon);
    // The pointer is no longer over the control it entered.
    void MouseExitControl(const QString& CtrlName);

private:
    QWidget* FindControl(const QString& name) const;
    int FindTip(const QString& name) const;
    void CalcTipRect(QWidget* ctrl, int index);
    bool isHidden(const QWidget* ctrl) const;
    void CheckMouse();
    void enter(int index);
    QString entryName(int index) const;

    QPointer<QWidget> F;
    const BalloonPlatform& platform;

    qint16 onTimer = 500;
    qint16 offTimer = 0;
    qint32 defaultIconStyle = 2;
    QString defaultTitle = QStringLiteral("Description");
    bool autoHide = true;
    bool enabled = true;

    QList<TipEntry> tips;
    qint16 currentTip = -1;
    QPoint cursorPos;
    int TitleBarHeight = 0;
    int MenuHeight = 0;
    bool MeasurePending = true;

    QTimer* CtrlTimer;
    QTimer* BalloonTimer;
};

}  // namespace core
