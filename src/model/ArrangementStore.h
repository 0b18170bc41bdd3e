#pragma once

#include "LessonDesignations.h"

#include <QString>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace timetable {

// Capacity of the arrangement: 16 lesson slots by 200 classes.
inline constexpr int kMaxClasses = 200;

// Font style of a subject box as a set of bits.
using FontStyleSet = std::uint8_t;
inline constexpr FontStyleSet kStyleBold = 1;
inline constexpr FontStyleSet kStyleItalic = 2;
inline constexpr FontStyleSet kStyleUnderline = 4;
inline constexpr FontStyleSet kStyleStrikeOut = 8;
inline constexpr FontStyleSet kStyleFree = kStyleBold;                     // an ordinary cell
inline constexpr FontStyleSet kStyleLocked = kStyleBold | kStyleStrikeOut;  // a locked cell

inline bool isLockedStyle(FontStyleSet style)
{
    return style == kStyleLocked;
}

// Cells [1..16] slots x [1..200] classes; any other address throws std::out_of_range.
template <class T>
class SlotClassGrid {
public:
    SlotClassGrid() : m_cells(std::size_t(kMaxLessonSlots) * kMaxClasses) {}

    T &operator()(int slot, int classColumn) { return m_cells[index(slot, classColumn)]; }
    const T &operator()(int slot, int classColumn) const { return m_cells[index(slot, classColumn)]; }
    void fill(const T &value) { std::fill(m_cells.begin(), m_cells.end(), value); }
    bool operator==(const SlotClassGrid &other) const = default;

    static bool inside(int slot, int classColumn)
    {
        return slot >= 1 && slot <= kMaxLessonSlots && classColumn >= 1 && classColumn <= kMaxClasses;
    }

private:
    static std::size_t index(int slot, int classColumn)
    {
        if (!inside(slot, classColumn))
            throw std::out_of_range("cell outside 16 slots x 200 classes");
        return std::size_t(slot - 1) * kMaxClasses + std::size_t(classColumn - 1);
    }
    std::vector<T> m_cells;
};

// One complete timetable state: a source layer the pass starts from and a result layer the
// moves change, with the score of the variant (-1 = not scored).
struct ArrangementState {
    SlotClassGrid<QString> sourceSubjects;
    SlotClassGrid<QString> sourceRooms;
    SlotClassGrid<QString> sourceTeachers;
    SlotClassGrid<FontStyleSet> sourceStyles;
    SlotClassGrid<QString> resultSubjects;
    SlotClassGrid<QString> resultRooms;
    SlotClassGrid<QString> resultTeachers;
    SlotClassGrid<FontStyleSet> resultStyles;
    int sum = -1;

    // The result layer := the source layer, for slots 1..lessonSlots and classes 1..classes.
    void copySourceToResult(int lessonSlots, int classes);
};

// The working state of the automatic arrangement: the state of the running pass, the
// variants of the run (entry 0 the snapshot every pass starts from) and the last three
// results of the free-slot search.
struct ArrangementStore {
    ArrangementState current;
    std::vector<ArrangementState> variants;
    std::array<QString, 3> lastFreeSlots;

    // variants holds passes + 1 entries; kept entries keep their contents.
    void resizeVariants(int passes);
};

}  // namespace timetable
