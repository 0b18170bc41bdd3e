// A day file of the current format, read for the smallest and the largest board; what was read
// is saved as the program saves a day and must read back with the same lessons.

#include "FuzzCheck.h"
#include "FuzzSupport.h"

#include "storage/DayFile.h"

using namespace timetable;

namespace {

// The day as a save of the board that showed the buffer writes it.
DayFileContent savedContent(const DayFileBuffer &buffer)
{
    DayFileContent content;
    for (int c = 1; c <= buffer.visibleClasses(); ++c)
        content.classNames << buffer.className(c);
    for (int i = 1; i <= buffer.lessonSlots(); ++i) {
        QStringList subjects;
        QStringList rooms;
        for (int c = 1; c <= buffer.visibleClasses(); ++c) {
            subjects << buffer.subject(i, c);
            rooms << buffer.room(i, c);
        }
        content.subjects << subjects;
        content.rooms << rooms;
    }
    content.memoLines = memoLinesFromFileLine(buffer.memoLine());
    return content;
}

// Classes, lessons and memo, one line each; a subject of one blank is saved empty.
QString describedDay(const DayFileContent &day)
{
    QString text = day.classNames.join(QLatin1Char('|')) + QLatin1Char('\n');
    for (int i = 0; i < day.slots(); ++i) {
        QStringList subjects = day.subjects.at(i);
        for (QString &subject : subjects) {
            if (subject == QLatin1String(" "))
                subject.clear();
        }
        text += subjects.join(QLatin1Char('|')) + QStringLiteral(" / ") + day.rooms.at(i).join(QLatin1Char('|'))
            + QLatin1Char('\n');
    }
    return text + day.memoLines.join(QLatin1Char('|'));
}

void requireSavedReadsBack(const DayFileBuffer &buffer)
{
    const QString path = fuzz::FuzzFolder::instance().filePath(QStringLiteral("saved/07.09.2026.ini"));
    const DayFileContent saved = savedContent(buffer);
    // A text the file's code page cannot hold is refused by the save with its message.
    if (!writeDayFile(path, saved))
        return;
    const Result<DayFileBuffer> reread = readDayFile(path, buffer.lessonSlots(), buffer.visibleClasses());
    fuzz::requireSame(reread.ok(), "a saved day reads back", describedDay(saved), reread.message());
    fuzz::requireSame(describedDay(saved) == describedDay(savedContent(*reread)),
                      "a saved day reads back with the same lessons", describedDay(saved),
                      describedDay(savedContent(*reread)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::FuzzFolder::instance().write(QStringLiteral("r_data/01.09.2026.ini"), data, size);
    StringTable classes;
    classes.appendRow({QStringLiteral("1"), QStringLiteral("5а")});
    classes.appendRow({QStringLiteral("2"), QStringLiteral("6б")});
    for (const auto &[slots, visibleClasses] : {std::pair{6, 1}, std::pair{16, 200}}) {
        const Result<DayFileBuffer> buffer = readDayFile(path, slots, visibleClasses);
        if (!buffer)
            continue;
        matchClassesByName(*buffer, classes);
        requireSavedReadsBack(*buffer);
    }
    return 0;
}
