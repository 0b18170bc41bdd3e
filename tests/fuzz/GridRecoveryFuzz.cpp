// The recovery copy of the grid page's unsaved work as the editor finds it at start: read,
// written again with the same lessons, then offered and put back on the grid page.

#include "FuzzCheck.h"
#include "FuzzSession.h"
#include "FuzzSupport.h"
#include "RecoveryText.h"

#include <QDir>

using namespace timetable;

namespace {

// Prints the shown weekday and then each weekday's slots as "n: subjects / rooms", followed by the
// board part, so both copies can be shown when the round trip differs; a slot without a rooms row
// prints empty rooms.
QString describedWeekdays(const GridRecoveryCopy &copy)
{
    QString text = QStringLiteral("shown weekday %1\n").arg(copy.shownWeekday);
    for (const GridRecoveryCopy::Weekday &day : copy.weekdays) {
        text += QStringLiteral("weekday %1\n").arg(day.weekday);
        for (qsizetype i = 0; i < day.subjects.size(); ++i)
            text += QStringLiteral("%1: %2 / %3\n")
                        .arg(i + 1)
                        .arg(day.subjects.at(i).join(QLatin1Char('|')),
                             i < day.rooms.size() ? day.rooms.at(i).join(QLatin1Char('|')) : QString());
    }
    return text + fuzz::describedBoard(copy);
}

// Compares what the round trip must keep: the shown weekday, every weekday's lessons and the
// RecoveryBoard base part, using its own equality.
bool sameLessons(const GridRecoveryCopy &a, const GridRecoveryCopy &b)
{
    return a.shownWeekday == b.shownWeekday && a.weekdays == b.weekdays
        && static_cast<const RecoveryBoard &>(a) == static_cast<const RecoveryBoard &>(b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzSession &fuzzSession = fuzz::FuzzSession::instance();
    const QString path = gridRecoveryFilePath(fuzzSession.programFolder());
    // FuzzFolder::write takes a path relative to the scratch folder, so the recovery file's path
    // inside the session folder is made relative first.
    fuzz::FuzzFolder::instance().write(QDir(fuzz::FuzzFolder::instance().path()).relativeFilePath(path), data, size);

    if (const Result<GridRecoveryCopy> copy = readGridRecoveryCopy(path)) {
        // The copy is written into a separate folder, so the input file at path stays as it was
        // read.
        const QString again = fuzz::FuzzFolder::instance().filePath(QStringLiteral("again"));
        const Status written = writeGridRecoveryCopy(again, *copy);
        fuzz::requireSame(written.ok(), "a grid copy read can be written again", QString(), written.message());
        const Result<GridRecoveryCopy> reread = readGridRecoveryCopy(gridRecoveryFilePath(again));
        fuzz::requireSame(reread.ok(), "a grid copy written reads back", QString(), reread.message());
        fuzz::requireSame(sameLessons(*copy, *reread), "a grid copy written reads back with the same lessons",
                          describedWeekdays(*copy), describedWeekdays(*reread));
    }
    // This runs whether or not the read succeeded, so unreadable copies also go through the
    // start-up offer, and the agreeing dialog accepts every copy offered.
    fuzzSession.session().recovery().offerLeftOverCopies();
    // The copy is removed so that the next input does not find this one's file.
    removeRecoveryCopy(path);
    return 0;
}
