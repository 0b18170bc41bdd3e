#pragma once

#include <QString>

#include <optional>

namespace timetable::schoolserver {

// The longest login a user may have.
inline constexpr qsizetype kMaxLoginLength = 64;

// Texts that travel between the protocol's separators: a control character (the field
// separator \v, a line end) would split them.
bool hasControlCharacter(const QString &text);

// Why a login cannot be used, or nothing when it can: it travels between the separators of
// the commands and of the "conec" reply and before the colon of HTTP authorisation.
std::optional<QString> loginProblem(const QString &login);

// A login as the server's log shows it: control characters as "?" and no longer than a real
// login can be, so that what a client sent can neither forge log lines nor flood the log.
QString loggedLogin(const QString &login);

}  // namespace timetable::schoolserver
