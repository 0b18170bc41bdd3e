/*
 * Writes and reads test files as raw bytes or as Windows-1251 lines, and reports problems through
 * gtest. An ASSERT in these void helpers returns from the helper only, so the caller goes on
 * unless it checks HasFailure.
 */
#include "TestFiles.h"

#include "storage/Windows1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace timetable::test {

TempFolder::TempFolder()
{
    EXPECT_TRUE(m_dir.isValid());
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Missing parent folders are created first, so a nested relative path works in an empty
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

void writeWindows1251(const QString &path, const QStringList &lines, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        const std::optional<QByteArray> encoded = encodeWindows1251(line);
        // A line with a character Windows-1251 cannot hold ends the helper before any file is
        // written.
        ASSERT_TRUE(encoded.has_value()) << line.toStdString();
        bytes += *encoded + lineEnd;
    }
    writeBytes(path, bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList readWindows1251(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.endsWith("\r\n")) << "file does not end with CR LF: " << path.toStdString();
    const QString text = decodeWindows1251(bytes);
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n"))) << "a line end is not CR LF";
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Splitting on CR LF leaves an empty element after the final line end, and that element is
    // dropped. An empty file gives [""], which becomes no lines.
    lines.removeLast();
    return lines;
}

bool hasCyrillic(const QString &text)
{
    for (const QChar c : text) {
        // U+0410 to U+044F hold the basic Russian capital and small letters; Ё and ё lie outside
        // the range.
        if (c.unicode() >= 0x0410 && c.unicode() <= 0x044F)
            return true;
    }
    return false;
}

}  // namespace timetable::test
