#pragma once

// Drives the load page of the real window as the user does: clicks, typing and the panels.

#include "ui/pages/LoadPage.h"
#include "ui/pages/MainWindow.h"
#include "ui/panels/SubjectsDialog.h"
#include "ui/panels/TeacherClassDialog.h"

#include <QDate>
#include <QTimer>

#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMenu;

namespace timetable::test {

// The editor's window on the program folder, shown (offscreen in the tests).
std::unique_ptr<MainWindow> openEditorWindow(const QString &folder, const QDate &today);

// Types the text into the widget key by key, any letters (QTest types only Latin ones).
void typeText(QWidget *widget, const QString &text);

// Answers the window's questions in the order given, each once it is on screen; a question
// that is not the next one expected fails the test and is answered "Нет".
class QuestionAnswers : public QObject {
public:
    explicit QuestionAnswers(MainWindow &window);
    ~QuestionAnswers() override;
    // question as the program writes it ("\r\n" and "\r" included).
    void expect(const QString &question, bool yes);
    bool allAnswered() const { return m_expected.empty(); }

private:
    void poll();

    MainWindow &m_window;
    std::vector<std::pair<QString, bool>> m_expected;
    QTimer m_timer;
};

class LoadPageDriver {
public:
    explicit LoadPageDriver(MainWindow &window) : m_window(window) {}

    LoadPage *page() const { return m_window.loadPage(); }
    TeacherClassDialog *nameDialog() const { return page()->teacherClassDialog(); }
    SubjectsDialog *subjectsDialog() const { return page()->subjectsDialog(); }
    SchoolData &school() const { return m_window.session()->school(); }

    // The text of the message overlay; empty while it is hidden.
    QString message() const;
    void acknowledge();
    // The tabs and pages take input (no panel is asking).
    bool windowUsable() const;

    void openTab(Page page);
    void addTeacher(const QString &name);
    void addClass(const QString &number, const QString &letter);
    void addClassNamed(const QString &name);
    // Types a name into the open name panel and saves.
    void typeNameAndSave(const QString &name);
    void chooseNumberAndLetter(const QString &number, const QString &letter);

    QStringList teacherNames() const;
    void selectTeacher(const QString &name);
    QStringList classHeaders() const;
    void clickClassColumn(int column);
    // Double-clicks the class column, types the lines into "Предметы" and saves.
    void typeSubjects(int column, const QStringList &lines);
    void typeIntoMemo(const QStringList &lines);

    QAction *teacherAction(const QString &caption) const;
    QAction *classAction(const QString &caption) const;

    // From the database: the teachers' and classes' names in id order, and one load entry.
    QStringList storedTeachers() const;
    QStringList storedClasses() const;
    QString storedTeacherId(const QString &name) const;
    QString storedClassId(const QString &name) const;
    QString storedEntry(const QString &teacher, const QString &classColumn) const;

private:
    MainWindow &m_window;
};

}  // namespace timetable::test
