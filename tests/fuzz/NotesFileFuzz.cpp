// The notes file read over HTTP: the notes of a date and the rich text of each card.

#include "server/NoteMarkup.h"
#include "server/NotesFile.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace timetable;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString file = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const Note &note : notesOfDate(file, QDate(2026, 9, 1)))
        noteRichText(note.text);
    return 0;
}
