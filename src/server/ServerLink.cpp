/*
 * Drives the editor's exchanges with the dispatcher. openExchange sends a connect command, and its
 * Connected reply sends the notes query. The NotesReady reply starts an HTTP fetch of the notes
 * file, and the fetched text becomes the panel's cards for the board's date. Publish, withdraw and
 * delete go out as requests whose failures are told through the board's dialog, while exchange
 * failures only change the panel's status line. Each change to the panel state is followed by
 * notesPanelChanged.
 */
#include "ServerLink.h"

#include "PublicationCheck.h"

namespace timetable {

namespace {

const QString kNoSettings = QStringLiteral("Вы не указали настройки сервера");
const QString kUnreachable = QStringLiteral("Сервер временно недоступен");
const QString kNoTimelyReply =
    QStringLiteral("Сервер не ответил вовремя. Команда могла быть выполнена: проверьте публикацию позже.");
const QString kNoRights = QStringLiteral("У вас нет прав доступа к серверу расписания");
const QString kServerOff =
    QStringLiteral("Для использования этой функции необходимо указать данные сервера в Настройках программы");

}  // namespace

ServerLink::ServerLink(const Settings &settings, BoardContext &ctx, QObject *parent)
    : QObject(parent), m_settings(settings), m_ctx(ctx)
{
    // Every command's answer arrives through these two signals; the failure signal carries the
    // purpose the command was sent with.
    connect(&m_client, &DispatcherClient::replyReceived, this, &ServerLink::handleReply);
    connect(&m_client, &DispatcherClient::failed, this, &ServerLink::handleFailure);
    connect(&m_fetcher, &NotesFetcher::fetched, this, &ServerLink::showNotesFile);
    // Single shot: each deletion restarts the same 2000 ms pause before the notes are loaded again
    // and refresh is allowed once more.
    m_reloadAfterDelete.setSingleShot(true);
    m_reloadAfterDelete.setInterval(kReloadAfterDeleteMs);
    connect(&m_reloadAfterDelete, &QTimer::timeout, this, [this] {
        openExchange();
        m_panel.refreshEnabled = true;
        Q_EMIT notesPanelChanged();
    });
}

bool ServerLink::settingsComplete() const
{
    return !m_settings.serverHost.isEmpty() && !m_settings.serverPortText.isEmpty()
           && !m_settings.serverLogin.isEmpty() && !m_settings.serverPassword.isEmpty();
}

DispatcherLogin ServerLink::login() const
{
    // The dispatcher expects the password itself; it is kept sealed only in the database.
    return {m_settings.serverLogin, m_settings.serverPassword};
}

void ServerLink::send(const QString &command, CommandPurpose purpose)
{
    const int port = m_settings.serverPort;
    // A port outside 1..65535 cannot be a quint16, so a port of 0 or 70000 is handled as an
    // unreachable server and nothing is sent.
    if (port < 1 || port > 65535) {
        handleFailure(purpose, LinkFailure::Unreachable);
        return;
    }
    m_client.send(m_settings.serverHost, quint16(port), command, purpose);
}

void ServerLink::openExchange()
{
    // Exchanges stay silent: incomplete settings or an unused server simply skip the refresh.
    if (!settingsComplete() || !m_settings.useServer)
        return;
    showStatus(updatingText());
    send(connectCommand(login()), CommandPurpose::Exchange);
}

void ServerLink::sendRequest(const QString &command)
{
    // Missing settings are reported even when the server is unused; with complete settings and the
    // server unused, the request is dropped without a message.
    if (!settingsComplete()) {
        m_ctx.dialog.inform(kNoSettings);
        return;
    }
    if (m_settings.useServer)
        send(command, CommandPurpose::Request);
}

void ServerLink::requestForBoardDate(const QString &command)
{
    if (!m_settings.useServer) {
        m_ctx.dialog.inform(kServerOff);
        return;
    }
    sendRequest(command);
}

void ServerLink::publish()
{
    // A refusal is shown and nothing is sent; lastSlot is publishedSlots of the board's page.
    if (const std::optional<QString> refusal = publicationRefusal(m_ctx.board, publishedSlots(m_ctx))) {
        m_ctx.dialog.inform(*refusal);
        return;
    }
    requestForBoardDate(publishCommand(login(), m_settings.organisation, m_ctx.date, publicationText(m_ctx)));
}

void ServerLink::withdraw()
{
    requestForBoardDate(withdrawCommand(login(), m_ctx.date));
}

void ServerLink::deleteNote(const QString &noteKey)
{
    if (!m_ctx.dialog.ask(QStringLiteral("Удалить запись?")))
        return;
    // The panel is emptied and refresh disabled at once, and the timer reloads after the pause
    // whether or not sendRequest actually sent the deletion.
    m_panel.refreshEnabled = false;
    m_panel.notes.clear();
    showStatus(updatingText());
    sendRequest(deleteNoteCommand(login(), noteKey));
    m_reloadAfterDelete.start();
}

void ServerLink::disconnectFromServer()
{
    m_client.disconnectFromServer();
}

void ServerLink::handleReply(const QString &text)
{
    const DispatcherReply reply = parseReply(text);
    switch (reply.kind) {
    case ReplyKind::Message:
        // Message, NotesReady and Refused end the connection. Connected keeps it open for the
        // notes query and stores the access details for the later fetch. Other changes nothing.
        m_client.disconnectFromServer();
        m_ctx.dialog.inform(reply.message);
        break;
    case ReplyKind::Connected:
        m_access = reply.access;
        send(notesQueryCommand(login()), CommandPurpose::Exchange);
        break;
    case ReplyKind::NotesReady:
        m_client.disconnectFromServer();
        loadNotes();
        break;
    case ReplyKind::Refused:
        m_client.disconnectFromServer();
        m_ctx.dialog.inform(kNoRights);
        break;
    case ReplyKind::Other:
        break;
    }
}

void ServerLink::handleFailure(CommandPurpose purpose, LinkFailure failure)
{
    // A failed exchange of any kind only shows the unavailable status; dialogs are kept for
    // requests.
    if (purpose == CommandPurpose::Exchange) {
        showStatus(unavailableText());
        return;
    }
    switch (failure) {
    case LinkFailure::Unreachable:
        m_ctx.dialog.inform(kUnreachable);
        break;
    case LinkFailure::NoReply:
        // The command went out, so the server may have carried it out after all.
        m_ctx.dialog.inform(kNoTimelyReply);
        break;
    case LinkFailure::SendFailed:
    case LinkFailure::NoFinalReply:
        // A request that broke while it was written, or whose replies were ones the editor
        // ignores, ends quietly.
        break;
    }
}

void ServerLink::loadNotes()
{
    // The old cards are cleared before the fetch starts, so no notes from an earlier load are
    // shown while the panel waits.
    m_panel.notes.clear();
    Q_EMIT notesPanelChanged();
    m_fetcher.fetch(notesFileUrl(m_settings.serverHost, m_access.httpPort), m_access.login, m_access.password);
}

void ServerLink::showNotesFile(const FetchedText &file)
{
    switch (file.outcome) {
    case FetchedText::Outcome::Failed:
        showStatus(unavailableText());
        return;
    case FetchedText::Outcome::TooLarge:
        showStatus(tooLargeText());
        return;
    case FetchedText::Outcome::Received:
        break;
    }
    // Only lines of the board's current date become cards; a file with none of them shows the
    // empty status.
    m_panel.notes = notesOfDate(file.body, m_ctx.date);
    if (m_panel.notes.empty()) {
        showStatus(emptyText());
        return;
    }
    // The cards replace the status line, whose text stays as it was while hidden.
    m_panel.statusShown = false;
    Q_EMIT notesPanelChanged();
}

void ServerLink::showStatus(const QString &text)
{
    m_panel.status = text;
    m_panel.statusShown = true;
    Q_EMIT notesPanelChanged();
}

}  // namespace timetable
