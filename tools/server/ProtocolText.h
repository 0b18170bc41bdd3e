#pragma once

#include <QString>

#include <optional>

namespace timetable::schoolserver {

// Texts that travel between the protocol's separators: a control character (the field
// separator \v, a line end) would split them.
bool hasControlCharacter(const QString &text);

// Why a login cannot be used, or nothing when it can: it travels between the separators of
// the commands and of the "conec" reply and before the colon of HTTP authorisation.
std::optional<QString> loginProblem(const QString &login);

}  // namespace timetable::schoolserver
