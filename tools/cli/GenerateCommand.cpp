/*
 * Implements the command that creates a new school folder filled with generated data. Options are
 * read into SchoolGeneratorOptions with their ranges checked. The output folder is then created
 * and locked, and generateSchool fills it while the lock is held. On success the counts of what
 * was created are printed.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"
#include "SchoolGenerator.h"

#include "model/DateText.h"

#include <QDir>

namespace timetable {

int generateSchoolCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(
        args, {QStringLiteral("out"), QStringLiteral("classes"), QStringLiteral("slots"),
               QStringLiteral("seed"), QStringLiteral("first-day")},
        {QStringLiteral("demo"), QStringLiteral("gap-free"), QStringLiteral("one-subject-a-day")}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    if (!parsed->has(QStringLiteral("out"))) {
        err << QStringLiteral("Укажите папку: --out ПАПКА") << '\n';
        return kExitUnreadable;
    }
    SchoolGeneratorOptions options;
    // number gives nothing for an absent option too, so both --classes and --slots are required;
    // --slots 5 is refused because the range starts at 6.
    const std::optional<qint64> classes = parsed->number(QStringLiteral("classes"), 1, 200);
    const std::optional<qint64> slots = parsed->number(QStringLiteral("slots"), 6, 16);
    if (!classes || !slots) {
        err << QStringLiteral("Укажите --classes от 1 до 200 и --slots от 6 до 16.") << '\n';
        return kExitUnreadable;
    }
    options.classes = int(*classes);
    options.slots = int(*slots);
    // Without --seed the default seed of the options stays as it is.
    if (!parsed->readSeed(options.seed)) {
        err << QStringLiteral("--seed должен быть целым неотрицательным числом.") << '\n';
        return kExitUnreadable;
    }
    if (parsed->has(QStringLiteral("first-day"))) {
        // Checked only when the option is present; otherwise firstDay keeps its default.
        const std::optional<QDate> first = parseDateText(parsed->value(QStringLiteral("first-day")));
        if (!first) {
            err << QStringLiteral("--first-day нужно указать как дд.мм.гггг.") << '\n';
            return kExitUnreadable;
        }
        options.firstDay = *first;
    }
    // --demo changes only the database file name the school is written under.
    if (parsed->has(QStringLiteral("demo")))
        options.databaseName = QStringLiteral("dataDemo.bcs");
    options.gapFreeDays = parsed->has(QStringLiteral("gap-free"));
    options.subjectOncePerDay = parsed->has(QStringLiteral("one-subject-a-day"));

    const QString folder = parsed->value(QStringLiteral("out"));
    // The folder is made first, so that its lock is there to take.
    if (!QDir().mkpath(folder)) {
        err << QStringLiteral("Не удалось создать папку «%1».").arg(folder) << '\n';
        return kExitFailure;
    }
    // The lock lives until the function returns, so it covers the whole generation. A folder
    // already held elsewhere gives the unreadable code, not the failure code.
    const std::unique_ptr<ProgramFolderLock> lock = lockFolder(folder, err);
    if (!lock)
        return kExitUnreadable;
    const Result<GeneratedSchoolSummary> summary = generateSchool(folder, options);
    if (!summary) {
        err << summary.message() << '\n';
        return kExitFailure;
    }
    // The six counts fill the message in order: classes, teachers, subjects, rooms, grid lessons
    // and day files.
    out << QStringLiteral("Школа создана: классов %1, учителей %2, предметов %3, кабинетов %4, уроков в сетке %5, дней %6.")
               .arg(summary->classes).arg(summary->teachers).arg(summary->subjects)
               .arg(summary->rooms).arg(summary->gridLessons).arg(summary->dayFiles)
        << '\n';
    return kExitOk;
}

}  // namespace timetable
