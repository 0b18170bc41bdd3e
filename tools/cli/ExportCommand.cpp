/*
 * Implements the export command, which writes one dated day or the whole grid to an Excel or Word
 * file. exportCommand checks that exactly one of --date and --grid is given and that the format is
 * known, all before opening the school. For a date it shows that day in a BoardSession and builds
 * the day's export data from the session's context. For the grid it builds grid data from the same
 * context without showing a day, and the written file's absolute path goes to out.
 */
#include "CliArguments.h"
#include "Commands.h"
#include "SchoolAccess.h"

#include "output/DocumentFiles.h"

#include <QDir>

namespace timetable {

namespace {

std::optional<DocumentFormat> formatOf(const QString &text)
{
    // Only these exact lowercase words are recognised; an absent --format reads as empty and gives
    // nothing.
    if (text == QLatin1String("xlsx"))
        return DocumentFormat::Excel;
    if (text == QLatin1String("docx"))
        return DocumentFormat::Word;
    return std::nullopt;
}

}  // namespace

int exportCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<CliArguments> parsed =
        CliArguments::parse(args, {QStringLiteral("folder"), QStringLiteral("date"), QStringLiteral("format"), QStringLiteral("out")},
                            {QStringLiteral("grid")}, &error);
    if (!parsed) {
        err << error << '\n';
        return kExitUnreadable;
    }
    const bool grid = parsed->has(QStringLiteral("grid"));
    // Equal values mean both or neither were given, and either case is refused.
    if (grid == parsed->has(QStringLiteral("date"))) {
        err << QStringLiteral("Укажите либо --date дд.мм.гггг, либо --grid.") << '\n';
        return kExitUnreadable;
    }
    const std::optional<DocumentFormat> format = formatOf(parsed->value(QStringLiteral("format")));
    if (!format) {
        err << QStringLiteral("Укажите формат: --format xlsx или --format docx") << '\n';
        return kExitUnreadable;
    }
    const std::optional<QDate> date = grid ? std::nullopt : dateOption(*parsed, err);
    if (!grid && !date)
        return kExitUnreadable;
    std::optional<SchoolData> school = openSchool(*parsed, err);
    if (!school)
        return kExitUnreadable;
    SilentDialog dialog;
    BoardSession session(*school, dialog);
    // Any lesson the day could not show makes this fail, so a partial day is not exported.
    if (date && !showDayOrExplain(session, *date, err))
        return kExitUnreadable;

    const QString folder = school->programFolder;
    QString path = parsed->value(QStringLiteral("out"));
    // Without --out the file goes into the program folder under a name built from the date or the
    // grid and the format.
    if (path.isEmpty())
        path = grid ? gridDocumentPath(folder, *format) : dayDocumentPath(folder, *date, *format);
    const Status written = grid ? writeGridDocument(gridExportData(session.context(), school->settings), *format, path)
                                : writeDayDocument(dayExportData(session.context(), school->settings), *format, path);
    if (!written) {
        // Carriage returns in the message become newlines for the terminal.
        err << written.message().replace(QLatin1Char('\r'), QLatin1Char('\n')) << '\n';
        return kExitFailure;
    }
    out << QDir::toNativeSeparators(QDir(path).absolutePath()) << '\n';
    return kExitOk;
}

}  // namespace timetable
