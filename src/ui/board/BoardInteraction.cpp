/*
 * Connects the board view's mouse, key and drag signals to the board operations on the shared
 * BoardContext. Each change runs inside a BoardStep, which gives it a history step name, and
 * typing in the same box shares one merge key. The class also owns the two floating pick lists,
 * for subjects and rooms, and the lesson exchange after a drop. In that exchange a glide timer
 * moves the displaced lesson in steps, and an exchange timer performs the swap once the glide has
 * ended. While an arrangement is running, or an exchange is pending, dragging is disabled, and
 * freezing, locking and unlocking are not offered.
 */
#include "BoardInteraction.h"

#include "BoardView.h"
#include "CellEditor.h"
#include "ui/common/Fonts.h"

#include "analysis/BoardSteps.h"
#include "analysis/CellPicks.h"
#include "analysis/Gaps.h"
#include "analysis/Locks.h"
#include "analysis/RoomClashes.h"
#include "analysis/UnavailableLessons.h"

#include <QListWidget>
#include <QMenu>
#include <QStyle>

namespace timetable {

namespace {

constexpr int kSubjectListHeight = 190;

QListWidget *pickList(QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // Sorting is switched on, so entries appear in sorted order whatever order the choices come
    // in.
    list->setSortingEnabled(true);
    list->setFont(calibri(12));
    list->setUniformItemSizes(true);
    // The list is made as wide as its longest entry instead.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setToolTipDuration(0);
    // A list starts hidden and is shown only by placePickList.
    list->hide();
    return list;
}

// Keys typed one after the other into the same box make one step.
QString typingKey(CellPos cell, bool roomBox)
{
    return (roomBox ? QStringLiteral("room ") : QStringLiteral("subject ")) + cellAddressText(cell);
}

// The step a key released in a box is: the function keys lock and unlock, the rest types.
QString keyStepName(EditKey key, bool roomBox)
{
    switch (key) {
    case EditKey::F4:
        return roomBox ? step::unlockingCell() : step::lockingCell();
    case EditKey::F5:
        return roomBox ? step::unlockingTeacher() : step::lockingTeacher();
    default:
        return roomBox ? step::typingRoom() : step::typingSubject();
    }
}

int rowY(int slot)
{
    // Only the y position is needed, and it depends on the slot alone, not on the column width, so
    // a default geometry is enough. For example, slot 3 gives 45*3 - 40 = 95.
    return BoardGeometry().subjectBox(slot, 1).y();
}

// The width that shows every entry whole: the longest one, the frame, and the scroll bar
// when `height` holds fewer entries than the list has.
int entriesWidth(const QListWidget *list, int height)
{
    const int frame = 2 * list->frameWidth();
    // The scroll bar counts only when the rows, at their uniform height, take more space than
    // `height` leaves inside the frame.
    const bool scrolls = list->count() > 0 && list->count() * list->sizeHintForRow(0) > height - frame;
    const int scrollBar = scrolls ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    return list->sizeHintForColumn(0) + frame + scrollBar;
}

}  // namespace

BoardInteraction::BoardInteraction(BoardView &view, BoardContext &ctx, std::function<bool()> animateDrag)
    : QObject(&view), m_view(view), m_ctx(ctx), m_animateDrag(std::move(animateDrag))
{
    // The lists are given to the view's parent when it has one, so that they can extend beyond the
    // view's edges.
    QWidget *listParent = view.parentWidget() ? view.parentWidget() : &view;
    m_subjects = pickList(listParent);
    m_subjects->setObjectName(QStringLiteral("subjectPickList"));
    m_rooms = pickList(listParent);
    m_rooms->setObjectName(QStringLiteral("roomPickList"));
    for (QListWidget *list : {m_subjects, m_rooms}) {
        // Both a double-click and activation, for example by Enter, apply the selected entry.
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem *item) { picked(list, item); });
        connect(list, &QListWidget::itemActivated, this, [this, list](QListWidgetItem *item) { picked(list, item); });
    }

    m_exchangeTimer.setInterval(kExchangeTick);
    m_glideTimer.setInterval(kGlideTick);
    connect(&m_exchangeTimer, &QTimer::timeout, this, &BoardInteraction::exchangeTick);
    connect(&m_glideTimer, &QTimer::timeout, this, &BoardInteraction::glideStep);

    // This handler is connected before the panelsChanged connection further down, and Qt calls
    // slots in the order they were connected, so the panels refresh after the click has been
    // handled.
    connect(&view, &BoardView::boxClicked, this, [this](CellPos cell, bool roomBox) {
        clickCell(m_ctx, cell, !roomBox);
        hidePickLists();
        showCallout();
    });
    connect(&view, &BoardView::lockPictureClicked, this, [this](CellPos cell) {
        hidePickLists();
        focus(clickLockPicture(m_ctx, cell));
        showCallout();
    });
    connect(&view, &BoardView::roomBoxReleased, this, [this](CellPos cell) { roomBoxReleased(m_ctx, cell); });
    connect(&view, &BoardView::boxTextEdited, this, &BoardInteraction::textEdited);
    connect(&view, &BoardView::boxKeyReleased, this, &BoardInteraction::keyReleased);
    connect(&view, &BoardView::boxDoubleClicked, this, &BoardInteraction::doubleClicked);
    connect(&view, &BoardView::lessonDropped, this, &BoardInteraction::dropped);
    connect(&view, &BoardView::menuRequested, this, [this](CellPos cell, const QPoint &at, bool onLockPicture) {
        QMenu *menu = cellMenu(cell, onLockPicture ? MenuPlace::LockPicture : MenuPlace::SubjectBox);
        menu->exec(at);
        menu->deleteLater();
    });
    connect(&view, &BoardView::freezeClicked, this, [this](int slot) {
        // While an arrangement is running, clicks on a padlock are ignored.
        if (m_arrangementRunning)
            return;
        // The step is named from the slot's state before the toggle.
        const BoardStep action(m_ctx, m_ctx.board.rowFrozen(slot) ? step::unfreezingSlot() : step::freezingSlot());
        toggleFrozenSlot(m_ctx, slot);
    });
    connect(&view, &BoardView::boxClicked, this, &BoardInteraction::panelsChanged);
    connect(&view, &BoardView::roomBoxReleased, this, &BoardInteraction::panelsChanged);
    connect(&view, &BoardView::lockPictureClicked, this, &BoardInteraction::panelsChanged);
    connect(&view, &BoardView::boxKeyReleased, this, &BoardInteraction::panelsChanged);
    connect(&view, &BoardView::lessonDropped, this, &BoardInteraction::panelsChanged);
    connect(&view, &BoardView::scrolled, this, &BoardInteraction::hidePickLists);
    // Moving the pointer over the cells clears the callout from both the panels and the view.
    connect(&view, &BoardView::pointerMovedOverCells, this, [this] {
        m_ctx.panels.calloutCell.reset();
        m_view.setCallout(std::nullopt, QString());
    });
}

EditKey BoardInteraction::editKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_F4:
        return EditKey::F4;
    case Qt::Key_F5:
        return EditKey::F5;
    case Qt::Key_F8:
        return EditKey::F8;
    case Qt::Key_F9:
        return EditKey::F9;
    case Qt::Key_Up:
        return EditKey::Up;
    case Qt::Key_Down:
        return EditKey::Down;
    case Qt::Key_Return:
    // Both the main Return key and the keypad Enter key map to Enter.
    case Qt::Key_Enter:
        return EditKey::Enter;
    default:
        return EditKey::Other;
    }
}

void BoardInteraction::focus(const std::optional<FocusTarget> &target)
{
    if (target)
        m_view.focusBox(target->cell, target->roomBox);
}

void BoardInteraction::hidePickLists()
{
    m_subjects->hide();
    m_rooms->hide();
}

void BoardInteraction::textEdited(CellPos cell, bool roomBox, const QString &text)
{
    // This step shares its merge key with the typing keys that keyReleased passes on, so text
    // edits and key releases in one box join a single step.
    const BoardStep action(m_ctx, roomBox ? step::typingRoom() : step::typingSubject(), typingKey(cell, roomBox));
    if (roomBox)
        m_ctx.board.setRoom(cell.slot, cell.classColumn, text);
    else
        m_ctx.board.setSubject(cell.slot, cell.classColumn, text);
}

void BoardInteraction::keyReleased(CellPos cell, bool roomBox, int key)
{
    const EditKey editKey = BoardInteraction::editKey(key);
    // The marking mode is saved first, so that markingChanged is emitted only when the key
    // actually changed it.
    const MarkingMode before = m_ctx.options.marking;
    std::optional<FocusTarget> target;
    {
        // F4 and F5 get no merge key, so every lock or unlock is a separate step, while every
        // other key counts as typing.
        const bool typing = editKey != EditKey::F4 && editKey != EditKey::F5;
        const BoardStep action(m_ctx, keyStepName(editKey, roomBox), typing ? typingKey(cell, roomBox) : QString());
        target = roomBox ? roomKeyReleased(m_ctx, cell, editKey) : subjectKeyReleased(m_ctx, cell, editKey);
    }
    focus(target);
    if (m_ctx.options.marking != before)
        Q_EMIT markingChanged(m_ctx.options.marking);
    showCallout();
}

void BoardInteraction::chooseMarking(MarkingMode mode)
{
    hidePickLists();
    focus(setMarkingMode(m_ctx, mode));
}

void BoardInteraction::doubleClicked(CellPos cell, bool roomBox)
{
    if (roomBox)
        openRoomList(cell);
    else
        openSubjectList(cell);
}

void BoardInteraction::openSubjectList(CellPos cell)
{
    m_rooms->hide();
    // Opening a list that is already showing closes it instead, so a second double-click works as
    // a toggle.
    if (m_subjects->isVisible()) {
        m_subjects->hide();
        return;
    }
    m_subjects->clear();
    m_subjects->addItems(subjectChoices(m_ctx, cell.classColumn));
    // The cell's address is stored on the list as text and read back by picked().
    m_subjects->setProperty("cell", QVariant::fromValue(cellAddressText(cell)));
    // With no choices the subject list stays hidden. The room list below is shown even when it is
    // empty.
    if (m_subjects->count() == 0)
        return;
    placePickList(m_subjects, cell, false, kSubjectListHeight);
}

void BoardInteraction::openRoomList(CellPos cell)
{
    m_subjects->hide();
    if (m_rooms->isVisible()) {
        m_rooms->hide();
        return;
    }
    m_rooms->clear();
    const QStringList rooms = freeRooms(m_ctx, cell.slot);
    m_rooms->addItems(rooms);
    m_rooms->setProperty("cell", QVariant::fromValue(cellAddressText(cell)));
    placePickList(m_rooms, cell, true, freeRoomListHeight(int(rooms.size())));
}

void BoardInteraction::placePickList(QListWidget *list, CellPos cell, bool roomBox, int height)
{
    QWidget *window = m_view.window();
    const QRect box = m_view.boxRectInView(cell, roomBox);
    const QPoint boxInWindow = m_view.mapTo(window, box.topLeft());
    // All positions are worked out in window coordinates, and only the final point is mapped into
    // the list's parent. The list opens below the box unless pickListOpensBelow decides on above,
    // in which case its bottom edge meets the box's top edge.
    const bool below = pickListOpensBelow(boxInWindow.y(), box.height(), height, window->height());
    // The subject list starts 20 pixels wider than a column.
    const int width = pickListWidth(m_view.columnWidth() + (roomBox ? 0 : 20), entriesWidth(list, height),
                                    window->width());
    const QPoint topLeft(pickListLeft(boxInWindow.x(), width, window->width()),
                         below ? boxInWindow.y() + box.height() : boxInWindow.y() - height);
    list->setGeometry(QRect(list->parentWidget()->mapFrom(window, topLeft), QSize(width, height)));
    list->raise();
    list->show();
}

void BoardInteraction::picked(QListWidget *list, QListWidgetItem *item)
{
    const std::optional<CellPos> cell = parseCellAddress(list->property("cell").toString());
    // An address that no longer parses, or a missing item, does nothing.
    if (!cell || !item)
        return;
    // The list is hidden before the pick is applied.
    list->hide();
    {
        const BoardStep action(m_ctx, list == m_subjects ? step::pickingSubject() : step::pickingRoom());
        if (list == m_subjects)
            pickSubject(m_ctx, *cell, item->text());
        else
            pickRoom(m_ctx, *cell, item->text());
    }
    // Focus goes back to the box that the list was opened for.
    m_view.focusBox(*cell, list == m_rooms);
}

QMenu *BoardInteraction::cellMenu(CellPos cell, MenuPlace place)
{
    auto *menu = new QMenu(&m_view);
    const int i = cell.slot;
    const int j = cell.classColumn;
    const int slots = m_ctx.board.slotCount();
    const int classes = m_ctx.board.classCount();
    // stepName: the step of the history the item makes (the items that change nothing keep
    // the general name).
    const auto add = [this](QMenu *to, const QString &caption, std::function<void()> action,
                            const QString &stepName = step::otherChange()) {
        QAction *item = to->addAction(caption);
        // Each item hides the lists, runs its action inside the named step and emits panelsChanged
        // only after that step has ended.
        connect(item, &QAction::triggered, this, [this, action = std::move(action), stepName] {
            hidePickLists();
            {
                const BoardStep recorded(m_ctx, stepName);
                action();
            }
            Q_EMIT panelsChanged();
        });
        return item;
    };
    QMenu *lock = menu->addMenu(QStringLiteral("Блокировать"));
    add(lock, QStringLiteral("Ячейку\tF4"), [this, i, j] { lockLesson(m_ctx, i, j); }, step::lockingCell());
    add(lock, QStringLiteral("Вправо и вверх"), [this, i, j, classes] { lockEmptyCells(m_ctx, 1, j, classes, i); },
        step::lockingCells());
    add(lock, QStringLiteral("Влево и вниз"), [this, i, j, slots] { lockEmptyCells(m_ctx, i, 1, j, slots); },
        step::lockingCells());
    add(lock, QStringLiteral("Учителя\tF5"), [this, i, j] { lockTeachersOfCellAfterQuestion(m_ctx, i, j); },
        step::lockingTeacher());
    // Locking items are enabled only in a menu opened on a subject box. A menu opened on the lock
    // picture still offers unlocking.
    if (place != MenuPlace::SubjectBox) {
        for (QAction *item : lock->actions())
            item->setEnabled(false);
    }
    QMenu *unlock = menu->addMenu(QStringLiteral("Разблокировать"));
    add(unlock, QStringLiteral("Ячейку\tF4"), [this, i, j] { unlockLesson(m_ctx, i, j); }, step::unlockingCell());
    add(unlock, QStringLiteral("Вправо и вверх"), [this, i, j, classes] { unlockCells(m_ctx, 1, j, classes, i); },
        step::unlockingCells());
    add(unlock, QStringLiteral("Влево и вниз"), [this, i, j, slots] { unlockCells(m_ctx, i, 1, j, slots); },
        step::unlockingCells());
    add(unlock, QStringLiteral("Учителя\tF5"), [this, i, j] { unlockTeachersOfCell(m_ctx, i, j); },
        step::unlockingTeacher());
    if (m_ctx.onGridPage()) {
        menu->addSeparator();
        add(menu, QStringLiteral("Расписание учителя"), [this, cell] { Q_EMIT teacherWeekRequested(cell, false); });
        add(menu, QStringLiteral("Перенести"), [this, cell] { Q_EMIT teacherWeekRequested(cell, true); });
    }
    menu->addSeparator();
    add(menu, QStringLiteral("Справка"), [this] {
        // The grid page also marks lessons in a teacher's free time.
        m_ctx.dialog.inform(m_ctx.onGridPage() ? splitRoomHelp() + QStringLiteral("\r\r") + unavailableLessonHelp()
                                               : splitRoomHelp());
    });
    // While an arrangement is running, both submenus are disabled as a whole.
    lock->setEnabled(!m_arrangementRunning);
    unlock->setEnabled(!m_arrangementRunning);
    return menu;
}

void BoardInteraction::dropped(CellPos cell, double boxY)
{
    // The dragged cell is moved straight to the target row, and in an exchange the lesson already
    // in the target slot then glides towards the source.
    const int target = dropSlot(m_ctx.board, cell, boxY);
    const int source = cell.slot;
    m_view.setCellOffset(cell, rowY(target) - rowY(source));
    m_ctx.panels.teacherLabel = m_ctx.board.cell(cell).teachers;
    if (target == source) {
        m_view.clearCellOffsets();
        m_ctx.board.setCurrentCell(cell);
        // A drop on its own slot exchanges nothing, and the offsets are cleared straight away.
        dropOnOwnSlot(m_ctx, cell);
        return;
    }
    m_ctx.board.setCurrentCell(cell);
    const int distance = rowY(source) - rowY(target);  // where the displaced lesson goes
    Exchange exchange;
    exchange.source = source;
    exchange.target = target;
    exchange.classColumn = cell.classColumn;
    // The glide moves about a tenth of the distance per tick. For example, dragging from slot 2 to
    // slot 5 gives a distance of 50 - 185 = -135 and a step of lround(13.5) * -1 = -14, so the
    // glide arrives on the tick after its offset reaches -140.
    exchange.step = int(std::lround(std::abs(distance) / 10.0)) * (distance < 0 ? -1 : 1);
    // The glide happens only when a callback was given and it returns true. Otherwise the exchange
    // is done on the first exchange tick.
    exchange.gliding = m_animateDrag && m_animateDrag();
    m_exchange = exchange;
    // Dragging stays disabled until the exchange is done.
    updateDragEnabled();
    if (exchange.gliding)
        m_glideTimer.start();
    m_exchangeTimer.start();
}

void BoardInteraction::glideStep()
{
    if (!m_exchange) {
        m_glideTimer.stop();
        return;
    }
    const CellPos displaced{m_exchange->target, m_exchange->classColumn};
    const int goal = rowY(m_exchange->source) - rowY(m_exchange->target);
    const int now = m_view.cellOffset(displaced);
    // Arrival is checked in the step's direction, because the last step can overshoot the goal.
    const bool arrived = m_exchange->step > 0 ? now >= goal : now <= goal;
    if (arrived) {
        m_exchange->gliding = false;
        m_glideTimer.stop();
        return;
    }
    m_view.setCellOffset(displaced, now + m_exchange->step);
}

void BoardInteraction::exchangeTick()
{
    if (!m_exchange) {
        m_exchangeTimer.stop();
        return;
    }
    // While the glide is still running, each tick only refreshes the gap markers, and only if they
    // are shown.
    if (m_exchange->gliding) {
        if (m_ctx.options.showGaps)
            markGaps(m_ctx, GapMarkers::Show);
        return;
    }
    const Exchange done = *m_exchange;
    m_exchangeTimer.stop();
    // The exchange is copied, and its timer stopped, before the lessons are swapped, so a tick
    // that comes in meanwhile finds nothing to do.
    m_exchange.reset();
    m_view.clearCellOffsets();
    std::optional<FocusTarget> target;
    {
        const BoardStep action(m_ctx, step::movingLesson());
        // The board operation takes the target slot first and then the source slot.
        target = exchangeLessons(m_ctx, done.target, done.source, done.classColumn);
    }
    focus(target);
    updateDragEnabled();
}

void BoardInteraction::setArrangementRunning(bool running)
{
    m_arrangementRunning = running;
    // Starting an arrangement closes any open pick list.
    if (running)
        hidePickLists();
    updateDragEnabled();
}

void BoardInteraction::updateDragEnabled()
{
    m_view.setDragEnabled(!m_arrangementRunning && !m_exchange);
}

void BoardInteraction::showCallout()
{
    const BoardPanels &panels = m_ctx.panels;
    // The callout shows "Всего " followed by the panels' total at the callout cell, or is cleared
    // when there is no such cell.
    if (panels.calloutCell)
        m_view.setCallout(panels.calloutCell, QStringLiteral("Всего ") + QString::number(panels.calloutTotal));
    else
        m_view.setCallout(std::nullopt, QString());
}

}  // namespace timetable
