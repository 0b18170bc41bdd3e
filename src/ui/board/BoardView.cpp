/*
 * Paints the timetable as a scrolled grid of cells, each a subject box above a room box, with a
 * header strip of class names above and a strip of lesson numbers and freeze padlocks on the left.
 * It turns mouse, wheel and edit events into signals. The boxes are only painted: one floating
 * CellEditor is moved onto whichever box is focused, and a day memo text box sits below the grid.
 * Board signals drive repaints and relayout. Per-cell vertical offsets in m_offsets let a dragged
 * or gliding lesson be drawn displaced over its neighbours. A drag begins on a left press of an
 * unlocked subject box and ends with lessonDropped.
 */
#include "BoardView.h"

#include "BoardPictures.h"
#include "CellEditor.h"
#include "SecondShiftSliders.h"
#include "ui/common/HistoryKeys.h"

#include "model/TextRules.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace timetable {

namespace {
const QColor kBorder(0xFF7A7A7A);
const QColor kFrame(0xFF5E5E5E);
// The outline of a lesson whose teacher is not free then: dashes of its own colour on white,
// seen on every fill the clashes give.
const QColor kUnavailableDash(0xFF6A1B9A);
const QColor kHeaderText(0xFF2D2D2D);

QColor argb(Argb value)
{
    return QColor::fromRgba(value);
}

QFont boardFont(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Calibri"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// The font a text is shown in within a box: made smaller (down to 8 points, then narrower in
// two steps) when it does not fit.
QFont fittedFont(const QString &text, int boxWidth, QFont font)
{
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= boxWidth - 2; };
    // Example: a text 130 px wide at 12 points in a 100 px box loses one point at a time until it
    // fits or reaches 8 points. Only then is SemiCondensed tried, and Condensed only if that still
    // does not fit.
    while (font.pointSize() > 8 && !fits())
        font.setPointSize(font.pointSize() - 1);
    for (const int stretch : {int(QFont::SemiCondensed), int(QFont::Condensed)}) {
        if (!fits())
            font.setStretch(stretch);
    }
    return font;
}

// A text in a box in its fitted font. A text that still does not fit shows its beginning, as
// a text box would.
void drawFitted(QPainter &painter, const QRect &box, const QString &text, const QFont &base)
{
    const QFont font = fittedFont(text, box.width(), base);
    // The text is measured again because shrinking can stop at 8 points while still too wide. Such
    // a text is drawn left-aligned with a 2 px inset instead of centred, so its beginning is what
    // shows.
    const bool fitting = QFontMetrics(font).horizontalAdvance(text) <= box.width() - 2;
    painter.setFont(font);
    painter.drawText(fitting ? box : box.adjusted(2, 0, 0, 0), fitting ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
                     text);
}
}  // namespace

// One of the two strips beside the cells; it paints what the view tells it.
class BoardStrip : public QWidget {
public:
    // The strip is a child of the view, not of its viewport, so it can sit in the viewport
    // margins. relayout sets its geometry.
    BoardStrip(BoardView &view, bool header) : QWidget(&view), m_view(view), m_header(header)
    {
        // Opaque painting is allowed because paintEvent first fills the whole strip with white.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_header)
            m_view.paintHeader(painter);
        else
            m_view.paintNumbers(painter);
    }
    // Only the number strip reacts, and only to the left button. The point is in strip
    // coordinates; freezeIconPressed adds the vertical scroll.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (!m_header && event->button() == Qt::LeftButton)
            m_view.freezeIconPressed(event->position().toPoint());
    }

private:
    BoardView &m_view;
    bool m_header;
};

BoardView::BoardView(Board &board, QWidget *parent) : QAbstractScrollArea(parent), m_board(board)
{
    // The margins keep room for the number strip on the left and the header strip on top. relayout
    // places the strips into them.
    setViewportMargins(BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight, 0, 0);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_header = new BoardStrip(*this, true);
    m_numbers = new BoardStrip(*this, false);
    connect(&m_board, &Board::cellsChanged, this, &BoardView::cellsChanged);
    connect(&m_board, &Board::shapeChanged, this, [this] { relayout(); });
    connect(&m_board, &Board::headersChanged, m_header, qOverload<>(&QWidget::update));
    connect(&m_board, &Board::rowsChanged, m_numbers, qOverload<>(&QWidget::update));
    connect(&m_board, &Board::currentCellChanged, viewport(), qOverload<>(&QWidget::update));
    // This second shapeChanged handler runs after the relayout one. It drops the editor, offsets,
    // any drag and the callout, since the cells they name may no longer exist.
    connect(&m_board, &Board::shapeChanged, this, [this] {
        m_editor->hide();
        m_offsets.clear();
        m_drag.reset();
        m_callout.reset();
    });
    viewport()->setMouseTracking(true);

    m_shiftSliders = new SecondShiftSliders(this);
    m_memo = new QPlainTextEdit(viewport());
    m_memo->setObjectName(QStringLiteral("dayMemo"));
    m_memo->setFont(boardFont(12, false));
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #7A7A7A; background: white; }"));
    leaveHistoryKeysToWindow(*m_memo);
    // Typed lines are cut to what memoLinesWithinLimit allows, and the board is written only when
    // they differ. If anything was cut, the box is rewritten from the board, the cursor is sent to
    // the end, and memoLinesCut is emitted.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        const QStringList typed = m_memo->toPlainText().split(QLatin1Char('\n'));
        const QStringList lines = memoLinesWithinLimit(typed);
        if (lines != m_board.memo())
            m_board.setMemo(lines);
        if (lines == typed)
            return;
        syncMemoText();
        m_memo->moveCursor(QTextCursor::End);
        Q_EMIT memoLinesCut();
    });
    // A memo changed elsewhere is copied into the box; syncMemoText also relayouts, since the line
    // count sets the memo's height.
    connect(&m_board, &Board::memoChanged, this, [this] { syncMemoText(); });
    m_editor = new CellEditor(viewport());
    connect(m_editor, &QLineEdit::textEdited, this,
            [this](const QString &text) { Q_EMIT boxTextEdited(m_editor->cell(), m_editor->roomBox(), text); });
    connect(m_editor, &CellEditor::keyReleased, this,
            [this](int key) { Q_EMIT boxKeyReleased(m_editor->cell(), m_editor->roomBox(), key); });
    // Presses on the editor are handled like presses on the viewport, so a drag can also start
    // from a subject box the editor is covering.
    connect(m_editor, &CellEditor::pressed, this, [this](QMouseEvent *event) {
        const CellPos cell = m_editor->cell();
        const bool room = m_editor->roomBox();
        Q_EMIT boxClicked(cell, room);
        if (!room)
            dragPress(cell, *event);
    });
    connect(m_editor, &CellEditor::moved, this, [this](QMouseEvent *event) { dragMove(*event); });
    // A release on a room box is reported, then any drag begun on a subject box ends.
    connect(m_editor, &CellEditor::released, this, [this] {
        if (m_editor->roomBox())
            Q_EMIT roomBoxReleased(m_editor->cell());
        dragRelease();
    });
    connect(m_editor, &CellEditor::doubleClicked, this,
            [this] { Q_EMIT boxDoubleClicked(m_editor->cell(), m_editor->roomBox()); });
    connect(m_editor, &CellEditor::menuRequested, this,
            [this](const QPoint &at) { Q_EMIT menuRequested(m_editor->cell(), at, false); });
    // Fills the memo box from the board and does the first layout.
    syncMemoText();
}

BoardView::~BoardView() = default;

void BoardView::setColumnWidth(int width)
{
    // The width is clamped to the geometry's limits. An unchanged width skips the relayout.
    width = std::clamp(width, BoardGeometry::kMinColumnWidth, BoardGeometry::kMaxColumnWidth);
    if (width == m_geometry.columnWidth)
        return;
    m_geometry.columnWidth = width;
    relayout();
}

void BoardView::setMemoVisible(bool visible)
{
    if (visible == m_memoVisible)
        return;
    m_memoVisible = visible;
    relayout();
}

QPoint BoardView::offset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void BoardView::relayout()
{
    // Counts are floored at zero before sizing. The memo adds its rows only while it is shown.
    const QSize content = m_geometry.content(std::max(0, m_board.slotCount()), std::max(0, m_board.classCount()),
                                             m_memoVisible ? int(m_board.memo().size()) : 0);
    const QSize page = viewport()->size();
    // Each range is the content size less the page, never negative, so a board smaller than the
    // viewport does not scroll. One horizontal step is a column plus its 5 px gap; one vertical
    // step is a row.
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(m_geometry.columnWidth + 5);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(BoardGeometry::kRowHeight);
    const QRect area = viewport()->geometry();
    // The header also spans the number strip's width. Its top-left corner lies over the numbers'
    // column, and paintHeader blanks that corner.
    m_header->setGeometry(area.left() - BoardGeometry::kNumberStripWidth, area.top() - BoardGeometry::kHeaderStripHeight,
                          area.width() + BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight);
    m_numbers->setGeometry(area.left() - BoardGeometry::kNumberStripWidth, area.top(), BoardGeometry::kNumberStripWidth,
                           area.height());
    viewport()->update();
    m_header->update();
    m_numbers->update();
    m_shiftSliders->setShape(m_geometry, std::max(0, m_board.slotCount()), std::max(0, m_board.classCount()),
                             m_secondShiftShown);
    m_shiftSliders->place(viewport()->pos(), offset());
    placeMemo();
}

void BoardView::placeMemo()
{
    // The memo is hidden while the board has no slots or no classes, even when it is switched on.
    const int slots = std::max(0, m_board.slotCount());
    const int classes = std::max(0, m_board.classCount());
    const bool shown = m_memoVisible && slots > 0 && classes > 0;
    m_memo->setVisible(shown);
    if (shown)
        m_memo->setGeometry(m_geometry.memo(slots, classes, int(m_board.memo().size())).translated(-offset()));
}

void BoardView::syncMemoText()
{
    const QString text = m_board.memo().join(QLatin1Char('\n'));
    if (m_memo->toPlainText() != text) {
        // Signals are blocked so setting the text does not run the textChanged handler and write
        // it back to the board.
        const QSignalBlocker quiet(m_memo);
        m_memo->setPlainText(text);
    }
    // Relayout happens even when the text was already equal, since the board's line count may have
    // changed the content size.
    relayout();
}

void BoardView::setSecondShiftShown(bool shown)
{
    m_secondShiftShown = shown;
    relayout();
}

void BoardView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void BoardView::wheelEvent(QWheelEvent *event)
{
    // A sideways wheel, or the wheel with Shift held, scrolls a wide board sideways.
    const QPoint delta = event->angleDelta();
    // Example: a notch of (0, 120) with Shift gives steps 1 and moves the bar one column left. A
    // touchpad delta of (30, 0) gives steps 0, so one column step is taken in the delta's sign.
    const bool sideways = std::abs(delta.x()) > std::abs(delta.y()) || event->modifiers().testFlag(Qt::ShiftModifier);
    if (!sideways) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = (std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y()) / 120;
    QScrollBar *bar = horizontalScrollBar();
    bar->setValue(bar->value() - (steps == 0 ? (delta.x() + delta.y() > 0 ? 1 : -1) : steps) * bar->singleStep());
    event->accept();
}

// Nothing is scrolled pixel by pixel. The board and strips repaint, and the editor, memo and
// sliders, placed at content position less the offset, are moved again.
void BoardView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_header->update();
    m_numbers->update();
    placeEditor();
    placeMemo();
    m_shiftSliders->place(viewport()->pos(), offset());
    Q_EMIT scrolled();
}

QRect BoardView::boxRectInView(CellPos cell, bool roomBox) const
{
    const QRect box = roomBox ? m_geometry.roomBox(cell.slot, cell.classColumn) : m_geometry.subjectBox(cell.slot, cell.classColumn);
    // The box is in the view's own coordinates: the content box shifted by the scroll offset, then
    // by the viewport's position inside the margins. Any drag offset is not included.
    return box.translated(-offset()).translated(viewport()->pos());
}

std::optional<BoardView::BoxHit> BoardView::boxAt(const QPoint &viewportPoint) const
{
    const std::optional<CellPos> cell = cellAt(viewportPoint);
    if (!cell)
        return std::nullopt;
    const QPoint p = viewportPoint + offset();
    // A point at or below the room box's top counts as the room box. A hidden room box gives no
    // hit, and a subject-box hit on a locked cell is reported as its lock picture.
    const bool room = p.y() >= m_geometry.roomBox(cell->slot, cell->classColumn).y();
    const BoardCell &c = m_board.cell(*cell);
    if (room && !c.roomVisible)
        return std::nullopt;
    return BoxHit{*cell, room, !room && c.locked()};
}

QWidget *BoardView::numberStrip() const
{
    return m_numbers;
}

void BoardView::focusBox(CellPos cell, bool roomBox)
{
    if (!m_board.contains(cell.slot, cell.classColumn))
        return;
    // The editor is attached first, because syncEditorText and placeEditor read its cell and box.
    // The cursor then goes to the end of the text.
    m_editor->attach(cell, roomBox);
    syncEditorText();
    placeEditor();
    m_editor->show();
    m_editor->raise();
    m_editor->setFocus(Qt::OtherFocusReason);
    m_editor->setCursorPosition(int(m_editor->text().size()));
}

void BoardView::placeEditor()
{
    const CellPos cell = m_editor->cell();
    if (!m_board.contains(cell.slot, cell.classColumn))
        return;
    const bool room = m_editor->roomBox();
    const BoardCell &c = m_board.cell(cell);
    // The editor follows the cell's drag offset and sits 1 px inside the box borders. It takes the
    // cell's fill and text colours so it looks like the painted box.
    const QRect box = (room ? m_geometry.roomBox(cell.slot, cell.classColumn) : m_geometry.subjectBox(cell.slot, cell.classColumn))
                          .translated(-offset())
                          .translated(0, cellOffset(cell));
    m_editor->setGeometry(box.adjusted(1, 1, -1, -1));
    // The text box keeps a few pixels of its own on either side.
    m_editor->setFont(fittedFont(room ? c.room : c.subject, box.width() - 6, boardFont(12, !room)));
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, room ? QColor(Qt::white) : argb(c.fill));
    palette.setColor(QPalette::Text, argb(room ? c.roomColor : c.subjectColor));
    m_editor->setPalette(palette);
}

void BoardView::syncEditorText()
{
    const CellPos cell = m_editor->cell();
    if (!m_board.contains(cell.slot, cell.classColumn))
        return;
    const BoardCell &c = m_board.cell(cell);
    if (!m_editor->roomBox() && !c.subjectVisible) {
        // A locked cell's subject box is hidden; typing goes on in its room box.
        m_editor->hide();
        return;
    }
    const QString &text = m_editor->roomBox() ? c.room : c.subject;
    // Text is set only when it differs. Typing that the board already echoes therefore does not
    // have setText move the cursor to the end.
    if (m_editor->text() != text)
        m_editor->setText(text);
}

void BoardView::setCellOffset(CellPos cell, int dy)
{
    const auto key = std::pair(cell.slot, cell.classColumn);
    // A zero offset removes the entry, so m_offsets holds only displaced cells, which paintEvent
    // draws separately.
    if (dy == 0)
        m_offsets.erase(key);
    else
        m_offsets[key] = dy;
    viewport()->update();
    // The editor is moved only when it is on the shifted cell.
    if (m_editor->cell() == cell)
        placeEditor();
}

void BoardView::clearCellOffsets()
{
    m_offsets.clear();
    viewport()->update();
    placeEditor();
}

int BoardView::cellOffset(CellPos cell) const
{
    const auto found = m_offsets.find(std::pair(cell.slot, cell.classColumn));
    return found == m_offsets.end() ? 0 : found->second;
}

void BoardView::setCallout(std::optional<CellPos> cell, const QString &text)
{
    if (cell == m_callout && text == m_calloutText)
        return;
    m_callout = cell;
    m_calloutText = text;
    viewport()->update();
}

void BoardView::dragPress(CellPos cell, const QMouseEvent &event)
{
    const bool right = event.button() == Qt::RightButton;
    // A drag starts only on a left press, with dragging enabled, an unlocked cell, and a previous
    // press that was not right-button. Every press records whether it was a right press, for the
    // next one to check.
    const bool starts = m_dragEnabled && event.button() == Qt::LeftButton && !m_lastPressRight
                        && !m_board.cell(cell).locked();
    m_lastPressRight = right;
    if (!starts)
        return;
    m_drag = Drag{cell, event.globalPosition()};
}

void BoardView::dragMove(const QMouseEvent &event)
{
    if (!m_drag || m_board.cell(m_drag->cell).locked())
        return;
    // The offset is the pointer's vertical travel since the press, in global coordinates and
    // rounded to whole pixels. Scrolling or moving the editor does not change it.
    setCellOffset(m_drag->cell, int(std::lround(event.globalPosition().y() - m_drag->start.y())));
}

void BoardView::dragRelease()
{
    if (!m_drag)
        return;
    const CellPos cell = m_drag->cell;
    m_drag.reset();
    // The drop reports the subject box's content top plus the current offset. The offset itself is
    // left in m_offsets.
    Q_EMIT lessonDropped(cell, m_geometry.subjectBox(cell.slot, cell.classColumn).y() + cellOffset(cell));
}

void BoardView::freezeIconPressed(const QPoint &stripPoint)
{
    // Only the vertical scroll is added, because the strip does not scroll sideways. Slots are
    // numbered from 1, and the first icon containing the point wins.
    const QPoint p = stripPoint + QPoint(0, offset().y());
    for (int i = 1; i <= m_board.slotCount(); ++i) {
        if (m_geometry.freezeIcon(i).contains(p)) {
            Q_EMIT freezeClicked(i);
            return;
        }
    }
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    const std::optional<BoxHit> hit = boxAt(event->position().toPoint());
    // A press outside any box still records its button, for the drag rule in dragPress.
    if (!hit) {
        m_lastPressRight = event->button() == Qt::RightButton;
        return;
    }
    if (hit->lockPicture) {
        m_lastPressRight = event->button() == Qt::RightButton;
        if (event->button() == Qt::LeftButton)
            Q_EMIT lockPictureClicked(hit->cell);
        return;
    }
    // The editor is focused on the box before boxClicked is emitted, so receivers find it already
    // there.
    focusBox(hit->cell, hit->roomBox);
    Q_EMIT boxClicked(hit->cell, hit->roomBox);
    if (!hit->roomBox)
        dragPress(hit->cell, *event);
    else
        m_lastPressRight = event->button() == Qt::RightButton;
}

void BoardView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag) {
        dragMove(*event);
        return;
    }
    // Without a drag, movement is reported only while a callout is shown.
    if (m_callout)
        Q_EMIT pointerMovedOverCells();
}

void BoardView::mouseReleaseEvent(QMouseEvent *event)
{
    const std::optional<BoxHit> hit = boxAt(event->position().toPoint());
    // A release over a room box is reported only when no drag was running.
    if (hit && hit->roomBox && !m_drag)
        Q_EMIT roomBoxReleased(hit->cell);
    dragRelease();
}

void BoardView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::optional<BoxHit> hit = boxAt(event->position().toPoint());
    if (hit && !hit->lockPicture)
        Q_EMIT boxDoubleClicked(hit->cell, hit->roomBox);
}

void BoardView::contextMenuEvent(QContextMenuEvent *event)
{
    const std::optional<BoxHit> hit = boxAt(event->pos());
    // Menus open only for subject boxes. The last argument tells whether the press was on a locked
    // cell's lock picture.
    if (hit && !hit->roomBox)
        Q_EMIT menuRequested(hit->cell, event->globalPos(), hit->lockPicture);
}

QRect BoardView::cellRect(int slot, int classColumn) const
{
    const QRect s = m_geometry.subjectBox(slot, classColumn);
    // The cell runs from the subject box's top-left to the room box's bottom-right, in viewport
    // coordinates, ignoring any drag offset.
    return QRect(s.topLeft(), m_geometry.roomBox(slot, classColumn).bottomRight()).translated(-offset());
}

std::optional<CellPos> BoardView::cellAt(const QPoint &viewportPoint) const
{
    const QPoint p = viewportPoint + offset();
    const int stride = m_geometry.columnWidth + 5;
    // Example: with width 100 the stride is 105, and content x 110 gives (105 / 105) + 1 = column
    // 2. The p < 5 test is needed because integer division rounds toward zero, which would map
    // points left of the margin into column 1. The rectangle test then rejects points in the gaps
    // between cells.
    const int classColumn = (p.x() - 5) / stride + 1;
    const int slot = (p.y() - 5) / BoardGeometry::kRowHeight + 1;
    if (p.x() < 5 || p.y() < 5 || !m_board.contains(slot, classColumn))
        return std::nullopt;
    if (!cellRect(slot, classColumn).contains(viewportPoint))
        return std::nullopt;
    return CellPos{slot, classColumn};
}

void BoardView::cellsChanged(int firstSlot, int firstClass, int lastSlot, int lastClass)
{
    // The repaint area covers both corner cells with 3 px to spare, so the frame and outlines
    // drawn over the borders are repainted too.
    const QRect first = cellRect(firstSlot, firstClass).adjusted(-3, -3, 3, 3);
    const QRect last = cellRect(lastSlot, lastClass).adjusted(-3, -3, 3, 3);
    viewport()->update(first.united(last));
    const CellPos edited = m_editor->cell();
    // The editor is refreshed only while visible and inside the changed range.
    if (m_editor->isVisible() && edited.slot >= firstSlot && edited.slot <= lastSlot && edited.classColumn >= firstClass
        && edited.classColumn <= lastClass) {
        syncEditorText();
        placeEditor();
    }
}

void BoardView::paintCell(QPainter &painter, int slot, int classColumn, bool withGap) const
{
    const BoardCell &c = m_board.cell(slot, classColumn);
    const QRect subject = m_geometry.subjectBox(slot, classColumn);
    const QRect room = m_geometry.roomBox(slot, classColumn);

    // A locked cell shows the hatched plate. Its label starts at height - 2, just past the
    // padlock. An unlocked cell with a hidden subject box gets only its border.
    if (c.locked()) {
        drawLockedLesson(painter, subject);
        painter.setPen(Qt::black);
        drawFitted(painter, subject.adjusted(subject.height() - 2, 1, 0, 0), c.lockLabel, boardFont(12, true));
    } else if (c.subjectVisible) {
        painter.fillRect(subject, argb(c.fill));
        painter.setPen(argb(c.subjectColor));
        drawFitted(painter, subject, c.subject, boardFont(12, true));
    }
    painter.setPen(kBorder);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(subject.adjusted(0, 0, -1, -1));

    if (c.roomVisible) {
        painter.fillRect(room.adjusted(1, 1, -1, -1), Qt::white);
        painter.setPen(argb(c.roomColor));
        drawFitted(painter, room, c.room, boardFont(12, false));
        painter.setPen(kBorder);
        painter.drawRect(room.adjusted(0, 0, -1, -1));
    }

    if (c.teacherUnavailable) {
        const QRect outline = subject.united(room).adjusted(1, 1, -2, -2);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRect(outline);
        painter.setPen(QPen(kUnavailableDash, 2, Qt::DashLine));
        painter.drawRect(outline);
    }

    if (c.gapVisible && withGap) {
        const QRect marker = m_geometry.gapMarker(slot, classColumn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFFFF0000), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(marker).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::black);
        painter.setFont(boardFont(8, false));
        painter.drawText(marker, Qt::AlignCenter, c.gapText);
    }
}

void BoardView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const int slots = std::max(0, m_board.slotCount());
    const int classes = std::max(0, m_board.classCount());
    if (classes == 0)
        return;
    painter.translate(-offset());
    const QRect visible = event->rect().translated(offset());
    const int stride = m_geometry.columnWidth + 5;
    // The range comes from the dirty rectangle in content coordinates. It ignores the 5 px margin,
    // so it may take one extra row or column, and it is clamped to the board.
    const int firstClass = std::max(1, visible.left() / stride);
    const int lastClass = std::min(classes, visible.right() / stride + 1);
    const int firstSlot = std::max(1, visible.top() / BoardGeometry::kRowHeight);
    const int lastSlot = std::min(slots, visible.bottom() / BoardGeometry::kRowHeight + 1);
    for (int i = firstSlot; i <= lastSlot; ++i) {
        for (int j = firstClass; j <= lastClass; ++j) {
            // Displaced cells are skipped here. m_offsets is ordered by slot, then class, so the
            // reverse walk below draws the smallest key last, on top.
            if (!m_offsets.contains(std::pair(i, j)))
                paintCell(painter, i, j);
        }
    }
    // Lessons being dragged or gliding are drawn over the others, the gliding one in front.
    for (auto it = m_offsets.rbegin(); it != m_offsets.rend(); ++it) {
        const auto [slot, classColumn] = it->first;
        // Entries for cells no longer on the board are skipped, not erased.
        if (!m_board.contains(slot, classColumn))
            continue;
        painter.save();
        painter.translate(0, it->second);
        // The gap marker of a moving lesson is hidden until it has landed.
        paintCell(painter, slot, classColumn, false);
        painter.restore();
    }
    const CellPos current = m_board.currentCell();
    if (m_board.contains(current.slot, current.classColumn)) {
        painter.setPen(QPen(kFrame, 2));
        painter.setBrush(Qt::NoBrush);
        // The current-cell frame moves with the cell's drag offset.
        painter.drawRect(m_geometry.frame(current.slot, current.classColumn).translated(0, cellOffset(current)));
    }
    paintCallout(painter);
}

void BoardView::paintCallout(QPainter &painter) const
{
    if (!m_callout || !m_board.contains(m_callout->slot, m_callout->classColumn))
        return;
    const QRect cell = m_geometry.subjectBox(m_callout->slot, m_callout->classColumn);
    const QFont font = boardFont(11, true);
    // The bubble is the text width plus 16 px wide and 22 px high, with a 7 px tail centred on the
    // cell.
    const int width = QFontMetrics(font).horizontalAdvance(m_calloutText) + 16;
    // Above the cell, or below it where the rows above are out of sight (the first slot).
    const bool above = cell.top() - 30 >= offset().y();
    const int top = above ? cell.top() - 30 : m_geometry.roomBox(m_callout->slot, m_callout->classColumn).bottom() + 9;
    const QRect bubble(cell.center().x() - width / 2, top, width, 22);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xFF0061B0), 1));
    painter.setBrush(QColor(0xFFFFF8D6));
    QPainterPath path;
    path.addRoundedRect(QRectF(bubble).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const double edge = above ? bubble.bottom() : bubble.top();
    const double tip = above ? edge + 7 : edge - 7;
    QPolygonF tail;
    tail << QPointF(cell.center().x() - 5, edge) << QPointF(cell.center().x(), tip) << QPointF(cell.center().x() + 5, edge);
    QPainterPath pointer;
    pointer.addPolygon(tail);
    // Uniting the tail with the rounded rectangle gives one outline, with no line across the
    // tail's base.
    painter.drawPath(path.united(pointer));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(bubble, Qt::AlignCenter, m_calloutText);
}

void BoardView::paintHeader(QPainter &painter) const
{
    // The header follows only the horizontal scroll.
    painter.translate(-offset().x(), 0);
    painter.setFont(boardFont(12, true));
    for (int j = 1; j <= m_board.classCount(); ++j) {
        const QRect box = m_geometry.headerBox(j);
        painter.fillRect(box, QColor(0xFFE0E0E0));
        painter.setPen(kBorder);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(kHeaderText);
        painter.drawText(box, Qt::AlignCenter, m_board.header(j));
    }
    // With the transform reset, the corner above the number strip is blanked so scrolled headers
    // do not show there.
    painter.resetTransform();
    painter.fillRect(QRect(0, 0, BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight), Qt::white);
}

void BoardView::paintNumbers(QPainter &painter) const
{
    // The numbers follow only the vertical scroll. A frozen row's padlock is drawn closed and
    // blue, any other open and grey.
    painter.translate(0, -offset().y());
    painter.setFont(boardFont(12, true));
    for (int i = 1; i <= m_board.slotCount(); ++i) {
        drawPadlock(painter, m_geometry.freezeIcon(i), m_board.rowFrozen(i),
                    m_board.rowFrozen(i) ? QColor(0xFF0061B0) : QColor(0xFF9A9A9A));
        painter.setPen(Qt::black);
        painter.drawText(m_geometry.lessonNumber(i), Qt::AlignCenter, QString::number(i));
    }
}

}  // namespace timetable
