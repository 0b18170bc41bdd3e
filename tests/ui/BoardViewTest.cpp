/*
 * Checks the board's drawing and scrolling by painting a real BoardView over a Board and reading
 * pixels back from grabbed images. ShownBoard fills in the class headers and shows the view at a
 * fixed size so that grabs have content. image() grabs only the viewport with the cells, while
 * headerImage() grabs the whole view, header and number strips included. Cell, frame and marker
 * positions are taken from the view's geometry(), so the pixel checks follow BoardGeometry rather
 * than fixed coordinates; the first test pins those numbers down on their own.
 */
#include "ui/board/BoardView.h"

#include "board/Palette.h"

#include <QImage>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

struct ShownBoard {
    ShownBoard(int slots, int classes, int width = 55)
    {
        // Classes count from 1, so the headers get 5, 6 and so on in their names.
        board.resize(slots, classes);
        for (int j = 1; j <= classes; ++j)
            board.setHeader(j, QStringLiteral("%1А").arg(4 + j));
        // A fixed 900 by 500 size is what lets the wide boards in the scrolling tests overflow and
        // get scroll bars.
        view.resize(900, 500);
        view.setColumnWidth(width);
        view.show();
    }
    QImage image() { return view.viewport()->grab().toImage(); }
    QImage headerImage() { return view.grab().toImage(); }

    Board board;
    BoardView view{board};
};

QColor pixel(const QImage &image, const QPoint &p)
{
    return QColor::fromRgba(image.pixel(p));
}

// Scans the rectangle with both edges included; any pixel with lightness under 100 counts as drawn
// text or marking on the light cells.
bool hasDarkPixels(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pixel(image, {x, y}).lightness() < 100)
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(BoardGeometry, PlacesCellsAsTheLayoutTableSays)
{
    BoardGeometry g;
    g.columnWidth = 55;
    // Worked layout at width 55: the first subject box starts at 5,5 and is 20 high, the next
    // class starts 60 to the right (width plus 5), and the next slot starts 45 lower.
    EXPECT_EQ(g.subjectBox(1, 1), QRect(5, 5, 55, 20));
    EXPECT_EQ(g.subjectBox(1, 2).x(), 65);
    EXPECT_EQ(g.subjectBox(2, 1).y(), 50);
    EXPECT_EQ(g.roomBox(1, 1).y(), 24) << "the room box overlaps the subject box by one pixel";
    // The frame sits one pixel outside the subject box on each side: 4,4 against 5,5, and 57 wide
    // for a box 55 wide.
    EXPECT_EQ(g.frame(1, 1), QRect(4, 4, 57, 41));
    g.columnWidth = 80;
    // At width 80 the column step becomes 85, so class 2 starts at 5 + 85 = 90, and its header box
    // is at 160.
    EXPECT_EQ(g.subjectBox(1, 2).x(), 90);
    EXPECT_EQ(g.headerBox(2).x(), 160);
}

TEST(BoardView, PaintsTheMarkingTextAndLockOfEachCell)
{
    ShownBoard shown(6, 3);
    Board &board = shown.board;
    board.setSubject(2, 2, QStringLiteral("Алгебра"));
    board.setRoom(2, 2, QStringLiteral("12"));
    board.setFill(2, 2, paletteColour(3));
    board.setSubjectColor(2, 2, kWhite);
    board.setSubject(3, 1, QStringLiteral("Химия"));
    board.lockCell(3, 1);
    board.setCurrentCell({1, 3});

    const QImage image = shown.image();
    const QRect marked = shown.view.geometry().subjectBox(2, 2);
    // The fill set with setFill shows inside the subject box, while slot 4 of class 2 was never
    // touched and stays white.
    EXPECT_EQ(pixel(image, marked.topLeft() + QPoint(3, 3)), QColor::fromRgba(paletteColour(3)));
    const QRect free = shown.view.geometry().subjectBox(4, 2);
    EXPECT_EQ(pixel(image, free.center()), QColor(Qt::white));
    EXPECT_TRUE(hasDarkPixels(image, shown.view.geometry().roomBox(2, 2).adjusted(2, 2, -2, -2))) << "room text";
    const QRect locked = shown.view.geometry().subjectBox(3, 1);
    // A point 30 in and 2 down in the locked cell only has to differ from white; which colour the
    // lock look uses is not fixed here.
    EXPECT_NE(pixel(image, locked.topLeft() + QPoint(30, 2)), QColor(Qt::white)) << "the locked look";
    const QRect frame = shown.view.geometry().frame(1, 3);
    // The current cell, slot 1 of class 3, gets its frame in the compared colour; only RGB is
    // compared, so alpha is ignored.
    EXPECT_EQ(pixel(image, frame.topLeft() + QPoint(0, 10)).rgb(), QColor(0x5E, 0x5E, 0x5E).rgb());
}

TEST(BoardView, HeaderAndNumberStripsFollowTheScrolling)
{
    ShownBoard shown(16, 30, 80);
    ASSERT_GT(shown.view.horizontalScrollBar()->maximum(), 0);
    ASSERT_GT(shown.view.verticalScrollBar()->maximum(), 0);
    // headerImage covers the whole view, so the box is shifted by the viewport's left edge less
    // kNumberStripWidth to place it in the grabbed image.
    const QRect firstHeader = shown.view.geometry().headerBox(1).translated(shown.view.viewport()->geometry().left()
                                                                            - BoardGeometry::kNumberStripWidth, 0);
    EXPECT_TRUE(hasDarkPixels(shown.headerImage(), firstHeader.adjusted(5, 3, -5, -3)));
    // At width 80 a column takes 85 pixels, so scrolling by 170 puts class 3 first, and cellAt
    // then maps the viewport point 10,10 to slot 1, class 3.
    shown.view.horizontalScrollBar()->setValue(2 * 85);
    const QImage scrolled = shown.headerImage();
    // The header strip now starts with the third class: the first header box shows its name.
    EXPECT_TRUE(hasDarkPixels(scrolled, firstHeader.adjusted(5, 3, -5, -3)));
    EXPECT_EQ(shown.view.cellAt(QPoint(10, 10)), (CellPos{1, 3}));
    // Scrolling down by one row height moves the same point onto slot 2.
    shown.view.verticalScrollBar()->setValue(BoardGeometry::kRowHeight);
    EXPECT_EQ(shown.view.cellAt(QPoint(10, 10)), (CellPos{2, 3}));
}

TEST(BoardView, ShowsTheGapMarkerOnlyWhenVisible)
{
    ShownBoard shown(6, 2);
    shown.board.setGap(2, 1, QStringLiteral("2"), true);
    const QImage image = shown.image();
    const QRect marker = shown.view.geometry().gapMarker(2, 1);
    // The marker is found by scanning one pixel row just under its top edge for a strongly red
    // pixel, with red above 200 and green below 120.
    bool red = false;
    for (int x = marker.left(); x <= marker.right(); ++x) {
        const QColor c = pixel(image, {x, marker.top() + 1});
        red = red || (c.red() > 200 && c.green() < 120);
    }
    EXPECT_TRUE(red);
    // An empty text with false hides the marker, so the same row must then hold no such pixel
    // anywhere.
    shown.board.setGap(2, 1, QString(), false);
    const QImage hidden = shown.image();
    for (int x = marker.left(); x <= marker.right(); ++x) {
        const QColor c = pixel(hidden, {x, marker.top() + 1});
        EXPECT_FALSE(c.red() > 200 && c.green() < 120);
    }
}

TEST(BoardViewScrolling, AWideBoardScrollsSidewaysWithShiftAndWheelOrASidewaysWheel)
{
    ShownBoard shown(7, 60);
    QScrollBar *across = shown.view.horizontalScrollBar();
    QScrollBar *down = shown.view.verticalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    const QPoint centre = shown.view.viewport()->rect().center();
    // Sends a wheel event to the viewport centre with the given angle delta and modifiers; a delta
    // of 120 is one wheel notch.
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(centre, shown.view.viewport()->mapToGlobal(centre), QPoint(), delta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(shown.view.viewport(), &event);
    };
    // A vertical notch with Shift moves only the horizontal bar. A sideways -120 then scrolls
    // further right, and +240, twice as far back, ends left of where Shift left it.
    wheel({0, -120}, Qt::ShiftModifier);
    EXPECT_GT(across->value(), 0);
    EXPECT_EQ(down->value(), 0);
    const int afterShift = across->value();
    wheel({-120, 0}, Qt::NoModifier);
    EXPECT_GT(across->value(), afterShift);
    wheel({240, 0}, Qt::NoModifier);
    EXPECT_LT(across->value(), afterShift);
}

TEST(BoardViewCallout, TheCalloutOfAFirstSlotLessonIsInSight)
{
    ShownBoard shown(7, 5);
    shown.board.setSubject(1, 2, QStringLiteral("Алгебра"));
    // Slot 1 is the top row, where a callout placed above its cell could fall outside the
    // viewport, while slot 4 is an inner row; both must show more than 200 pixels of the callout
    // colour.
    for (const int slot : {1, 4}) {
        shown.view.setCallout(CellPos{slot, 2}, QStringLiteral("Всего 5"));
        const QImage image = shown.image();
        int calloutPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                calloutPixels += pixel(image, {x, y}) == QColor::fromRgba(0xFFFFF8D6) ? 1 : 0;
        }
        EXPECT_GT(calloutPixels, 200) << "slot " << slot;
    }
}
