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

    T &operator()(int slot, int klass) { return m_cells[index(slot, klass)]; }
    const T &operator()(int slot, int klass) const { return m_cells[index(slot, klass)]; }
    void fill(const T &value) { std::fill(m_cells.begin(), m_cells.end(), value); }
    bool operator==(const SlotClassGrid &other) const = default;

    static bool inside(int slot, int klass)
    {
        return slot >= 1 && slot <= kMaxLessonSlots && klass >= 1 && klass <= kMaxClasses;
    }

private:
    static std::size_t index(int slot, int klass)
    {
        if (!inside(slot, klass))
            throw std::out_of_range("cell outside 16 slots x 200 classes");
        return std::size_t(slot - 1) * kMaxClasses + std::size_t(klass - 1);
    }
    std::vector<T> m_cells;
};

// One complete timetable state: a source layer the pass starts from and a result layer the
// moves change, with the score of the variant (-1 = not scored).
struct TPodbor {
    SlotClassGrid<QString> ishod_ur;
    SlotClassGrid<QString> ishod_kab;
    SlotClassGrid<QString> ishod_uch;
    SlotClassGrid<FontStyleSet> ishod_styl;
    SlotClassGrid<QString> itog_ur;
    SlotClassGrid<QString> itog_kab;
    SlotClassGrid<QString> itog_uch;
    SlotClassGrid<FontStyleSet> itog_styl;
    int sum = -1;

    // The result layer := the source layer, for slots 1..maxUr and classes 1..classes.
    void copySourceToResult(int maxUr, int classes);
};

// The working state of the automatic arrangement: the state of the running pass, the
// variants of the run (entry 0 the snapshot every pass starts from) and the last three
// results of the free-slot search.
struct ArrangementStore {
    TPodbor sost_rasp;
    std::vector<TPodbor> var_rasp;
    std::array<QString, 3> povtor_svobodur;

    // var_rasp holds max_prohod + 1 entries; kept entries keep their contents.
    void resizeVariants(int max_prohod);
};

}  // namespace timetable
