#pragma once

#include "server/ServerLink.h"

#include <QUrl>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace timetable {

class NoteCard;

// The content of the notes panel "Заметки": the status line, the refresh picture "Обновить"
// and the cards of the board's date in a scrolling column, as the server link leaves them.
class NotesView : public QWidget {
    Q_OBJECT
public:
    // panelWidth is the notes panel's; openLink opens a web page in the desktop's browser.
    NotesView(ServerLink &link, int panelWidth, std::function<void(const QUrl &)> openLink, QWidget *parent = nullptr);

    QLabel *statusLabel() const { return m_status; }
    QAbstractButton *refreshButton() const { return m_refresh; }
    QScrollArea *cardsArea() const { return m_area; }
    QList<NoteCard *> cards() const { return m_cards; }

private:
    void showPanel();
    void openLink(const QString &link);

    ServerLink &m_link;
    int m_panelWidth;
    std::function<void(const QUrl &)> m_openLink;
    QLabel *m_status;
    QAbstractButton *m_refresh;
    QScrollArea *m_area;
    QVBoxLayout *m_column;
    QList<NoteCard *> m_cards;
};

}  // namespace timetable
