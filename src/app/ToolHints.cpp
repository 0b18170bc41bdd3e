/*
 * Builds the hint texts of the tool buttons and the weekday label for a page and board date.
 * Timetable-page hints name the date, other pages speak of the grid, and the publish and withdraw
 * hints carry the date on every page.
 */
#include "ToolHints.h"

#include "model/DateText.h"
#include "model/NameTables.h"

namespace timetable {

ToolHints toolHints(Page page, const QDate &boardDate)
{
    // The date text is built once and reused by the date-bearing hints below.
    const QString d = dateText(boardDate);
    ToolHints hints;
    hints.weekdayLabel = weekdayName(boardDate);
    hints.teacherCounts = QStringLiteral("Расчитать количество часов каждого учителя за день");
    hints.clear = QStringLiteral("Очистить");
    hints.openFolder = QStringLiteral("Открыть папку с расписанием");
    hints.print = QStringLiteral("Печать… (Ctrl+P)");
    // The weekday in the accusative form, on every page.
    hints.loadFromGrid = QStringLiteral("Загрузить расписание на \r\n") + weekdayAccusative(boardDate) + QStringLiteral("\r\nиз сетки");
    // Only the timetable page gets dated save, report and export hints; any other page takes the
    // grid texts.
    if (page == Page::Timetable) {
        hints.save = QStringLiteral("Сохранить расписание на \r\n") + d;
        hints.hoursReport = QStringLiteral("Расчитать количество выданных часов за указанный период");
        hints.word = QStringLiteral("Сохранить расписание\r\nв файл Word на\r\n") + d;
        hints.excel = QStringLiteral("Сохранить расписание\r\nв файл Excel на\r\n") + d;
    } else {
        hints.hoursReport = QStringLiteral("Расчитать количество выданных часов за неделю");
        hints.save = QStringLiteral("Сохранить сетку");
        hints.word = QStringLiteral("Сохранить сетку\r\nв файл Word");
        hints.excel = QStringLiteral("Сохранить сетку\r\nв файл Excel");
    }
    // Publishing always concerns the board date, whatever the page.
    hints.publish = QStringLiteral("Опубликовать расписание\r\nна\r\n") + d;
    hints.withdraw = QStringLiteral("Отменить публикацию\r\nрасписания на\r\n") + d;
    return hints;
}

QString passesHint()
{
    // The lines are separated by "\r" alone, not "\r\n" as in the other hints.
    return QStringLiteral("Программа подберет указанное количество вариантов расписания и\r"
                          "выведет в качестве итогового то расписание, в котором наименьшее количество окон.\r"
                          "Большее количество проходов требует большее количество времени.");
}

}  // namespace timetable
