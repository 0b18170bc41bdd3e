/*
 * Implements the report command with two reports: the hours table for the grid week or a period of
 * saved days, and one teacher's week. reportCommand takes the first word as the report name and
 * hands the remaining words to hoursReport or teacherReport. Each of these parses its own options
 * with parseArgs, opens the school and prints either HTML or a plain-text table through
 * printAligned. readPeriod and periodDate check the period choice for the hours report.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "model/DateText.h"
#include "output/HoursReport.h"
#include "output/TeacherWeek.h"

#include <algorithm>

namespace timetable {

namespace {

// Same as CliArguments::parse, but the error goes straight to err.
std::optional<CliArguments> parseArgs(const QStringList &args, const QStringList &known, const QStringList &flags,
                                      QTextStream &err)
{
    QString error;
    std::optional<CliArguments> parsed = CliArguments::parse(args, known, flags, &error);
    if (!parsed)
        err << error << '\n';
    return parsed;
}

// The title, then the rows with every column padded to its widest cell; lessons that share a
// cell stand on lines of their own, as in the editor's panel.
void printAligned(QTextStream &out, const QString &title, const QList<QStringList> &rows)
{
    QList<QList<QStringList>> cellLines;  // [row][column]
    QList<qsizetype> widths;
    // First pass: split every cell into its lines and widen each column to its longest line; rows
    // may have different column counts, and widths grows to fit the longest row.
    for (const QStringList &row : rows) {
        QList<QStringList> cells;
        for (qsizetype c = 0; c < row.size(); ++c) {
            const QStringList lines = row.at(c).split(QLatin1Char('\r'));
            if (widths.size() <= c)
                widths.append(0);
            for (const QString &line : lines)
                widths[c] = std::max(widths.at(c), line.size());
            cells << lines;
        }
        cellLines << cells;
    }
    out << title << '\n';
    for (const QList<QStringList> &cells : cellLines) {
        // Second pass: a row takes as many output lines as its tallest cell, and value(l) gives an
        // empty string where a cell has fewer lines.
        qsizetype height = 1;
        for (const QStringList &lines : cells)
            height = std::max(height, lines.size());
        for (qsizetype l = 0; l < height; ++l) {
            QString text;
            for (qsizetype c = 0; c < cells.size(); ++c)
                text += (c == 0 ? QString() : QStringLiteral("  ")) + cells.at(c).value(l).leftJustified(widths.at(c));
            // The padding of the last column is trimmed, so no line ends in spaces.
            while (text.endsWith(QLatin1Char(' ')))
                text.chop(1);
            out << text << '\n';
        }
    }
}

// --from or --to; a missing or malformed date is told to err.
std::optional<QDate> periodDate(const CliArguments &args, const QString &option, const QString &end, QTextStream &err)
{
    const std::optional<QDate> date = parseDateText(args.value(option));
    if (!date)
        err << QStringLiteral("Укажите %1 периода: --%2 дд.мм.гггг").arg(end, option) << '\n';
    return date;
}

// The period of --from and --to, left empty with --week; false (told to err) when the choice
// is wrong.
bool readPeriod(const CliArguments &args, std::optional<QPair<QDate, QDate>> &period, QTextStream &err)
{
    const bool week = args.has(QStringLiteral("week"));
    // --week must come alone, and without it at least one of --from and --to is needed; both or
    // neither is refused. --to alone passes this test and is caught by the missing start date
    // below.
    if (week == (args.has(QStringLiteral("from")) || args.has(QStringLiteral("to")))) {
        err << QStringLiteral("Укажите либо --week, либо период: --from дд.мм.гггг --to дд.мм.гггг.") << '\n';
        return false;
    }
    if (week)
        return true;
    const std::optional<QDate> from = periodDate(args, QStringLiteral("from"), QStringLiteral("начало"), err);
    // The end is read only when the start was, so one bad option gives one message.
    const std::optional<QDate> to = from ? periodDate(args, QStringLiteral("to"), QStringLiteral("конец"), err) : std::nullopt;
    if (!from || !to)
        return false;
    // A one-day period, with from equal to to, is allowed.
    if (*to < *from) {
        err << QStringLiteral("Конец периода %1 раньше его начала %2.").arg(dateText(*to), dateText(*from)) << '\n';
        return false;
    }
    // period is set only on success; with --week it is left as it was.
    period = QPair<QDate, QDate>(*from, *to);
    return true;
}

int hoursReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<CliArguments> parsed =
        parseArgs(args, {QStringLiteral("folder"), QStringLiteral("from"), QStringLiteral("to")},
                  {QStringLiteral("week"), QStringLiteral("html")}, err);
    if (!parsed)
        return kExitUnreadable;
    std::optional<QPair<QDate, QDate>> period;
    if (!readPeriod(*parsed, period, err))
        return kExitUnreadable;
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;

    const bool capitals = school->settings.classNameCapitals;
    const int slots = school->counters.lessonSlots;
    HoursTable table(reportClassHeaders(school->reference, capitals));
    // A period counts the saved day files between the two dates; days that could not be read are
    // reported and left out, but the report still succeeds.
    if (period) {
        const QList<QDate> refused =
            countPeriod(table, school->programFolder, period->first, period->second, school->reference, slots, capitals);
        for (const QDate &date : refused)
            err << QStringLiteral("Расписание на %1 не прочитано и не учтено.").arg(dateText(date)) << '\n';
    } else {
        // With --week the hours come from the timetable grid instead.
        countWeekGrid(table, school->grid, slots);
    }
    table.sortBySubject();
    if (parsed->has(QStringLiteral("html")))
        out << copiedHours(table, period).html << '\n';
    else
        printAligned(out, hoursTitle(period), table.rows());
    return kExitOk;
}

bool hasLoadRow(const ReferenceData &reference, const QString &teacher)
{
    // An exact, case-sensitive match against each teacher name of the reference, row by row.
    for (int row = 0; row < reference.teacherCount(); ++row) {
        if (reference.teacherName(row) == teacher)
            return true;
    }
    return false;
}

int teacherReport(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<CliArguments> parsed =
        parseArgs(args, {QStringLiteral("folder"), QStringLiteral("teacher")}, {QStringLiteral("html")}, err);
    if (!parsed)
        return kExitUnreadable;
    const QString teacher = parsed->value(QStringLiteral("teacher"));
    if (teacher.isEmpty()) {
        err << QStringLiteral("Укажите учителя: --teacher ФИО") << '\n';
        return kExitUnreadable;
    }
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    // A name not found in the load is refused before any week is built.
    if (!hasLoadRow(school->reference, teacher)) {
        err << QStringLiteral("Учителя «%1» нет в нагрузке.").arg(teacher) << '\n';
        return kExitUnreadable;
    }

    const TeacherWeek week =
        teacherWeek(school->grid, school->reference, reportClassHeaders(school->reference, school->settings.classNameCapitals),
                    school->counters.lessonSlots, teacher);
    if (parsed->has(QStringLiteral("html")))
        out << copiedTeacherWeek(week).html << '\n';
    else
        printAligned(out, QStringLiteral("Учитель ") + teacher, teacherWeekRows(week));
    return kExitOk;
}

}  // namespace

int reportCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    // value(0) is empty when no word is given, which falls through to the message; the report word
    // is dropped before the options are parsed.
    const QString report = args.value(0);
    if (report == QLatin1String("hours"))
        return hoursReport(args.mid(1), out, err);
    if (report == QLatin1String("teacher"))
        return teacherReport(args.mid(1), out, err);
    err << QStringLiteral("Укажите отчет: report hours или report teacher.") << '\n';
    return kExitUnreadable;
}

}  // namespace timetable
