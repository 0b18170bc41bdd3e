#include "SchoolAccess.h"

#include "model/DateText.h"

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
    const bool hasDatabase = QFileInfo::exists(dir.filePath(QStringLiteral("data.bcs")))
        || QFileInfo::exists(dir.filePath(QStringLiteral("data.000")))
        || QFileInfo::exists(dir.filePath(QStringLiteral("dataDemo.bcs")));
    if (!hasDatabase) {
        err << QStringLiteral("В папке «%1» нет базы данных расписания.").arg(folder) << '\n';
        return std::nullopt;
    }
    Result<SchoolData> school = loadSchool(folder);
    if (!school) {
        err << school.message() << '\n';
        return std::nullopt;
    }
    for (const QString &warning : school->warnings)
        err << warning << '\n';
    return std::move(*school);
}

Status showDayOrExplain(BoardSession &session, const QDate &date, QTextStream &err)
{
    const QString path = QDir(session.school().programFolder).filePath(dayFileName(date));
    if (!QFileInfo::exists(path)) {
        const QString message = QStringLiteral("А расписания на ") + dateText(date) + QStringLiteral(" не существует");
        err << message << '\n';
        return Status::failure(message);
    }
    const Status shown = session.showDate(date);
    if (!shown)
        err << shown.message() << '\n';
    return shown;
}

}  // namespace timetable
