// The command lines an editor sends to the dispatcher port, each carried out on the server's
// store as if its password were right: a publication taken is stored as it was sent and its
// page can be shown.

#include "FuzzCheck.h"
#include "FuzzServer.h"

#include "DispatcherProtocol.h"
#include "DispatcherService.h"
#include "WebService.h"

#include "model/DateText.h"

#include <QStringDecoder>

using namespace timetable;
using namespace timetable::schoolserver;

namespace {

// A line as the server reads it: without its line end, nothing when it is not UTF-8.
std::optional<QString> decodedLine(QByteArray line)
{
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(line);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isReply(const QByteArray &text)
{
    for (QLatin1StringView word : {protocol::kMessageReply, protocol::kConnectReply, protocol::kNotesReply,
                                   protocol::kRefusedReply}) {
        if (text.startsWith(protocol::wireBytes(word)))
            return true;
    }
    return false;
}

// A publication the server took is stored as the command held it, and its page is shown.
void requirePublished(ServerStore &store, const Publication &sent)
{
    const Result<std::optional<Publication>> stored = store.publication(sent.date);
    const bool same = stored && stored->has_value() && (*stored)->organisation == sent.organisation
        && (*stored)->timetable == sent.timetable;
    fuzz::requireSame(same, "a publication taken is stored as sent", sent.organisation + QLatin1Char(';') + sent.timetable,
                      stored && stored->has_value() ? (*stored)->organisation + QLatin1Char(';') + (*stored)->timetable
                                                    : stored.message());
    HttpRequest request{"GET", "/" + dateText(sent.date).toLatin1(), {}};
    const HttpResponse page = WebService(store).respond(request, false);
    fuzz::requireSame(page.status == 200, "a publication taken has its page", QStringLiteral("200"),
                      QString::number(page.status) + QLatin1Char(' ') + QString::fromUtf8(page.body));
}

void carryOut(DispatcherService &service, ServerStore &store, const QString &line)
{
    const auto received = service.receive(line);
    if (const auto *refused = std::get_if<DispatcherReply>(&received)) {
        fuzz::requireSame(isReply(refused->text) && refused->refusal, "a command refused at once gets a refusal",
                          QString(), QString::fromUtf8(refused->text));
        return;
    }
    const CommandToCheck &command = std::get<CommandToCheck>(received);
    const DispatcherReply reply = service.answer(command, command.passwordHash.has_value());
    fuzz::requireSame(isReply(reply.text), "every reply starts with a reply word", QString(), QString::fromUtf8(reply.text));
    if (command.command.kind != CommandKind::Publish || reply.refusal || !reply.text.contains(" опубликовано."))
        return;
    const Result<Publication> sent = parsePublication(command.command.rest);
    fuzz::requireSame(sent.ok(), "a publication taken reads", QString(), sent.message());
    requirePublished(store, *sent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ServerStore &store = fuzz::FuzzServer::instance().store();
    DispatcherService service(store, 8081);
    const QByteArray received(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : received.split('\n')) {
        if (const std::optional<QString> text = decodedLine(line))
            carryOut(service, store, *text);
    }
    return 0;
}
