// A recovery copy of a date's unsaved timetable as the editor finds it at start: read, written
// again with the same lessons, then offered and put back on the board.

#include "FuzzCheck.h"
#include "FuzzSession.h"
#include "FuzzSupport.h"
#include "RecoveryText.h"

#include <QDir>

#include "model/DateText.h"

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzSession &fuzzSession = fuzz::FuzzSession::instance();
    const QString program = fuzzSession.programFolder();
    // The input is placed where a recovery copy of today's date belongs, so offerLeftOverCopies
    // below finds it as a left-over copy.
    const QString path = recoveryFilePath(program, fuzz::FuzzSession::today());
    // FuzzFolder::write takes a path relative to its folder, so the absolute recovery path is made
    // relative first.
    fuzz::FuzzFolder::instance().write(QDir(fuzz::FuzzFolder::instance().path()).relativeFilePath(path), data, size);

    // Only a copy that reads without error is round-tripped; unreadable input goes straight to the
    // offer at start.
    if (const Result<RecoveryCopy> copy = readRecoveryCopy(path)) {
        const QString again = fuzz::FuzzFolder::instance().filePath(QStringLiteral("again"));
        const Status written = writeRecoveryCopy(again, *copy);
        fuzz::requireSame(written.ok(), "a copy read can be written again", QString(), written.message());
        // The second file's path is rebuilt from the "again" folder and the date read from the
        // copy.
        const QString againPath = recoveryFilePath(again, copy->date);
        const Result<RecoveryCopy> reread = readRecoveryCopy(againPath);
        // Removed right after reading, before any of the checks.
        removeRecoveryCopy(againPath);
        fuzz::requireSame(reread.ok(), "a copy written reads back", QString(), reread.message());
        // The cast makes == compare only the RecoveryBoard part, so the date is compared on its
        // own.
        fuzz::requireSame(reread->date == copy->date && static_cast<const RecoveryBoard &>(*reread) == *copy,
                          "a copy written reads back with the same lessons",
                          dateText(copy->date) + QLatin1Char('\n') + fuzz::describedBoard(*copy),
                          dateText(reread->date) + QLatin1Char('\n') + fuzz::describedBoard(*reread));
    }
    fuzzSession.session().recovery().offerLeftOverCopies();
    // Removed so the next input starts without this copy in the program folder.
    removeRecoveryCopy(path);
    return 0;
}
