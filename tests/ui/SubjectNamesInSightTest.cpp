/*
 * Checks that the longest subject name is shown in full, at a laptop's and a desktop's screen
 * width, in three lists: the settings page's subject list, its locked list, and the tool panel's
 * lock list on the timetable page. SetUp builds the school through LoadPageDriver and locks the
 * long subject by clicking its row and then the lock button, so both settings lists hold it before
 * any test runs. showAtWidth resizes the window and processes events so layouts settle before
 * anything is measured. Each check finds the name's row and clips its rectangle with visiblePart.
 * It then requires the text room of that visible width to be at least the name's advance in the
 * list's font.
 */
#include "LoadPageDriver.h"
#include "WindowDriver.h"

#include "TestFiles.h"

#include "ui/pages/ArrangementGroup.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/NameList.h"
#include "ui/pages/RoomAndLockLists.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/SubjectLockList.h"
#include "ui/pages/ToolPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The longest of the three names typed in SetUp; every width check measures this string.
const QString kLongest = QStringLiteral("Литературное чтение");
// The screens the lists must show it whole on: a laptop's and a desktop's.
constexpr int kScreenWidths[] = {1366, 1920};

// A school of one class whose load has the longest subject name among short ones, with that
// subject locked automatically.
class SubjectNamesInSightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = openEditorWindow(folder.path(), QDate(2025, 10, 6));
        ASSERT_NE(window->session(), nullptr);
        driver = std::make_unique<LoadPageDriver>(*window);
        driver->addTeacher(QStringLiteral("Петрова"));
        driver->addClass(QStringLiteral("1"), QStringLiteral("а"));
        // Index 0 is the only class added above, so its load gets all three subjects.
        driver->typeSubjects(0, {QStringLiteral("ИЗО"), kLongest, QStringLiteral("Математика")});
        driver->openTab(Page::Settings);
        // The lists are looked up only after the settings tab is opened; the ASSERT stops SetUp if
        // the page holds none.
        lists = window->settingsPage()->findChild<RoomAndLockLists *>();
        ASSERT_NE(lists, nullptr);
        NameList *subjects = lists->subjectList();
        // indexOf gives -1 when the name is absent, so the ASSERT stops SetUp before item(-1, 0)
        // is used.
        const int row = int(subjects->names().indexOf(kLongest));
        ASSERT_GE(row, 0);
        // Clicking the centre of the row, in viewport coordinates, selects it as a user would
        // before the lock button acts on it.
        QTest::mouseClick(subjects->viewport(), Qt::LeftButton, {}, subjects->visualItemRect(subjects->item(row, 0)).center());
        QTest::mouseClick(lists->lockButton(), Qt::LeftButton);
        // Only the clicked subject may end up locked, which proves the click selected that row.
        ASSERT_EQ(lists->lockedList()->names(), QStringList{kLongest});
    }

    void showAtWidth(int width)
    {
        // The height stays at 900, so only the width changes between runs.
        window->resize(width, 900);
        // Lets the resize and relayout happen before any geometry is read.
        QApplication::processEvents();
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<LoadPageDriver> driver;
    // Points into the window's widgets and stays valid while window is alive.
    RoomAndLockLists *lists = nullptr;
};

TEST_F(SubjectNamesInSightTest, BothListsOfTheSettingsPageShowTheLongestSubjectWhole)
{
    for (const int width : kScreenWidths) {
        showAtWidth(width);
        for (NameList *list : {lists->subjectList(), lists->lockedList()}) {
            const int row = int(list->names().indexOf(kLongest));
            ASSERT_GE(row, 0) << list->objectName().toStdString();
            // The row's rectangle is limited to what the window shows, so a row cut off by the
            // window edge counts only its visible width.
            const QRect rowShown = visiblePart(*window, list->viewport(), list->visualItemRect(list->item(row, 0)));
            EXPECT_GE(list->textWidthInRow(rowShown.width()), list->fontMetrics().horizontalAdvance(kLongest))
                << list->objectName().toStdString() << " at " << width;
        }
    }
}

TEST_F(SubjectNamesInSightTest, TheLockListOfTheToolPanelShowsTheLongestSubjectWhole)
{
    driver->openTab(Page::Timetable);
    QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
    // qobject_cast gives null if the group's list is not a SubjectLockList, and the ASSERT then
    // stops the test.
    auto *list = qobject_cast<SubjectLockList *>(window->arrangementGroup()->subjectLockList());
    ASSERT_NE(list, nullptr);
    for (const int width : kScreenWidths) {
        showAtWidth(width);
        // The search starts at the first row and looks at the shown text; exactly one row may
        // carry the name.
        const QModelIndexList found = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, kLongest);
        ASSERT_EQ(found.size(), 1);
        const QRect rowShown = visiblePart(*window, list->viewport(), list->visualRect(found.first()));
        EXPECT_GE(list->textWidthInRow(rowShown.width()), list->fontMetrics().horizontalAdvance(kLongest)) << width;
        // The group keeps the whole list inside the window.
        const QRect group(window->arrangementGroup()->mapTo(window.get(), QPoint(0, 0)), window->arrangementGroup()->size());
        EXPECT_TRUE(window->rect().contains(group)) << width;
        // The list grows without squeezing the captions and checks beside it.
        for (QWidget *part : window->arrangementGroup()->findChildren<QWidget *>()) {
            auto *label = qobject_cast<QLabel *>(part);
            // Only labels that do not wrap and check boxes count, because a wrapping label may be
            // narrower than its hint without hiding text.
            const bool oneLine = (label && !label->wordWrap()) || qobject_cast<QCheckBox *>(part);
            // Hidden parts are skipped; their widths say nothing about what the user sees.
            if (oneLine && part->isVisible())
                EXPECT_GE(part->width(), part->sizeHint().width()) << part->property("text").toString().toStdString();
        }
    }
}

}  // namespace
}  // namespace timetable::test
