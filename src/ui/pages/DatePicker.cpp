/*
 * Reports a date the user picks through dateChosen, once per change: m_lastChosen holds the date
 * last set or reported, and finishing an edit reports only a date that differs from it.
 */
#include "DatePicker.h"

#include <QCalendarWidget>
#include <QTimer>

namespace timetable {

DatePicker::DatePicker(const QDate &initial, QWidget *parent) : DateField(parent), m_lastChosen(initial)
{
    setDateQuietly(initial);
    // The calendar reports its choice before the drop-down has closed; the work runs after.
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { QTimer::singleShot(0, this, &DatePicker::chosen); });
    connect(calendarWidget(), &QCalendarWidget::activated, this,
            [this] { QTimer::singleShot(0, this, &DatePicker::chosen); });
    connect(this, &QDateEdit::editingFinished, this, [this] {
        if (date() != m_lastChosen)
            chosen();
    });
}

void DatePicker::setDateQuietly(const QDate &date)
{
    const QSignalBlocker quiet(this);
    setDate(date);
    m_lastChosen = date;
}

void DatePicker::chosen()
{
    m_lastChosen = date();
    Q_EMIT dateChosen(m_lastChosen);
}

}  // namespace timetable
