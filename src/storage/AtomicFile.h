#pragma once

#include "model/Result.h"

#include <QByteArray>
#include <QString>

namespace timetable {

// Replaces the file at `path` by `bytes` so that a kill or a power cut at any moment leaves
// either the old file or the new one whole: the bytes go to a temporary file beside it, named
// ".<file name>.tmp-<eight random letters or digits>", which is flushed to the disk and then
// renamed over the file. A failure removes the temporary file and says why in Russian.
Status writeFileAtomically(const QString &path, const QByteArray &bytes);

// Whether `fileName` is one of the temporary files writeFileAtomically makes.
bool isInterruptedWriteName(const QString &fileName);

// Removes from `folder` the temporary files of writes that were killed before their rename.
// Call it only while holding the program folder's lock, when no write can be running.
// Returns how many were removed.
int removeInterruptedWrites(const QString &folder);

}  // namespace timetable
