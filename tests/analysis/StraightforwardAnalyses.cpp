/*
 * Plain loop-by-loop versions of the teacher, room and gap analyses, working on a PlainBoard copy
 * of the cells and on the school's reference data, for the random-board tests to compare with.
 * plainMarkTeachers resets the colours, may fill missing teacher lists from the subject index and
 * the load, then marks clashes or a selected teacher. plainMarkRoomClashes and
 * plainRoomTakenInSlot turn the first backslash of an entry into a slash and split at the first
 * slash. plainMarkGaps adds up each teacher's idle slots through plainIdleRunFrom. Every teacher
 * list is read as at most two names through splitList.
 */
#include "StraightforwardAnalyses.h"

namespace timetable::test {

namespace {

// "A, B" gives first A and second B; a list without ", " gives no first and the whole list
// as second.
void splitList(const QString &list, QString &first, QString &second)
{
    // Cuts at the first comma and skips the two characters after it. "Пак Ли, Ли" gives first "Пак
    // Ли" and second "Ли", while "Ли" gives an empty first and second "Ли".
    if (list.contains(QStringLiteral(", "))) {
        const qsizetype comma = list.indexOf(QLatin1Char(','));
        first = list.left(comma);
        second = list.mid(comma + 2);
    } else {
        first.clear();
        second = list;
    }
}

// The whole-name form of "name + ',' occurs in list + ','": the list cut at its commas, one
// leading blank dropped from each piece, holds the name.
bool listNames(const QString &list, const QString &name)
{
    // The added comma ends the last piece too. Pieces are compared whole, so "Ли" is found in "Пак
    // Ли, Ли" but not in "Али" or in "Пак Ли".
    const QString withComma = list + QLatin1Char(',');
    qsizetype start = 0;
    for (qsizetype comma = withComma.indexOf(QLatin1Char(',')); comma >= 0;
         comma = withComma.indexOf(QLatin1Char(','), start)) {
        QString piece = withComma.mid(start, comma - start);
        if (piece.startsWith(QLatin1Char(' ')))
            piece.remove(0, 1);
        if (piece == name)
            return true;
        start = comma + 1;
    }
    return false;
}

// The pieces before each terminator.
QStringList terminatedPieces(const QString &text, QChar terminator)
{
    QStringList pieces;
    qsizetype start = 0;
    // Text after the last terminator is dropped. "a,b" gives only "a", "a,b," gives "a" and "b",
    // and text with no terminator gives no pieces.
    for (qsizetype end = text.indexOf(terminator); end >= 0; end = text.indexOf(terminator, start)) {
        pieces << text.mid(start, end - start);
        start = end + 1;
    }
    return pieces;
}

int firstLoadRow(const ReferenceData &reference, const QString &teacher)
{
    // Returns the first row whose column 1 holds the name, so later rows with the same name are
    // never used.
    for (int n = 0; n < reference.loadTable.rowCount(); ++n) {
        if (reference.loadTable.cell(n, 1) == teacher)
            return n;
    }
    return -1;
}

Argb teacherColour(const ReferenceData &reference, const QString &teacher)
{
    const int index = plainTeacherColour(reference, teacher);
    // An index outside 0 to kPaletteSize - 1 gives white.
    return index >= 0 && index < kPaletteSize ? paletteColour(index) : kWhite;
}

void fillTeachers(PlainBoard &board, const ReferenceData &reference)
{
    const SubjectIndex &index = reference.subjectIndex;
    for (int i = 1; i <= board.slots; ++i) {
        for (int j = 1; j <= board.classes; ++j) {
            BoardCell &c = board.at(i, j);
            // Only cells with a subject and no teacher list are filled; an existing list is kept.
            if (c.subject.isEmpty() || !c.teachers.isEmpty())
                continue;
            // Only the first index entry for the cell's subject is used; the break after it ends
            // the search.
            for (int k = 0; k < index.count; ++k) {
                if (index.subjects.at(k) != c.subject)
                    continue;
                for (const QString &t : terminatedPieces(index.teachers.at(k), QLatin1Char(','))) {
                    const int n = firstLoadRow(reference, t);
                    if (n < 0)
                        continue;
                    // Column 2 + class of the load, counting the id column: 3 + (class - 1).
                    const QString load = reference.loadTable.cell(n, 2 + j);
                    for (const QString &subject : terminatedPieces(load, QLatin1Char('\r'))) {
                        if (subject == c.subject) {
                            // Example: index teachers "Ли,Петров," with the subject in class j of
                            // both load rows gives "Ли, Петров". The list keeps the index order
                            // and adds each teacher at most once.
                            c.teachers = c.teachers.isEmpty() ? t : c.teachers + QStringLiteral(", ") + t;
                            break;
                        }
                    }
                }
                break;
            }
        }
    }
}

void markClashes(PlainBoard &board, const ReferenceData &reference)
{
    for (int i = 1; i <= board.slots; ++i) {
        for (int j = 1; j <= board.classes; ++j) {
            // Cells already coloured, for example as the partner of an earlier cell in the slot,
            // are skipped as the first cell of a pair. Their names are still found when a later
            // cell is compared with them.
            if (board.at(i, j).subject.isEmpty() || board.at(i, j).fill != kWhite)
                continue;
            QString first;
            QString second;
            splitList(board.at(i, j).teachers, first, second);
            for (int k = 1; k <= board.classes; ++k) {
                if (k == j)
                    continue;
                const QString m = board.at(i, k).teachers;
                // If both names of the cell clash, the colour of the second name is the one that
                // stays.
                for (const QString &name : {first, second}) {
                    if (name.isEmpty() || !listNames(m, name))
                        continue;
                    const Argb colour = teacherColour(reference, name);
                    board.at(i, j).fill = colour;
                    board.at(i, k).fill = colour;
                    board.at(i, k).subjectColor = kWhite;
                    board.at(i, j).subjectColor = kWhite;
                }
            }
        }
    }
}

void markSelected(PlainBoard &board, const ReferenceData &reference, const QString &selection)
{
    for (int i = 1; i <= board.slots; ++i) {
        for (int j = 1; j <= board.classes; ++j) {
            BoardCell &c = board.at(i, j);
            if (c.teachers.isEmpty() || c.fill != kWhite)
                continue;
            QString first;
            QString second;
            splitList(c.teachers, first, second);
            for (const QString &name : {first, second}) {
                // Names match only whole, so the selection "Пак Ли" colours a cell holding "Пак
                // Ли, Ли" through its first name, but not a cell holding only "Ли".
                if (!name.isEmpty() && listNames(selection, name)) {
                    c.fill = teacherColour(reference, name);
                    c.subjectColor = kWhite;
                }
            }
        }
    }
}

// The room numbers of an entry as the collection takes them.
void collect(QStringList &collection, QString entry)
{
    // "12\14\" becomes "12/14\" and gives "12" and "14\". "/" gives nothing, "12/12" gives "12"
    // twice, and "спортзал" is kept whole.
    const qsizetype backslash = entry.indexOf(QLatin1Char('\\'));
    if (backslash >= 0)
        entry.replace(backslash, 1, QLatin1Char('/'));
    const qsizetype slash = entry.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const QString before = entry.left(slash);
        const QString after = entry.mid(slash + 1);
        if (!before.isEmpty())
            collection << before;
        if (!after.isEmpty())
            collection << after;
    } else {
        collection << entry;
    }
}

}  // namespace

PlainBoard PlainBoard::of(const Board &board)
{
    PlainBoard plain;
    plain.slots = board.slotCount();
    // A negative class count is clamped to zero. Cells are stored slot by slot.
    plain.classes = std::max(0, board.classCount());
    for (int i = 1; i <= plain.slots; ++i) {
        for (int j = 1; j <= plain.classes; ++j)
            plain.cells.push_back(board.cell(i, j));
    }
    return plain;
}

int plainTeacherColour(const ReferenceData &reference, const QString &teacher)
{
    const int n = firstLoadRow(reference, teacher);
    // Returns 0 when the teacher has no load row or the colour column is not an integer.
    if (n < 0)
        return 0;
    bool ok = false;
    const int index = reference.loadTable.cell(n, 2).toInt(&ok);
    return ok ? index : 0;
}

void plainMarkTeachers(PlainBoard &board, const ReferenceData &reference, MarkingMode marking, const QString &teacher,
                       TeacherLists lists, std::optional<CellPos> focus)
{
    // Fill and subject colours are reset first, so marks drawn on the cell or left by an earlier
    // run do not stay.
    for (BoardCell &c : board.cells) {
        c.subjectColor = kBlack;
        c.fill = kWhite;
    }
    if (lists == TeacherLists::FillMissing)
        fillTeachers(board, reference);
    if (marking == MarkingMode::Clashes)
        markClashes(board, reference);
    if (marking == MarkingMode::SelectedTeacher) {
        QString selection = teacher;
        // The focus is used only when no teacher is given and it lies inside the board; otherwise
        // the selection stays empty and nothing is coloured.
        if (selection.isEmpty() && focus && focus->slot >= 1 && focus->slot <= board.slots && focus->classColumn >= 1
            && focus->classColumn <= board.classes)
            selection = board.at(focus->slot, focus->classColumn).teachers;
        if (!selection.isEmpty())
            markSelected(board, reference, selection);
    }
}

void plainMarkRoomClashes(PlainBoard &board)
{
    // Every room colour is reset first, so a cell that no longer clashes goes back to black.
    for (BoardCell &c : board.cells)
        c.roomColor = kBlack;
    for (int i = 1; i <= board.slots; ++i) {
        for (int j = 1; j <= board.classes; ++j) {
            if (board.at(i, j).room.isEmpty())
                continue;
            // Each pair j < k of non-empty cells in a slot is compared once, and a clash turns
            // both red.
            for (int k = j + 1; k <= board.classes; ++k) {
                QStringList collection;
                collect(collection, board.at(i, j).room);
                if (board.at(i, k).room.isEmpty())
                    continue;
                collect(collection, board.at(i, k).room);
                bool twice = false;
                // A repeated number anywhere in the combined list counts, even within one cell, so
                // "12/12" clashes with any other cell of the slot that has a room.
                for (int a = 0; a < collection.size(); ++a) {
                    for (int b = a + 1; b < collection.size(); ++b)
                        twice = twice || collection.at(a) == collection.at(b);
                }
                if (twice) {
                    board.at(i, j).roomColor = kRed;
                    board.at(i, k).roomColor = kRed;
                }
            }
        }
    }
}

bool plainRoomTakenInSlot(const PlainBoard &board, int slot, const QString &room)
{
    bool result = false;
    for (int j = 1; j <= board.classes; ++j) {
        QString e = board.at(slot, j).room;
        if (e.isEmpty())
            continue;
        const qsizetype backslash = e.indexOf(QLatin1Char('\\'));
        if (backslash >= 0)
            e.replace(backslash, 1, QLatin1Char('/'));
        // The blanks make the tests match whole halves. In "3/1", room "1" is found through "/1 ",
        // but in "21/3" it is not. An entry without a slash must equal the room exactly. The
        // comparison is case-sensitive.
        const QString padded = QStringLiteral(" ") + e + QStringLiteral(" ");
        if (padded.contains(QLatin1Char('/'))) {
            if (padded.contains(QStringLiteral(" ") + room + QStringLiteral("/"))
                || padded.contains(QStringLiteral("/") + room + QStringLiteral(" ")))
                result = true;
        } else if (padded.contains(QStringLiteral(" ") + room + QStringLiteral(" "))) {
            result = true;
        }
    }
    return result;
}

int plainIdleRunFrom(const PlainBoard &board, int n, const QString &teacher)
{
    // Example: with n = 3, a lesson of the teacher first found in slot 5 gives 2. A lesson in slot
    // n itself, no later lesson, or n past the last slot gives -1.
    for (int a = n; a <= board.slots; ++a) {
        for (int j = 1; j <= board.classes; ++j) {
            QString first;
            QString second;
            splitList(board.at(a, j).teachers, first, second);
            if (first == teacher || second == teacher)
                return a == n ? -1 : a - n;
        }
    }
    return -1;
}

int plainMarkGaps(PlainBoard &board, GapMarkers markers)
{
    // Hide clears every marker and returns 0 without counting.
    if (markers == GapMarkers::Hide) {
        for (BoardCell &c : board.cells) {
            c.gapText.clear();
            c.gapVisible = false;
        }
        return 0;
    }
    int sum = 0;
    for (int i = 1; i <= board.slots; ++i) {
        for (int j = 1; j <= board.classes; ++j) {
            BoardCell &c = board.at(i, j);
            QString text;
            if (!c.teachers.isEmpty()) {
                QString first;
                QString second;
                splitList(c.teachers, first, second);
                // The runs start at the next slot, so a teacher who teaches again in slot i + 1
                // gives -1 and adds no gap.
                const int g1 = first.isEmpty() ? -1 : plainIdleRunFrom(board, i + 1, first);
                const int g2 = second.isEmpty() ? -1 : plainIdleRunFrom(board, i + 1, second);
                if (g1 != -1)
                    sum += g1;
                if (g2 != -1)
                    sum += g2;
                // Both runs give text such as "2,1"; a single run gives just its number.
                if (g1 != -1 && g2 != -1)
                    text = QString::number(g1) + QStringLiteral(",") + QString::number(g2);
                else if (g1 != -1)
                    text = QString::number(g1);
                else if (g2 != -1)
                    text = QString::number(g2);
            }
            // Keep adds up the same sum as Show but leaves the markers untouched.
            if (markers == GapMarkers::Show) {
                c.gapText = text;
                c.gapVisible = !text.isEmpty();
            }
        }
    }
    return sum;
}

}  // namespace timetable::test
