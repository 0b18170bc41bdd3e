#pragma once

#include "app/EditorSession.h"
#include "model/Settings.h"

#include <QObject>

namespace timetable {

// The options of the settings page over a running session. Every setter stores its option at
// once and applies it where the session keeps it; a failed write is told to the user and the
// new value stays in force, as the control that changed keeps its new state.
class SessionSettings : public QObject {
    Q_OBJECT
public:
    explicit SessionSettings(EditorSession &session, QObject *parent = nullptr);

    // The options as start-up read them and the setters left them.
    const Settings &values() const { return m_session.school().settings; }

    void setServerHost(const QString &host);
    // The port as typed; the client's port is its whole-number reading (0 when it is none).
    void setServerPortText(const QString &text);
    void setServerLogin(const QString &login);
    void setServerPassword(const QString &password);
    void setUseServer(bool on);
    void setOrganisation(const QString &name);

    void setWordPortrait(bool portrait);
    void setClassNamesInRow(bool inRow);
    void setSecondShiftOneTable(bool oneTable);
    void setRoomsInGridExport(bool on);
    void setAnimateDrag(bool on);
    void setKeepWindowSize(bool on);
    void setRoomsFromGrid(bool on);
    void setKeepPairs(bool on);
    void setReduceGaps(bool on);
    // One of kReduceGapsSecondsChoices; any other number is refused.
    void setReduceGapsSeconds(int seconds);
    // The time of "Вся неделя", one of kWeekSecondsChoices; any other number is refused.
    void setWeekSeconds(int seconds);
    void setClassNameCapitals(bool capitals);

    // The grid records of every weekday follow the new number; the board takes it when a
    // board page opens next.
    void setLessonSlots(int slots);
    void setPasses(int passes);

    void setSecondShift(bool on);
    void setSecondShiftSlots(int slots);      // heldBackSlots
    void setSecondShiftClasses(int classes);  // firstShiftClasses
    void setColumnWidth(int width);

Q_SIGNALS:
    void useServerChanged(bool on);
    void secondShiftChanged(bool on);
    void classNameCaseChanged();
    void columnWidthChanged(int width);
    // The number of passes changed: every list of passes shows it.
    void passesChanged(int passes);

private:
    Settings &settings() { return m_session.school().settings; }
    BoardContext &context() { return m_session.context(); }
    void store(SettingId id, const QString &value);
    void storeFlag(SettingId id, bool on) { store(id, flagText(on)); }
    void tellFailure(const Status &status);

    EditorSession &m_session;
};

}  // namespace timetable
