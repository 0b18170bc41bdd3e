#pragma once

#include <QDate>
#include <QLabel>
#include <QWidget>

namespace timetable {

class Board;
class BoardView;
class DatePicker;
class ToolPanel;
class WeekdayButtons;

// A label that reports a click (the tool-panel toggle).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// The page of the board, shared by the timetable and the grid tab: the tool-panel toggle,
// the tool panel, the strip with the dates (timetable) or the weekday buttons (grid) and
// the teacher of the current cell, and the board itself.
class BoardPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripHeight = 40;

    BoardPage(Board &board, const QDate &today, QWidget *parent);

    ClickableLabel *toolPanelToggle() const { return m_toggle; }
    ToolPanel *toolPanel() const { return m_toolPanel; }
    BoardView *boardView() const { return m_view; }
    DatePicker *boardDatePicker() const { return m_boardDate; }
    DatePicker *copyDatePicker() const { return m_copyDate; }
    DatePicker *editDatePicker() const { return m_editDate; }
    QLabel *weekdayLabel() const { return m_weekday; }
    QLabel *teacherLabel() const { return m_teacher; }
    WeekdayButtons *weekdayButtons() const { return m_weekdays; }

    // The timetable page shows the dates; the grid page the weekday buttons.
    void showDates(bool dates);
    void setToolPanelShown(bool shown);

private:
    ClickableLabel *m_toggle;
    ToolPanel *m_toolPanel;
    QWidget *m_dates;
    DatePicker *m_boardDate;
    DatePicker *m_copyDate;
    DatePicker *m_editDate;
    QLabel *m_weekday;
    WeekdayButtons *m_weekdays;
    QLabel *m_teacher;
    BoardView *m_view;
};

}  // namespace timetable
