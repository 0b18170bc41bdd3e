/*
 * Reads and writes the timetable's text files as lists of lines. Reading goes from the raw bytes
 * through a check for binary content, then Windows-1251 decoding, then splitting on line ends.
 * Writing runs the other way: each line is encoded, the encoded lines are joined with CR LF, and
 * the bytes reach disk in a single atomic write. Every failure comes back as a Status message that
 * names the file by its display name, never by its path.
 */
#include "TextFile.h"

#include "AtomicFile.h"
#include "SystemErrors.h"
#include "Windows1251.h"

#include <QFile>
#include <QFileInfo>

namespace timetable {

namespace {
// Any control byte other than CR, LF, tab or vertical tab marks the content as binary, so a zero
// byte or a form feed is refused. Byte 0x98 is refused too, because it has no character to decode
// to.
bool looksBinary(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 && b != '\r' && b != '\n' && b != '\t' && b != 0x0B)
            return true;
        if (b == 0x98)  // unassigned in Windows-1251
            return true;
    }
    return false;
}
}  // namespace

Result<QStringList> readTextFileLines(const QString &path, const QString &displayName)
{
    QFile file(path);
    if (!file.exists())
        return Status::failure(QStringLiteral("Файл «%1» не найден.").arg(displayName));
    if (!file.open(QIODevice::ReadOnly))
        return Status::failure(QStringLiteral("Не удалось открыть файл «%1»: %2")
                                   .arg(displayName, fileProblem(file)));
    const QByteArray bytes = file.readAll();
    // readAll() gives no error of its own, so a read that breaks off part way is caught only
    // through the device's error state.
    if (file.error() != QFileDevice::NoError)
        return Status::failure(QStringLiteral("Не удалось прочитать файл «%1»: %2")
                                   .arg(displayName, fileProblem(file)));
    if (bytes.isEmpty())
        return Status::failure(QStringLiteral("Файл «%1» пуст.").arg(displayName));
    if (looksBinary(bytes))
        return Status::failure(
            QStringLiteral("Файл «%1» не является текстовым файлом расписания.").arg(displayName));

    QString text = decodeWindows1251(bytes);
    // A file that has at least one CR LF is split on CR LF, and any other file on LF alone. Either
    // way, no CR is left at the end of a line.
    const QString separator = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n")
                                                                      : QStringLiteral("\n");
    QStringList lines = text.split(separator);
    // For example, "a\r\nb\r\n" splits into "a", "b" and "", and this step drops only that last
    // empty entry, which leaves two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line end of the last line
    return lines;
}

Status writeTextFileLines(const QString &path, const QStringList &lines, const QString &displayName)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        // Every line is encoded before anything is written, so a character outside the code page
        // stops the save and leaves the old file untouched.
        const std::optional<QByteArray> encoded = encodeWindows1251(line);
        if (!encoded)
            return Status::failure(
                QStringLiteral("Файл «%1» не сохранен: текст «%2» содержит символы, которые "
                               "нельзя записать в файл расписания.")
                    .arg(displayName, line));
        bytes += *encoded;
        // The last line gets a line end too, and an empty list writes an empty file.
        bytes += "\r\n";
    }
    const Status written = writeFileAtomically(path, bytes);
    if (!written)
        return Status::failure(QStringLiteral("Не удалось записать файл «%1»: %2").arg(displayName, written.message()));
    return Status::success();
}

}  // namespace timetable
