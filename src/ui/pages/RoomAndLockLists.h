#pragma once

#include "reference/ReferenceEditor.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace timetable {

class NameList;

// The two lists of the settings page: the rooms the free-room pick list offers ("Кабинеты")
// and the subjects locked whenever a day or weekday is loaded ("Автоматически блокировать").
// Each change goes to the database at once and the lists are shown afresh; they are also
// read again whenever the page is shown, since the subjects follow the load.
class RoomAndLockLists : public QWidget {
    Q_OBJECT
public:
    RoomAndLockLists(SchoolData &school, UserDialog &dialog, QWidget *parent = nullptr);

    void showLists();

    NameList *roomList() const { return m_rooms; }
    QLineEdit *roomEdit() const { return m_roomEdit; }
    QPushButton *addRoomButton() const { return m_addRoom; }
    QPushButton *deleteRoomButton() const { return m_deleteRoom; }
    NameList *subjectList() const { return m_subjects; }
    NameList *lockedList() const { return m_locked; }
    QPushButton *lockButton() const { return m_lock; }
    QPushButton *unlockButton() const { return m_unlock; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QGroupBox *buildRoomGroup();
    QGroupBox *buildLockGroup();
    void showRooms();
    void showSubjects();
    void showLockedSubjects();
    void showList(NameList *list, const Result<StringTable> &rows);
    void fitSubjectLists();
    void addRoom();
    void deleteRoom();
    void lockSubject();
    void unlockSubject();

    UserDialog &m_dialog;
    ReferenceEditor m_editor;
    NameList *m_rooms = nullptr;
    QLineEdit *m_roomEdit = nullptr;
    QPushButton *m_addRoom = nullptr;
    QPushButton *m_deleteRoom = nullptr;
    NameList *m_subjects = nullptr;
    NameList *m_locked = nullptr;
    QPushButton *m_lock = nullptr;
    QPushButton *m_unlock = nullptr;
};

}  // namespace timetable
