#pragma once

#include "PanelDialogs.h"

#include "output/TeacherWeek.h"

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace timetable {

class CloseCross;

// "По данному предмету указано два учителя": which of the two teachers' week to show.
class TeacherChoicePanel : public InWindowPanel {
    Q_OBJECT
public:
    TeacherChoicePanel(QWidget *host, std::function<void(bool)> setWindowEnabled);

    // The first teacher is chosen at first; `chosen` is told the choice on "Продолжить".
    void ask(const QString &first, const QString &second, std::function<void(const QString &)> chosen);

    QRadioButton *firstButton() const { return m_first; }
    QRadioButton *secondButton() const { return m_second; }
    QPushButton *continueButton() const { return m_continue; }

private:
    void closePanel();

    std::function<void(bool)> m_setWindowEnabled;
    std::function<void(const QString &)> m_chosen;
    QRadioButton *m_first;
    QRadioButton *m_second;
    QPushButton *m_continue;
};

// A teacher's week in the grid: a lesson number column and the seven weekdays, each cell the
// teacher's lessons there. In view mode it can be copied; in move mode a click chooses the
// slot the lesson goes to and "Выполнить" asks for the move.
class TeacherWeekPanel : public InWindowPanel {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 21;

    TeacherWeekPanel(QWidget *host, std::function<void(bool)> setWindowEnabled);

    void showWeek(const TeacherWeek &week, const QString &title, bool moving);
    void closePanel();

    // The chosen target of a move: the weekday and slot of the selected cell, and whether it
    // holds anything (a lesson of the teacher or a mark).
    struct Target {
        int weekday = 0;
        std::optional<int> slot;
        bool taken = false;
    };
    Target target() const;

    QLabel *title() const { return m_title; }
    QLabel *teacherLabel() const { return m_teacher; }
    QTableWidget *table() const { return m_table; }
    QToolButton *copyButton() const { return m_copy; }
    QPushButton *moveButton() const { return m_move; }

Q_SIGNALS:
    void moveRequested();

private:
    void fitColumns();

    std::function<void(bool)> m_setWindowEnabled;
    TeacherWeek m_week;
    QLabel *m_title;
    QLabel *m_teacher;
    QTableWidget *m_table;
    QToolButton *m_copy;
    QPushButton *m_move;
    CloseCross *m_cross;
};

}  // namespace timetable
