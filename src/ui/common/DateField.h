#pragma once

#include <QDateEdit>

namespace timetable {

// A date field with a calendar drop-down, dates written dd.MM.yyyy. A click selects the part of
// the date under the pointer, so the digits typed next replace that part: typed after a plain
// click into the middle of "10.12.2026", "03" would otherwise make "1030" and be refused.
class DateField : public QDateEdit {
public:
    explicit DateField(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectPartAtCursor();
};

}  // namespace timetable
