#pragma once

#include "analysis/BoardContext.h"
#include "analysis/CellEditing.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QListWidget;
class QListWidgetItem;
class QMenu;

namespace timetable {

class BoardView;

// What the user does to the board's cells, turned into the board's operations: clicks, keys,
// the two pick lists, the cell menu, the freeze icons, and the drag of a lesson with its
// exchange (after a glide when the option asks for one).
class BoardInteraction : public QObject {
    Q_OBJECT
public:
    static constexpr int kExchangeTick = 50;  // ms between a drop and the exchange
    static constexpr int kGlideTick = 10;     // ms between two glide steps

    // animateDrag tells whether dropped lessons glide ("Анимировать перетаскивание уроков").
    BoardInteraction(BoardView &view, BoardContext &ctx, std::function<bool()> animateDrag);

    QListWidget *subjectList() const { return m_subjects; }
    QListWidget *roomList() const { return m_rooms; }
    void hidePickLists();

    // Where the cell menu was opened: its lock items lock only a cell opened on its subject
    // box; the unlock items also serve the padlock of a locked cell.
    enum class MenuPlace { SubjectBox, LockPicture };
    // The cell menu of a subject box or lock picture (the caller shows it).
    QMenu *cellMenu(CellPos cell, MenuPlace place = MenuPlace::SubjectBox);

    // While an arrangement runs nothing is dragged and no slot is frozen.
    void setArrangementRunning(bool running);
    bool exchangePending() const { return m_exchange.has_value(); }

    // The marking mode chosen with a switch of "Показывать".
    void chooseMarking(MarkingMode mode);
    // The callout "Всего N" of the weekday counts over the board as the panels have it.
    void showCallout();

    static EditKey editKey(int qtKey);

Q_SIGNALS:
    // The marking mode changed through a key (F8, F9): the switches follow.
    void markingChanged(MarkingMode mode);
    // "Расписание учителя" (moving false) or "Перенести" (moving true) chosen in the menu of a
    // cell of the grid page.
    void teacherWeekRequested(CellPos cell, bool moving);
    // The user acted on the cells: the panels (the teacher label among them) may show
    // something new even where no cell changed.
    void panelsChanged();

private:
    void focus(const std::optional<FocusTarget> &target);
    void keyReleased(CellPos cell, bool roomBox, int key);
    void textEdited(CellPos cell, bool roomBox, const QString &text);
    void doubleClicked(CellPos cell, bool roomBox);
    void openSubjectList(CellPos cell);
    void openRoomList(CellPos cell);
    void placePickList(QListWidget *list, CellPos cell, bool roomBox, int height);
    void picked(QListWidget *list, QListWidgetItem *item);
    void dropped(CellPos cell, double boxY);
    void glideStep();
    void exchangeTick();
    void updateDragEnabled();

    BoardView &m_view;
    BoardContext &m_ctx;
    std::function<bool()> m_animateDrag;
    QListWidget *m_subjects;
    QListWidget *m_rooms;
    bool m_arrangementRunning = false;

    // A drop on another slot: the lesson of `target` glides to `source`, then the two change places.
    struct Exchange {
        int source = 0;
        int target = 0;
        int classColumn = 0;
        int step = 0;  // glide pixels per tick, negative upwards
        bool gliding = false;
    };
    std::optional<Exchange> m_exchange;
    QTimer m_exchangeTimer;
    QTimer m_glideTimer;
};

}  // namespace timetable
