#pragma once

#include <QStringList>
#include <QTextStream>

namespace timetable {

// Exit codes of the commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUnreadable = 2;

int generateSchoolCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int showDayCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int showGridCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int checkCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int arrangeCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// "arrange --week": every weekday of the grid at once.
int arrangeWeekCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int exportCommand(const QStringList &args, QTextStream &out, QTextStream &err);
int printCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// "report hours ..." or "report teacher ...": the report's word comes first.
int reportCommand(const QStringList &args, QTextStream &out, QTextStream &err);

}  // namespace timetable
