/*
 * Drives the load page with real mouse clicks and key events on the window's widgets, and reads
 * back both what the page shows and what its database holds. LoadPageDriver keeps only a reference
 * to the MainWindow and looks up each page, dialog and grid through it on every call.
 * QuestionAnswers runs alongside it: its timer checks for a waiting question and clicks the
 * expected answer while the event loop turns. The stored readers query the database directly, and
 * the anonymous helpers take names from column 1 and ids from column 0 of the returned table.
 */
#include "LoadPageDriver.h"

#include "ui/pages/NameList.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/pages/TabStrip.h"

#include "ui/common/ShownText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {

namespace {

// Returns the first action whose text equals the caption exactly; when none matches it records a
// non-fatal failure and returns null, which the caller then holds.
QAction *actionOf(const QMenu *menu, const QString &caption)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == caption)
            return action;
    }
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
}

// If the query failed, the loop condition stops at once, so the test gets the failed expectation
// and an empty list instead of reading rows.
QStringList namesOf(const Result<StringTable> &records)
{
    EXPECT_TRUE(records.ok()) << records.message().toStdString();
    QStringList names;
    for (int i = 0; records && i < records->rowCount(); ++i)
        names << records->cell(i, 1);
    return names;
}

// Returns column 0 of the first row whose column 1 equals the name; a failed query and an absent
// name both record a failure and give an empty id.
QString idOf(const Result<StringTable> &records, const QString &name)
{
    for (int i = 0; records && i < records->rowCount(); ++i) {
        if (records->cell(i, 1) == name)
            return records->cell(i, 0);
    }
    ADD_FAILURE() << "not stored: " << name.toStdString();
    return {};
}

}  // namespace

// Uses a fixed seed and a folder opener that does nothing, so clicking the folder tool neither
// opens anything nor reports a failure. The size and the wait for exposure come before any click,
// because clicks are aimed at the laid-out widgets' rects.
std::unique_ptr<MainWindow> openEditorWindow(const QString &folder, const QDate &today)
{
    MainWindow::Options options;
    options.programFolder = folder;
    options.today = today;
    options.seed = 3;
    options.openFolder = [](const QUrl &, const std::function<void()> &) {};
    auto window = std::make_unique<MainWindow>(options);
    window->resize(1300, 850);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

void typeText(QWidget *widget, const QString &text)
{
    // Each character is its own key press with Key_unknown and that character as its text, so the
    // widget inserts it whatever its script; "Да" becomes two events.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QuestionAnswers::QuestionAnswers(MainWindow &window) : m_window(window)
{
    connect(&m_timer, &QTimer::timeout, this, &QuestionAnswers::poll);
    m_timer.start(5);
}

QuestionAnswers::~QuestionAnswers()
{
    // The streamed text is built only when the expectation fails, so front() is read only when an
    // expected question was never asked.
    EXPECT_TRUE(m_expected.empty()) << "not asked: " << m_expected.front().first.toStdString();
}

void QuestionAnswers::expect(const QString &question, bool yes)
{
    // Stored in shown form, the form that poll compares with the question label's text.
    m_expected.emplace_back(shownText(question), yes);
}

// Answers at most one question per tick, and only the oldest expected one when its text matches. A
// mismatch records a failure but still clicks "Нет", so the question is closed, and the expected
// list stays as it was.
void QuestionAnswers::poll()
{
    PanelDialogs &dialogs = m_window.dialogs();
    if (!dialogs.questionWaiting())
        return;
    const QString asked = dialogs.questionText()->text();
    bool yes = false;
    if (!m_expected.empty() && m_expected.front().first == asked) {
        yes = m_expected.front().second;
        m_expected.erase(m_expected.begin());
    } else {
        ADD_FAILURE() << "unexpected question: " << asked.toStdString();
    }
    QTest::mouseClick(yes ? dialogs.yesButton() : dialogs.noButton(), Qt::LeftButton);
}

QString LoadPageDriver::message() const
{
    const PanelDialogs &dialogs = m_window.dialogs();
    return dialogs.messagePanel()->isVisible() ? dialogs.messageText()->text() : QString();
}

void LoadPageDriver::acknowledge()
{
    ASSERT_TRUE(m_window.dialogs().messagePanel()->isVisible());
    QTest::mouseClick(m_window.dialogs().messageButton(), Qt::LeftButton);
}

bool LoadPageDriver::windowUsable() const
{
    return m_window.tabs()->isEnabled() && m_window.pages()->isEnabled();
}

void LoadPageDriver::openTab(Page page)
{
    TabButton *tab = m_window.tabs()->button(page);
    // Qt ignores a click on a disabled tab, so the assertion makes a locked tab fail here rather
    // than later.
    ASSERT_TRUE(tab->isEnabled());
    QTest::mouseClick(tab, Qt::LeftButton);
}

void LoadPageDriver::typeNameAndSave(const QString &name)
{
    ASSERT_TRUE(nameDialog()->isVisible());
    QLineEdit *edit = nameDialog()->nameEdit();
    edit->clear();
    typeText(edit, name);
    QTest::mouseClick(nameDialog()->saveButton(), Qt::LeftButton);
}

void LoadPageDriver::addTeacher(const QString &name)
{
    QTest::mouseClick(page()->addTeacherButton(), Qt::LeftButton);
    typeNameAndSave(name);
    // The dialog closes on a successful save; if it stays open, the failure carries the message
    // overlay's text, or nothing when no message is shown.
    EXPECT_FALSE(nameDialog()->isVisible()) << message().toStdString();
}

void LoadPageDriver::chooseNumberAndLetter(const QString &number, const QString &letter)
{
    QTest::mouseClick(nameDialog()->numberAndLetterSwitch(), Qt::LeftButton);
    QComboBox *numbers = nameDialog()->numberList();
    QComboBox *letters = nameDialog()->letterList();
    // findText gives -1 for an entry that is not listed, and index -1 leaves the box with no
    // current item, so the assertions below catch a number or letter the lists lack.
    numbers->setCurrentIndex(numbers->findText(number));
    letters->setCurrentIndex(letters->findText(letter));
    ASSERT_EQ(numbers->currentText(), number);
    ASSERT_EQ(letters->currentText(), letter);
}

void LoadPageDriver::addClass(const QString &number, const QString &letter)
{
    QTest::mouseClick(page()->addClassButton(), Qt::LeftButton);
    ASSERT_TRUE(nameDialog()->isVisible());
    chooseNumberAndLetter(number, letter);
    QTest::mouseClick(nameDialog()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(nameDialog()->isVisible()) << message().toStdString();
}

void LoadPageDriver::addClassNamed(const QString &name)
{
    QTest::mouseClick(page()->addClassButton(), Qt::LeftButton);
    ASSERT_TRUE(nameDialog()->isVisible());
    QTest::mouseClick(nameDialog()->freeNameSwitch(), Qt::LeftButton);
    typeNameAndSave(name);
    EXPECT_FALSE(nameDialog()->isVisible()) << message().toStdString();
}

QStringList LoadPageDriver::teacherNames() const
{
    return page()->teacherList()->names();
}

void LoadPageDriver::selectTeacher(const QString &name)
{
    NameList *list = page()->teacherList();
    const int row = int(teacherNames().indexOf(name));
    ASSERT_GE(row, 0) << name.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
    ASSERT_EQ(list->selectedName(), name);
}

QStringList LoadPageDriver::classHeaders() const
{
    QStringList headers;
    const QTableWidget *grid = page()->loadGrid();
    for (int k = 0; k < grid->columnCount(); ++k)
        headers << grid->horizontalHeaderItem(k)->text();
    return headers;
}

void LoadPageDriver::clickClassColumn(int column)
{
    QTableWidget *grid = page()->loadGrid();
    ASSERT_LT(column, grid->columnCount());
    // Scrolls the column into view first, because the rect of a cell scrolled out of sight lies
    // outside the viewport and the click would miss it.
    grid->scrollToItem(grid->item(0, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, column)).center());
    ASSERT_EQ(page()->selectedClassColumn(), column);
}

void LoadPageDriver::typeIntoMemo(const QStringList &lines)
{
    QPlainTextEdit *memo = subjectsDialog()->memo();
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_Delete);
    // Return goes only between lines: three lines give two Returns and no trailing line break.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, lines.at(i));
    }
}

void LoadPageDriver::typeSubjects(int column, const QStringList &lines)
{
    QTableWidget *grid = page()->loadGrid();
    ASSERT_LT(column, grid->columnCount());
    grid->scrollToItem(grid->item(0, column));
    // A double click begins with a click, as the user's does.
    const QPoint centre = grid->visualItemRect(grid->item(0, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(subjectsDialog()->isVisible());
    typeIntoMemo(lines);
    QTest::mouseClick(subjectsDialog()->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(subjectsDialog()->isVisible()) << message().toStdString();
}

QAction *LoadPageDriver::teacherAction(const QString &caption) const
{
    return actionOf(page()->teacherMenu(), caption);
}

QAction *LoadPageDriver::classAction(const QString &caption) const
{
    return actionOf(page()->classMenu(), caption);
}

QStringList LoadPageDriver::storedTeachers() const
{
    // Each call reads the "fio" records of "Nagruzka" from the database again, so the result
    // follows what the last save wrote.
    return namesOf(school().db->records(QStringLiteral("fio"), QStringLiteral("Nagruzka")));
}

QStringList LoadPageDriver::storedClasses() const
{
    return namesOf(school().db->records(QStringLiteral("klass"), QStringLiteral("Klass")));
}

QString LoadPageDriver::storedTeacherId(const QString &name) const
{
    return idOf(school().db->records(QStringLiteral("fio"), QStringLiteral("Nagruzka")), name);
}

QString LoadPageDriver::storedClassId(const QString &name) const
{
    return idOf(school().db->records(QStringLiteral("klass"), QStringLiteral("Klass")), name);
}

QString LoadPageDriver::storedEntry(const QString &teacher, const QString &classColumn) const
{
    // Resolves the class name to its stored id and that id to a column name, then reads that
    // column as text in the teacher's row of "Nagruzka". Each call runs two record queries, and an
    // unknown name yields an empty id after a failure.
    return school().db->readValue(classColumnName(storedClassId(classColumn)), QStringLiteral("Nagruzka"), ReadAs::Text,
                                 storedTeacherId(teacher));
}

}  // namespace timetable::test
