/*
 * Builds the rooms group and the automatic-lock group side by side and wires each control to a
 * ReferenceEditor, which does the storing. After the editor reports a change as done, only the
 * affected list is read again. The two subject lists always share one width, fitted to their
 * longest name between 155 and 260 pixels, and that width is refitted whenever either list is
 * reloaded.
 */
#include "RoomAndLockLists.h"

#include "NameList.h"
#include "ui/common/Fonts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace timetable {

namespace {

constexpr int kNarrowestSubjectList = 155;
constexpr int kWidestSubjectList = 260;

// Buttons and headings share the grey of the grids' headers.
const QString kGreyStyle = QStringLiteral("background: #E0E0E0; color: #2D2D2D; border: none;");

QPushButton *greyButton(const QString &caption, QSize size)
{
    auto *button = new QPushButton(caption);
    button->setFixedSize(size);
    button->setStyleSheet(kGreyStyle);
    return button;
}

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(kGreyStyle);
    label->setFixedHeight(22);
    return label;
}

}  // namespace

RoomAndLockLists::RoomAndLockLists(SchoolData &school, UserDialog &dialog, QWidget *parent)
    : QWidget(parent), m_dialog(dialog), m_editor(school, dialog)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buildRoomGroup(), 0, Qt::AlignTop);
    row->addWidget(buildLockGroup(), 0, Qt::AlignTop);
    row->addStretch();
}

QGroupBox *RoomAndLockLists::buildRoomGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Кабинеты"));
    group->setFixedSize(177, 319);
    m_rooms = new NameList(137);
    m_rooms->setObjectName(QStringLiteral("roomList"));
    m_rooms->setFixedSize(160, 222);
    m_roomEdit = new QLineEdit;
    m_roomEdit->setObjectName(QStringLiteral("roomEdit"));
    m_addRoom = greyButton(QStringLiteral("Добавить"), {70, 26});
    m_deleteRoom = greyButton(QStringLiteral("Удалить"), {70, 26});
    connect(m_addRoom, &QPushButton::clicked, this, &RoomAndLockLists::addRoom);
    // Pressing Enter in the name box adds the room, just as the button does.
    connect(m_roomEdit, &QLineEdit::returnPressed, this, &RoomAndLockLists::addRoom);
    connect(m_deleteRoom, &QPushButton::clicked, this, &RoomAndLockLists::deleteRoom);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addRoom);
    buttons->addWidget(m_deleteRoom);
    auto *column = new QVBoxLayout(group);
    // Tight enough that the list of its full height, the name box and the buttons fit the group.
    column->setContentsMargins(8, 6, 8, 6);
    column->setSpacing(4);
    column->addWidget(m_rooms, 0, Qt::AlignHCenter);
    column->addWidget(m_roomEdit);
    column->addLayout(buttons);
    return group;
}

QGroupBox *RoomAndLockLists::buildLockGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Автоматически блокировать"));
    // As wide as its lists, which follow the longest subject.
    group->setFixedHeight(319);
    m_subjects = new NameList(133);
    m_subjects->setObjectName(QStringLiteral("loadSubjectList"));
    m_locked = new NameList(133);
    m_locked->setObjectName(QStringLiteral("lockedSubjectList"));
    // Both lists start at the narrowest width until rows are shown and fitSubjectLists widens
    // them.
    for (NameList *list : {m_subjects, m_locked})
        list->setFixedWidth(kNarrowestSubjectList);
    m_lock = greyButton(QStringLiteral("▶"), {30, 26});
    m_lock->setToolTip(QStringLiteral("Добавить в блокируемые предметы"));
    m_unlock = greyButton(QStringLiteral("◀"), {30, 26});
    m_unlock->setToolTip(QStringLiteral("Удалить из блокируемых предметов"));
    connect(m_lock, &QPushButton::clicked, this, &RoomAndLockLists::lockSubject);
    connect(m_unlock, &QPushButton::clicked, this, &RoomAndLockLists::unlockSubject);
    auto *arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(m_lock);
    arrows->addWidget(m_unlock);
    arrows->addStretch();
    auto *grid = new QGridLayout(group);
    grid->addWidget(heading(QStringLiteral("Предметы")), 0, 0);
    grid->addWidget(heading(QStringLiteral("Блокировать")), 0, 2);
    grid->addWidget(m_subjects, 1, 0);
    grid->addLayout(arrows, 1, 1);
    grid->addWidget(m_locked, 1, 2);
    return group;
}

void RoomAndLockLists::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showLists();
}

void RoomAndLockLists::showLists()
{
    showRooms();
    showSubjects();
    showLockedSubjects();
}

void RoomAndLockLists::showList(NameList *list, const Result<StringTable> &rows)
{
    // When the read fails, the list keeps its old rows and only the error is shown.
    if (!rows) {
        m_dialog.inform(rows.status().message(), MessageKind::Error);
        return;
    }
    list->showRows(*rows);
}

void RoomAndLockLists::showRooms()
{
    showList(m_rooms, m_editor.roomsByName());
}

void RoomAndLockLists::showSubjects()
{
    showList(m_subjects, m_editor.subjectsByName());
    // Refitted after either list is reloaded, because the common width depends on the names in
    // both.
    fitSubjectLists();
}

void RoomAndLockLists::showLockedSubjects()
{
    showList(m_locked, m_editor.lockedSubjectsByName());
    fitSubjectLists();
}

void RoomAndLockLists::fitSubjectLists()
{
    // Both lists alike, wide enough for every subject, within bounds.
    int width = kNarrowestSubjectList;
    // widthShowingWhole counts room for the scroll bar. For example, if the longest name needs 200
    // pixels, both lists become 200 wide; if it needs 300, they stop at 260; with no names at all,
    // they stay at 155.
    for (NameList *list : {m_subjects, m_locked}) {
        for (const QString &name : list->names())
            width = std::max(width, list->widthShowingWhole(name));
    }
    for (NameList *list : {m_subjects, m_locked})
        list->setFixedWidth(std::min(width, kWidestSubjectList));
}

void RoomAndLockLists::addRoom()
{
    // On failure the typed text is kept so it can be corrected; on success the box is emptied and
    // keeps the focus for the next room.
    if (!m_editor.addRoom(m_roomEdit->text()))
        return;
    showRooms();
    m_roomEdit->clear();
    m_roomEdit->setFocus();
}

void RoomAndLockLists::deleteRoom()
{
    // No id is passed when nothing is selected, and the list is read again only after the editor
    // reports success.
    if (m_editor.deleteRoom(m_rooms->selectedId()))
        showRooms();
}

void RoomAndLockLists::lockSubject()
{
    std::optional<QString> chosen;
    // The subject is passed by its shown name rather than its id; with no selected row, nothing is
    // passed.
    if (m_subjects->selectedRow() >= 0)
        chosen = m_subjects->selectedName();
    if (m_editor.lockSubject(chosen))
        showLockedSubjects();
}

void RoomAndLockLists::unlockSubject()
{
    // Unlocking, unlike locking, goes by the id of the selected locked row.
    if (m_editor.unlockSubject(m_locked->selectedId()))
        showLockedSubjects();
}

}  // namespace timetable
