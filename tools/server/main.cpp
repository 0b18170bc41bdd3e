/*
 * Entry point of the server tool. It takes the first argument as a command name, passes the
 * remaining arguments to the matching command function and returns that function's exit code. With
 * no arguments, or with help, it prints the usage text. Only add-user is given a way to read
 * standard input, and it gets it as a callback, so the command decides when the password is read.
 */
#include "HiddenTerminalInput.h"
#include "ServerCommands.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace timetable::schoolserver;

namespace {

void usage(QTextStream &out)
{
    out << "timetable-server: the school's dispatcher, notes service and published timetables\n"
           "\n"
           "  run       --folder DIR [--port N] [--http-port N] [--listen ADDR]\n"
           "            dispatcher port 7070, HTTP port 8080 and address 127.0.0.1 unless given; port 0 = any free\n"
           "  add-user  --folder DIR LOGIN       the password is read from the first line of standard input\n"
           "  remove-user --folder DIR LOGIN\n"
           "  list-users  --folder DIR           the logins, one a line\n"
           "  add-note  --folder DIR --date dd.MM.yyyy --author NAME --position TEXT --text TEXT --colour AARRGGBB\n"
           "\n"
           "exit 0: done, 1: it failed, 2: the arguments are wrong\n";
    out.flush();
}

// The first line of standard input; at a terminal it is asked for and typed unseen.
QString passwordFromStandardInput(QTextStream &in, QTextStream &err)
{
    // hidden lives until the function returns, so readLine runs while it exists. The prompt and
    // the trailing newline go to err, and only at a terminal, so piped input gets no extra text.
    const HiddenTerminalInput hidden;
    if (hidden.isTerminal()) {
        err << QStringLiteral("Пароль: ");
        err.flush();
    }
    const QString password = in.readLine();
    if (hidden.isTerminal()) {
        err << '\n';
        err.flush();
    }
    return password;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // An empty argument list is treated as a wrong call and returns kExitBadArguments, while an
    // explicit help returns kExitOk; both print the usage to standard output.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        usage(out);
        return args.isEmpty() ? kExitBadArguments : kExitOk;
    }
    const QString command = args.takeFirst();
    // Stays kExitBadArguments when no command name matches.
    int code = kExitBadArguments;
    if (command == QLatin1String("run"))
        code = runCommand(args, out, err);
    else if (command == QLatin1String("add-user"))
        code = addUserCommand(args, [&] { return passwordFromStandardInput(in, err); }, out, err);
    else if (command == QLatin1String("remove-user"))
        code = removeUserCommand(args, out, err);
    else if (command == QLatin1String("list-users"))
        code = listUsersCommand(args, out, err);
    else if (command == QLatin1String("add-note"))
        code = addNoteCommand(args, out, err);
    else {
        // For an unknown command, both the error message and the usage go to standard error rather
        // than standard output.
        err << QStringLiteral("Неизвестная команда «%1».").arg(command) << '\n';
        usage(err);
    }
    // Both streams are flushed before the code is returned, so their output is written out before
    // the process exits.
    out.flush();
    err.flush();
    return code;
}
