#pragma once

#include <termios.h>

namespace timetable::schoolserver {

// While it lives, what is typed at a terminal on standard input is not shown, so a password
// typed for add-user stays off the screen. Piped input is left as it is.
class HiddenTerminalInput {
public:
    HiddenTerminalInput();
    ~HiddenTerminalInput();
    HiddenTerminalInput(const HiddenTerminalInput &) = delete;
    HiddenTerminalInput &operator=(const HiddenTerminalInput &) = delete;

    bool isTerminal() const { return m_hidden; }

private:
    bool m_hidden = false;
    termios m_saved{};
};

}  // namespace timetable::schoolserver
