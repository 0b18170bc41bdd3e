#pragma once

#include "DispatcherClient.h"
#include "DispatcherProtocol.h"
#include "NotesFetcher.h"
#include "NotesFile.h"

#include "analysis/BoardContext.h"
#include "model/Settings.h"

#include <QObject>
#include <QTimer>

#include <vector>

namespace timetable {

// What the notes panel shows: a status line, the cards of the board's date, and whether its
// refresh picture may be used.
struct NotesPanelState {
    QString status;
    bool statusShown = false;
    std::vector<Note> notes;  // top to bottom
    bool refreshEnabled = true;
};

// The editor's side of the timetable server: it opens exchanges with the dispatcher for the
// notes, publishes and withdraws the board's timetable, deletes notes, and keeps the notes
// panel's state. Every message goes through the board's dialog; nothing waits on the network.
class ServerLink : public QObject {
    Q_OBJECT
public:
    static QString updatingText() { return QStringLiteral("Обновление ..."); }
    static QString unavailableText() { return QStringLiteral("Сервер недоступен\rПопробуйте позже."); }
    static QString emptyText() { return QStringLiteral("Пусто"); }
    static QString tooLargeText() { return QStringLiteral("Файл заметок слишком большой"); }
    static constexpr int kReloadAfterDeleteMs = 2000;

    // The settings and the board's page stay the session's for the link's life.
    ServerLink(const Settings &settings, BoardContext &ctx, QObject *parent = nullptr);

    // Announces the client and loads the notes of the board's date, when the server is used
    // and its settings are complete; otherwise nothing happens.
    void openExchange();
    // "Опубликовать": the board's timetable for its date.
    void publish();
    // "Отменить публикацию" of the board's date.
    void withdraw();
    // The close circle of a card: asks, sends the deletion, and after a pause loads again.
    void deleteNote(const QString &noteKey);
    // The server option was unticked.
    void disconnectFromServer();

    const NotesPanelState &notesPanel() const { return m_panel; }
    const NotesAccess &notesAccess() const { return m_access; }
    const DispatcherClient &client() const { return m_client; }

Q_SIGNALS:
    void notesPanelChanged();

private:
    bool settingsComplete() const;
    DispatcherLogin login() const;
    void send(const QString &command, CommandPurpose purpose);
    // Checks the settings first and tells what is missing.
    void sendRequest(const QString &command);
    void requestForBoardDate(const QString &command);
    void handleReply(const QString &text);
    void handleFailure(CommandPurpose purpose, LinkFailure failure);
    void loadNotes();
    void showNotesFile(const FetchedText &file);
    void showStatus(const QString &text);

    const Settings &m_settings;
    BoardContext &m_ctx;
    DispatcherClient m_client;
    NotesFetcher m_fetcher;
    QTimer m_reloadAfterDelete;
    NotesAccess m_access;
    NotesPanelState m_panel;
};

}  // namespace timetable
