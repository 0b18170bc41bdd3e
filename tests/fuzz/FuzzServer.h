#pragma once

#include "ServerStore.h"

#include <QDate>
#include <QString>

#include <memory>

namespace timetable::fuzz {

// The timetable server's store in the scratch folder, made once per process: one user
// (kFuzzLogin), a publication of publishedDate() and a note.
class FuzzServer {
public:
    static FuzzServer &instance();

    schoolserver::ServerStore &store() { return *m_store; }
    static QDate publishedDate() { return QDate(2026, 9, 7); }

private:
    FuzzServer();
    std::unique_ptr<schoolserver::ServerStore> m_store;
};

inline const QString kFuzzLogin = QStringLiteral("school");

}  // namespace timetable::fuzz
