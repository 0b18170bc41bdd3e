/*
 * Maps a teacher's colour number to its fill colour from a fixed table.
 */
#include "Palette.h"

#include <array>

namespace timetable {

Argb paletteColour(int index)
{
    static constexpr std::array<Argb, kPaletteSize> palette{
        0xFFFFFFFF, 0xFF1F3864, 0xFF8E4A4D, 0xFFD54A4D, 0xFF833C0B, 0xFFE0B083, 0xFFED7D31,
        0xFF806000, 0xFFE1D966, 0xFFE1C000, 0xFF385623, 0xFFA8D08D, 0xFF70AD47, 0xFF171717,
        0xFF767171, 0xFF7030A0, 0xFFCB9BE1, 0xFFC00000, 0xFFE17979,
    };
    // Numbers out of range, negative ones included, fall back to white instead of indexing past
    // the table.
    return index >= 0 && index < kPaletteSize ? palette[std::size_t(index)] : kWhite;
}

}  // namespace timetable
