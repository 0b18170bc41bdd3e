#pragma once

#include "analysis/UserDialog.h"

#include <QEventLoop>
#include <QFrame>
#include <QPointer>

#include <functional>
#include <random>
#include <vector>

class QLabel;
class QPushButton;

namespace timetable {

// A panel drawn inside the window that the user can drag by its body, unless it is made to
// stay where it opens.
class InWindowPanel : public QFrame {
    Q_OBJECT
public:
    InWindowPanel(QWidget *host, QSize size, bool draggable = true);
    // Back to the centre of the host (a drag moves it away until the next showing).
    void centre();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_draggable;
    std::optional<QPoint> m_dragFrom;
};

// The window's message overlay ("Информация") and Yes/No dialog ("Внимание!"), both panels
// inside the host window. A question waits in a nested event loop, so timers and repaints go
// on; the rest of the window is disabled meanwhile.
class PanelDialogs : public QObject, public UserDialog {
    Q_OBJECT
public:
    // setWindowEnabled disables and re-enables the window's tabs and pages around a panel.
    PanelDialogs(QWidget *host, std::function<void(bool)> setWindowEnabled, std::uint64_t seed);
    ~PanelDialogs() override;

    // A panel the user edits in (adding a teacher, a teacher's subjects): a message shown over
    // it makes it inert until acknowledged, and the window stays inert while it is open.
    void addEditingPanel(QWidget *panel);

    bool ask(const QString &question) override;
    void inform(const QString &message, MessageKind kind = MessageKind::Ordinary) override;

    // The seven captions of the message button, one drawn at random for each ordinary message;
    // an error or a fatal message gets the sorry caption.
    static const QStringList &praiseCaptions();
    static QString sorryCaption() { return QStringLiteral("Какая жаль"); }

    InWindowPanel *messagePanel() const { return m_message; }
    InWindowPanel *questionPanel() const { return m_question; }
    QLabel *messageText() const { return m_messageText; }
    QLabel *errorPicture() const { return m_errorPicture; }
    QPushButton *messageButton() const { return m_messageButton; }
    QLabel *questionText() const { return m_questionText; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }
    bool questionWaiting() const { return !m_pending.empty(); }

Q_SIGNALS:
    // A fatal message was acknowledged: the program ends.
    void fatalAcknowledged();

private:
    void acknowledge();
    void answer(bool yes);
    void showQuestion(const QString &question);

    // A question asked while another waits (the close question) has its own wait and its
    // own answer; the panel shows the innermost one.
    struct PendingQuestion {
        QString text;
        QEventLoop loop;
        bool answer = false;
    };

    QWidget *m_host;
    std::function<void(bool)> m_setWindowEnabled;
    std::mt19937_64 m_random;
    MessageKind m_kind = MessageKind::Ordinary;  // of the message on show
    InWindowPanel *m_message;
    QLabel *m_messageText;
    QLabel *m_errorPicture;
    QPushButton *m_messageButton;
    InWindowPanel *m_question;
    QLabel *m_questionText;
    QPushButton *m_yes;
    QPushButton *m_no;
    std::vector<PendingQuestion *> m_pending;
    QList<QPointer<QWidget>> m_editingPanels;
};

}  // namespace timetable
