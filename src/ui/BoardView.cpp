/*
 * Paints the board model in a scroll area. The cells are in the viewport, and two BoardStrip
 * children sit in the viewport margins. Every position comes from BoardGeometry in content
 * coordinates and is moved by the scroll bars' values, so scrolling just repaints the viewport and
 * both strips. relayout() sets the scroll ranges and places the strips. It must run whenever the
 * viewport size, the column width, the board's shape or the memo changes. Board signals are mapped
 * to the smallest repaint that covers each change.
 */
#include "BoardView.h"

#include "BoardPictures.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace timetable {

namespace {
const QColor kBorder(0xFF7A7A7A);
const QColor kFrame(0xFF5E5E5E);
const QColor kHeaderText(0xFF2D2D2D);

// Argb carries alpha, so fromRgba keeps the model's transparency.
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

// A text in a box, its font made smaller (down to 8 points, then narrower) when it does not
// fit. A text that still does not fit shows its beginning, as a text box would.
void drawFitted(QPainter &painter, const QRect &box, const QString &text, QFont font)
{
    // A text fits when its width leaves at least one pixel free on each side of the box.
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= box.width() - 2; };
    while (font.pointSize() > 8 && !fits())
        font.setPointSize(font.pointSize() - 1);
    if (!fits())
        font.setStretch(QFont::SemiCondensed);
    const bool fitting = fits();
    painter.setFont(font);
    // A text that still does not fit is left-aligned with a 2-pixel indent, so its beginning stays
    // visible instead of both ends being cut off.
    painter.drawText(fitting ? box : box.adjusted(2, 0, 0, 0), fitting ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
                     text);
}
}  // namespace

// One of the two strips beside the cells; it paints what the view tells it.
class BoardStrip : public QWidget {
public:
    // The strip is a child of the view, not of the viewport, so it can sit in the margin outside
    // the scrolled area.
    BoardStrip(BoardView &view, bool header) : QWidget(&view), m_view(view), m_header(header)
    {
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

private:
    BoardView &m_view;
    bool m_header;
};

BoardView::BoardView(Board &board, QWidget *parent) : QAbstractScrollArea(parent), m_board(board)
{
    // The margins leave room for the number strip on the left and the header strip on top.
    // relayout() places the strips there.
    setViewportMargins(BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight, 0, 0);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_header = new BoardStrip(*this, true);
    m_numbers = new BoardStrip(*this, false);
    // Cell changes repaint only their own range. Shape and memo changes alter the content size and
    // need a relayout. A change of the current cell repaints the whole viewport, because the old
    // frame and the new one can be anywhere.
    connect(&m_board, &Board::cellsChanged, this, &BoardView::cellsChanged);
    connect(&m_board, &Board::shapeChanged, this, [this] { relayout(); });
    connect(&m_board, &Board::headersChanged, m_header, qOverload<>(&QWidget::update));
    connect(&m_board, &Board::rowsChanged, m_numbers, qOverload<>(&QWidget::update));
    connect(&m_board, &Board::memoChanged, this, [this] { relayout(); });
    connect(&m_board, &Board::currentCellChanged, viewport(), qOverload<>(&QWidget::update));
    relayout();
}

BoardView::~BoardView() = default;

void BoardView::setColumnWidth(int width)
{
    // The width is clamped to 55..80 before the comparison, so a request outside that range that
    // clamps to the current width does nothing.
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
    // The scroll range is content minus page. For example, at a column width of 55 and with 10
    // classes the content is (55+5)*10+5 = 605 pixels wide, so in a 500-pixel viewport the
    // horizontal range is 0..105. The single step is one column stride.
    const QSize content = m_geometry.content(std::max(0, m_board.slotCount()), std::max(0, m_board.classCount()),
                                             m_memoVisible ? int(m_board.memo().size()) : 0);
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    horizontalScrollBar()->setSingleStep(m_geometry.columnWidth + 5);
    verticalScrollBar()->setRange(0, std::max(0, content.height() - page.height()));
    verticalScrollBar()->setPageStep(page.height());
    verticalScrollBar()->setSingleStep(BoardGeometry::kRowHeight);
    const QRect area = viewport()->geometry();
    // The header strip also covers the corner above the number strip, which is why paintHeader
    // clears that corner.
    m_header->setGeometry(area.left() - BoardGeometry::kNumberStripWidth, area.top() - BoardGeometry::kHeaderStripHeight,
                          area.width() + BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight);
    m_numbers->setGeometry(area.left() - BoardGeometry::kNumberStripWidth, area.top(), BoardGeometry::kNumberStripWidth,
                           area.height());
    viewport()->update();
    m_header->update();
    m_numbers->update();
}

void BoardView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The painting reads the offset from the scroll bars, so the dx and dy values are not needed.
// Scrolling repaints the viewport and both strips instead of moving pixels.
void BoardView::scrollContentsBy(int, int)
{
    viewport()->update();
    m_header->update();
    m_numbers->update();
}

QRect BoardView::cellRect(int slot, int klass) const
{
    const QRect s = m_geometry.subjectBox(slot, klass);
    // The room box starts one pixel above the subject box's bottom, so the two boxes share a
    // border line. The rectangle spans from the subject box's top left to the room box's bottom
    // right.
    return QRect(s.topLeft(), m_geometry.roomBox(slot, klass).bottomRight()).translated(-offset());
}

std::optional<CellPos> BoardView::cellAt(const QPoint &viewportPoint) const
{
    const QPoint p = viewportPoint + offset();
    const int stride = m_geometry.columnWidth + 5;
    // At a width of 55 the stride is 60, so content x = 130 gives (130-5)/60+1 = class 3, whose
    // box spans 125..179. x = 122 gives class 2, whose box ends at 119, so the contains check
    // below rejects that point as a gap.
    const int klass = (p.x() - 5) / stride + 1;
    const int slot = (p.y() - 5) / BoardGeometry::kRowHeight + 1;
    // The check for less than 5 is needed because integer division truncates toward zero: x = 2
    // would otherwise compute class 1.
    if (p.x() < 5 || p.y() < 5 || !m_board.contains(slot, klass))
        return std::nullopt;
    if (!cellRect(slot, klass).contains(viewportPoint))
        return std::nullopt;
    return CellPos{slot, klass};
}

void BoardView::cellsChanged(int firstSlot, int firstClass, int lastSlot, int lastClass)
{
    // The rectangles grow by 3 pixels to take in the current-cell frame and the gap marker, which
    // reach up to 2 pixels outside the cell.
    const QRect first = cellRect(firstSlot, firstClass).adjusted(-3, -3, 3, 3);
    const QRect last = cellRect(lastSlot, lastClass).adjusted(-3, -3, 3, 3);
    viewport()->update(first.united(last));
}

void BoardView::paintCell(QPainter &painter, int slot, int klass) const
{
    const BoardCell &c = m_board.cell(slot, klass);
    const QRect subject = m_geometry.subjectBox(slot, klass);
    const QRect room = m_geometry.roomBox(slot, klass);

    if (c.locked()) {
        drawLockedLesson(painter, subject);
        painter.setPen(Qt::black);
        // The label starts one box height, less 2 pixels, to the right, which leaves a square at
        // the box's left for the lock picture.
        drawFitted(painter, subject.adjusted(subject.height() - 2, 1, 0, 0), c.lockLabel, boardFont(12, true));
    } else if (c.subjectVisible) {
        painter.fillRect(subject, argb(c.fill));
        painter.setPen(argb(c.subjectColor));
        drawFitted(painter, subject, c.subject, boardFont(12, true));
    }
    painter.setPen(kBorder);
    painter.setBrush(Qt::NoBrush);
    // The border is drawn for every subject box, including hidden and locked ones.
    painter.drawRect(subject.adjusted(0, 0, -1, -1));

    if (c.roomVisible) {
        // The fill is inset one pixel so that it does not cover the border line shared with the
        // subject box.
        painter.fillRect(room.adjusted(1, 1, -1, -1), Qt::white);
        painter.setPen(argb(c.roomColor));
        drawFitted(painter, room, c.room, boardFont(12, false));
        painter.setPen(kBorder);
        painter.drawRect(room.adjusted(0, 0, -1, -1));
    }

    if (c.gapVisible) {
        const QRect marker = m_geometry.gapMarker(slot, klass);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFFFF0000), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(marker).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        // Antialiasing is switched off again so that the borders of later cells stay sharp.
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
    // The visible part of the event rectangle is converted to content coordinates to find which
    // rows and columns intersect it.
    const QRect visible = event->rect().translated(offset());
    const int stride = m_geometry.columnWidth + 5;
    // The division can start one column early, where the area is only the gap before the next
    // column. The range is clamped to 1..classes.
    const int firstClass = std::max(1, visible.left() / stride);
    const int lastClass = std::min(classes, visible.right() / stride + 1);
    const int firstSlot = std::max(1, visible.top() / BoardGeometry::kRowHeight);
    const int lastSlot = std::min(slots, visible.bottom() / BoardGeometry::kRowHeight + 1);
    for (int i = firstSlot; i <= lastSlot; ++i) {
        for (int j = firstClass; j <= lastClass; ++j)
            paintCell(painter, i, j);
    }
    // The frame is drawn after all cells, so that it lies on top of the neighbouring borders.
    const CellPos current = m_board.currentCell();
    if (m_board.contains(current.slot, current.klass)) {
        painter.setPen(QPen(kFrame, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_geometry.frame(current.slot, current.klass));
    }
    // The memo is placed under the last row, so there must be at least one slot.
    if (m_memoVisible && slots > 0) {
        const QStringList lines = m_board.memo();
        const QRect memo = m_geometry.memo(slots, classes, int(lines.size()));
        painter.setPen(kBorder);
        painter.setBrush(Qt::white);
        painter.drawRect(memo.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.setFont(boardFont(12, false));
        painter.drawText(memo.adjusted(6, 3, -6, -3), Qt::AlignLeft | Qt::AlignTop, lines.join(QLatin1Char('\n')));
    }
}

void BoardView::paintHeader(QPainter &painter) const
{
    // The header follows only the horizontal scroll, and the number strip below follows only the
    // vertical one.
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
    // The corner above the number strip is painted over after the headers, so that names scrolled
    // to the left do not show there.
    painter.resetTransform();
    painter.fillRect(QRect(0, 0, BoardGeometry::kNumberStripWidth, BoardGeometry::kHeaderStripHeight), Qt::white);
}

void BoardView::paintNumbers(QPainter &painter) const
{
    painter.translate(0, -offset().y());
    painter.setFont(boardFont(12, true));
    for (int i = 1; i <= m_board.slotCount(); ++i) {
        // A frozen slot's padlock is drawn closed and in blue, and an unfrozen slot's in grey.
        drawPadlock(painter, m_geometry.freezeIcon(i), m_board.rowFrozen(i),
                    m_board.rowFrozen(i) ? QColor(0xFF0061B0) : QColor(0xFF9A9A9A));
        painter.setPen(Qt::black);
        painter.drawText(m_geometry.lessonNumber(i), Qt::AlignCenter, QString::number(i));
    }
}

}  // namespace timetable
