#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace timetable::test {

// A fresh program folder that disappears with the test.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const { return m_dir.filePath(relative); }

private:
    QTemporaryDir m_dir;
};

// Writes lines in Windows-1251, each ended by CR LF (or the given line end), creating folders.
void writeWindows1251(const QString &path, const QStringList &lines, const QByteArray &lineEnd = "\r\n");
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// The lines of a Windows-1251 file with CR LF line ends; fails the test when a line end is not CR LF.
QStringList readWindows1251(const QString &path);

// True when the text holds a Cyrillic letter: a message meant for the user is in Russian.
bool hasCyrillic(const QString &text);

}  // namespace timetable::test
