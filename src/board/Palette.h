#pragma once

#include <QtGlobal>

namespace timetable {

// A 32-bit colour: alpha, red, green, blue.
using Argb = quint32;

inline constexpr Argb kWhite = 0xFFFFFFFF;  // an unmarked cell
inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kRed = 0xFFFF0000;    // room text of a room clash

// The teacher palette: a teacher's colour number 0..18 gives the fill of the teacher's clashes.
inline constexpr int kPaletteSize = 19;
Argb paletteColour(int index);  // an index outside 0..18 gives white

}  // namespace timetable
