// The first arrow in a pick list that has nothing chosen.
#include "platform/leave_check.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

const QStringList kEntries = {"Caldeira", "Estufa", "Forno"};

// A screen with a box, a list box and a drop-down box, none chosen.
class PickListKeys : public ::testing::Test {
protected:
    PickListKeys() : layout(new QVBoxLayout(&screen)), fields(&screen)
    {
        layout->addWidget(box = new QLineEdit);
        layout->addWidget(list = new QListWidget);
        layout->addWidget(chooser = new QComboBox);
        list->addItems(kEntries);
        chooser->addItems(kEntries);
        chooser->setCurrentIndex(-1);
        screen.show();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    QWidget screen;
    QVBoxLayout* layout;
    platform::LeaveChecks fields;
    QLineEdit* box;
    QListWidget* list;
    QComboBox* chooser;
};

// Entered by Tab, Down, Up or Home lands on the first entry and chooses it,
// as a Down onto an entry does; the next Down goes on from there. End goes
// to the last.
TEST_F(PickListKeys, TheFirstArrowInAListBoxChoosesItsFirstEntry)
{
    for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home}) {
        SCOPED_TRACE(QKeySequence(arrow).toString().toStdString());
        list->setCurrentRow(-1);
        list->clearSelection();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        QSignalSpy rows(list, &QListWidget::currentRowChanged);
        QTest::keyClick(list, arrow);
        EXPECT_EQ(list->currentRow(), 0);
        ASSERT_EQ(list->selectedItems().size(), 1);
        EXPECT_EQ(list->selectedItems().first()->text(), "Caldeira");
        ASSERT_EQ(rows.count(), 1);
        EXPECT_EQ(rows.first().first().toInt(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 1);
    }
    list->setCurrentRow(-1);
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Tab);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentRow(), 2);
    // A list with an entry chosen moves from it.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1);
}

// Open, the first arrow shows the first entry, which Enter chooses; closed,
// it chooses the first entry, announced as a choice.
TEST_F(PickListKeys, TheFirstArrowInADropDownBoxGoesToItsFirstEntry)
{
    for (Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(arrow == Qt::Key_Down ? "Down" : "Up");
        chooser->setCurrentIndex(-1);
        chooser->setFocus();
        QSignalSpy chosen(chooser, &QComboBox::activated);
        chooser->showPopup();
        QAbstractItemView* view = chooser->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible() && view->hasFocus(); }));
        QTest::keyClick(view, arrow);
        EXPECT_EQ(view->currentIndex().row(), 0);
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
        EXPECT_EQ(chooser->currentText(), "Caldeira");
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.first().first().toInt(), 0);

        chooser->setCurrentIndex(-1);
        chosen.clear();
        QTest::keyClick(chooser, arrow);
        EXPECT_EQ(chooser->currentIndex(), 0);
        EXPECT_EQ(chosen.count(), 1);
        QTest::keyClick(chooser, Qt::Key_Down);
        EXPECT_EQ(chooser->currentIndex(), 1);
    }
    // Opened on a chosen entry, the arrows move from it.
    chooser->setCurrentIndex(1);
    chooser->showPopup();
    QAbstractItemView* view = chooser->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 2);
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(chooser->currentIndex(), 1);
}

// A closed box with nothing chosen that shows an entry (its blank first
// entry, the text an editable box was given) goes on from that entry: the
// first Down shows the next one, chosen once; Up from there goes back.
TEST_F(PickListKeys, AClosedBoxShowingAnEntryGoesOnFromIt)
{
    const struct {
        bool editable;
        QStringList entries;
        const char* shown;
        const char* next;
    } cases[] = {{false, {"", "1", "2"}, "", "1"}, {true, {"I", "O", "I/O"}, "I", "O"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        chooser->clear();
        chooser->setEditable(c.editable);
        chooser->addItems(c.entries);
        chooser->setCurrentIndex(-1);
        if (c.editable)
            chooser->setEditText(QString::fromLatin1(c.shown));
        ASSERT_EQ(chooser->currentText(), c.shown);
        chooser->setFocus();
        QSignalSpy chosen(chooser, &QComboBox::activated);
        QTest::keyClick(chooser, Qt::Key_Down);
        EXPECT_EQ(chooser->currentText(), c.next);
        ASSERT_EQ(chosen.count(), 1);
        EXPECT_EQ(chosen.first().first().toInt(), 1);
        QTest::keyClick(chooser, Qt::Key_Up);
        EXPECT_EQ(chooser->currentText(), c.shown);
        EXPECT_EQ(chooser->currentIndex(), 0);
    }
}

}  // namespace
