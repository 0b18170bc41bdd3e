/*
 * Applies each change of the settings page to a running session. A setter first writes the value
 * to the school's database through SettingsStore, then updates the in-memory Settings and, for
 * options the board works with, the board context's options or the school counters. A failed write
 * is reported through the board's dialog, but the in-memory update still goes ahead. Some setters
 * clamp or refuse the value first, the second-shift setters rebuild second-shift locks inside one
 * BoardStep, and several emit signals so views follow the change.
 */
#include "SessionSettings.h"

#include "analysis/BoardSteps.h"
#include "analysis/Counts.h"
#include "analysis/Locks.h"
#include "model/LessonDesignations.h"
#include "model/TextRules.h"
#include "storage/SettingsStore.h"

#include <algorithm>

namespace timetable {

// The session is held by reference and must outlive this object.
SessionSettings::SessionSettings(EditorSession &session, QObject *parent) : QObject(parent), m_session(session)
{
}

void SessionSettings::store(SettingId id, const QString &value)
{
    // Each write opens a SettingsStore over the school's database and passes any failure on to
    // tellFailure.
    tellFailure(SettingsStore(*m_session.school().db).write(id, value));
}

void SessionSettings::tellFailure(const Status &status)
{
    // Success is silent; only a failed status reaches the user.
    if (!status)
        context().dialog.inform(status.message(), MessageKind::Error);
}

void SessionSettings::setServerHost(const QString &host)
{
    store(SettingId::ServerHost, host);
    settings().serverHost = host;
}

void SessionSettings::setServerPortText(const QString &text)
{
    store(SettingId::ServerPort, text);
    settings().serverPortText = text;
    // The typed text is stored as it is, and the numeric port is derived from it separately.
    settings().serverPort = wholeNumber(text);
}

void SessionSettings::setServerLogin(const QString &login)
{
    store(SettingId::ServerLogin, login);
    settings().serverLogin = login;
}

void SessionSettings::setServerPassword(const QString &password)
{
    store(SettingId::ServerPassword, password);
    settings().serverPassword = password;
}

void SessionSettings::setUseServer(bool on)
{
    storeFlag(SettingId::UseServer, on);
    settings().useServer = on;
    Q_EMIT useServerChanged(on);
}

void SessionSettings::setOrganisation(const QString &name)
{
    store(SettingId::Organisation, name);
    settings().organisation = name;
}

void SessionSettings::setWordPortrait(bool portrait)
{
    // Booleans are stored as flagText through storeFlag.
    storeFlag(SettingId::WordOrientation, portrait);
    settings().wordPortrait = portrait;
}

void SessionSettings::setClassNamesInRow(bool inRow)
{
    storeFlag(SettingId::ClassNamesLayout, inRow);
    settings().classNamesInRow = inRow;
}

void SessionSettings::setSecondShiftOneTable(bool oneTable)
{
    storeFlag(SettingId::SecondShiftOneTable, oneTable);
    settings().secondShiftOneTable = oneTable;
}

void SessionSettings::setRoomsInGridExport(bool on)
{
    storeFlag(SettingId::RoomsInGridExport, on);
    settings().roomsInGridExport = on;
}

void SessionSettings::setAnimateDrag(bool on)
{
    storeFlag(SettingId::AnimateDrag, on);
    settings().animateDrag = on;
}

void SessionSettings::setKeepWindowSize(bool on)
{
    storeFlag(SettingId::KeepWindowSize, on);
    settings().keepWindowSize = on;
}

void SessionSettings::setRoomsFromGrid(bool on)
{
    storeFlag(SettingId::RoomsFromGrid, on);
    settings().roomsFromGrid = on;
    // Kept in both places: the Settings for saving, the context options for the board's own work.
    context().options.roomsFromGrid = on;
}

void SessionSettings::setKeepPairs(bool on)
{
    storeFlag(SettingId::KeepPairs, on);
    settings().keepPairs = on;
    context().options.keepPairs = on;
}

void SessionSettings::setReduceGaps(bool on)
{
    storeFlag(SettingId::ReduceGaps, on);
    settings().reduceGaps = on;
    context().options.reduceGaps = on;
}

void SessionSettings::setReduceGapsSeconds(int seconds)
{
    // A value not among the offered choices is neither stored nor applied.
    if (!offers(kReduceGapsSecondsChoices, seconds))
        return;
    store(SettingId::ReduceGapsSeconds, QString::number(seconds));
    settings().reduceGapsSeconds = seconds;
    context().options.reduceGapsSeconds = seconds;
}

void SessionSettings::setWeekSeconds(int seconds)
{
    if (!offers(kWeekSecondsChoices, seconds))
        return;
    store(SettingId::WeekSeconds, QString::number(seconds));
    settings().weekSeconds = seconds;
    context().options.weekSeconds = seconds;
}

void SessionSettings::setClassNameCapitals(bool capitals)
{
    storeFlag(SettingId::ClassNameCapitals, capitals);
    settings().classNameCapitals = capitals;
    context().options.classNameCapitals = capitals;
    Q_EMIT classNameCaseChanged();
}

void SessionSettings::setLessonSlots(int slots)
{
    // The same count does nothing, so the grid records are not rewritten needlessly.
    if (slots == values().lessonSlots)
        return;
    SchoolData &school = m_session.school();
    // changeLessonSlots writes the database itself and adjusts counters, grid and reference, so
    // store() is not called here.
    tellFailure(changeLessonSlots(*school.db, school.counters, school.grid, school.reference, slots));
    // Settings records the clamped count: a request above kMaxLessonSlots is recorded as
    // kMaxLessonSlots.
    settings().lessonSlots = std::clamp(slots, kMinLessonSlots, kMaxLessonSlots);
}

void SessionSettings::setPasses(int passes)
{
    // Clamped before storing, so the database, Settings, counters and signal all carry the same
    // number.
    passes = std::clamp(passes, kMinPasses, kMaxPasses);
    store(SettingId::Passes, QString::number(passes));
    settings().passes = passes;
    m_session.school().counters.passes = passes;
    Q_EMIT passesChanged(passes);
}

void SessionSettings::setSecondShift(bool on)
{
    storeFlag(SettingId::SecondShift, on);
    settings().secondShift = on;
    context().options.secondShift = on;
    // Held until the setter returns, so the lock rebuild and shift-end update fall within this one
    // board step.
    const BoardStep action(context(), step::secondShiftBoundary());
    // Existing second-shift locks are rebuilt for the changed option.
    blockSecondShiftOpening(context(), ExistingLocks::Rebuild);
    updateShiftEnds(context());
    Q_EMIT secondShiftChanged(on);
}

void SessionSettings::setSecondShiftSlots(int slots)
{
    // Negative counts become 0; no upper bound is applied here.
    slots = std::max(0, slots);
    store(SettingId::SecondShiftSlots, QString::number(slots));
    settings().secondShiftSlots = slots;
    m_session.school().counters.heldBackSlots = slots;
    const BoardStep action(context(), step::secondShiftBoundary());
    blockSecondShiftOpening(context(), ExistingLocks::Rebuild);
    // Where the second shift begins decides its count, whichever slider moved last.
    updateShiftEnds(context());
}

void SessionSettings::setSecondShiftClasses(int classes)
{
    // Negative counts become 0, and the value is kept as firstShiftClasses in the counters.
    classes = std::max(0, classes);
    store(SettingId::SecondShiftClasses, QString::number(classes));
    settings().secondShiftClasses = classes;
    m_session.school().counters.firstShiftClasses = classes;
    const BoardStep action(context(), step::secondShiftBoundary());
    blockSecondShiftOpening(context(), ExistingLocks::Rebuild);
    updateShiftEnds(context());
}

void SessionSettings::setColumnWidth(int width)
{
    // Clamped before storing, so the stored width and the emitted width are the same.
    width = std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
    store(SettingId::ColumnWidth, QString::number(width));
    settings().columnWidth = width;
    Q_EMIT columnWidthChanged(width);
}

}  // namespace timetable
