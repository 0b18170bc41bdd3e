/*
 * Hides terminal echo on standard input while the object lives and restores the saved settings
 * afterwards.
 */
#include "HiddenTerminalInput.h"

#include <unistd.h>

namespace timetable::schoolserver {

HiddenTerminalInput::HiddenTerminalInput()
{
    // Piped input or unreadable settings leave m_hidden false, so the destructor restores nothing.
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &m_saved) != 0)
        return;
    termios quiet = m_saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    m_hidden = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
}

HiddenTerminalInput::~HiddenTerminalInput()
{
    if (m_hidden)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
}

}  // namespace timetable::schoolserver
