// The program's clash, room and gap analyses against their plain loop-by-loop versions on
// many random boards: both must leave every field of every cell the same.

#include "BoardFixture.h"
#include "StraightforwardAnalyses.h"

#include "analysis/Gaps.h"
#include "analysis/RoomClashes.h"
#include "analysis/TeacherClashes.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace timetable;
using namespace timetable::test;

namespace {

// Seeded source of every random choice, so each test draws the same boards on every run and a
// failing board number can be reproduced. below(n) takes the raw engine output modulo n, giving 0
// to n - 1, and needs n above zero. chance(p) is true when a draw from 0 to 99 is under p, so
// chance(0) is never true. pick needs a non-empty list.
class Draw {
public:
    explicit Draw(unsigned seed) : m_engine(seed) {}
    int below(int n) { return int(m_engine() % unsigned(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T &pick(const QList<T> &list) { return list.at(below(int(list.size()))); }

private:
    // The order of calls on this engine fixes every board that follows; adding, removing or moving
    // one draw changes all later boards of the test.
    std::mt19937 m_engine;
};

// Names chosen so that a text search would confuse them: "Ли" is the end of "Пак Ли" (and
// nearly of "Али"), "Иванов" the end of "Ан Иванов" and the start of "Иванова".
const QStringList &teacherPool()
{
    static const QStringList pool{QStringLiteral("Ли"), QStringLiteral("Али"), QStringLiteral("Пак Ли"),
                                  QStringLiteral("Иванов"), QStringLiteral("Ан Иванов"), QStringLiteral("Иванова"),
                                  QStringLiteral("Петров")};
    return pool;
}

const QStringList &subjectPool()
{
    static const QStringList pool{QStringLiteral("Алгебра"), QStringLiteral("Физика"), QStringLiteral("Химия"),
                                  QStringLiteral("История"), QStringLiteral("Музыка")};
    return pool;
}

const QStringList &roomPool()
{
    // The entries mix slash and backslash pairs, empty halves, a repeated half, a second
    // backslash, and numbers that are parts of others ("1" in "12", "21/3" and "3/1"), so the room
    // analyses meet each way of splitting an entry.
    static const QStringList pool{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("12/14"),
                                  QStringLiteral("12\\14"), QStringLiteral("/14"), QStringLiteral("12/"),
                                  QStringLiteral("12/12"), QStringLiteral("1"), QStringLiteral("21/3"),
                                  QStringLiteral("3/1"), QStringLiteral("/"), QStringLiteral("14\\12\\3"),
                                  QStringLiteral("спортзал")};
    return pool;
}

QString randomTeacherList(Draw &draw)
{
    // Seven times in ten a single name; otherwise "A, B", whose second name can be the same as the
    // first.
    const QString first = draw.pick(teacherPool());
    if (draw.chance(70))
        return first;
    return first + QStringLiteral(", ") + draw.pick(teacherPool());
}

// A load of every pool teacher (some twice: only the first row of a name counts), at most two
// teachers of a subject in one class, colours mostly inside the palette.
QString randomLoad(Draw &draw, int classes)
{
    // Each row is "name|colour|subjects of class 1|...|subjects of class N", with the subjects of
    // one class joined by commas and the rows joined by newlines.
    QStringList rows;
    // teachersOfSubjectInClass[s][k] counts the teachers already given subject s in class k; a
    // draw that would make a third is dropped.
    QList<QList<int>> teachersOfSubjectInClass(subjectPool().size(), QList<int>(classes, 0));
    QStringList names = teacherPool();
    if (draw.chance(50))
        names << draw.pick(teacherPool());
    for (const QString &name : names) {
        // Nine times in ten an index from 0 to kPaletteSize - 1, otherwise 19 to 28, so the colour
        // look-ups also meet indexes the palette may not hold.
        const int colour = draw.chance(90) ? draw.below(kPaletteSize) : 19 + draw.below(10);
        QStringList row{name, QString::number(colour)};
        for (int k = 0; k < classes; ++k) {
            QStringList subjects;
            for (int s = 0; s < subjectPool().size(); ++s) {
                if (draw.chance(25) && teachersOfSubjectInClass[s][k] < 2) {
                    ++teachersOfSubjectInClass[s][k];
                    subjects << subjectPool().at(s);
                }
            }
            row << subjects.join(QLatin1Char(','));
        }
        rows << row.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString classNames(int classes)
{
    QStringList names;
    for (int k = 1; k <= classes; ++k)
        names << QString::number(k) + QStringLiteral("А");
    return names.join(QLatin1Char(' '));
}

// A cell with a random lesson and random leftovers of earlier marking and locking.
BoardCell randomCell(Draw &draw)
{
    BoardCell c;
    if (draw.chance(70))
        c.subject = draw.pick(subjectPool());
    if (draw.chance(60))
        c.room = draw.pick(roomPool());
    // Cells with a subject but no teacher are filled from the load when asked to.
    if (draw.chance(c.subject.isEmpty() ? 25 : 50))
        c.teachers = randomTeacherList(draw);
    if (draw.chance(15))
        c.fill = paletteColour(1 + draw.below(kPaletteSize - 1));
    if (draw.chance(15))
        c.subjectColor = kWhite;
    if (draw.chance(15))
        c.roomColor = kRed;
    if (draw.chance(10)) {
        // A locked cell keeps its subject as the lock label and hides the subject text, the state
        // an earlier lock leaves behind.
        c.style = kStyleLocked;
        c.lockLabel = c.subject;
        c.subjectVisible = false;
    }
    if (draw.chance(10)) {
        // A stale visible gap marker, which Show and Hide must overwrite and Keep must leave as it
        // is.
        c.gapText = QStringLiteral("9");
        c.gapVisible = true;
    }
    return c;
}

void expectSameBoard(const Board &board, const PlainBoard &plain, const std::string &what)
{
    // A failed ASSERT leaves only this helper; the tests then see it through HasFailure and stop.
    ASSERT_EQ(board.slotCount(), plain.slots);
    ASSERT_EQ(board.classCount(), plain.classes);
    int differences = 0;
    for (int i = 1; i <= plain.slots; ++i) {
        for (int j = 1; j <= plain.classes; ++j) {
            // Equal cells are skipped. A differing cell is reported only while the count stays at
            // three or less, so one bad board adds at most three messages however many cells
            // differ.
            if (board.cell(i, j) == plain.at(i, j) || ++differences > 3)
                continue;
            ADD_FAILURE() << what << ": cell (" << i << ", " << j << ")\n  program " << describe(board.cell(i, j))
                          << "\n  plain   " << describe(plain.at(i, j));
        }
    }
}

struct RandomBoard {
    // The fixture lives on the heap, so the board and context it holds keep their address when a
    // RandomBoard is returned from makeBoard.
    std::unique_ptr<BoardFixture> fixture;
    PlainBoard plain;
};

RandomBoard makeBoard(Draw &draw)
{
    // Boards have 1 to 12 classes and 1 to 8 slots, including one-class boards, where no two cells
    // of a slot can clash.
    const int classes = 1 + draw.below(12);
    const int slots = 1 + draw.below(8);
    RandomBoard r;
    r.fixture = std::make_unique<BoardFixture>(classNames(classes), randomLoad(draw, classes), slots);
    Board &board = r.fixture->board;
    for (int i = 1; i <= slots; ++i) {
        for (int j = 1; j <= classes; ++j)
            board.setCell(i, j, randomCell(draw));
    }
    // The copy is taken after every cell is set and before any analysis runs, so the program and
    // the plain versions start from the same cells.
    r.plain = PlainBoard::of(board);
    return r;
}

constexpr int kBoards = 200;

}  // namespace

TEST(RandomBoards, TeacherClashMarkingMatchesThePlainScanInEveryMode)
{
    Draw draw(20240902);
    const QList<MarkingMode> modes{MarkingMode::Clashes, MarkingMode::None, MarkingMode::SelectedTeacher};
    for (int n = 0; n < kBoards; ++n) {
        RandomBoard r = makeBoard(draw);
        BoardFixture &f = *r.fixture;
        // The modes take turns by board number, so each is tried on about a third of the boards.
        const MarkingMode mode = modes.at(n % 3);
        const TeacherLists lists = draw.below(2) == 1 ? TeacherLists::FillMissing : TeacherLists::Keep;
        QString teacher;
        std::optional<CellPos> focus;
        // Half the time an explicit teacher list is given. Otherwise nine times in ten a focus
        // cell inside the board, whose teachers the plain side uses as the selection. In the rest
        // neither is set, the selection stays empty and nothing is coloured.
        if (mode == MarkingMode::SelectedTeacher) {
            if (draw.chance(50))
                teacher = randomTeacherList(draw);
            else if (draw.chance(90))
                focus = CellPos{1 + draw.below(f.board.slotCount()), 1 + draw.below(f.board.classCount())};
        }
        // The program reads the mode from the options, while the plain version takes it as an
        // argument; both must get the same mode.
        f.options.marking = mode;
        markTeachers(f.ctx, teacher, lists, focus);
        plainMarkTeachers(r.plain, f.reference, mode, teacher, lists, focus);
        expectSameBoard(f.board, r.plain, "board " + std::to_string(n) + " mode " + std::to_string(int(mode)) + " lists "
                                              + std::to_string(int(lists)));
        // Stops at the first failing board, so one fault does not flood the output with reports
        // for all boards.
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(RandomBoards, TeacherColourMatchesThePlainLookUp)
{
    Draw draw(7);
    for (int n = 0; n < 40; ++n) {
        RandomBoard r = makeBoard(draw);
        // The pool names, plus a name that is in no load row and the empty name, which both
        // look-ups must treat alike.
        for (const QString &name : teacherPool() + QStringList{QStringLiteral("Сидоров"), QString()})
            EXPECT_EQ(teacherColour(r.fixture->ctx, name), plainTeacherColour(r.fixture->reference, name)) << name.toStdString();
    }
}

TEST(RandomBoards, RoomClashMarkingAndTheRoomTestMatchThePlainCollection)
{
    Draw draw(1712);
    for (int n = 0; n < kBoards; ++n) {
        RandomBoard r = makeBoard(draw);
        BoardFixture &f = *r.fixture;
        markRoomClashes(f.ctx);
        plainMarkRoomClashes(r.plain);
        expectSameBoard(f.board, r.plain, "board " + std::to_string(n));
        for (int slot = 1; slot <= f.board.slotCount(); ++slot) {
            // "1", "3" and "21" occur in the pool only as halves or parts of entries, so they
            // check that only whole room numbers count.
            for (const QString &room : {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("3"),
                                        QStringLiteral("21"), QStringLiteral("спортзал")}) {
                EXPECT_EQ(roomTakenInSlot(f.ctx, slot, room), plainRoomTakenInSlot(r.plain, slot, room))
                    << "board " << n << " slot " << slot << " room " << room.toStdString();
            }
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(RandomBoards, GapMarkersAndTotalsMatchThePlainSlotScan)
{
    Draw draw(31337);
    for (int n = 0; n < kBoards; ++n) {
        RandomBoard r = makeBoard(draw);
        BoardFixture &f = *r.fixture;
        // Keeps the markers as drawn, for checking that Keep leaves them alone.
        PlainBoard hidden = r.plain;
        // Show both writes the expected markers into the plain copy and gives the expected total.
        const int total = plainMarkGaps(r.plain, GapMarkers::Show);

        EXPECT_EQ(markGaps(f.ctx, GapMarkers::Keep), total) << "board " << n;
        EXPECT_EQ(gapTotal(f.board), total) << "board " << n;
        // Mode 2 only counts: the markers are as they were.
        expectSameBoard(f.board, hidden, "board " + std::to_string(n) + " after mode 2");

        markGaps(f.ctx, GapMarkers::Show);
        expectSameBoard(f.board, r.plain, "board " + std::to_string(n) + " mode 1");
        const TeacherSlots slots(f.board);
        // The last start, one past the final slot, checks the empty scan, where the plain version
        // gives -1.
        for (int slot = 1; slot <= f.board.slotCount() + 1; ++slot) {
            for (const QString &name : teacherPool())
                EXPECT_EQ(slots.idleRunFrom(slot, name), plainIdleRunFrom(r.plain, slot, name))
                    << "board " << n << " slot " << slot << " " << name.toStdString();
        }

        markGaps(f.ctx, GapMarkers::Hide);
        // Mode 0 hides every marker and changes nothing else.
        PlainBoard expected = r.plain;
        // Built from the Show result, since Hide must differ from it only in the gap fields.
        for (BoardCell &c : expected.cells) {
            c.gapText.clear();
            c.gapVisible = false;
        }
        expectSameBoard(f.board, expected, "board " + std::to_string(n) + " mode 0");
        if (::testing::Test::HasFailure())
            return;
    }
}

// The full refresh after a load as the editor runs it, teacher lists filled from the load:
// the program and the plain versions in the same order give the same board.
TEST(RandomBoards, RefreshOfClashesRoomsAndGapsTogetherMatchesThePlainVersions)
{
    Draw draw(99);
    for (int n = 0; n < kBoards; ++n) {
        RandomBoard r = makeBoard(draw);
        BoardFixture &f = *r.fixture;
        // Teacher lists are filled before the gaps are counted, and the gap runs read those lists,
        // so the plain side must follow the same order to give the same total.
        markTeachers(f.ctx, QString(), TeacherLists::FillMissing);
        markRoomClashes(f.ctx);
        const int total = markGaps(f.ctx, GapMarkers::Show);
        plainMarkTeachers(r.plain, f.reference, MarkingMode::Clashes, QString(), TeacherLists::FillMissing, std::nullopt);
        plainMarkRoomClashes(r.plain);
        EXPECT_EQ(total, plainMarkGaps(r.plain, GapMarkers::Show)) << "board " << n;
        expectSameBoard(f.board, r.plain, "board " + std::to_string(n));
        if (::testing::Test::HasFailure())
            return;
    }
}
