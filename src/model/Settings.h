#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace timetable {

// Every stored option, addressed in the table "Setting" as (group, position).
enum class SettingId {
    OldDataImported,      // "set_1", 1
    Organisation,         // "set_1", 2  (the name sent with a publication)
    ServerHost,           // "set_1", 3
    ServerPort,           // "set_1", 4
    ServerLogin,          // "set_1", 5
    ServerPassword,       // "set_1", 6
    UseServer,            // "set_1", 7
    WordOrientation,      // "set_1", 8
    ClassNamesLayout,     // "set_1", 9
    RoomsFromGrid,        // "set_2", 1
    AnimateDrag,          // "set_2", 2
    LessonSlots,          // "set_2", 3
    SecondShiftSlots,     // "set_2", 4  (the counters' heldBackSlots)
    SecondShiftClasses,   // "set_2", 5  (the counters' firstShiftClasses)
    SecondShift,          // "set_2", 6
    SecondShiftOneTable,  // "set_2", 7
    KeepPairs,            // "set_2", 8
    Passes,               // "set_2", 9
    RoomsInGridExport,    // "set_3", 1
    KeepWindowSize,       // "set_3", 2
    ColumnWidth,          // "set_3", 4
    ClassNameCapitals,    // "set_3", 5
    ReduceGaps,           // "set_3", 6  ("0" unticked; a settings row without it reads as ticked)
    ReduceGapsSeconds,    // "set_3", 7  (one of kReduceGapsSecondsChoices; anything else reads as the first)
    WeekSeconds,          // "set_3", 8  (one of kWeekSecondsChoices; anything else, a row without it too, reads as 30)
};

enum class ReadAs { Text, Number };

struct SettingDescriptor {
    SettingId id;
    const char *group;  // "set_1", "set_2" or "set_3"
    int position;       // record id 1..9
    ReadAs readAs;
    const char *initialValue;  // value of a newly created database
};

// The stored options in the order of the table.
std::span<const SettingDescriptor> allSettings();
const SettingDescriptor &descriptor(SettingId id);

// Lesson slots per day and passes of the arrangement stay within the capacity of the model.
inline constexpr int kMinLessonSlots = 6;
inline constexpr int kMinPasses = 1;
inline constexpr int kMaxPasses = 40;
inline constexpr int kMinColumnWidth = 55;
inline constexpr int kMaxColumnWidth = 80;
// The times "Уменьшать окна учителей" offers, in seconds.
inline constexpr std::array<int, 4> kReduceGapsSecondsChoices{1, 3, 10, 30};
// The times "Вся неделя" offers for the week's search, in seconds, and the one a settings row
// without it reads as.
inline constexpr std::array<int, 5> kWeekSecondsChoices{10, 30, 60, 120, 300};
inline constexpr int kDefaultWeekSeconds = 30;

// Whether a list of times offers `seconds`.
template <std::size_t N>
constexpr bool offers(const std::array<int, N> &choices, int seconds)
{
    return std::find(choices.begin(), choices.end(), seconds) != choices.end();
}

// The options as the controls see them, read by their rules.
struct Settings {
    bool oldDataImported = false;
    QString serverHost;
    QString serverPortText = QStringLiteral("0");  // as shown in the port field
    int serverPort = 0;
    QString serverLogin;
    QString serverPassword;
    bool useServer = false;
    QString organisation;  // "Организация", sent with a publication
    std::optional<bool> wordPortrait;     // "1" portrait, "0" landscape, else unchanged
    std::optional<bool> classNamesInRow;  // "1" in a row, "0" in a column, else unchanged
    bool roomsFromGrid = false;
    bool animateDrag = false;
    int lessonSlots = 6;
    int secondShiftSlots = 0;    // heldBackSlots
    int secondShiftClasses = 0;  // firstShiftClasses
    bool secondShift = false;
    bool secondShiftOneTable = false;
    bool keepPairs = true;
    int passes = 1;
    bool roomsInGridExport = false;
    bool keepWindowSize = false;
    int columnWidth = 70;
    bool classNameCapitals = true;
    bool reduceGaps = true;     // "Уменьшать окна учителей"
    int reduceGapsSeconds = 1;  // for how long
    int weekSeconds = kDefaultWeekSeconds;  // how long "Вся неделя" searches
};

// Text of a check box or option for the table: "1" or "0".
inline QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace timetable
