#pragma once

#include "HttpMessages.h"
#include "ServerStore.h"

namespace timetable::schoolserver {

// Answers the requests of the HTTP port: the notes file for the editor (Basic authorisation
// with a user's login and the notes password the dispatcher handed out) and the public pages
// of the published timetables. Only GET is served.
class WebService {
public:
    explicit WebService(ServerStore &store) : m_store(store) {}

    HttpResponse respond(const HttpRequest &request);

private:
    HttpResponse notesFile(const HttpRequest &request);
    HttpResponse timetableOfDate(const QByteArray &dateText);
    HttpResponse publicationsList();
    bool authorised(const QByteArray &authorization);

    ServerStore &m_store;
};

}  // namespace timetable::schoolserver
