#pragma once

#include "app/EditorSession.h"

#include <QDate>
#include <QString>

#include <memory>

namespace timetable::fuzz {

// Writes the generated school of the targets that open the editor into `folder`: ten classes,
// seven slots, day files from FuzzSession::today() on.
void writeFuzzSchool(const QString &folder);

// A user who answers "Да" to every question and reads no message.
class AgreeingDialog : public UserDialog {
public:
    bool ask(const QString &) override { return true; }
    void inform(const QString &, MessageKind) override {}
};

// An editor session on a small generated school in its own program folder, opened once per
// process as at start. Its user answers "Да" to every question, so every copy offered is put
// back on the board.
class FuzzSession {
public:
    static FuzzSession &instance();

    EditorSession &session() { return *m_session; }
    QString programFolder() const { return m_programFolder; }
    // The day the session was opened on; the generated school has a day file of it.
    static QDate today() { return QDate(2026, 9, 7); }

private:
    FuzzSession();
    QString m_programFolder;
    AgreeingDialog m_dialog;
    std::unique_ptr<EditorSession> m_session;
};

}  // namespace timetable::fuzz
