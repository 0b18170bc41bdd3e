// A valid school's database damaged by a list of changes (see SchemaDamage), then opened as at
// start, which shows today's day: every class of the school that the day file has shows the
// file's lessons, or the start is refused with a message.

#include "FuzzCheck.h"
#include "FuzzSession.h"
#include "FuzzSupport.h"
#include "SchemaDamage.h"

#include "model/DateText.h"
#include "storage/DayFile.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

using namespace timetable;

namespace {

const QString kDayFile = dayFileName(fuzz::FuzzSession::today());

QString templateFolder()
{
    static const QString folder = [] {
        const QString path = fuzz::FuzzFolder::instance().filePath(QStringLiteral("school-template"));
        fuzz::writeFuzzSchool(path);
        return path;
    }();
    return folder;
}

// A fresh program folder with the template's database and today's day file.
QString freshProgramFolder()
{
    const QString program = fuzz::FuzzFolder::instance().filePath(QStringLiteral("damaged"));
    QDir(program).removeRecursively();
    QDir().mkpath(QDir(program).filePath(QStringLiteral("r_data")));
    const QDir from(templateFolder());
    const QDir to(program);
    for (const QString &file : {QStringLiteral("data.bcs"), kDayFile}) {
        if (!QFile::copy(from.filePath(file), to.filePath(file)))
            std::abort();
    }
    return program;
}

QString describedColumn(const DayFileBuffer &day, int fileClass, const Board &board, int column)
{
    QString text = QStringLiteral("file class %1 «%2», board column %3\n").arg(fileClass).arg(day.className(fileClass)).arg(column);
    for (int i = 1; i <= std::min(board.slotCount(), day.lessonSlots()); ++i)
        text += QStringLiteral("%1: file «%2», board «%3»\n").arg(i).arg(day.subject(i, fileClass), board.cell(i, column).subject);
    return text;
}

void requireDayShown(EditorSession &session, const DayFileBuffer &day)
{
    const BoardContext &ctx = session.context();
    const Board &board = ctx.board;
    for (const auto &[fileClass, column] : matchClassesByName(day, ctx.reference.classTable)) {
        // The file's classes end where its names do.
        if (column > board.classCount() || day.className(fileClass).isEmpty())
            continue;
        bool same = true;
        for (int i = 1; i <= std::min(board.slotCount(), day.lessonSlots()); ++i)
            same = same && board.cell(i, column).subject == day.subject(i, fileClass);
        fuzz::requireSame(same, "a class of the school that the day file has shows its lessons",
                          describedColumn(day, fileClass, board, column), QString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString program = freshProgramFolder();
    const Result<DayFileBuffer> day = readDayFile(QDir(program).filePath(kDayFile), 16, 200);
    if (!day)
        std::abort();
    fuzz::damageSchool(QDir(program).filePath(QStringLiteral("data.bcs")), data, size);
    fuzz::AgreeingDialog dialog;
    Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(program, dialog, fuzz::FuzzSession::today());
    if (opened && (*opened)->page() == Page::Timetable)
        requireDayShown(**opened, *day);
    return 0;
}
