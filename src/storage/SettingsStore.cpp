/*
 * Reads and writes options as rows of the table Setting, each addressed by its descriptor's group
 * and position and read by its rule. Only the server password is treated differently: it is sealed
 * by the SecretProtector on write and opened on read. load turns the stored texts into a Settings
 * value, bringing numbers into range or back to an offered choice. The free functions copy
 * settings into the counters and make the two changes that reach past this table. A change of
 * lesson slots stores the option, reshapes the grid records in one transaction and reads the grid
 * again. A change of passes stores the option and re-sizes the arrangement's variants.
 */
#include "SettingsStore.h"

#include "SchemaChanges.h"
#include "WeekGridStore.h"

#include "model/TextRules.h"

#include <algorithm>

namespace timetable {

namespace {
const QString kSetting = QStringLiteral("Setting");

int numberSetting(const SettingsStore &store, SettingId id)
{
    return wholeNumber(store.read(id));
}

// Only "1" and "0" count; any other text leaves the option with no choice, which load keeps as an
// empty optional.
std::optional<bool> oneOrZero(const QString &value)
{
    if (value == QLatin1String("1"))
        return true;
    if (value == QLatin1String("0"))
        return false;
    return std::nullopt;
}
}  // namespace

// The text as stored, with no opening of the password; read and readServerPassword both start
// here.
QString SettingsStore::readStored(SettingId id) const
{
    const SettingDescriptor &d = descriptor(id);
    return m_db.readValue(QString::fromLatin1(d.group), kSetting, d.readAs,
                         QString::number(d.position));
}

QString SettingsStore::read(SettingId id) const
{
    // The reason a password cannot be opened is dropped here, so it reads as empty;
    // readServerPassword keeps that reason.
    if (id == SettingId::ServerPassword) {
        const Result<QString> password = readServerPassword();
        return password ? *password : QString();
    }
    return readStored(id);
}

Result<QString> SettingsStore::readServerPassword() const
{
    return m_protector.reveal(readStored(SettingId::ServerPassword));
}

Status SettingsStore::write(SettingId id, const QString &value)
{
    const SettingDescriptor &d = descriptor(id);
    QString stored = value;
    // When sealing fails, for example because the key file cannot be written, nothing is stored,
    // so the password never reaches the table in clear.
    if (id == SettingId::ServerPassword) {
        const Result<QString> sealed = m_protector.protect(value);
        if (!sealed)
            return sealed.status();
        stored = *sealed;
    }
    return m_db.writeValue(kSetting, QString::fromLatin1(d.group), QString::number(d.position), stored);
}

Settings SettingsStore::load() const
{
    Settings s;
    // Flags compared with "0" are on for any other stored text; flags compared with "1" are off
    // for any other text.
    s.oldDataImported = read(SettingId::OldDataImported) != QLatin1String("0");
    s.serverHost = read(SettingId::ServerHost);
    s.serverPortText = read(SettingId::ServerPort);
    s.serverPort = wholeNumber(s.serverPortText);
    s.serverLogin = read(SettingId::ServerLogin);
    s.serverPassword = read(SettingId::ServerPassword);
    s.useServer = read(SettingId::UseServer) == QLatin1String("1");
    s.organisation = read(SettingId::Organisation);
    s.wordPortrait = oneOrZero(read(SettingId::WordOrientation));
    s.classNamesInRow = oneOrZero(read(SettingId::ClassNamesLayout));
    s.roomsFromGrid = read(SettingId::RoomsFromGrid) == QLatin1String("1");
    s.animateDrag = read(SettingId::AnimateDrag) == QLatin1String("1");
    // Lesson slots are settled first because the second-shift boundary is clamped to them: a
    // stored boundary above the slot count becomes the slot count.
    s.lessonSlots = std::clamp(numberSetting(*this, SettingId::LessonSlots), kMinLessonSlots, kMaxLessonSlots);
    // The second-shift boundary lies on the board: a damaged value near the integer limit would
    // make every sum of slots overflow.
    s.secondShiftSlots = std::clamp(numberSetting(*this, SettingId::SecondShiftSlots), 0, s.lessonSlots);
    s.secondShiftClasses = std::clamp(numberSetting(*this, SettingId::SecondShiftClasses), 0, kMaxClasses);
    s.secondShift = read(SettingId::SecondShift) == QLatin1String("1");
    s.secondShiftOneTable = read(SettingId::SecondShiftOneTable) == QLatin1String("1");
    s.roomsInGridExport = read(SettingId::RoomsInGridExport) == QLatin1String("1");
    s.keepWindowSize = read(SettingId::KeepWindowSize) == QLatin1String("1");
    s.columnWidth = numberSetting(*this, SettingId::ColumnWidth);
    s.classNameCapitals = read(SettingId::ClassNameCapitals) != QLatin1String("0");
    s.passes = std::clamp(numberSetting(*this, SettingId::Passes), kMinPasses, kMaxPasses);
    s.keepPairs = read(SettingId::KeepPairs) != QLatin1String("0");
    s.reduceGaps = read(SettingId::ReduceGaps) != QLatin1String("0");
    const int seconds = numberSetting(*this, SettingId::ReduceGapsSeconds);
    // A stored number that is not among the offered choices falls back to the first choice; for
    // the week time it falls back to the default instead.
    s.reduceGapsSeconds = offers(kReduceGapsSecondsChoices, seconds) ? seconds : kReduceGapsSecondsChoices.front();
    const int weekSeconds = numberSetting(*this, SettingId::WeekSeconds);
    s.weekSeconds = offers(kWeekSecondsChoices, weekSeconds) ? weekSeconds : kDefaultWeekSeconds;
    return s;
}

void applySettings(const Settings &settings, TimetableCounters &counters)
{
    counters.lessonSlots = settings.lessonSlots;
    // At load the board was built with the slot count just read, so both counters start equal.
    counters.builtLessonSlots = counters.lessonSlots;
    counters.heldBackSlots = settings.secondShiftSlots;
    counters.firstShiftClasses = settings.secondShiftClasses;
    counters.passes = settings.passes;
}

Status changeLessonSlots(Database &db, TimetableCounters &counters, WeekGrid &grid,
                         const ReferenceData &reference, int slots)
{
    // The count is clamped before storing, so the option and the grid records always hold the same
    // number.
    slots = std::clamp(slots, kMinLessonSlots, kMaxLessonSlots);
    // The option and the grid records are committed together. The counters change only after the
    // commit succeeds, so on any failure they still describe the old board.
    Database::Transaction tx(db);
    Status s = SettingsStore(db).write(SettingId::LessonSlots, QString::number(slots));
    if (!s)
        return s;
    const int previous = counters.lessonSlots;
    if (slots != previous) {
        s = changeGridRecordCount(db, grid, previous, slots, reference.classColumns());
        if (!s)
            return s;
    }
    s = tx.commit();
    if (!s)
        return s;
    // builtLessonSlots keeps the count the board had before the change. Going from 6 to 8 slots
    // leaves builtLessonSlots 6 and lessonSlots 8 before the grid is read again.
    counters.builtLessonSlots = previous;
    counters.lessonSlots = slots;
    if (slots != previous)
        return loadWeekGrid(db, grid, reference);
    return Status::success();
}

Status changePasses(Database &db, TimetableCounters &counters, ArrangementStore &arrangement, int passes)
{
    // No transaction: a single write, and the counters and variants change only after it succeeds.
    passes = std::clamp(passes, kMinPasses, kMaxPasses);
    const Status s = SettingsStore(db).write(SettingId::Passes, QString::number(passes));
    if (!s)
        return s;
    counters.passes = passes;
    arrangement.resizeVariants(passes);
    return Status::success();
}

}  // namespace timetable
