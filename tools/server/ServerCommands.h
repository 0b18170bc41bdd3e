#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace timetable::schoolserver {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitBadArguments = 2;

inline constexpr quint16 kDefaultDispatcherPort = 7070;
inline constexpr quint16 kDefaultHttpPort = 8080;

// run --folder DIR [--port N] [--http-port N] [--listen ADDR]: serves until it is stopped.
// Once both ports listen it prints one line with their numbers.
int runCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// add-user --folder DIR LOGIN: the password is what `readPassword` gives once the arguments
// are found right.
int addUserCommand(const QStringList &args, const std::function<QString()> &readPassword, QTextStream &out,
                   QTextStream &err);
// remove-user --folder DIR LOGIN
int removeUserCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// list-users --folder DIR: the logins, one a line; never a password or its hash.
int listUsersCommand(const QStringList &args, QTextStream &out, QTextStream &err);
// add-note --folder DIR --date dd.MM.yyyy --author NAME --position TEXT --text TEXT --colour AARRGGBB
int addNoteCommand(const QStringList &args, QTextStream &out, QTextStream &err);

}  // namespace timetable::schoolserver
