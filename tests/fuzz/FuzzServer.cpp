/*
 * Builds the scratch server store once per process and fills it with the data the server targets
 * query: one user, one note and one publication of publishedDate(). Any failed step aborts the
 * process before a target runs, so every input meets the store in this state.
 */
#include "FuzzServer.h"

#include "FuzzSupport.h"
#include "ServerSecrets.h"

#include <cstdlib>

namespace timetable::fuzz {

FuzzServer::FuzzServer()
{
    Result<std::unique_ptr<schoolserver::ServerStore>> opened =
        schoolserver::ServerStore::open(FuzzFolder::instance().filePath(QStringLiteral("server")));
    if (!opened)
        std::abort();
    m_store = std::move(*opened);
    const Result<QString> hash = schoolserver::hashPassword(QStringLiteral("пароль школы"));
    const schoolserver::Note note{0, QStringLiteral("07.09.2026"), QStringLiteral("08:15"), kFuzzLogin,
                                  QStringLiteral("Иванова А.Б."), QStringLiteral("завуч"),
                                  QStringLiteral("Линейка<br>в 8:30"), QStringLiteral("FF0061B0")};
    const schoolserver::Publication publication{
        publishedDate(), QStringLiteral("Школа №1"),
        QStringLiteral("5а$6б$||Математика$12$Иванова А.Б.$Физика$14$Петров В.Г.$|")};
    // The hash is checked here together with the writes, so a failed hash also aborts before
    // setUser would use it.
    if (!hash || !m_store->setUser(kFuzzLogin, *hash) || !m_store->addNote(note) || !m_store->publish(publication))
        std::abort();
}

FuzzServer &FuzzServer::instance()
{
    static FuzzServer server;
    return server;
}

}  // namespace timetable::fuzz
