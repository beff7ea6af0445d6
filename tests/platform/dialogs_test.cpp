/*
 * Runs the real message boxes of QtDialogs and checks what they show and which Answer comes back.
 * msgBox holds its caller until the box closes, so each test arms whenBoxShows first; its timer
 * fires while the box is up, and the callback copies out what it needs and closes the box. The
 * assertions on those copies run after msgBox returns.
 */
#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

// Waits for the box to come up, then hands it to act.
void whenBoxShows(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // With no modal widget up, or one that isn't a message box, the cast gives null and the
        // next tick tries again.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            timer->stop();
            // Deleting the timer at once would destroy this running lambda, and act with it.
            timer->deleteLater();
            act(box);
        }
    });
    timer->start();
}

// Compares the raw text, so the caption must include its ampersand; the first match wins.
QPushButton* buttonCaptioned(QMessageBox* box, const QString& caption)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == caption)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

TEST(QtDialogs, ShowsTheBoxAndReturnsTheButtonClicked)
{
    platform::QtDialogs qt;
    platform::Dialogs& dialogs = qt;
    QString text, title;
    QStringList captions;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenBoxShows([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        buttonCaptioned(box, "&Não")->click();
    });
    EXPECT_EQ(dialogs.msgBox("Confirma a Exclusão?", Buttons::YesNo, Icon::Question, "QDX"), Answer::No);
    EXPECT_EQ(text, "Confirma a Exclusão?");
    EXPECT_EQ(title, "QDX");
    EXPECT_EQ(icon, QMessageBox::Question);
    // Sorted because the order of the buttons can follow the platform's layout.
    captions.sort();
    EXPECT_EQ(captions, QStringList({"&Não", "&Sim"}));
}

TEST(QtDialogs, WithoutATitleShowsTheProgramNameAndEscapeCancels)
{
    platform::QtDialogs qt;
    platform::Dialogs& dialogs = qt;
    QString title;
    whenBoxShows([&](QMessageBox* box) {
        title = box->windowTitle();
        // Ends the box without a click on any button.
        box->reject();
    });
    EXPECT_EQ(dialogs.msgBox("Anote", Buttons::OkCancel, Icon::Critical, {}), Answer::Cancel);
    EXPECT_EQ(title, "QDX");
}

TEST(QtDialogs, ALineFeedAndCarriageReturnPairShowsAsOneBreak)
{
    platform::QtDialogs qt;
    platform::Dialogs& dialogs = qt;
    struct Case {
        QString given;
        QString shown;
    };
    // Pairs are taken from left to right in either order: "\n\r\n\r" gives two breaks, where
    // replacing "\r\n" first would leave three.
    const Case cases[] = {
        {"Confirma a Exclusão dos Dados \n\rdo Balanço Hídrico ?", "Confirma a Exclusão dos Dados \ndo Balanço Hídrico ?"},
        {"Ocorreu um erro\r\n\r\n3022:duplicado", "Ocorreu um erro\n\n3022:duplicado"},
        {"Processo selecionado,\rjuntamente", "Processo selecionado,\njuntamente"},
        {"uma\nduas\n\r\n\rtrês", "uma\nduas\n\ntrês"},
    };
    for (const Case& c : cases) {
        QString text;
        whenBoxShows([&](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        dialogs.msgBox(c.given, Buttons::Ok, Icon::Question, "QDX");
        EXPECT_EQ(text, c.shown) << c.given.toStdString();
    }
}

}  // namespace
