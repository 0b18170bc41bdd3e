/*
 * Defines the fixed table of stored options: one descriptor per SettingId with its group and
 * position in the "Setting" table, how it is read, and the value a new database starts with.
 * allSettings hands out the whole table in its order, and descriptor finds one option by a linear
 * search of the same array.
 */
#include "Settings.h"

#include <array>
#include <span>
#include <stdexcept>

namespace timetable {

namespace {
// The size matches the 25 SettingId values; with a larger size the extra entries would be
// zero-initialised with null texts. Positions within a group are not all consecutive: "set_3"
// skips 3.
constexpr std::array<SettingDescriptor, 25> kSettings{{
    {SettingId::OldDataImported, "set_1", 1, ReadAs::Text, "0"},
    {SettingId::Organisation, "set_1", 2, ReadAs::Text, ""},
    {SettingId::ServerHost, "set_1", 3, ReadAs::Text, ""},
    {SettingId::ServerPort, "set_1", 4, ReadAs::Number, "0"},
    {SettingId::ServerLogin, "set_1", 5, ReadAs::Text, ""},
    {SettingId::ServerPassword, "set_1", 6, ReadAs::Text, ""},
    {SettingId::UseServer, "set_1", 7, ReadAs::Text, "0"},
    {SettingId::WordOrientation, "set_1", 8, ReadAs::Number, "1"},
    {SettingId::ClassNamesLayout, "set_1", 9, ReadAs::Number, "1"},
    {SettingId::RoomsFromGrid, "set_2", 1, ReadAs::Number, "1"},
    {SettingId::AnimateDrag, "set_2", 2, ReadAs::Number, "1"},
    {SettingId::LessonSlots, "set_2", 3, ReadAs::Number, "8"},
    {SettingId::SecondShiftSlots, "set_2", 4, ReadAs::Number, "0"},
    {SettingId::SecondShiftClasses, "set_2", 5, ReadAs::Number, "0"},
    {SettingId::SecondShift, "set_2", 6, ReadAs::Number, "0"},
    {SettingId::SecondShiftOneTable, "set_2", 7, ReadAs::Number, "1"},
    {SettingId::KeepPairs, "set_2", 8, ReadAs::Number, "1"},
    {SettingId::Passes, "set_2", 9, ReadAs::Number, "10"},
    {SettingId::RoomsInGridExport, "set_3", 1, ReadAs::Number, "1"},
    {SettingId::KeepWindowSize, "set_3", 2, ReadAs::Number, "0"},
    {SettingId::ColumnWidth, "set_3", 4, ReadAs::Number, "70"},
    {SettingId::ClassNameCapitals, "set_3", 5, ReadAs::Number, "1"},
    {SettingId::ReduceGaps, "set_3", 6, ReadAs::Text, "1"},
    {SettingId::ReduceGapsSeconds, "set_3", 7, ReadAs::Number, "1"},
    {SettingId::WeekSeconds, "set_3", 8, ReadAs::Number, "30"},
}};
}  // namespace

// The span views the static array, so it stays valid for the whole run and copies nothing.
std::span<const SettingDescriptor> allSettings()
{
    return kSettings;
}

// Each id appears exactly once in the table, so the first match is the only one, and the returned
// reference points into the static array.
const SettingDescriptor &descriptor(SettingId id)
{
    for (const SettingDescriptor &d : kSettings) {
        if (d.id == id)
            return d;
    }
    // Reached only for an id value without an entry, such as one cast from an integer outside the
    // enum; every named SettingId has an entry.
    throw std::invalid_argument("unknown setting");
}

}  // namespace timetable
