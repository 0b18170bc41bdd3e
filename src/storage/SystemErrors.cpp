/*
 * Turns failures of the database driver and the file system into Russian sentences. For the
 * database, the driver's native code is read as a number and masked to its low byte to get
 * SQLite's primary code. commonDatabaseProblem maps the usual cases of that code. databaseProblem
 * adds missing tables and columns named in the driver text, then a general kind of failure.
 * fileProblem first checks the path itself, then matches the error text against known system
 * phrases, then the Qt error kind, else gives the system text. systemProblem compares an error
 * code against standard conditions.
 */
#include "SystemErrors.h"

#include <QFileDevice>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>

namespace timetable {

namespace {

// Primary result codes of SQLite; the extended codes carry them in the low byte.
enum SqliteCode {
    Error = 1,
    Internal = 2,
    Permission = 3,
    Abort = 4,
    Busy = 5,
    Locked = 6,
    OutOfMemory = 7,
    ReadOnly = 8,
    Interrupted = 9,
    InputOutput = 10,
    Corrupt = 11,
    Full = 13,
    CannotOpen = 14,
    LockProtocol = 15,
    SchemaChanged = 17,
    TooBig = 18,
    Constraint = 19,
    Mismatch = 20,
    Misuse = 21,
    NoLargeFiles = 22,
    Authorization = 23,
    Range = 25,
    NotADatabase = 26,
};

// The kind of an uncommon failure in Russian; the driver's text follows it as the detail.
QString kindOfDatabaseFailure(int code)
{
    // Gets -1 when the native code was not a number, which falls to the default sentence.
    switch (code) {
    case Error:
        return QStringLiteral("запрос к базе данных не выполнен: в ней нет нужной таблицы или столбца, или она повреждена");
    case Internal:
    case Misuse:
        return QStringLiteral("внутренняя ошибка при обращении к базе данных");
    case Abort:
    case Interrupted:
        return QStringLiteral("действие с базой данных прервано");
    case OutOfMemory:
        return QStringLiteral("не хватает памяти");
    case LockProtocol:
        return QStringLiteral("не удалось заблокировать файл базы данных");
    case SchemaChanged:
        return QStringLiteral("устройство базы данных изменилось во время действия, повторите его");
    case TooBig:
        return QStringLiteral("значение слишком велико для базы данных");
    case Constraint:
        return QStringLiteral("изменение нарушает правила базы данных");
    case Mismatch:
    case Range:
        return QStringLiteral("неверное значение в запросе к базе данных");
    case NoLargeFiles:
        return QStringLiteral("файл базы данных слишком велик для этой системы");
    default:
        return QStringLiteral("непредвиденная ошибка базы данных");
    }
}

// The table or column a statement did not find, named as the program names them; nothing for
// another failure or a name that is not one of the program's plain names.
std::optional<QString> missingTableOrColumn(const QString &driverText)
{
    // Accepts "no such table: X", "no such column: X" and "table T has no column named X", with an
    // optional "main." before X. Only letters, digits and underscores may form the name. Group 1
    // is empty in the third form, which then counts as a column. Driver text "no such table:
    // SvobodUch" gives the table sentence with «SvobodUch».
    static const QRegularExpression missing(
        QStringLiteral("^(?:no such (table|column): |table \\S+ has no (column) named )(?:main\\.)?([A-Za-z0-9_]+)$"));
    const QRegularExpressionMatch match = missing.match(driverText.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const bool table = match.captured(1) == QLatin1String("table");
    return QStringLiteral("в базе данных нет %1 «%2»: она повреждена или изменена другой программой")
        .arg(table ? QStringLiteral("таблицы") : QStringLiteral("столбца"), match.captured(3));
}

const QString kDamaged = QStringLiteral("файл поврежден или не является базой данных");
const QString kBusy = QStringLiteral("база данных занята другой программой, повторите позже");
const QString kNoPermission = QStringLiteral("нет прав доступа к файлу");
const QString kDiskFull = QStringLiteral("на диске не осталось места");
const QString kReadOnly = QStringLiteral("файл или диск доступен только для чтения");

// The Russian text is held by reference to one of the file's constants, so several system phrases
// share one sentence.
struct KnownText {
    const char *system;
    const QString &russian;
};

const QString kDirectory = QStringLiteral("это папка, а не файл");
const QString kNotFound = QStringLiteral("файл или папка не найдены");
const QString kFileBusy = QStringLiteral("файл занят другой программой");

// System texts of the file layer as Qt and the C library give them.
const KnownText kFileTexts[] = {
    {"refers to a directory", kDirectory},  {"is a directory", kDirectory},
    {"no space left", kDiskFull},           {"disk full", kDiskFull},
    {"read-only", kReadOnly},               {"permission denied", kNoPermission},
    {"operation not permitted", kNoPermission}, {"access is denied", kNoPermission},
    {"resource busy", kFileBusy},           {"text file busy", kFileBusy},
    {"locked", kFileBusy},                  {"no such file", kNotFound},
};

struct KnownCondition {
    std::errc condition;
    const QString &russian;
};

const QString kNotAFolder = QStringLiteral("на пути к файлу вместо папки стоит файл");
const QString kFolderNotEmpty = QStringLiteral("на месте файла стоит папка, в которой есть файлы");
const QString kNameTooLong = QStringLiteral("слишком длинное имя файла или пути");
const QString kTooManyFiles = QStringLiteral("открыто слишком много файлов");
const QString kOtherDisk = QStringLiteral("файл нельзя перенести на другой диск");
const QString kInputOutput = QStringLiteral("ошибка чтения или записи диска");
const QString kNoMemory = QStringLiteral("не хватает памяти");

// Each entry is compared with operator== against a std::errc condition, so a code of the system
// category matches when its category treats it as equivalent.
const KnownCondition kConditions[] = {
    {std::errc::is_a_directory, kDirectory},
    {std::errc::no_such_file_or_directory, kNotFound},
    {std::errc::not_a_directory, kNotAFolder},
    {std::errc::permission_denied, kNoPermission},
    {std::errc::operation_not_permitted, kNoPermission},
    {std::errc::read_only_file_system, kReadOnly},
    {std::errc::no_space_on_device, kDiskFull},
    {std::errc::file_too_large, kDiskFull},
    {std::errc::device_or_resource_busy, kFileBusy},
    {std::errc::text_file_busy, kFileBusy},
    {std::errc::directory_not_empty, kFolderNotEmpty},
    {std::errc::file_exists, kFolderNotEmpty},
    {std::errc::filename_too_long, kNameTooLong},
    {std::errc::too_many_files_open, kTooManyFiles},
    {std::errc::too_many_files_open_in_system, kTooManyFiles},
    {std::errc::cross_device_link, kOtherDisk},
    {std::errc::io_error, kInputOutput},
    {std::errc::not_enough_memory, kNoMemory},
};

}  // namespace

// An extended code such as 2067 (0x813) keeps 0x13 = 19, Constraint. An empty or non-numeric
// native code gives nothing.
std::optional<QString> commonDatabaseProblem(const QSqlError &error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
    if (!isNumber)
        return std::nullopt;
    switch (code) {
    case NotADatabase:
    case Corrupt:
        return kDamaged;
    case Busy:
    case Locked:
        return kBusy;
    case ReadOnly:
        return kReadOnly;
    case Permission:
    case Authorization:
        return kNoPermission;
    case Full:
        return kDiskFull;
    case CannotOpen:
        return QStringLiteral("файл не удалось открыть: нет такой папки или нет прав доступа");
    case InputOutput:
        return QStringLiteral("ошибка чтения или записи диска");
    // Only these two texts make a plain error a damaged file; any other plain error is left to
    // databaseProblem.
    case Error:
        // A file written by a newer engine, or a damaged schema, reads as a plain error.
        if (error.databaseText().contains(QLatin1String("unsupported file format"))
            || error.databaseText().contains(QLatin1String("malformed database schema")))
            return kDamaged;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString databaseProblem(const QSqlError &error)
{
    if (const std::optional<QString> common = commonDatabaseProblem(error))
        return *common;
    // The code is parsed again because commonDatabaseProblem returns only a sentence, not the code
    // it found.
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xFF;
    if (isNumber && code == Error) {
        if (const std::optional<QString> missing = missingTableOrColumn(error.databaseText()))
            return *missing;
    }
    return kindOfDatabaseFailure(isNumber ? code : -1);
}

QString fileProblem(const QFileDevice &file)
{
    // The path is checked before the error text: the target being a folder, then a file standing
    // where its folder should be, then a missing folder. Each gives a more exact reason than the
    // system's text.
    const QFileInfo info(file.fileName());
    if (info.isDir())
        return kDirectory;
    const QFileInfo folder(info.absolutePath());
    if (folder.exists() && !folder.isDir())
        return QStringLiteral("на месте папки «%1» находится файл").arg(folder.fileName());
    if (!folder.exists())
        return QStringLiteral("папка «%1» не найдена").arg(folder.fileName());
    const QString text = file.errorString();
    // The comparison ignores case, and the first entry that matches in table order wins.
    for (const KnownText &known : kFileTexts) {
        if (text.contains(QLatin1String(known.system), Qt::CaseInsensitive))
            return known.russian;
    }
    if (file.error() == QFileDevice::PermissionsError)
        return kNoPermission;
    // A resource error also carries the system's own text, since it may be a full disk or
    // something else.
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("не хватает места на диске или системных ресурсов (%1)").arg(text);
    // A failure that none of the checks above recognise passes on the system's text unchanged.
    return text;
}

QString systemProblem(std::error_code error)
{
    for (const KnownCondition &known : kConditions) {
        if (error == known.condition)
            return known.russian;
    }
    // A code that matches no condition is reported only by its number.
    return QStringLiteral("системная ошибка с кодом %1").arg(error.value());
}

QString systemProblem(int errorNumber)
{
    // errno values belong to the generic category, which is the category the std::errc conditions
    // use.
    return systemProblem(std::error_code(errorNumber, std::generic_category()));
}

}  // namespace timetable
