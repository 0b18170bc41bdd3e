#pragma once

#include "ui/common/DateField.h"

namespace timetable {

// A date field of the board. A date the user chooses is reported only after the
// drop-down has closed (its work may ask a question, which must not appear over the open
// calendar); a date the program sets is not reported at all.
class DatePicker : public DateField {
    Q_OBJECT
public:
    explicit DatePicker(const QDate &initial, QWidget *parent = nullptr);

    void setDateQuietly(const QDate &date);

Q_SIGNALS:
    void dateChosen(const QDate &date);

private:
    void chosen();

    QDate m_lastChosen;
};

}  // namespace timetable
