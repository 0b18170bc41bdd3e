#pragma once

#include "Database.h"
#include "SecretProtector.h"

#include "model/Counters.h"
#include "model/ReferenceData.h"
#include "model/Settings.h"
#include "model/ArrangementStore.h"
#include "model/WeekGrid.h"

namespace timetable {

// The options kept in the table "Setting", read by their rules and written the moment a
// control changes.
class SettingsStore {
public:
    explicit SettingsStore(Database &db, SecretProtector protector = SecretProtector())
        : m_db(db), m_protector(std::move(protector))
    {
    }

    // The stored text read as the option says: text unchanged (empty when unreadable), or a
    // number normalised by normalisedNumber ("0" when empty or unreadable). The server password is
    // kept sealed and read back open; one that cannot be opened reads as empty.
    QString read(SettingId id) const;
    Status write(SettingId id, const QString &value);
    // The server password, or why it cannot be read on this computer.
    Result<QString> readServerPassword() const;
    Status writeFlag(SettingId id, bool on) { return write(id, flagText(on)); }

    // Every option read by its rule. Lesson slots, passes and the second-shift boundary outside
    // what the timetable can hold are brought into range, so a damaged table cannot size a
    // board of 0 or 90 slots.
    Settings load() const;

private:
    QString readStored(SettingId id) const;

    Database &m_db;
    SecretProtector m_protector;
};

// What reading the options sets: the slots per day (also the slots the board was built
// with), the second-shift boundary and the number of passes (the holder of the variants is
// re-sized by its owner with ArrangementStore::resizeVariants).
void applySettings(const Settings &settings, TimetableCounters &counters);

// A new number of lesson slots per day chosen on the settings page: the option is stored, the
// grid records of every weekday follow and the grid is read again. All or nothing.
Status changeLessonSlots(Database &db, TimetableCounters &counters, WeekGrid &grid,
                         const ReferenceData &reference, int slots);

// A new number of passes: stored, and the variants of the arrangement re-sized.
Status changePasses(Database &db, TimetableCounters &counters, ArrangementStore &arrangement, int passes);

}  // namespace timetable
