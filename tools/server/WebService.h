#pragma once

#include "HttpMessages.h"
#include "PasswordCheck.h"
#include "ServerStore.h"

#include <optional>

namespace timetable::schoolserver {

// Answers the requests of the HTTP port: the notes file for the editor (Basic authorisation
// with a user's login and the notes password the dispatcher handed out) and the public pages
// of the published timetables. Only GET is served.
class WebService {
public:
    explicit WebService(ServerStore &store) : m_store(store) {}

    // What a GET of the notes file with Basic authorisation that can be read asks to be let in
    // with; nothing for every other request.
    std::optional<LoginAttempt> login(const HttpRequest &request);
    // `loginRight`: the outcome of the request's login check; false when it had no login.
    HttpResponse respond(const HttpRequest &request, bool loginRight);

private:
    HttpResponse notesFile(bool loginRight);
    HttpResponse timetableOfDate(const QByteArray &dateText);
    HttpResponse publicationsList();

    ServerStore &m_store;
};

}  // namespace timetable::schoolserver
