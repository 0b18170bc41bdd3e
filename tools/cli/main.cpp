/*
 * Entry point of the command-line tool: it picks the application type from the first argument,
 * then hands the remaining arguments, with the output and error streams, to the command function
 * that the word names, and returns that function's exit code. Help text goes to standard output,
 * while an unknown command is reported together with the help on standard error. Only the print
 * command gets a GUI application, because the others draw no text with fonts.
 */
#include "Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace timetable;

namespace {
// Lists each command with its options and exit codes; the same text serves both for help and for
// an unknown command.
void usage(QTextStream &out)
{
    out << "timetable-cli: the timetable editor's core without a window\n"
           "\n"
           "Every command works on its folder alone: while the editor or another command holds it,\n"
           "the command says so and ends with exit 2.\n"
           "\n"
           "  generate-school --out DIR --classes N --slots S [--seed X] [--first-day dd.MM.yyyy] [--demo] [--gap-free]\n"
           "            [--one-subject-a-day]\n"
           "            --gap-free: every day of the week made without teacher gaps (each teacher's lessons\n"
           "            of a day follow one another), so the best gap total of each day is known to be 0;\n"
           "            such a week, and one made with --one-subject-a-day, has each subject at most once a\n"
           "            day in a class\n"
           "  show-day  --folder DIR --date dd.MM.yyyy\n"
           "  show-grid --folder DIR --weekday N      (1 = Monday .. 7 = Sunday)\n"
           "  check     --folder DIR (--date dd.MM.yyyy | --weekday N)\n"
           "            exit 0: no clash, 1: clashes, 2: the input cannot be read\n"
           "  arrange   --folder DIR (--date dd.MM.yyyy | --weekday N) [--passes N] [--seed S]\n"
           "            [--max-steps N] [--improve-seconds S] [--pairs | --no-pairs] [--save] [--json]\n"
           "            a day that no arrangement can satisfy is explained and not run;\n"
           "            each pass stops after N steps (1000000 unless told); the chosen variant's teacher gaps\n"
           "            are then lowered for S seconds (0: not at all; unless told, as the stored\n"
           "            \"Уменьшать окна учителей\" says) and the gap total before and after is reported;\n"
           "            pairs are kept together or split as the stored \"Не разбивать парные уроки\" says,\n"
           "            unless --pairs or --no-pairs says otherwise;\n"
           "            exit 0: the chosen variant is acceptable, 1: it is not, 2: the input cannot be read\n"
           "  arrange   --folder DIR --week [--seconds N | --max-moves M] [--seed S] [--save] [--json]\n"
           "            every weekday of the grid arranged at once for N seconds (30 unless told), or for M\n"
           "            tried moves on each of two threads: lessons\n"
           "            move between the weekdays and slots of their class; prints each weekday's clashes\n"
           "            and gaps and the week's totals; a week that cannot be made is explained and not run;\n"
           "            exit 0: the week is acceptable, 1: it is not, 2: the input cannot be read\n"
           "  export    --folder DIR (--date dd.MM.yyyy | --grid) --format xlsx|docx [--out FILE]\n"
           "            writes the day or the grid as the editor's buttons \"Excel\" and \"Word\" do;\n"
           "            exit 0: written (its path is printed), 1: it could not be written, 2: the input cannot be read\n"
           "  print     --folder DIR (--date dd.MM.yyyy | --grid | --classes | --teachers | --rooms)\n"
           "            [--week-of dd.MM.yyyy] [--orientation portrait|landscape] --pdf FILE\n"
           "            the day, the grid, or every class's, teacher's or room's week (of the grid, or of the\n"
           "            saved days of the week of --week-of) on A4 pages, as the editor's \"Печать…\" prints them;\n"
           "            exit 0: written (its path and the page count are printed), 1: nothing to print or it could\n"
           "            not be written, 2: the input cannot be read\n"
           "  report hours   --folder DIR (--from dd.MM.yyyy --to dd.MM.yyyy | --week) [--html]\n"
           "  report teacher --folder DIR --teacher NAME [--html]\n"
           "            the lessons per subject and class of the saved days or of the grid, or a teacher's\n"
           "            week in the grid, as aligned text or as the HTML the editor copies;\n"
           "            exit 0: printed (a day file that cannot be read is told and left out), 2: the input cannot be read\n";
    out.flush();
}
}  // namespace

int main(int argc, char *argv[])
{
    // Printing measures and draws text with the fonts, which need a GUI application; without a
    // display it works offscreen.
    const bool printing = argc > 1 && qstrcmp(argv[1], "print") == 0;
    // The platform is chosen when the application object is built, so the variable must be set
    // before that; a platform the user has already set is left as it is.
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication derives from QCoreApplication, so one owning pointer holds either and the
    // rest of main uses only the core interface; the print test above reads argv directly because
    // no application exists yet.
    std::unique_ptr<QCoreApplication> application =
        printing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
    QTextStream out(stdout);
    QTextStream err(stderr);
    // The program name is dropped, so the first element is the command word.
    QStringList args = app.arguments().mid(1);
    // Only the first argument is tested for help, so a "--help" after a command word is left to
    // that command.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        usage(out);
        // Asking for help counts as success; running with no arguments at all prints the same text
        // but exits with the unreadable-input code.
        return args.isEmpty() ? kExitUnreadable : kExitOk;
    }
    // The command word is removed, so each command function sees only its own options.
    const QString command = args.takeFirst();
    // Stays the unreadable-input code when no command matches.
    int code = kExitUnreadable;
    if (command == QLatin1String("generate-school"))
        code = generateSchoolCommand(args, out, err);
    else if (command == QLatin1String("show-day"))
        code = showDayCommand(args, out, err);
    else if (command == QLatin1String("show-grid"))
        code = showGridCommand(args, out, err);
    else if (command == QLatin1String("check"))
        code = checkCommand(args, out, err);
    else if (command == QLatin1String("arrange"))
        code = arrangeCommand(args, out, err);
    else if (command == QLatin1String("export"))
        code = exportCommand(args, out, err);
    else if (command == QLatin1String("print"))
        code = printCommand(args, out, err);
    else if (command == QLatin1String("report"))
        code = reportCommand(args, out, err);
    else {
        // The unknown word is named in the error, followed by the whole help on standard error
        // rather than standard output.
        err << QStringLiteral("Неизвестная команда «%1».").arg(command) << '\n';
        usage(err);
    }
    // Both streams are flushed before returning, since a QTextStream buffers its text.
    out.flush();
    err.flush();
    return code;
}
