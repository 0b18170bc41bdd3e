/*
 * Drives the load page of the main window through LoadPageDriver and direct Qt events, and checks
 * both what the widgets show and what the school database stores. The LoadEditor fixture opens a
 * window on an empty temporary folder at a fixed date. Each test adds teachers and classes, types
 * subjects and triggers page actions, then compares stored rows, grid text, dialog state and
 * message text. Refused inputs are read through the driver's message and acknowledge pair, while
 * yes/no questions are answered by a QuestionAnswers placed around the action that raises them.
 * LoadEditorWideSchool opens a generated school wide enough that the grid scrolls sideways, and
 * checks where the view ends up after a click or a deletion.
 */
#include "LoadPageDriver.h"

#include "ui/board/BoardInteraction.h"
#include "ui/pages/BoardPage.h"
#include "ui/board/BoardView.h"
#include "ui/common/CloseCross.h"
#include "ui/pages/NameList.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/common/ShownText.h"
#include "ui/pages/TabStrip.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include "analysis/CellEditing.h"
#include "app/SessionSettings.h"
#include "board/BoardOperations.h"
#include "model/TextRules.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace timetable;
using timetable::test::LoadPageDriver;
using timetable::test::QuestionAnswers;
using timetable::test::TempFolder;

namespace {

// A fixed date is handed to openEditorWindow, so every run opens the window with the same current
// day.
const QDate kToday(2025, 10, 6);

// The window opened on an empty program folder: it starts on the load page.
class LoadEditor : public ::testing::Test {
protected:
    // Each ASSERT here ends the test at once. The driver is built only after the window exists,
    // because it takes a reference to that window.
    void SetUp() override
    {
        window = test::openEditorWindow(folder.path(), kToday);
        ASSERT_NE(window->session(), nullptr);
        driver = std::make_unique<LoadPageDriver>(*window);
        // Every LoadEditor test assumes it starts on the load page, so this is asserted rather
        // than expected.
        ASSERT_TRUE(window->tabs()->isActive(Page::Load));
    }

    // Converts a stored class name into the form the column headers show. The capitals setting is
    // read from the driver's school on every call.
    QString shownClass(const QString &name) const
    {
        return shownClassName(name, driver->school().settings.classNameCapitals);
    }
    // Keeps the input order, so the result can be compared directly with classHeaders().
    QStringList shownClasses(const QStringList &names) const
    {
        QStringList shown;
        for (const QString &name : names)
            shown << shownClass(name);
        return shown;
    }
    LoadPage *page() const { return driver->page(); }

    // Declared first, so it is built before and destroyed after window and driver. Members are
    // destroyed in reverse order of declaration, so the driver goes first, then the window, then
    // the folder.
    TempFolder folder;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<LoadPageDriver> driver;
};

TEST_F(LoadEditor, ASchoolEnteredThroughThePageReachesTheBoard)
{
    // On an empty folder, both lists show their empty-list labels, and the timetable tab stays
    // disabled until a class exists.
    EXPECT_TRUE(page()->noTeachersLabel()->isVisible());
    EXPECT_EQ(page()->noTeachersLabel()->text(), QStringLiteral("Список учителей пуст"));
    EXPECT_TRUE(page()->noClassesLabel()->isVisible());
    EXPECT_EQ(page()->noClassesLabel()->text(), QStringLiteral("Список классов пуст"));
    EXPECT_FALSE(window->tabs()->button(Page::Timetable)->isEnabled());

    driver->addTeacher(QStringLiteral("Петров И.И."));
    driver->addTeacher(QStringLiteral("Иванова А.П."));
    // storedTeachers gives the order in which teachers were added, with Петров first. The list on
    // screen is sorted, so Иванова comes first there and is the name selected after the second
    // add.
    EXPECT_EQ(driver->storedTeachers(), (QStringList{QStringLiteral("Петров И.И."), QStringLiteral("Иванова А.П.")}));
    EXPECT_EQ(driver->teacherNames(), (QStringList{QStringLiteral("Иванова А.П."), QStringLiteral("Петров И.И.")}))
        << "the list is ordered by name";
    EXPECT_EQ(page()->teacherList()->selectedName(), QStringLiteral("Иванова А.П."));
    EXPECT_TRUE(page()->teacherList()->isVisible());
    EXPECT_TRUE(page()->noClassesLabel()->isVisible()) << "no class yet";
    EXPECT_FALSE(window->tabs()->button(Page::Timetable)->isEnabled());
    EXPECT_TRUE(driver->windowUsable());

    // addClass builds the name from a number and a letter ("5" + "в" gives 5в), while
    // addClassNamed types a free name. The grid columns follow the order in which classes are
    // added.
    driver->addClass(QStringLiteral("5"), QStringLiteral("в"));
    EXPECT_TRUE(window->tabs()->button(Page::Timetable)->isEnabled()) << "the first class opens the board pages";
    EXPECT_TRUE(window->tabs()->button(Page::Grid)->isEnabled());
    driver->addClassNamed(QStringLiteral("Профиль Б"));
    driver->addClass(QStringLiteral("11"), QStringLiteral("а"));
    const QStringList classes{QStringLiteral("5в"), QStringLiteral("Профиль Б"), QStringLiteral("11а")};
    EXPECT_EQ(driver->storedClasses(), classes);
    EXPECT_EQ(driver->classHeaders(), shownClasses(classes));
    EXPECT_TRUE(page()->loadGrid()->isVisible());
    // Each class gets its own column in the Nagruzka table. The column is named by classColumnName
    // from the stored class id, not from the class name. The loop also checks that each grid
    // column has the configured width, finding the column index by the class's position in the
    // list.
    const Result<QStringList> loadColumns = driver->school().db->columnNames(QStringLiteral("Nagruzka"));
    ASSERT_TRUE(loadColumns.ok());
    for (const QString &classColumn : classes) {
        const QString column = classColumnName(driver->storedClassId(classColumn));
        EXPECT_TRUE(loadColumns->contains(column)) << column.toStdString();
        EXPECT_EQ(page()->loadGrid()->columnWidth(int(classes.indexOf(classColumn))), driver->school().settings.columnWidth);
    }

    driver->selectTeacher(QStringLiteral("Иванова А.П."));
    // In column 0 (5в), the empty middle line is dropped and the trailing blanks after Геометрия
    // are trimmed. The stored entry ends every subject with \r, while the grid cell joins them
    // with \n and has no trailing break. Two lines make the row 38 high, against 19 for one line
    // (see below).
    driver->typeSubjects(0, {QStringLiteral("Алгебра"), QString(), QStringLiteral("Геометрия  ")});
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Иванова А.П."), QStringLiteral("5в")),
              QStringLiteral("Алгебра\rГеометрия\r"));
    EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QStringLiteral("Алгебра\nГеометрия"));
    EXPECT_EQ(page()->loadGrid()->rowHeight(0), 38);
    EXPECT_EQ(page()->teacherList()->selectedName(), QStringLiteral("Иванова А.П.")) << "the teacher stays chosen";
    EXPECT_TRUE(driver->windowUsable());

    // Choosing another teacher shows that teacher's row. Петров has no load yet, so the row falls
    // back to the one-line height.
    driver->selectTeacher(QStringLiteral("Петров И.И."));
    EXPECT_EQ(page()->loadGrid()->rowHeight(0), 19) << "a teacher without load has the one-line row";
    // Column 2 is 11а and column 0 is 5в, so Алгебра for 5в now comes from two teachers.
    driver->typeSubjects(2, {QStringLiteral("Физика")});
    driver->typeSubjects(0, {QStringLiteral("Алгебра")});

    driver->openTab(Page::Timetable);
    ASSERT_TRUE(window->tabs()->isActive(Page::Timetable));
    // The board numbers its class headers from 1, so grid column k appears as header k+1.
    // subjectChoices(ctx, 1) lists Алгебра only once, even though both teachers typed it for 5в.
    // subjectChoices(ctx, 3) has only the Физика typed for 11а.
    const Board &board = window->session()->board();
    ASSERT_EQ(board.classCount(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(board.header(k + 1), shownClass(classes.at(k)));
    const BoardContext &ctx = window->session()->context();
    EXPECT_EQ(subjectChoices(ctx, 1), (QStringList{QStringLiteral("Алгебра"), QStringLiteral("Геометрия")}));
    EXPECT_EQ(subjectChoices(ctx, 3), QStringList{QStringLiteral("Физика")});

    // The pick list of a cell of 5в offers the subjects typed for that class.
    BoardView *view = window->boardPage()->boardView();
    // Cell (1, 1) lies in 5в's column. The double click lands 10 px below the cell's top, at its
    // horizontal centre, and opens the subject pick list.
    const QRect cell = view->cellRect(1, 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(cell.center().x(), cell.top() + 10));
    QListWidget *subjects = window->interaction()->subjectList();
    ASSERT_TRUE(subjects->isVisible());
    QStringList offered;
    for (int n = 0; n < subjects->count(); ++n)
        offered << subjects->item(n)->text();
    // The list offers 5в's subjects only. Физика was typed for 11а alone, so it must be absent.
    EXPECT_TRUE(offered.contains(QStringLiteral("Алгебра")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Геометрия")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Физика")));
}

// One refused input: how the panel is opened and filled, and the message it gives.
struct Refusal {
    // Label passed to SCOPED_TRACE. enter performs every step from the idle page up to the save
    // click. message is the raw expected text, compared after passing through shownText.
    const char *what;
    std::function<void(LoadPageDriver &)> enter;
    QString message;
};

TEST_F(LoadEditor, ARefusedInputKeepsItsPanelOpenBehindTheMessage)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    // Adding a teacher needs only the name edit. Adding a class also flips to the free-name
    // switch, so the typed text is used instead of the number and letter lists.
    const auto openAddTeacher = [](LoadPageDriver &d, const QString &name) {
        QTest::mouseClick(d.page()->addTeacherButton(), Qt::LeftButton);
        d.typeNameAndSave(name);
    };
    const auto openAddClass = [](LoadPageDriver &d, const QString &name) {
        QTest::mouseClick(d.page()->addClassButton(), Qt::LeftButton);
        QTest::mouseClick(d.nameDialog()->freeNameSwitch(), Qt::LeftButton);
        d.typeNameAndSave(name);
    };
    // The cases cover empty names, a leading blank, forbidden characters, duplicates, and renames
    // to a name that already exists. Every case acts on the only teacher Петров or the only class
    // 5а added above.
    const std::vector<Refusal> refusals{
        {"empty teacher", [&](LoadPageDriver &d) { openAddTeacher(d, QString()); },
         QStringLiteral("Заполните ФИО учителя")},
        {"teacher after a blank", [&](LoadPageDriver &d) { openAddTeacher(d, QStringLiteral(" Сидоров")); },
         QStringLiteral("Первый символ в ФИО не может быть пробелом")},
        {"teacher with ё", [&](LoadPageDriver &d) { openAddTeacher(d, QStringLiteral("Семёнов")); }, forbiddenCharactersMessage()},
        {"teacher with an apostrophe", [&](LoadPageDriver &d) { openAddTeacher(d, QStringLiteral("O'Brien")); },
         forbiddenCharactersMessage()},
        {"teacher twice", [&](LoadPageDriver &d) { openAddTeacher(d, QStringLiteral("Петров")); },
         QStringLiteral("Такой учитель уже существует")},
        {"teacher renamed to the same name",
         [](LoadPageDriver &d) {
             // The rename acts on the selected teacher, which is the only one. The dialog opens
             // already filled with the current name, so saving it unchanged hits the duplicate
             // check.
             d.teacherAction(QStringLiteral("Изменить ФИО"))->trigger();
             EXPECT_EQ(d.nameDialog()->caption()->text(), QStringLiteral("Изменить ФИО"));
             EXPECT_EQ(d.nameDialog()->nameEdit()->text(), QStringLiteral("Петров"));
             QTest::mouseClick(d.nameDialog()->saveButton(), Qt::LeftButton);
         },
         QStringLiteral("Такой учитель уже существует")},
        {"empty class", [&](LoadPageDriver &d) { openAddClass(d, QString()); },
         QStringLiteral("Заполните название класса")},
        {"class after a blank", [&](LoadPageDriver &d) { openAddClass(d, QStringLiteral(" 7а")); },
         QStringLiteral("Первый символ в названии класса не может быть пробелом")},
        {"class with a star", [&](LoadPageDriver &d) { openAddClass(d, QStringLiteral("7*")); },
         QStringLiteral("В названии содержатся запрещенные символы ! ` [ ] # \" *")},
        {"class twice",
         [](LoadPageDriver &d) {
             // Choosing 5 and а in the lists gives exactly the existing 5а.
             QTest::mouseClick(d.page()->addClassButton(), Qt::LeftButton);
             d.chooseNumberAndLetter(QStringLiteral("5"), QStringLiteral("а"));
             QTest::mouseClick(d.nameDialog()->saveButton(), Qt::LeftButton);
         },
         QStringLiteral("Такой класс уже существует")},
        {"class renamed to its own name",
         [](LoadPageDriver &d) {
             // Class actions need a chosen column first. The caption shows the class in capitals
             // (5А), while it is stored as 5а.
             d.clickClassColumn(0);
             d.classAction(QStringLiteral("Переименовать"))->trigger();
             EXPECT_EQ(d.nameDialog()->caption()->text(), QStringLiteral("Переименовать 5А в ..."));
             d.chooseNumberAndLetter(QStringLiteral("5"), QStringLiteral("а"));
             QTest::mouseClick(d.nameDialog()->saveButton(), Qt::LeftButton);
         },
         QStringLiteral("Такой класс уже существует")},
    };
    // Each case goes through the same cycle. While the message is up, the panel is visible but
    // disabled and the window is blocked. After acknowledging, the panel is enabled again but the
    // window stays blocked until the panel closes. Closing it with the cross returns every case to
    // the same state, so the cases do not affect one another.
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        refusal.enter(*driver);
        EXPECT_EQ(driver->message(), shownText(refusal.message));
        EXPECT_TRUE(driver->nameDialog()->isVisible());
        EXPECT_FALSE(driver->nameDialog()->isEnabled()) << "the panel waits for the message";
        EXPECT_FALSE(driver->windowUsable());
        driver->acknowledge();
        EXPECT_TRUE(driver->nameDialog()->isVisible());
        EXPECT_TRUE(driver->nameDialog()->isEnabled());
        EXPECT_FALSE(driver->windowUsable()) << "the window waits for the panel";
        // The name is typed again at once (a number and a letter are chosen again).
        QWidget *nameSource = driver->nameDialog()->nameEdit()->isEnabled()
                                  ? static_cast<QWidget *>(driver->nameDialog()->nameEdit())
                                  : driver->nameDialog()->numberList();
        // In number-and-letter mode the name edit is disabled, so focus is expected on the number
        // list instead.
        EXPECT_EQ(window->focusWidget(), nameSource);
        QTest::mouseClick(driver->nameDialog()->closeCross(), Qt::LeftButton);
        EXPECT_FALSE(driver->nameDialog()->isVisible());
        EXPECT_TRUE(driver->windowUsable());
        // After every case the store still holds only the fixture's Петров and 5а, which shows
        // that no refused input wrote anything.
        EXPECT_EQ(driver->storedTeachers(), QStringList{QStringLiteral("Петров")});
        EXPECT_EQ(driver->storedClasses(), QStringList{QStringLiteral("5а")});
    }
}

TEST_F(LoadEditor, AClassNameNoDayFileCanHoldIsRefusedNamingTheCharacter)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    // Each case pairs a typed free name with the way the message names the bad character. A
    // printable character is quoted together with its code point. An invisible character is given
    // by its code point alone. The third case puts that character at the very start of the name.
    const struct {
        QString typed;
        QString named;
    } cases[] = {
        {QStringLiteral("6β"), QStringLiteral("символ «β» (U+03B2)")},
        {QStringLiteral("6\u200Bа"), QStringLiteral("невидимый символ U+200B")},
        {QStringLiteral("\u202E6а"), QStringLiteral("невидимый символ U+202E")},
    };
    // Each case opens a fresh add-class panel in free-name mode, checks the message, acknowledges
    // it and closes the panel. It then confirms that neither the stored names nor the headers
    // changed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        QTest::mouseClick(page()->addClassButton(), Qt::LeftButton);
        QTest::mouseClick(driver->nameDialog()->freeNameSwitch(), Qt::LeftButton);
        driver->typeNameAndSave(c.typed);
        EXPECT_EQ(driver->message(), shownText(QStringLiteral("Название не может содержать ") + c.named
                                               + QStringLiteral(": такое название нельзя сохранить в файл расписания.")));
        driver->acknowledge();
        QTest::mouseClick(driver->nameDialog()->closeCross(), Qt::LeftButton);
        EXPECT_EQ(driver->storedClasses(), QStringList{QStringLiteral("5а")});
        EXPECT_EQ(driver->classHeaders(), shownClasses({QStringLiteral("5а")}));
    }
}

TEST_F(LoadEditor, ARefusedLoadKeepsTheSubjectsPanelOpenWithTheText)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});

    // The subjects panel works on the chosen column's class for the selected teacher. Its memo
    // opens with the stored entry (Химия\r) shown without the trailing break, and its heading uses
    // the capitalised name.
    driver->clickClassColumn(0);
    driver->classAction(QStringLiteral("Указать предметы"))->trigger();
    SubjectsDialog *subjects = driver->subjectsDialog();
    ASSERT_TRUE(subjects->isVisible());
    EXPECT_EQ(subjects->heading()->text(), QStringLiteral("5А класс"));
    EXPECT_EQ(subjects->memo()->toPlainText(), QStringLiteral("Химия"));
    EXPECT_EQ(subjects->hint()->text(), QStringLiteral("Пишите каждый предмет с новой строки"));
    EXPECT_EQ(subjects->size(), QSize(157, 246));
    // Ё and # both count as forbidden, so the save is refused with the same message as a teacher
    // name containing ё. The panel stays disabled until the message is acknowledged.
    driver->typeIntoMemo({QStringLiteral("Химия"), QStringLiteral("Ёлочки #2")});
    QTest::mouseClick(subjects->saveButton(), Qt::LeftButton);
    EXPECT_EQ(driver->message(), shownText(forbiddenCharactersMessage()));
    EXPECT_FALSE(subjects->isEnabled());
    driver->acknowledge();
    EXPECT_TRUE(subjects->isVisible());
    EXPECT_TRUE(subjects->isEnabled());
    EXPECT_FALSE(driver->windowUsable());
    // The refused text stays in the memo, and the stored entry keeps its earlier value.
    EXPECT_EQ(subjects->memo()->toPlainText(), QStringLiteral("Химия\nЁлочки #2")) << "the text stays to be corrected";
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QStringLiteral("Химия\r"));

    // Closing with the cross discards the memo text and does not write it.
    QTest::mouseClick(subjects->closeCross(), Qt::LeftButton);
    EXPECT_FALSE(subjects->isVisible());
    EXPECT_TRUE(driver->windowUsable());
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QStringLiteral("Химия\r"))
        << "the cross writes nothing";

    // Only empty lines: the teacher no longer teaches the class.
    driver->typeSubjects(0, {QString(), QString()});
    // Saving only empty lines stores an empty entry, and the row drops back to the one-line
    // height.
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QString());
    EXPECT_EQ(page()->loadGrid()->rowHeight(0), 19);
}

TEST_F(LoadEditor, ActionsThatNeedSomethingChosenSaySo)
{
    // With no teacher, adding a class is refused before the name panel opens.
    QTest::mouseClick(page()->addClassButton(), Qt::LeftButton);
    EXPECT_EQ(driver->message(), QStringLiteral("Добавьте сначала хотя бы одного учителя"));
    EXPECT_FALSE(driver->nameDialog()->isVisible());
    driver->acknowledge();
    EXPECT_TRUE(driver->windowUsable());

    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("7"), QStringLiteral("б"));
    // A class exists but no column is chosen. Each of these four actions is refused with the same
    // message, and neither the name panel nor the subjects panel opens.
    for (const QString caption : {QStringLiteral("Удалить"), QStringLiteral("Переименовать"),
                                  QStringLiteral("Указать предметы"), QStringLiteral("Сдвинуть →")}) {
        SCOPED_TRACE(caption.toStdString());
        driver->classAction(caption)->trigger();
        EXPECT_EQ(driver->message(), QStringLiteral("Щелкните сначала в ячейку под названием класса"));
        EXPECT_FALSE(driver->nameDialog()->isVisible());
        EXPECT_FALSE(driver->subjectsDialog()->isVisible());
        driver->acknowledge();
    }
    EXPECT_EQ(driver->storedClasses(), QStringList{QStringLiteral("7б")});
    // The stored class is untouched. With no column chosen, the class-actions entry is expected to
    // be disabled.
    EXPECT_FALSE(driver->classAction(QStringLiteral("Действия с классом"))->isEnabled());
}

TEST_F(LoadEditor, TheLastTeacherStaysWhileThereIsAClass)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    // The only teacher cannot be removed while a class exists. This refusal comes as a message,
    // without a question.
    driver->teacherAction(QStringLiteral("Удалить из нагрузки"))->trigger();
    EXPECT_EQ(driver->message(), QStringLiteral("Пока существует хотя бы один класс, список учителей не может быть пустым"));
    driver->acknowledge();
    EXPECT_EQ(driver->storedTeachers(), QStringList{QStringLiteral("Петров")});

    driver->addTeacher(QStringLiteral("Андреев"));
    driver->selectTeacher(QStringLiteral("Петров"));
    {
        // Each QuestionAnswers is kept in a block around the one trigger whose question it
        // answers. The question puts the teacher's name after a \r\n break.
        QuestionAnswers answers(*window);
        answers.expect(QStringLiteral("Удалить данные об учителе\r\nПетров?"), false);
        driver->teacherAction(QStringLiteral("Удалить из нагрузки"))->trigger();
    }
    // Answering no keeps both teachers, still in the order they were added.
    EXPECT_EQ(driver->storedTeachers(), (QStringList{QStringLiteral("Петров"), QStringLiteral("Андреев")}));
    driver->selectTeacher(QStringLiteral("Петров"));
    {
        QuestionAnswers answers(*window);
        answers.expect(QStringLiteral("Удалить данные об учителе\r\nПетров?"), true);
        driver->teacherAction(QStringLiteral("Удалить из нагрузки"))->trigger();
    }
    // Answering yes removes Петров, and the list selects the one teacher that remains.
    EXPECT_EQ(driver->storedTeachers(), QStringList{QStringLiteral("Андреев")});
    EXPECT_EQ(driver->teacherNames(), QStringList{QStringLiteral("Андреев")});
    EXPECT_EQ(page()->teacherList()->selectedName(), QStringLiteral("Андреев"));
    EXPECT_TRUE(driver->windowUsable());
}

TEST_F(LoadEditor, TheOnlyTeacherGoesWhenThereIsNoClass)
{
    driver->addTeacher(QStringLiteral("Петров"));
    QuestionAnswers answers(*window);
    // With no class, the last teacher may go once the question is answered yes. The list then
    // hides and the empty-list label shows.
    answers.expect(QStringLiteral("Удалить данные об учителе\r\nПетров?"), true);
    driver->teacherAction(QStringLiteral("Удалить из нагрузки"))->trigger();
    EXPECT_TRUE(driver->storedTeachers().isEmpty());
    EXPECT_TRUE(page()->noTeachersLabel()->isVisible());
    EXPECT_FALSE(page()->teacherList()->isVisible());
}

// "Список классов пуст" is shown only when there is no class, not for a click beside the teachers.
TEST_F(LoadEditor, AClickUnderTheTeachersKeepsTheLoadShown)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});
    NameList *teachers = page()->teacherList();
    // The point is 5 px above the bottom of the viewport, below the only row. The assert confirms
    // it hits no item, so both clicks land on empty space.
    const QPoint underTheList(teachers->viewport()->width() / 2, teachers->viewport()->height() - 5);
    ASSERT_FALSE(teachers->indexAt(underTheList).isValid());
    const std::vector<std::pair<const char *, std::function<void()>>> clicks{
        {"click", [&] { QTest::mouseClick(teachers->viewport(), Qt::LeftButton, {}, underTheList); }},
        {"double click", [&] { QTest::mouseDClick(teachers->viewport(), Qt::LeftButton, {}, underTheList); }},
    };
    // After either click, the grid must still show Петров's row with Химия, and the empty-classes
    // label must stay hidden.
    for (const auto &[what, click] : clicks) {
        SCOPED_TRACE(what);
        click();
        EXPECT_FALSE(page()->noClassesLabel()->isVisible());
        ASSERT_TRUE(page()->loadGrid()->isVisible());
        EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QStringLiteral("Химия"));
        EXPECT_EQ(teachers->selectedName(), QStringLiteral("Петров")) << "the teacher stays chosen";
    }
}

TEST_F(LoadEditor, ATeacherRenamedKeepsTheLoad)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});
    // The teacher's id is saved before the rename so the test can check that renaming keeps it.
    const QString id = driver->storedTeacherId(QStringLiteral("Петров"));
    driver->teacherAction(QStringLiteral("Изменить ФИО"))->trigger();
    // The teacher panel is 260x110, while the class panel is 260x200 (see the class tests).
    EXPECT_EQ(driver->nameDialog()->size(), QSize(260, 110));
    driver->typeNameAndSave(QStringLiteral("Петрова Е.В."));
    EXPECT_FALSE(driver->nameDialog()->isVisible());
    EXPECT_EQ(driver->storedTeachers(), QStringList{QStringLiteral("Петрова Е.В.")});
    // The id is unchanged and the grid still shows Химия, so the load stays with the renamed
    // teacher.
    EXPECT_EQ(driver->storedTeacherId(QStringLiteral("Петрова Е.В.")), id);
    EXPECT_EQ(driver->teacherNames(), QStringList{QStringLiteral("Петрова Е.В.")});
    EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QStringLiteral("Химия"));
}

TEST_F(LoadEditor, AClassIsRenamedAndDeletedThroughItsColumn)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->addClass(QStringLiteral("6"), QStringLiteral("б"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});
    // The class id is saved before the rename and delete, so the test can later check that the
    // rename keeps it and the delete drops its Nagruzka column.
    const QString id = driver->storedClassId(QStringLiteral("5а"));

    driver->clickClassColumn(0);
    driver->classAction(QStringLiteral("Переименовать"))->trigger();
    ASSERT_TRUE(driver->nameDialog()->isVisible());
    EXPECT_EQ(driver->nameDialog()->size(), QSize(260, 200));
    // Renaming a class opens with an empty name edit, unlike the teacher rename, which is
    // prefilled.
    EXPECT_TRUE(driver->nameDialog()->nameEdit()->text().isEmpty());
    QTest::mouseClick(driver->nameDialog()->freeNameSwitch(), Qt::LeftButton);
    driver->typeNameAndSave(QStringLiteral("5 физмат"));
    EXPECT_FALSE(driver->nameDialog()->isVisible());
    EXPECT_EQ(driver->storedClasses(), (QStringList{QStringLiteral("5 физмат"), QStringLiteral("6б")}));
    // The new free name keeps the old id, so Химия stays in column 0.
    EXPECT_EQ(driver->storedClassId(QStringLiteral("5 физмат")), id);
    EXPECT_EQ(driver->classHeaders(), shownClasses({QStringLiteral("5 физмат"), QStringLiteral("6б")}));
    EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QStringLiteral("Химия")) << "the load stays with the class";

    driver->clickClassColumn(0);
    {
        QuestionAnswers answers(*window);
        // The delete question uses the shown capitalised form of 5 физмат. Answering no is
        // followed by a separate message that must be acknowledged, and both classes remain.
        answers.expect(QStringLiteral("Удалить 5 ФИЗМАТ класс?"), false);
        driver->classAction(QStringLiteral("Удалить"))->trigger();
    }
    EXPECT_EQ(driver->message(), QStringLiteral("А зачем тогда щелкаете удалить?"));
    driver->acknowledge();
    EXPECT_EQ(driver->storedClasses().size(), 2);
    {
        QuestionAnswers answers(*window);
        answers.expect(QStringLiteral("Удалить 5 ФИЗМАТ класс?"), true);
        driver->classAction(QStringLiteral("Удалить"))->trigger();
    }
    EXPECT_EQ(driver->storedClasses(), QStringList{QStringLiteral("6б")});
    const Result<QStringList> columns = driver->school().db->columnNames(QStringLiteral("Nagruzka"));
    ASSERT_TRUE(columns.ok());
    // After the delete, the class's Nagruzka column, named from its id, is gone from the table.
    EXPECT_FALSE(columns->contains(classColumnName(id)));
    EXPECT_EQ(driver->classHeaders(), shownClasses({QStringLiteral("6б")}));
    // No column is chosen after the delete. The timetable tab stays enabled because 6б still
    // exists.
    EXPECT_EQ(page()->selectedClassColumn(), -1) << "the deleted class is no longer chosen";
    EXPECT_TRUE(window->tabs()->button(Page::Timetable)->isEnabled());
}

// The class actions name the chosen class as its column heads it, in capitals or not.
TEST_F(LoadEditor, TheClassActionsNameTheChosenClassAsItsColumnHeadsIt)
{
    // capitals is the setting applied before the class is added. stored is the name as saved, and
    // shown is what the header, captions and question must read.
    struct Case {
        bool capitals;
        QString stored;
        QString shown;
    };
    const Case cases[] = {
        {true, QStringLiteral("5а"), QStringLiteral("5А")},
        {true, QStringLiteral("Профиль б"), QStringLiteral("ПРОФИЛЬ Б")},
        {false, QStringLiteral("Профиль Б"), QStringLiteral("профиль б")},
    };
    driver->addTeacher(QStringLiteral("Петров"));
    // Each case deletes its class at the end, so the next case's class is again the only one and
    // sits in column 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The setting is changed before the class is added, and the header is asserted to follow
        // it.
        window->settings()->setClassNameCapitals(c.capitals);
        driver->addClassNamed(c.stored);
        ASSERT_EQ(driver->classHeaders(), QStringList{c.shown});
        driver->clickClassColumn(0);

        driver->classAction(QStringLiteral("Переименовать"))->trigger();
        EXPECT_EQ(driver->nameDialog()->caption()->text(), QStringLiteral("Переименовать ") + c.shown + QStringLiteral(" в ..."));
        QTest::mouseClick(driver->nameDialog()->closeCross(), Qt::LeftButton);
        driver->classAction(QStringLiteral("Указать предметы"))->trigger();
        EXPECT_EQ(driver->subjectsDialog()->heading()->text(), c.shown + QStringLiteral(" класс"));
        QTest::mouseClick(driver->subjectsDialog()->closeCross(), Qt::LeftButton);
        {
            QuestionAnswers answers(*window);
            answers.expect(QStringLiteral("Удалить ") + c.shown + QStringLiteral(" класс?"), true);
            driver->classAction(QStringLiteral("Удалить"))->trigger();
            // Checked inside the block, so the test shows the delete question was actually raised
            // and answered.
            EXPECT_TRUE(answers.allAnswered());
        }
        EXPECT_TRUE(driver->storedClasses().isEmpty());
    }
}

// "5А" added with a free name next to "5а": both columns are headed alike, yet each action
// must reach the class of the clicked column.
TEST_F(LoadEditor, ClassesNamedAlikeAreRenamedAndDeletedByTheirColumn)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->addClassNamed(QStringLiteral("5А"));
    // The two ids tell the classes apart after renames, since both headers may look the same.
    const QString small = driver->storedClassId(QStringLiteral("5а"));
    const QString capital = driver->storedClassId(QStringLiteral("5А"));

    // Column 1 is the free-named 5А. The rename must change that class's id and leave 5а's id
    // alone.
    driver->clickClassColumn(1);
    driver->classAction(QStringLiteral("Переименовать"))->trigger();
    EXPECT_EQ(driver->nameDialog()->caption()->text(), QStringLiteral("Переименовать 5А в ..."));
    QTest::mouseClick(driver->nameDialog()->freeNameSwitch(), Qt::LeftButton);
    driver->typeNameAndSave(QStringLiteral("5 физмат"));
    EXPECT_EQ(driver->storedClassId(QStringLiteral("5 физмат")), capital);
    EXPECT_EQ(driver->storedClassId(QStringLiteral("5а")), small);

    // A second 5А goes into column 2. Deleting through that column must remove it and leave 5а and
    // 5 физмат in place.
    driver->addClassNamed(QStringLiteral("5А"));
    driver->clickClassColumn(2);
    {
        QuestionAnswers answers(*window);
        answers.expect(QStringLiteral("Удалить 5А класс?"), true);
        driver->classAction(QStringLiteral("Удалить"))->trigger();
    }
    EXPECT_EQ(driver->storedClasses(), (QStringList{QStringLiteral("5а"), QStringLiteral("5 физмат")}));
    EXPECT_EQ(driver->storedClassId(QStringLiteral("5а")), small);
}

TEST_F(LoadEditor, AClassMovedLeftTakesItsLoadAndGridAlong)
{
    driver->addTeacher(QStringLiteral("Петров"));
    for (const QString letter : {QStringLiteral("а"), QStringLiteral("б"), QStringLiteral("в")})
        driver->addClass(QStringLiteral("5"), letter);
    driver->typeSubjects(0, {QStringLiteral("Алгебра")});
    driver->typeSubjects(1, {QStringLiteral("Биология"), QStringLiteral("Химия")});
    const QString idA = driver->storedClassId(QStringLiteral("5а"));
    const QString idB = driver->storedClassId(QStringLiteral("5б"));
    // A value is written into gridSubjectTable(1) for 5б's column, at the first row that records()
    // returns. cell(0, 0) of that result serves as the row key for the later reads.
    Database &db = *driver->school().db;
    const Result<StringTable> gridRows = db.records(classColumnName(idB), gridSubjectTable(1));
    ASSERT_TRUE(gridRows.ok());
    ASSERT_GT(gridRows->rowCount(), 0);
    const QString gridRow = gridRows->cell(0, 0);
    ASSERT_TRUE(db.writeValue(gridSubjectTable(1), classColumnName(idB), gridRow, QStringLiteral("Биология")).ok());

    // Column 1 (5б) sits in the middle, so both move actions are enabled.
    driver->clickClassColumn(1);
    QAction *left = driver->classAction(QStringLiteral("Сдвинуть ←"));
    QAction *right = driver->classAction(QStringLiteral("Сдвинуть →"));
    EXPECT_TRUE(left->isEnabled());
    EXPECT_TRUE(right->isEnabled());
    left->trigger();

    // The ids stay in column order, and the names and data move between them. After the move, 5б
    // is stored under idA, with idA's load entry and grid value, while idB now holds 5а's load and
    // an empty grid value.
    EXPECT_EQ(driver->storedClasses(), (QStringList{QStringLiteral("5б"), QStringLiteral("5а"), QStringLiteral("5в")}));
    EXPECT_EQ(driver->storedClassId(QStringLiteral("5б")), idA) << "the ids keep their order";
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5б")), QStringLiteral("Биология\rХимия\r"));
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QStringLiteral("Алгебра\r"));
    EXPECT_EQ(db.readValue(classColumnName(idA), gridSubjectTable(1), ReadAs::Text, gridRow), QStringLiteral("Биология"));
    EXPECT_EQ(db.readValue(classColumnName(idB), gridSubjectTable(1), ReadAs::Text, gridRow), QString());
    EXPECT_EQ(driver->classHeaders(),
              shownClasses({QStringLiteral("5б"), QStringLiteral("5а"), QStringLiteral("5в")}));
    EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QStringLiteral("Биология\nХимия"));
    // The chosen column and the grid's current column both follow the moved class to column 0.
    EXPECT_EQ(page()->selectedClassColumn(), 0) << "the moved class stays chosen";
    EXPECT_EQ(page()->loadGrid()->currentColumn(), 0);
    // At the first column, moving left is disabled. Clicking the last column enables left and
    // disables right.
    EXPECT_FALSE(left->isEnabled()) << "nothing is left of the first column";
    EXPECT_TRUE(right->isEnabled());

    driver->clickClassColumn(2);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_FALSE(right->isEnabled()) << "nothing is right of the last column";
}

TEST_F(LoadEditor, ClearingTheLoadAsksFirstAndGivesNewColours)
{
    driver->addTeacher(QStringLiteral("Андреев"));
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});
    driver->selectTeacher(QStringLiteral("Петров"));
    driver->typeSubjects(0, {QStringLiteral("Физика")});
    Database &db = *driver->school().db;
    const QString petrov = driver->storedTeacherId(QStringLiteral("Петров"));
    // Петров's colour is read from the color column of Nagruzka, using his id as the row key.
    // After a clear it must differ.
    const QString colour = db.readValue(QStringLiteral("color"), QStringLiteral("Nagruzka"), ReadAs::Text, petrov);

    {
        QuestionAnswers answers(*window);
        // The question names the teacher. Answering no keeps Физика.
        answers.expect(QStringLiteral("Очистить у Петров информацию о нагрузке?"), false);
        driver->teacherAction(QStringLiteral("Очистить нагрузку учителя"))->trigger();
    }
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QStringLiteral("Физика\r"));
    {
        QuestionAnswers answers(*window);
        answers.expect(QStringLiteral("Очистить у Петров информацию о нагрузке?"), true);
        driver->teacherAction(QStringLiteral("Очистить нагрузку учителя"))->trigger();
    }
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Петров"), QStringLiteral("5а")), QString());
    // Clearing empties Петров's entry and gives him a new colour. Андреев's Химия is kept until
    // the clear-all action.
    EXPECT_NE(db.readValue(QStringLiteral("color"), QStringLiteral("Nagruzka"), ReadAs::Text, petrov), colour);
    EXPECT_EQ(page()->teacherList()->selectedName(), QStringLiteral("Петров")) << "the same teacher stays chosen";
    EXPECT_EQ(page()->loadGrid()->item(0, 0)->text(), QString());
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Андреев"), QStringLiteral("5а")), QStringLiteral("Химия\r"));

    {
        QuestionAnswers answers(*window);
        // The clear-all question needs its own yes before Андреев's entry is emptied.
        answers.expect(QStringLiteral("Очистить информацию о нагрузке для ВСЕХ учителей?"), true);
        driver->teacherAction(QStringLiteral("Очистить нагрузку у ВСЕХ учителей"))->trigger();
    }
    EXPECT_EQ(driver->storedEntry(QStringLiteral("Андреев"), QStringLiteral("5а")), QString());
}

TEST_F(LoadEditor, DeletingEverythingClosesTheBoardPages)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    driver->typeSubjects(0, {QStringLiteral("Химия")});
    ASSERT_TRUE(window->tabs()->button(Page::Timetable)->isEnabled());
    // The two lines of the question are joined by a single \r.
    const QString question = QStringLiteral("Удалить абсолютно ВСЁ и ничего не оставить?\rВы уверены?");
    {
        QuestionAnswers answers(*window);
        answers.expect(question, false);
        QTest::mouseClick(page()->deleteEverythingButton(), Qt::LeftButton);
    }
    // Answering no brings a message to acknowledge and leaves the class and the board tabs as they
    // were.
    EXPECT_EQ(driver->message(), QStringLiteral("А что так? Страшно? Не бойтесь."));
    driver->acknowledge();
    EXPECT_EQ(driver->storedClasses(), QStringList{QStringLiteral("5а")});
    EXPECT_TRUE(window->tabs()->button(Page::Timetable)->isEnabled());
    {
        QuestionAnswers answers(*window);
        answers.expect(question, true);
        QTest::mouseClick(page()->deleteEverythingButton(), Qt::LeftButton);
    }
    // After a yes, a completion message blocks the window until it is acknowledged.
    EXPECT_EQ(driver->message(), QStringLiteral("Ну, готово"));
    EXPECT_FALSE(driver->windowUsable());
    driver->acknowledge();
    EXPECT_TRUE(driver->windowUsable());
    EXPECT_TRUE(driver->storedClasses().isEmpty());
    EXPECT_TRUE(driver->storedTeachers().isEmpty());
    // With nothing left, only the load tab stays enabled, and both empty-list labels show again.
    EXPECT_FALSE(window->tabs()->button(Page::Timetable)->isEnabled());
    EXPECT_FALSE(window->tabs()->button(Page::Grid)->isEnabled());
    EXPECT_TRUE(window->tabs()->button(Page::Load)->isEnabled());
    EXPECT_TRUE(page()->noTeachersLabel()->isVisible());
    EXPECT_TRUE(page()->noClassesLabel()->isVisible());

    // Adding a class again re-enables the board pages.
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("1"), QStringLiteral("а"));
    EXPECT_TRUE(window->tabs()->button(Page::Timetable)->isEnabled()) << "a class again opens the board pages";
}

TEST_F(LoadEditor, TheClassSwitchesChooseWhereTheNameComesFrom)
{
    driver->addTeacher(QStringLiteral("Петров"));
    QTest::mouseClick(page()->addClassButton(), Qt::LeftButton);
    // The same dialog object serves both the class panel and the teacher panel, so this one
    // pointer is reused for the teacher checks below.
    TeacherClassDialog *dialog = driver->nameDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->caption()->text(), QStringLiteral("Добавить класс"));
    EXPECT_EQ(dialog->size(), QSize(260, 200));
    EXPECT_EQ(dialog->numberAndLetterSwitch()->text(), QStringLiteral("Число+буква"));
    EXPECT_EQ(dialog->freeNameSwitch()->text(), QStringLiteral("Произвольное имя"));
    // The panel offers 12 numbers and 30 letters to choose from.
    EXPECT_EQ(dialog->numberList()->count(), 12);
    EXPECT_EQ(dialog->letterList()->count(), 30);
    // Checks that the number and letter lists are enabled exactly when the name edit is not.
    const auto numberAndLetterUsed = [dialog](bool used) {
        EXPECT_EQ(dialog->numberList()->isEnabled(), used);
        EXPECT_EQ(dialog->letterList()->isEnabled(), used);
        EXPECT_EQ(dialog->nameEdit()->isEnabled(), !used);
    };
    // The switch the panel starts on is not assumed. If free name is checked, the panel is first
    // set back to number and letter.
    if (dialog->freeNameSwitch()->isChecked())
        QTest::mouseClick(dialog->numberAndLetterSwitch(), Qt::LeftButton);
    numberAndLetterUsed(true);
    QTest::mouseClick(dialog->freeNameSwitch(), Qt::LeftButton);
    numberAndLetterUsed(false);
    QTest::mouseClick(dialog->numberAndLetterSwitch(), Qt::LeftButton);
    numberAndLetterUsed(true);
    QTest::mouseClick(dialog->closeCross(), Qt::LeftButton);
    EXPECT_TRUE(driver->storedClasses().isEmpty());

    // Reopened for a teacher, the same panel shrinks to 260x110, hides the switches and the number
    // list, and gives focus to the name edit.
    QTest::mouseClick(page()->addTeacherButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->caption()->text(), QStringLiteral("Добавить учителя"));
    EXPECT_EQ(dialog->size(), QSize(260, 110));
    EXPECT_FALSE(dialog->numberAndLetterSwitch()->isVisible());
    EXPECT_FALSE(dialog->numberList()->isVisible());
    EXPECT_TRUE(dialog->nameEdit()->isEnabled());
    EXPECT_TRUE(dialog->nameEdit()->hasFocus());
    QTest::mouseClick(dialog->closeCross(), Qt::LeftButton);
    EXPECT_TRUE(driver->windowUsable());
}

TEST_F(LoadEditor, TheButtonUnderThePointerIsFramedInBlue)
{
    // These are the page's three buttons, checked against their tooltips before the hover checks.
    const std::vector<LoadPageButton *> buttons{page()->addTeacherButton(), page()->addClassButton(),
                                                page()->deleteEverythingButton()};
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Добавить учителя"));
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("Добавить класс"));
    EXPECT_EQ(buttons[2]->toolTip(), QStringLiteral("Удалить ВСЁ"));
    for (LoadPageButton *hovered : buttons) {
        // A synthetic enter event at local point (5, 5), with the same point mapped to window and
        // screen coordinates. Only the hovered button may take the highlighted border value, and
        // the other two keep the resting value.
        QEnterEvent enter(QPointF(5, 5), hovered->mapTo(window.get(), QPointF(5, 5)), hovered->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(hovered, &enter);
        for (LoadPageButton *button : buttons)
            EXPECT_EQ(button->border(), button == hovered ? 0xFF0061B0u : 0xFFE0E0E0u);
        // The Leave event returns every button to the resting border, so each pass starts clean.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(hovered, &leave);
        for (LoadPageButton *button : buttons)
            EXPECT_EQ(button->border(), 0xFFE0E0E0u);
    }
}

TEST_F(LoadEditor, TheClassHeadersAreGreyWithWhiteEdges)
{
    driver->addTeacher(QStringLiteral("Петров"));
    driver->addClass(QStringLiteral("5"), QStringLiteral("а"));
    QHeaderView *header = page()->loadGrid()->horizontalHeader();
    // The header is rendered into an image and sampled at chosen points.
    const QImage picture = header->grab().toImage();
    const int width = header->sectionSize(0);
    ASSERT_GT(width, 10);
    ASSERT_GT(picture.height(), 10);
    // Points are given in logical pixels and scaled by the device pixel ratio. At a ratio of 2,
    // logical (2, 2) reads image pixel (4, 4).
    const qreal ratio = picture.devicePixelRatio();
    const auto at = [&](int x, int y) { return picture.pixel(int(x * ratio), int(y * ratio)); };
    // Point (2, 2) reads the fill, width - 1 the right edge of the first section, and height - 1
    // the bottom edge.
    EXPECT_EQ(at(2, 2), 0xFFE0E0E0u) << "the fill";
    EXPECT_EQ(at(width - 1, 5), 0xFFFFFFFFu) << "the right edge";
    EXPECT_EQ(at(5, header->height() - 1), 0xFFFFFFFFu) << "the bottom edge";
    bool textDrawn = false;
    // The scan covers the first section's width in image pixels and stops at the first pixel whose
    // grey level is below 0x60, which is taken as the dark class name.
    for (int y = 0; y < picture.height() && !textDrawn; ++y) {
        for (int x = 0; x < int(width * ratio) && !textDrawn; ++x)
            textDrawn = qGray(picture.pixel(x, y)) < 0x60;
    }
    EXPECT_TRUE(textDrawn) << "the dark class name";
}

// A generated school on the load page at the width the editor was tried at, with more
// classes than the grid shows at once.
class LoadEditorWideSchool : public ::testing::Test {
protected:
    void open(int classes)
    {
        // The second argument of generated is the class count.
        window = test::openWindow(test::generated(folder, classes, 7));
        // At this window size, the generated classes are more than the grid can show at once.
        window->resize(1224, 600);
        // Switching to the load page raises this question. Answerer answers yes to it.
        test::Answerer yes(*window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        window->clickTab(Page::Load);
        ASSERT_TRUE(window->tabs()->isActive(Page::Load));
        // Pending events get a short time to run before the grid and header sizes are measured.
        QTest::qWait(20);
        // The header must be longer than the viewport, otherwise no column could be partly hidden
        // and the scroll checks would prove nothing.
        ASSERT_GT(grid()->horizontalHeader()->length(), grid()->viewport()->width());
    }

    QTableWidget *grid() const { return window->loadPage()->loadGrid(); }
    int lastColumn() const { return grid()->columnCount() - 1; }
    // Uses the column's cell in row 0, so the grid needs at least one row. The rectangle is in
    // viewport coordinates.
    QRect columnRect(int column) const { return grid()->visualItemRect(grid()->item(0, column)); }
    // True only when the column's left edge is at or right of the viewport start and its right
    // edge is inside the viewport width.
    bool wholeInView(int column) const
    {
        return columnRect(column).left() >= 0 && columnRect(column).right() < grid()->viewport()->width();
    }

    TempFolder folder;
    std::unique_ptr<MainWindow> window;
};

TEST_F(LoadEditorWideSchool, TheLastClassColumnClickedComesWhollyIntoView)
{
    open(15);
    ASSERT_FALSE(HasFailure());
    // The last column must begin partly hidden. Its visible part must not be empty, so there is
    // somewhere to click.
    ASSERT_FALSE(wholeInView(lastColumn()));
    const QRect shownPart = columnRect(lastColumn()).intersected(grid()->viewport()->rect());
    ASSERT_FALSE(shownPart.isEmpty());
    // The click hits the centre of the visible part. The grid must then choose that column and
    // scroll it fully into view.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, shownPart.center());
    EXPECT_EQ(window->loadPage()->selectedClassColumn(), lastColumn());
    EXPECT_TRUE(wholeInView(lastColumn())) << columnRect(lastColumn()).right() << " " << grid()->viewport()->width();
}

TEST_F(LoadEditorWideSchool, AfterTheLastClassIsDeletedTheGridShowsItsFirstClass)
{
    open(16);
    ASSERT_FALSE(HasFailure());
    // This fixture has no driver member, so one is built here for the already opened window.
    LoadPageDriver driver(*window);
    const int last = lastColumn();
    // The grid is scrolled to its right end so the last column is reachable by a click.
    grid()->horizontalScrollBar()->setValue(grid()->horizontalScrollBar()->maximum());
    driver.clickClassColumn(last);
    {
        QuestionAnswers answers(*window);
        // The delete question is built from the header text of the last column.
        answers.expect(QStringLiteral("Удалить ") + grid()->horizontalHeaderItem(last)->text()
                           + QStringLiteral(" класс?"),
                       true);
        driver.classAction(QStringLiteral("Удалить"))->trigger();
    }
    // One column fewer. The header must still be wider than the viewport, so a scroll back to 0 is
    // a real move.
    ASSERT_EQ(grid()->columnCount(), last);
    ASSERT_GT(grid()->horizontalHeader()->length(), grid()->viewport()->width()) << "still more than it shows";
    QTest::qWait(20);
    // After a short wait, the view is back at the start, with column 0 at the left edge and the
    // scroll bar at 0.
    EXPECT_EQ(columnRect(0).left(), 0) << "back at the start";
    EXPECT_EQ(grid()->horizontalScrollBar()->value(), 0);
}

}  // namespace
