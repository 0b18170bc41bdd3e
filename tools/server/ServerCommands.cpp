/*
 * Implements the server's command-line commands: run, add-user, remove-user, list-users and
 * add-note. Each command parses its arguments first and returns kExitBadArguments before touching
 * any files. It then opens a ServerStore and returns kExitFailed on any store error, or kExitOk
 * when it succeeds. The add commands use ServerStore::open, which creates a missing folder, while
 * the commands that read or remove go through existingStore and refuse a folder without a
 * database. run builds an HTTP server and a dispatcher over one store, one login gate and one set
 * of limits, then stays in the Qt event loop.
 */
#include "ServerCommands.h"

#include "DispatcherServer.h"
#include "HttpServer.h"
#include "NotesFile.h"
#include "ProtocolText.h"
#include "ServerSecrets.h"
#include "ServerStore.h"

#include "CliArguments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTime>

namespace timetable::schoolserver {

namespace {

// Every command needs --folder, so its absence is checked here once rather than in each command.
// On any failure the reason has already been written to `err`, so callers only map nullopt to an
// exit code.
std::optional<CliArguments> parseArguments(const QStringList &args, const QStringList &known, QTextStream &err)
{
    QString problem;
    std::optional<CliArguments> parsed = CliArguments::parse(args, known, {}, &problem);
    if (!parsed) {
        err << problem << '\n';
        return std::nullopt;
    }
    if (!parsed->has(QStringLiteral("folder"))) {
        err << QStringLiteral("Укажите папку сервера: --folder DIR.") << '\n';
        return std::nullopt;
    }
    return parsed;
}

// An absent option gives `fallback` silently, while a present one must be a whole number from 0 to
// 65535. For example, "--port 70000" writes a message naming both the option and the text "70000".
std::optional<quint16> portOption(const CliArguments &args, const QString &name, quint16 fallback, QTextStream &err)
{
    if (!args.has(name))
        return fallback;
    const std::optional<qint64> port = args.number(name, 0, 65535);
    if (!port) {
        err << QStringLiteral("Порт --%1 «%2» должен быть числом от 0 до 65535.").arg(name, args.value(name)) << '\n';
        return std::nullopt;
    }
    return quint16(*port);
}

// The one argument that is neither an option nor an option's value; the options go to `options`.
std::optional<QString> onlyPositional(const QStringList &args, QStringList &options)
{
    QStringList positional;
    // Every "--" token takes the next token as its value, whatever that token looks like. For
    // example, ["ivan", "--folder", "/srv"] gives positional ["ivan"] and options ["--folder",
    // "/srv"].
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args.at(i).startsWith(QLatin1String("--"))) {
            positional.append(args.at(i));
            continue;
        }
        options.append(args.at(i));
        if (i + 1 < args.size())
            options.append(args.at(++i));
    }
    // No positional and two positionals both fail, so "add-user --folder D a b" is refused the
    // same way as a missing login.
    if (positional.size() != 1)
        return std::nullopt;
    return positional.first();
}

struct UserArguments {
    QString folder;
    QString login;
};

// --folder DIR and one login, in any order; `form` is the command as the user should type it.
std::optional<UserArguments> userArguments(const QStringList &args, const QString &form, QTextStream &err)
{
    QStringList optionArgs;
    // The login is sought before the options are parsed, so a missing login reports the full
    // command form rather than an option problem.
    const std::optional<QString> login = onlyPositional(args, optionArgs);
    if (!login) {
        err << QStringLiteral("Укажите один логин: %1.").arg(form) << '\n';
        return std::nullopt;
    }
    // Only "folder" is known here, so any other option is refused by the parser.
    const std::optional<CliArguments> options = parseArguments(optionArgs, {QStringLiteral("folder")}, err);
    if (!options)
        return std::nullopt;
    return UserArguments{options->value(QStringLiteral("folder")), *login};
}

// The store of a folder that already holds one: commands that only read or remove must not
// make a new server folder out of a mistyped path.
Result<std::unique_ptr<ServerStore>> existingStore(const QString &folder)
{
    // The file is checked first because ServerStore::open would create the folder and an empty
    // database for a mistyped path.
    if (!QFileInfo::exists(QDir(folder).filePath(ServerStore::kFileName)))
        return Status::failure(QStringLiteral("В папке «%1» нет базы сервера расписания (%2).")
                                   .arg(QDir::toNativeSeparators(folder), ServerStore::kFileName));
    return ServerStore::open(folder);
}

struct RunOptions {
    QString folder;
    QHostAddress address;
    quint16 dispatcherPort = kDefaultDispatcherPort;
    quint16 httpPort = kDefaultHttpPort;
};

std::optional<RunOptions> runOptions(const QStringList &args, QTextStream &err)
{
    const std::optional<CliArguments> options = parseArguments(
        args, {QStringLiteral("folder"), QStringLiteral("port"), QStringLiteral("http-port"), QStringLiteral("listen")},
        err);
    if (!options)
        return std::nullopt;
    const std::optional<quint16> dispatcherPort = portOption(*options, QStringLiteral("port"), kDefaultDispatcherPort, err);
    const std::optional<quint16> httpPort = portOption(*options, QStringLiteral("http-port"), kDefaultHttpPort, err);
    // Both ports are parsed before this check, so two bad ports produce two messages in one run.
    if (!dispatcherPort || !httpPort)
        return std::nullopt;
    // Without --listen the server binds only the loopback address. setAddress accepts an IP
    // literal, not a host name.
    const QString listen = options->has(QStringLiteral("listen")) ? options->value(QStringLiteral("listen"))
                                                                   : QStringLiteral("127.0.0.1");
    QHostAddress address;
    if (!address.setAddress(listen)) {
        err << QStringLiteral("«%1» не IP-адрес (--listen).").arg(listen) << '\n';
        return std::nullopt;
    }
    return RunOptions{options->value(QStringLiteral("folder")), address, *dispatcherPort, *httpPort};
}

}  // namespace

// The store is declared before the servers, so it is destroyed after them and outlives everything
// that holds a reference to it.
int runCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<RunOptions> options = runOptions(args, err);
    if (!options)
        return kExitBadArguments;
    Result<std::unique_ptr<ServerStore>> store = ServerStore::open(options->folder);
    if (!store) {
        err << store.message() << '\n';
        return kExitFailed;
    }
    const ConnectionLimits limits;
    LoginThrottle throttle;
    // One gate serves both listeners. Its log lines are flushed at once because the process then
    // sits in the event loop, where buffered text would otherwise stay unseen.
    LoginGate gate(throttle, [&err](const QString &line) {
        err << line << '\n';
        err.flush();
    });
    WebService web(**store);
    HttpServer http(web, gate, limits);
    // HTTP is opened first so that its real port is known. With --http-port 0 the system picks a
    // free port, for example 54321, and http.port() returns that value rather than 0.
    if (!http.listen(options->address, options->httpPort)) {
        err << QStringLiteral("Не удалось открыть HTTP порт %1: %2").arg(options->httpPort).arg(http.errorString()) << '\n';
        return kExitFailed;
    }
    // The "conec" reply names the port the notes are really served on.
    DispatcherService service(**store, http.port());
    DispatcherServer dispatcher(service, gate, limits);
    if (!dispatcher.listen(options->address, options->dispatcherPort)) {
        err << QStringLiteral("Не удалось открыть порт диспетчера %1: %2")
                   .arg(options->dispatcherPort)
                   .arg(dispatcher.errorString())
            << '\n';
        return kExitFailed;
    }
    // The actual ports are printed, not the requested ones, so a requested 0 shows the port the
    // system chose.
    out << QStringLiteral("Сервер запущен: диспетчер порт %1, HTTP порт %2").arg(dispatcher.port()).arg(http.port())
        << '\n';
    out.flush();
    // The event loop's return value becomes the process exit code.
    return QCoreApplication::exec();
}

int addUserCommand(const QStringList &args, const std::function<QString()> &readPassword, QTextStream &out,
                   QTextStream &err)
{
    // The order is arguments, then login, then password, then store, so bad input never creates a
    // server folder.
    const std::optional<UserArguments> user = userArguments(args, QStringLiteral("add-user --folder DIR LOGIN"), err);
    if (!user)
        return kExitBadArguments;
    const QString &login = user->login;
    if (const std::optional<QString> problem = loginProblem(login)) {
        err << QStringLiteral("Логин «%1» не подходит: %2.").arg(login, *problem) << '\n';
        return kExitBadArguments;
    }
    // An empty result covers both no input and an empty first line.
    const QString password = readPassword();
    if (password.isEmpty()) {
        err << QStringLiteral("Пароль не получен: введите его первой строкой стандартного ввода.") << '\n';
        return kExitBadArguments;
    }
    if (hasControlCharacter(password)) {
        err << QStringLiteral("В пароле есть управляющие символы: редактор не сможет его передать.") << '\n';
        return kExitBadArguments;
    }
    // open creates the folder and database when they are missing, so add-user can start a new
    // server folder.
    Result<std::unique_ptr<ServerStore>> store = ServerStore::open(user->folder);
    if (!store) {
        err << store.message() << '\n';
        return kExitFailed;
    }
    const Result<QString> hash = hashPassword(password);
    // A hashing failure is carried as a Result<bool> with the same status, so one branch below
    // reports both kinds of failure.
    const Result<bool> added = hash ? (*store)->setUser(login, *hash) : Result<bool>(hash.status());
    if (!added) {
        err << added.message() << '\n';
        return kExitFailed;
    }
    // true means the login was new, and false means an existing user's password hash was replaced.
    out << (*added ? QStringLiteral("Пользователь «%1» добавлен.") : QStringLiteral("Пароль пользователя «%1» изменен."))
               .arg(login)
        << '\n';
    return kExitOk;
}

int removeUserCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<UserArguments> user =
        userArguments(args, QStringLiteral("remove-user --folder DIR LOGIN"), err);
    if (!user)
        return kExitBadArguments;
    Result<std::unique_ptr<ServerStore>> store = existingStore(user->folder);
    // A failure to open the store is folded into `removed`, so one message path covers a missing
    // database and a query error.
    const Result<bool> removed = store ? (*store)->removeUser(user->login) : Result<bool>(store.status());
    if (!removed) {
        err << removed.message() << '\n';
        return kExitFailed;
    }
    // false means no row matched; it still exits with kExitFailed so that scripts notice.
    if (!*removed) {
        err << QStringLiteral("Пользователя «%1» нет на этом сервере.").arg(user->login) << '\n';
        return kExitFailed;
    }
    out << QStringLiteral("Пользователь «%1» удален.").arg(user->login) << '\n';
    return kExitOk;
}

int listUsersCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const std::optional<CliArguments> options = parseArguments(args, {QStringLiteral("folder")}, err);
    if (!options)
        return kExitBadArguments;
    Result<std::unique_ptr<ServerStore>> store = existingStore(options->value(QStringLiteral("folder")));
    const Result<QStringList> logins = store ? (*store)->logins() : Result<QStringList>(store.status());
    if (!logins) {
        err << logins.message() << '\n';
        return kExitFailed;
    }
    // An empty list prints one explanatory line, and the loop below then prints nothing.
    if (logins->isEmpty())
        out << QStringLiteral("Пользователей нет.") << '\n';
    for (const QString &login : *logins)
        out << login << '\n';
    return kExitOk;
}

int addNoteCommand(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const QStringList fields = {QStringLiteral("date"), QStringLiteral("author"), QStringLiteral("position"),
                                QStringLiteral("text"), QStringLiteral("colour")};
    // The five note fields plus --folder are the only options accepted.
    const std::optional<CliArguments> options = parseArguments(args, QStringList{QStringLiteral("folder")} + fields, err);
    if (!options)
        return kExitBadArguments;
    // The fields are checked in list order and only the first missing one is reported; for
    // example, a command without --colour stops here with a message naming colour.
    for (const QString &field : fields) {
        if (!options->has(field)) {
            err << QStringLiteral("Укажите --%1.").arg(field) << '\n';
            return kExitBadArguments;
        }
    }
    const NoteDraft draft{options->value(QStringLiteral("date")), options->value(QStringLiteral("author")),
                          options->value(QStringLiteral("position")), options->value(QStringLiteral("text")),
                          options->value(QStringLiteral("colour"))};
    // The note takes the current time as its time. A failure from makeNote counts as bad arguments
    // (exit 2) rather than a store failure.
    const Result<Note> note = makeNote(draft, QTime::currentTime());
    if (!note) {
        err << note.message() << '\n';
        return kExitBadArguments;
    }
    Result<std::unique_ptr<ServerStore>> store = ServerStore::open(options->value(QStringLiteral("folder")));
    if (!store) {
        err << store.message() << '\n';
        return kExitFailed;
    }
    // The new id is not needed here, only whether the insert worked.
    if (const Result<qint64> added = (*store)->addNote(*note); !added) {
        err << added.message() << '\n';
        return kExitFailed;
    }
    // The date printed is the note's own date field as makeNote produced it.
    out << QStringLiteral("Заметка на %1 добавлена.").arg(note->date) << '\n';
    return kExitOk;
}

}  // namespace timetable::schoolserver
