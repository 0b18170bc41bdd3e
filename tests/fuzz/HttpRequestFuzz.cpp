// The bytes a client sends to the timetable server's HTTP port, answered as the server does.

#include "FuzzCheck.h"
#include "FuzzServer.h"

#include "ConnectionLimits.h"
#include "HttpMessages.h"
#include "WebService.h"

using namespace timetable;
using namespace timetable::schoolserver;

namespace {

void requireWholeResponse(const HttpResponse &response)
{
    const QByteArray text = response.serialised();
    const qsizetype headEnd = text.indexOf("\r\n\r\n");
    fuzz::requireSame(text.startsWith("HTTP/1.1 ") && headEnd > 0 && text.size() - headEnd - 4 == response.body.size(),
                      "a response is a status line, headers and the whole body", QString(), QString::fromUtf8(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray received(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype limit = ConnectionLimits{}.maxRequestHeadBytes;
    const RequestHead head = parseRequestHead(received, limit);
    // The server reads a head again as more bytes arrive: a part of a head it reads whole
    // waits for the rest, never refused.
    if (head.state == RequestHead::State::Complete) {
        const qsizetype partial = received.indexOf("\r\n\r\n") + 3;
        fuzz::requireSame(parseRequestHead(received.left(partial), limit).state == RequestHead::State::Incomplete,
                          "a head cut before its end waits for more", QString(), QString::fromLatin1(received.left(partial)));
    }
    if (head.state != RequestHead::State::Complete)
        return 0;
    WebService service(fuzz::FuzzServer::instance().store());
    const std::optional<LoginAttempt> login = service.login(head.request);
    requireWholeResponse(service.respond(head.request, login && login->check.isRight()));
    requireWholeResponse(service.respond(head.request, true));
    return 0;
}
