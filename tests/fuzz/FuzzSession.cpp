/*
 * Generates the small school that the editor targets share and opens one editor session on it, as
 * at start, on FuzzSession::today(). The school is written into the session folder before open
 * runs, and a failure of either step aborts the process.
 */
#include "FuzzSession.h"

#include "FuzzSupport.h"

#include "SchoolGenerator.h"

#include <cstdlib>

namespace timetable::fuzz {

void writeFuzzSchool(const QString &folder)
{
    SchoolGeneratorOptions options;
    options.classes = 10;
    options.slots = 7;
    options.firstDay = FuzzSession::today();
    if (!generateSchool(folder, options))
        std::abort();
}

FuzzSession::FuzzSession() : m_programFolder(FuzzFolder::instance().filePath(QStringLiteral("session")))
{
    writeFuzzSchool(m_programFolder);
    Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(m_programFolder, m_dialog, today());
    if (!opened)
        std::abort();
    m_session = std::move(*opened);
}

FuzzSession &FuzzSession::instance()
{
    // This is a function-local static, so it is made on the first call, after FuzzFolder, which
    // the member initialiser reaches first.
    static FuzzSession session;
    return session;
}

}  // namespace timetable::fuzz
