/*
 * Implements the print command, which lays out one document and writes it as a PDF. printKind
 * picks exactly one kind and paperChoice the orientation, and the kind decides the route. A dated
 * day or the grid goes through a BoardSession and the export data of its context. The class,
 * teacher and room weeks are built by weekDocument straight from the school's grid or from the
 * saved days of one week. The resulting PrintDocument is laid out with a TextMeasure, written by
 * writePdf, and its path and page count are printed.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "model/DateText.h"
#include "output/HoursReport.h"
#include "output/SavedWeek.h"
#include "print/PagePainter.h"
#include "print/Printables.h"
#include "print/WeekPrinting.h"

#include <QDir>

namespace timetable {

namespace {

// What --date, --grid, --classes, --teachers or --rooms asks for: exactly one of them.
std::optional<PrintKind> printKind(const CliArguments &args, QTextStream &err)
{
    const std::pair<QString, PrintKind> options[] = {
        {QStringLiteral("date"), PrintKind::Day},         {QStringLiteral("grid"), PrintKind::Grid},
        {QStringLiteral("classes"), PrintKind::Classes},  {QStringLiteral("teachers"), PrintKind::Teachers},
        {QStringLiteral("rooms"), PrintKind::Rooms},
    };
    std::optional<PrintKind> chosen;
    // Every option found is counted, so giving two of them is refused even though chosen would
    // hold the last one.
    int given = 0;
    for (const auto &[option, kind] : options) {
        if (args.has(option)) {
            chosen = kind;
            ++given;
        }
    }
    if (given != 1) {
        err << QStringLiteral("Укажите одно из: --date дд.мм.гггг, --grid, --classes, --teachers, --rooms.") << '\n';
        return std::nullopt;
    }
    return chosen;
}

std::optional<PaperChoice> paperChoice(const CliArguments &args, QTextStream &err)
{
    // An absent --orientation keeps the default of PaperChoice; only a present value other than
    // the two words is an error.
    PaperChoice paper;
    const QString orientation = args.value(QStringLiteral("orientation"));
    if (orientation == QLatin1String("portrait"))
        paper.orientation = QPageLayout::Portrait;
    else if (orientation == QLatin1String("landscape"))
        paper.orientation = QPageLayout::Landscape;
    else if (args.has(QStringLiteral("orientation"))) {
        err << QStringLiteral("Ориентация страницы: --orientation portrait или --orientation landscape.") << '\n';
        return std::nullopt;
    }
    return paper;
}

// The personal weeks of the grid, or of the saved days of the week of --week-of.
std::optional<PrintDocument> weekDocument(WeekPrintKind kind, const CliArguments &args, SchoolData &school, QTextStream &err)
{
    const bool capitals = school.settings.classNameCapitals;
    const QStringList classNames = reportClassHeaders(school.reference, capitals);
    const int slots = school.counters.lessonSlots;
    TeacherLookup lookup;
    // Without --week-of the weeks come from the timetable grid and carry no period text.
    if (!args.has(QStringLiteral("week-of"))) {
        const WeekOfLessons week = gridWeekLessons(school.grid, school.reference, lookup, classNames, slots);
        return weekPrintDocument(kind, week, school.reference.availability, {}, QString());
    }
    // Parsed here with the fixed dd.MM.yyyy pattern; a date that does not fit it is invalid and
    // refused.
    const QDate date = QDate::fromString(args.value(QStringLiteral("week-of")), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid()) {
        err << QStringLiteral("Неверная дата в --week-of: %1 (нужно дд.мм.гггг).").arg(args.value(QStringLiteral("week-of"))) << '\n';
        return std::nullopt;
    }
    const SavedWeek saved = savedWeekLessons(school.programFolder, date, school.reference, lookup, classNames, slots, capitals);
    // Days that could not be read are reported but do not stop printing: the document is built
    // from the lessons that were read.
    for (const QDate &refused : saved.refused)
        err << QStringLiteral("Расписание на %1 не прочитано и не напечатано.").arg(dateText(refused)) << '\n';
    return weekPrintDocument(kind, saved.lessons, school.reference.availability, {}, weekPeriodText(date));
}

}  // namespace

int printCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<CliArguments> parsed = CliArguments::parse(
        args,
        {QStringLiteral("folder"), QStringLiteral("date"), QStringLiteral("week-of"), QStringLiteral("pdf"),
         QStringLiteral("orientation")},
        {QStringLiteral("grid"), QStringLiteral("classes"), QStringLiteral("teachers"), QStringLiteral("rooms")}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    const std::optional<PrintKind> kind = printKind(*parsed, err);
    // Both are read before either is checked, so both kinds of mistake are reported in one run.
    const std::optional<PaperChoice> paper = paperChoice(*parsed, err);
    if (!kind || !paper)
        return kExitUnreadable;
    const QString path = parsed->value(QStringLiteral("pdf"));
    if (path.isEmpty()) {
        err << QStringLiteral("Укажите файл: --pdf ФАЙЛ.pdf") << '\n';
        return kExitUnreadable;
    }
    // When weekPrintKind gives nothing for the chosen kind, --week-of has no meaning and is
    // refused.
    const std::optional<WeekPrintKind> week = weekPrintKind(*kind);
    if (parsed->has(QStringLiteral("week-of")) && !week) {
        err << QStringLiteral("--week-of выбирает неделю для --classes, --teachers и --rooms.") << '\n';
        return kExitUnreadable;
    }
    // --date can only be present with the day kind, since printKind counts it as a kind; a
    // malformed one stops here.
    const std::optional<QDate> date = *kind == PrintKind::Day ? dateOption(*parsed, err) : std::nullopt;
    if (*kind == PrintKind::Day && !date)
        return kExitUnreadable;
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;

    std::optional<PrintDocument> document;
    if (!week) {
        // Without a date the session shows no day, and the grid document is made from its context.
        SilentDialog dialog;
        BoardSession session(*school, dialog);
        if (date && !showDayOrExplain(session, *date, err))
            return kExitUnreadable;
        document = date ? dayPrintDocument(dayExportData(session.context(), school->settings))
                        : gridPrintDocument(gridExportData(session.context(), school->settings));
    } else {
        document = weekDocument(*week, *parsed, *school, err);
        if (!document)
            return kExitUnreadable;
    }
    // A week with no lessons leaves no tables, which is a failure rather than an empty PDF.
    if (document->tables.empty()) {
        err << QStringLiteral("Печатать нечего: в выбранной неделе нет уроков.") << '\n';
        return kExitFailure;
    }
    const TextMeasure measure;
    const LaidOutDocument laidOut = layOutDocument(*document, *paper, measure);
    const Status written = writePdf(laidOut, path);
    if (!written) {
        err << written.message() << '\n';
        return kExitFailure;
    }
    out << QDir::toNativeSeparators(QDir(path).absolutePath()) << '\n';
    // The page count comes from the layout, not from the written file.
    out << QStringLiteral("Страниц: %1").arg(laidOut.pages.size()) << '\n';
    return kExitOk;
}

}  // namespace timetable
