#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// The control of a screen by its name; fails the test when it is missing.
template <class W>
W* find(QObject* screen, const QString& name)
{
    W* w = screen->findChild<W*>(name);
    if (!w)
        ADD_FAILURE() << "no control named " << name.toStdString();
    return w;
}

// Shows a screen as the active window, so that focus and key events behave.
inline void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
}

// Types text into a control with real key events, so key filters run.
inline void type(QWidget* w, const QString& text)
{
    w->setFocus();
    QTest::keyClicks(w, text);
}

inline void click(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// Runs the pending events, deferred deletions included, as the event loop would.
inline void settle()
{
    // A deletion can post another (a screen takes its window along).
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

inline QWidget* focused()
{
    return QApplication::focusWidget();
}

}  // namespace testing_support
