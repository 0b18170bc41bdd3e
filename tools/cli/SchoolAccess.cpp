/*
 * Shared steps the commands use to reach a program folder and to show a day in a session.
 * openSchool checks the folder option and that a database file is present, takes the folder lock
 * and loads the school. It then hands the lock to the loaded SchoolData, so the lock is held for
 * as long as the school is kept. lockFolder is also called on its own before a school is
 * generated. The day helpers parse --date or --weekday into a DayChoice and show it in a
 * BoardSession, refusing a dated day that is missing or shown only in part.
 */
#include "SchoolAccess.h"

#include "model/DateText.h"
#include "model/NameTables.h"

#include <QDir>
#include <QFileInfo>

namespace timetable {

std::optional<SchoolData> openSchool(const CliArguments &args, QTextStream &err)
{
    const QString folder = args.value(QStringLiteral("folder"));
    if (folder.isEmpty()) {
        err << QStringLiteral("Укажите папку программы: --folder ПАПКА") << '\n';
        return std::nullopt;
    }
    const QDir dir(folder);
    // Any one of the three database file names in the folder is enough.
    const bool hasDatabase = QFileInfo::exists(dir.filePath(QStringLiteral("data.bcs")))
        || QFileInfo::exists(dir.filePath(QStringLiteral("data.000")))
        || QFileInfo::exists(dir.filePath(QStringLiteral("dataDemo.bcs")));
    if (!hasDatabase) {
        err << QStringLiteral("В папке «%1» нет базы данных расписания.").arg(folder) << '\n';
        return std::nullopt;
    }
    // The lock is taken before loading, so the files are read while the lock is held; on any
    // failure below, it is released as the pointer goes out of scope.
    std::unique_ptr<ProgramFolderLock> lock = lockFolder(folder, err);
    if (!lock)
        return std::nullopt;
    Result<SchoolData> school = loadSchool(folder);
    if (!school) {
        err << school.message() << '\n';
        return std::nullopt;
    }
    // An empty school in place of the one the old files hold would give answers about nothing.
    if (school->refusedImport) {
        err << *school->refusedImport << '\n';
        return std::nullopt;
    }
    // Warnings do not stop the command; they only go to err.
    for (const QString &warning : school->warnings)
        err << warning << '\n';
    school->folderLock = std::move(lock);
    return std::move(*school);
}

std::unique_ptr<ProgramFolderLock> lockFolder(const QString &folder, QTextStream &err)
{
    auto lock = std::make_unique<ProgramFolderLock>(folder);
    // A failed result means the lock could not be tried at all, while a false value means it is
    // held elsewhere; both give nullptr.
    const Result<bool> held = lock->acquire();
    if (!held) {
        err << held.message() << '\n';
        return nullptr;
    }
    if (!*held) {
        err << QStringLiteral("Папка «%1» занята: с ней работает редактор расписания или другая команда. "
                              "Повторите, когда они закончат.")
                   .arg(QDir::toNativeSeparators(folder))
            << '\n';
        return nullptr;
    }
    // With the lock held no save is running: a temporary file of a save is one a killed save left.
    removeInterruptedSaves(folder);
    return lock;
}

Status showDayOrExplain(BoardSession &session, const QDate &date, QTextStream &err)
{
    const QString path = QDir(session.school().programFolder).filePath(dayFileName(date));
    // A missing day file is refused before the session is touched.
    if (!QFileInfo::exists(path)) {
        const QString message = QStringLiteral("А расписания на ") + dateText(date) + QStringLiteral(" не существует");
        err << message << '\n';
        return Status::failure(message);
    }
    const Result<QStringList> shown = session.showDate(date);
    if (!shown) {
        err << shown.message() << '\n';
        return shown.status();
    }
    // A day shown without some of its lessons is not worked on as if it were whole.
    for (const QString &notShown : *shown)
        err << notShown << '\n';
    // The session keeps whatever was shown; the failure only tells callers to stop, and its
    // message lists every unshown lesson, one per line.
    return shown->isEmpty() ? Status::success() : Status::failure(shown->join(QLatin1Char('\n')));
}

std::optional<QDate> dateOption(const CliArguments &args, QTextStream &err)
{
    const std::optional<QDate> date = parseDateText(args.value(QStringLiteral("date")));
    if (!date)
        err << QStringLiteral("Укажите дату: --date дд.мм.гггг") << '\n';
    return date;
}

QString DayChoice::title() const
{
    if (byDate)
        return QStringLiteral("Расписание на ") + dateText(date) + QStringLiteral(", ") + weekdayName(date);
    return QStringLiteral("Сетка: ") + gridWeekdayName(weekday);
}

std::optional<DayChoice> parseDayChoice(const CliArguments &args, QTextStream &err)
{
    DayChoice choice;
    choice.byDate = args.has(QStringLiteral("date"));
    // Equal values mean both or neither were given.
    if (choice.byDate == args.has(QStringLiteral("weekday"))) {
        err << QStringLiteral("Укажите либо --date дд.мм.гггг, либо --weekday от 1 до 7.") << '\n';
        return std::nullopt;
    }
    if (choice.byDate) {
        const std::optional<QDate> date = dateOption(args, err);
        if (!date)
            return std::nullopt;
        choice.date = *date;
        return choice;
    }
    // --weekday 0 or --weekday mon gives nothing here and is refused.
    const std::optional<qint64> weekday = args.number(QStringLiteral("weekday"), 1, 7);
    if (!weekday) {
        err << QStringLiteral("Укажите день недели: --weekday от 1 до 7") << '\n';
        return std::nullopt;
    }
    choice.weekday = int(*weekday);
    return choice;
}

bool showDayChoice(BoardSession &session, const DayChoice &choice, QTextStream &err)
{
    if (choice.byDate)
        return showDayOrExplain(session, choice.date, err).ok();
    // A grid weekday is shown without any check, so this branch never fails.
    session.showWeekday(choice.weekday);
    return true;
}

}  // namespace timetable
