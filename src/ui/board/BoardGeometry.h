#pragma once

#include <QRect>

#include <algorithm>

namespace timetable {

// Where the board's parts stand, in pixels of the cell area (the header strip adds the
// width of the lesson-number strip). One place for every number of the board's layout.
struct BoardGeometry {
    static constexpr int kBoxHeight = 20;          // subject and room boxes
    static constexpr int kRowHeight = 2 * kBoxHeight + 5;
    static constexpr int kNumberStripWidth = 70;   // freeze padlocks and lesson numbers
    static constexpr int kHeaderStripHeight = 30;  // class names
    static constexpr int kMinColumnWidth = 55;
    static constexpr int kMaxColumnWidth = 80;

    int columnWidth = kMinColumnWidth;

    QRect subjectBox(int slot, int classColumn) const
    {
        return {columnWidth * (classColumn - 1) + 5 * classColumn, 2 * kBoxHeight * (slot - 1) + 5 * slot, columnWidth, kBoxHeight};
    }
    QRect roomBox(int slot, int classColumn) const
    {
        const QRect s = subjectBox(slot, classColumn);
        return {s.x(), s.y() + kBoxHeight - 1, columnWidth, kBoxHeight};
    }
    // The frame around the subject and room box of the current cell.
    QRect frame(int slot, int classColumn) const
    {
        const QRect s = subjectBox(slot, classColumn);
        return {s.x() - 1, s.y() - 1, columnWidth + 2, 2 * kBoxHeight + 1};
    }
    QRect gapMarker(int slot, int classColumn) const
    {
        const QRect s = subjectBox(slot, classColumn);
        return {s.x() - 2, s.y() + kBoxHeight - 8, 19, 15};
    }
    // A class name in the header strip (x without the strip's scroll offset).
    QRect headerBox(int classColumn) const
    {
        const QRect s = subjectBox(1, classColumn);
        return {kNumberStripWidth + s.x(), 6, columnWidth, kBoxHeight};
    }
    QRect freezeIcon(int slot) const { return {4, subjectBox(slot, 1).y() + 8, 25, 25}; }
    QRect lessonNumber(int slot) const { return {34, freezeIcon(slot).y() + 3, 20, kBoxHeight}; }
    // The day memo under the last row, as wide as all class columns.
    QRect memo(int slots, int classes, int lines) const
    {
        const int y = roomBox(slots, 1).bottom() + 1 + 10;
        return {5, y, std::max(0, columnWidth * classes + 5 * classes - 5), 8 + 22 * std::max(1, lines)};
    }
    QSize content(int slots, int classes, int memoLines) const
    {
        const int width = (columnWidth + 5) * classes + 5;
        const int height = memo(slots, classes, memoLines).bottom() + 10;
        return {width, height};
    }
};

}  // namespace timetable
