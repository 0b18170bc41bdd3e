/*
 * Drives the settings page's room list and locked-subject lists through a real editor window,
 * typing and clicking as a user would. Each test then checks three places that must agree: the
 * list widgets, the school's reference data and the rows stored in the database. The fixture opens
 * the window on an empty temporary folder and wraps it in a LoadPageDriver, which opens tabs,
 * enters load data and reads or acknowledges the shown message. SetUp only finds the lists widget,
 * so each test opens the settings tab itself before using it.
 */
#include "LoadPageDriver.h"

#include "ui/pages/NameList.h"
#include "ui/pages/RoomAndLockLists.h"
#include "ui/pages/SettingsPage.h"
#include "ui/common/ShownText.h"
#include "ui/pages/TabStrip.h"

#include "TestFiles.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::LoadPageDriver;
using timetable::test::TempFolder;

namespace {

// A fixed date is handed to the window, so the outcome does not depend on the day the tests run.
const QDate kToday(2025, 10, 6);

// The window on an empty program folder, its settings page open.
class RoomAndLockListsTest : public ::testing::Test {
protected:
    // The order matters: the driver and the lists lookup both need the window, and the ASSERTs end
    // the test at once if no session opened or the page has no lists widget.
    void SetUp() override
    {
        window = test::openEditorWindow(folder.path(), kToday);
        ASSERT_NE(window->session(), nullptr);
        driver = std::make_unique<LoadPageDriver>(*window);
        // findChild searches the whole widget tree under the settings page; the pointer is not
        // owned and stays valid only while `window` lives.
        lists = window->settingsPage()->findChild<RoomAndLockLists *>();
        ASSERT_NE(lists, nullptr);
    }

    // Clearing first makes each call enter exactly `name`; without it a refused name left in the
    // edit would be prefixed to the next one. An empty `name` still clicks the add button, which
    // the order test relies on.
    void addRoom(const QString &name)
    {
        lists->roomEdit()->clear();
        test::typeText(lists->roomEdit(), name);
        QTest::mouseClick(lists->addRoomButton(), Qt::LeftButton);
    }

    // Selects by clicking the centre of the row's first cell, as a user would, instead of setting
    // the selection from code. A missing name gives row -1 and fails the first check. A fatal
    // assertion here ends only this helper, not the calling test.
    static void choose(NameList *list, const QString &name)
    {
        const int row = int(list->names().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
        ASSERT_EQ(list->selectedName(), name);
    }

    // Reads the table sorted by `column` and collects the second cell of each row. If the read
    // fails, the failure is recorded and the `rows &&` test skips the loop, so an empty list comes
    // back.
    QStringList stored(const QString &table, const QString &column) const
    {
        const Result<StringTable> rows = driver->school().db->orderedBy(table, column);
        EXPECT_TRUE(rows.ok());
        QStringList names;
        for (int i = 0; rows && i < rows->rowCount(); ++i)
            names << rows->cell(i, 1);
        return names;
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<LoadPageDriver> driver;
    RoomAndLockLists *lists = nullptr;
};

// Geometry is in the group's own coordinates, as contentsRect is, so the containment and overlap
// checks compare like with like. Hidden children are left out because they take no space on
// screen.
TEST_F(RoomAndLockListsTest, EveryControlOfBothGroupsIsWhollyInSight)
{
    driver->openTab(Page::Settings);
    ASSERT_TRUE(lists->isVisible());
    const QList<QGroupBox *> groups = lists->findChildren<QGroupBox *>();
    // Exactly two groups are expected: the room group and the subject-locking group.
    ASSERT_EQ(groups.size(), 2);
    for (const QGroupBox *group : groups) {
        QList<QWidget *> controls;
        for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisible())
                controls << child;
        // Guards against a vacuous pass, since with no visible controls both loops would check
        // nothing.
        ASSERT_FALSE(controls.isEmpty());
        for (int i = 0; i < controls.size(); ++i) {
            const QString name = group->title() + QLatin1Char('/') + controls[i]->objectName();
            EXPECT_TRUE(group->contentsRect().contains(controls[i]->geometry())) << name.toStdString();
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << name.toStdString() << " overlaps " << controls[j]->objectName().toStdString();
        }
    }
}

// Room "12" is added first so that each refused name can be shown to leave the existing list
// untouched.
TEST_F(RoomAndLockListsTest, ARoomNameNoDayFileCanHoldIsRefusedNamingTheCharacter)
{
    driver->openTab(Page::Settings);
    addRoom(QStringLiteral("12"));
    // One visible letter and two invisible characters, at the end and at the start of the name.
    // The expected message names a visible character together with its code point, and an
    // invisible one only by its code point.
    const struct {
        QString typed;
        QString named;
    } cases[] = {
        {QStringLiteral("Зал α"), QStringLiteral("символ «α» (U+03B1)")},
        {QStringLiteral("14\u200B"), QStringLiteral("невидимый символ U+200B")},
        {QStringLiteral("\u202E41"), QStringLiteral("невидимый символ U+202E")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        addRoom(c.typed);
        EXPECT_EQ(driver->message(), shownText(QStringLiteral("Название не может содержать ") + c.named
                                               + QStringLiteral(": такое название нельзя сохранить в файл расписания.")));
        driver->acknowledge();
        // After the message is acknowledged, neither the stored table nor the widget has gained
        // the refused name.
        EXPECT_EQ(stored(QStringLiteral("Kab"), QStringLiteral("kab")), QStringList{QStringLiteral("12")});
        EXPECT_EQ(lists->roomList()->names(), QStringList{QStringLiteral("12")});
    }
    // Cyrillic letters and "№" pass, so the refusal is per character and not for all non-ASCII
    // text.
    addRoom(QStringLiteral("Зал №2"));
    EXPECT_TRUE(driver->message().isEmpty()) << driver->message().toStdString();
    EXPECT_EQ(lists->roomList()->names(), (QStringList{QStringLiteral("12"), QStringLiteral("Зал №2")}));
}

// Names sort as text, not as numbers: "101" precedes "12" because '0' < '2' at the second
// character, and "12" precedes "2" because '1' < '2'.
TEST_F(RoomAndLockListsTest, RoomsAreListedInTextOrder)
{
    driver->openTab(Page::Settings);
    ASSERT_TRUE(lists->isVisible());
    for (const QString room : {QStringLiteral("12"), QStringLiteral("101"), QStringLiteral("2")})
        addRoom(room);
    const QStringList ordered{QStringLiteral("101"), QStringLiteral("12"), QStringLiteral("2")};
    EXPECT_EQ(lists->roomList()->names(), ordered);
    // The reference list the rest of the session reads keeps the same order as the widget and the
    // table.
    EXPECT_EQ(driver->school().reference.roomNames, ordered);
    EXPECT_EQ(stored(QStringLiteral("Kab"), QStringLiteral("kab")), ordered);
    // After a successful add the edit is emptied and keeps focus, so the next name can be typed at
    // once.
    EXPECT_TRUE(lists->roomEdit()->text().isEmpty()) << "the edit is ready for the next room";
    EXPECT_TRUE(lists->roomEdit()->hasFocus());
    EXPECT_TRUE(driver->message().isEmpty());

    // Three inputs in turn: a duplicate is refused with a message, an empty name is dropped
    // without any message, and "12 " is not trimmed, so it is a fourth, distinct room.
    addRoom(QStringLiteral("12"));
    EXPECT_EQ(driver->message(), QStringLiteral("Такой кабинет уже есть"));
    driver->acknowledge();
    addRoom(QString());
    EXPECT_TRUE(driver->message().isEmpty()) << "an empty name is let pass in silence";
    EXPECT_EQ(stored(QStringLiteral("Kab"), QStringLiteral("kab")), ordered);
    addRoom(QStringLiteral("12 "));
    EXPECT_EQ(lists->roomList()->names().size(), 4) << "a trailing blank makes another room";

    // Deleting with nothing selected only shows a message; the table still holds all four rooms.
    QTest::mouseClick(lists->deleteRoomButton(), Qt::LeftButton);
    EXPECT_EQ(driver->message(), shownText(QStringLiteral("А выбирать кабинет я за Вас буду?\r\nОно мне надо?")));
    driver->acknowledge();
    EXPECT_EQ(stored(QStringLiteral("Kab"), QStringLiteral("kab")).size(), 4);

    // Chooses "12" exactly, so "12 " survives the delete and keeps its sorted place between "101"
    // and "2".
    choose(lists->roomList(), QStringLiteral("12"));
    QTest::mouseClick(lists->deleteRoomButton(), Qt::LeftButton);
    const QStringList left{QStringLiteral("101"), QStringLiteral("12 "), QStringLiteral("2")};
    EXPECT_EQ(lists->roomList()->names(), left);
    EXPECT_EQ(stored(QStringLiteral("Kab"), QStringLiteral("kab")), left);
    EXPECT_EQ(driver->school().reference.roomNames, left);
}

// The subject list is built from the load of both classes, merged and sorted. Only those subjects
// can be locked, and locking follows the load when it changes.
TEST_F(RoomAndLockListsTest, SubjectsOfTheLoadAreLockedAndFollowTheLoad)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->addClass(QStringLiteral("6"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Физика"), QStringLiteral("Алгебра")});
    driver->typeSubjects(1, {QStringLiteral("Химия")});
    driver->openTab(Page::Settings);
    ASSERT_TRUE(lists->isVisible());
    EXPECT_EQ(lists->subjectList()->names(),
              (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия")}));
    EXPECT_TRUE(lists->lockedList()->names().isEmpty());
    EXPECT_EQ(lists->lockButton()->text(), QStringLiteral("▶"));
    EXPECT_EQ(lists->lockButton()->toolTip(), QStringLiteral("Добавить в блокируемые предметы"));
    EXPECT_EQ(lists->unlockButton()->text(), QStringLiteral("◀"));
    EXPECT_EQ(lists->unlockButton()->toolTip(), QStringLiteral("Удалить из блокируемых предметов"));

    // Both arrow buttons refuse to act with no selection and show the same prompt.
    for (QPushButton *button : {lists->lockButton(), lists->unlockButton()}) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(driver->message(), QStringLiteral("Выберите предмет"));
        driver->acknowledge();
    }

    choose(lists->subjectList(), QStringLiteral("Физика"));
    QTest::mouseClick(lists->lockButton(), Qt::LeftButton);
    choose(lists->subjectList(), QStringLiteral("Алгебра"));
    QTest::mouseClick(lists->lockButton(), Qt::LeftButton);
    // A second click with "Алгебра" still selected must not add it twice.
    QTest::mouseClick(lists->lockButton(), Qt::LeftButton);
    const QStringList locked{QStringLiteral("Алгебра"), QStringLiteral("Физика")};
    EXPECT_EQ(lists->lockedList()->names(), locked) << "a subject is locked once";
    EXPECT_EQ(stored(QStringLiteral("BlockPredm"), QStringLiteral("nam")), locked);

    choose(lists->lockedList(), QStringLiteral("Физика"));
    QTest::mouseClick(lists->unlockButton(), Qt::LeftButton);
    EXPECT_EQ(lists->lockedList()->names(), QStringList{QStringLiteral("Алгебра")});
    EXPECT_EQ(stored(QStringLiteral("BlockPredm"), QStringLiteral("nam")), QStringList{QStringLiteral("Алгебра")});

    // Алгебра leaves the load: once the load page is left, it is gone from both lists.
    driver->openTab(Page::Load);
    // Retyping the first class's subjects drops "Алгебра" from the load. The later checks show
    // that on return to the settings page the subject list, the locked list and both stored tables
    // are rebuilt from it; "Физика" is absent from the locked list because it was unlocked above.
    driver->typeSubjects(0, {QStringLiteral("Физика")});
    driver->openTab(Page::Settings);
    EXPECT_EQ(lists->subjectList()->names(), (QStringList{QStringLiteral("Физика"), QStringLiteral("Химия")}));
    EXPECT_TRUE(lists->lockedList()->names().isEmpty());
    EXPECT_TRUE(stored(QStringLiteral("BlockPredm"), QStringLiteral("nam")).isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SpisPredm"), QStringLiteral("nam")),
              (QStringList{QStringLiteral("Физика"), QStringLiteral("Химия")}));
}

}  // namespace
