/*
 * Maps print kinds to their Russian captions and to their week kinds. The week overload reuses the
 * PrintKind captions, so both always give the same text. A value outside the switch falls through
 * to an empty string.
 */
#include "PrintKind.h"

namespace timetable {

QString printKindName(PrintKind kind)
{
    switch (kind) {
    case PrintKind::Day:
        return QStringLiteral("Расписание дня");
    case PrintKind::Grid:
        return QStringLiteral("Сетка");
    case PrintKind::Classes:
        return QStringLiteral("Расписание классов");
    case PrintKind::Teachers:
        return QStringLiteral("Расписание учителей");
    case PrintKind::Rooms:
        return QStringLiteral("Занятость кабинетов");
    }
    return {};
}

std::optional<WeekPrintKind> weekPrintKind(PrintKind kind)
{
    switch (kind) {
    case PrintKind::Classes:
        return WeekPrintKind::Classes;
    case PrintKind::Teachers:
        return WeekPrintKind::Teachers;
    case PrintKind::Rooms:
        return WeekPrintKind::Rooms;
    // Day and Grid have no week kind, so isWeekKind is false for them.
    default:
        return std::nullopt;
    }
}

QString printKindName(WeekPrintKind kind)
{
    switch (kind) {
    case WeekPrintKind::Classes:
        return printKindName(PrintKind::Classes);
    case WeekPrintKind::Teachers:
        return printKindName(PrintKind::Teachers);
    case WeekPrintKind::Rooms:
        return printKindName(PrintKind::Rooms);
    }
    return {};
}

}  // namespace timetable
