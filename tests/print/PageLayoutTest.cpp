/*
 * Lays print documents out on pages and checks fitting, shrinking, splitting, orientation and page
 * sharing. Each test builds a PrintDocument with documentOf, mostly from uniformTable tables, and
 * lays it out through the fixture's layOut. layOut also runs layoutFaults against every word of
 * the document, so each test checks the fault list as well as its own assertions. pageLines gives
 * a page's text lines in order, and countOf sums exact line matches over all pages.
 */
#include "PrintedTables.h"

#include <gtest/gtest.h>

using namespace timetable;

namespace {

const QStringList kWeekdays{QStringLiteral("Понедельник"), QStringLiteral("Вторник"), QStringLiteral("Среда"),
                            QStringLiteral("Четверг"), QStringLiteral("Пятница")};

// Makes unique class names: grade 5 plus (c - 1) / 4, then a letter cycling through four, then c
// itself. For example, c = 5 gives grade 6, letter "а" and "6а5".
QStringList classNames(int count)
{
    QStringList names;
    for (int c = 1; c <= count; ++c)
        names << QStringLiteral("%1%2").arg(5 + (c - 1) / 4).arg(QStringList{"а", "б", "в", "г"}.at((c - 1) % 4)) + QString::number(c);
    return names;
}

// A tablesPerPage of 0 is used where page sharing is not under test; 1 and 2 set the sharing
// limit.
PrintDocument documentOf(std::vector<PrintTable> tables, double largest, int perPage)
{
    PrintDocument document;
    document.name = QStringLiteral("Печать");
    document.tables = std::move(tables);
    document.largestPointSize = largest;
    document.tablesPerPage = perPage;
    return document;
}

// Splits every text the layout must show into space-separated words, so layoutFaults can report
// any word lost or misplaced.
QStringList wordsOf(const PrintDocument &document)
{
    QStringList words;
    for (const PrintTable &table : document.tables) {
        QStringList texts = table.columnHeads;
        texts << table.title << table.subtitle << table.cornerHead << table.notes;
        for (const PrintRow &row : table.rows) {
            texts << row.head << row.band;
            for (const PrintCell &cell : row.cells)
                texts << cell.lines;
        }
        for (const QString &text : texts)
            words << text.split(' ', Qt::SkipEmptyParts);
    }
    return words;
}

// Counts whole lines equal to the text. A wrapped cell whose text was split over two lines does
// not match.
int countOf(const LaidOutDocument &laidOut, const QString &line)
{
    int count = 0;
    for (const LaidOutPage &page : laidOut.pages)
        count += int(pageLines(page).count(line));
    return count;
}

class PageLayoutTest : public ::testing::Test {
protected:
    // Leaving orientation empty lets the layout choose it. The fault check runs on every layout,
    // so any test that calls layOut also fails on a fault.
    LaidOutDocument layOut(const PrintDocument &document, std::optional<QPageLayout::Orientation> orientation = {})
    {
        PaperChoice paper;
        paper.orientation = orientation;
        LaidOutDocument laidOut = layOutDocument(document, paper, measure);
        const QStringList faults = layoutFaults(laidOut, measure, wordsOf(document));
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        return laidOut;
    }

    TextMeasure measure;
};

TEST_F(PageLayoutTest, AWeekFitsOnePortraitPageInTheLargestText)
{
    // Five weekdays by six rows fill 30 cells with the same three lines, which explains the count
    // of 30 below.
    const PrintDocument document = documentOf({uniformTable("Иванов И.И.", kWeekdays, 6, {"5а", "Математика", "12"})}, 14, 1);
    const LaidOutDocument laidOut = layOut(document);
    ASSERT_EQ(laidOut.pages.size(), 1u);
    EXPECT_EQ(laidOut.pageLayout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(laidOut.pageLayout.pageSize().id(), QPageSize::A4);
    // The smallest size equals the largest, so nothing was shrunk to fit.
    EXPECT_EQ(laidOut.smallestPointSize, 14);
    const QStringList lines = pageLines(laidOut.pages[0]);
    EXPECT_EQ(lines.first(), "Иванов И.И.");
    for (const QString &day : kWeekdays)
        EXPECT_EQ(lines.count(day), 1);
    EXPECT_EQ(lines.count("Математика"), 30);
}

TEST_F(PageLayoutTest, AWideTableShrinksItsTextBeforeItIsSplit)
{
    // Fourteen class columns at 10 pt do not fit as they are. Automatic layout turns the page and
    // shrinks the text to between 7 and 10 pt, yet keeps one page.
    const PrintDocument document = documentOf({uniformTable("День", classNames(14), 7, {"Математика", "12"})}, 10, 0);
    const LaidOutDocument laidOut = layOut(document);
    ASSERT_EQ(laidOut.pages.size(), 1u);
    EXPECT_EQ(laidOut.pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_LT(laidOut.smallestPointSize, 10);
    EXPECT_GE(laidOut.smallestPointSize, 7);
}

TEST_F(PageLayoutTest, ATableTooWideAtSevenPointsIsSplitByColumnsWithTheHeadColumnOnEveryPage)
{
    const QStringList classes = classNames(60);
    // Sixty columns cannot fit even at 7 pt on a forced landscape page, so the table is split by
    // columns.
    const PrintDocument document = documentOf({uniformTable("Вторник 3 сентября 2024 года", classes, 6, {"Физкультура", "Спортзал 1"})}, 10, 0);
    const LaidOutDocument laidOut = layOut(document, QPageLayout::Landscape);
    ASSERT_GT(laidOut.pages.size(), 1u);
    EXPECT_EQ(laidOut.smallestPointSize, 7);
    for (const LaidOutPage &page : laidOut.pages) {
        const QStringList lines = pageLines(page);
        EXPECT_EQ(lines.first(), "Вторник 3 сентября 2024 года");
        // Each page repeats the title, the "Урок" corner head and all six row heads exactly once.
        EXPECT_EQ(lines.count("Урок"), 1);
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(lines.count(QString::number(r)), 1) << r;
    }
    for (const QString &name : classes)
        EXPECT_EQ(countOf(laidOut, name), 1) << name.toStdString();
    // Every one of the 60 × 6 cells appears exactly once over all pages.
    EXPECT_EQ(countOf(laidOut, "Физкультура"), 60 * 6);
}

TEST_F(PageLayoutTest, ATallTableContinuesOnTheNextPageWithItsTitleAndHeadRowAndNoRowCut)
{
    // A single column with 120 rows of two lines each forces a split by rows on portrait pages.
    const PrintDocument document = documentOf({uniformTable("Список", {"Класс"}, 120, {"строка", "вторая"})}, 10, 0);
    const LaidOutDocument laidOut = layOut(document, QPageLayout::Portrait);
    ASSERT_GT(laidOut.pages.size(), 1u);
    QStringList heads;
    for (const LaidOutPage &page : laidOut.pages) {
        const QStringList lines = pageLines(page);
        EXPECT_EQ(lines.mid(0, 3), QStringList({"Список", "Урок", "Класс"}));
        // After the three head lines each row takes exactly three lines: its number and two cell
        // lines. A row cut by a page break would shift this pattern.
        for (int i = 3; i < lines.size(); i += 3) {
            heads << lines.at(i);
            EXPECT_EQ(lines.mid(i + 1, 2), QStringList({"строка", "вторая"})) << "a row cut at " << i;
        }
    }
    QStringList expected;
    for (int r = 1; r <= 120; ++r)
        expected << QString::number(r);
    // The row numbers collected across pages must run 1 to 120 with none lost or repeated.
    EXPECT_EQ(heads, expected);
}

TEST_F(PageLayoutTest, AWeekdayBandIsNeverLeftAloneAtTheFootOfAPage)
{
    // Blocks of 4 to 12 slots after each weekday band move the page breaks to many offsets
    // relative to the bands.
    for (int block = 4; block <= 12; ++block) {
        // Starts with no rows, keeping only the title and class heads; the band and slot rows are
        // added by hand.
        PrintTable table = uniformTable("Сетка", classNames(5), 0, {});
        for (int day = 1; day <= 12; ++day) {
            PrintRow band;
            band.band = QStringLiteral("День %1").arg(day);
            table.rows.push_back(band);
            for (int slot = 1; slot <= block; ++slot) {
                PrintRow row;
                row.head = QString::number(slot);
                row.cells.assign(5, PrintCell{{"Химия", "21"}, false});
                table.rows.push_back(row);
            }
        }
        const LaidOutDocument laidOut = layOut(documentOf({table}, 10, 0), QPageLayout::Portrait);
        ASSERT_GT(laidOut.pages.size(), 1u);
        for (std::size_t p = 0; p < laidOut.pages.size(); ++p)
            EXPECT_FALSE(pageLines(laidOut.pages[p]).last().startsWith("День")) << "block " << block << ", page " << p + 1;
    }
}

TEST_F(PageLayoutTest, TablesSharePagesUpToTheDocumentsLimitAndAloneTheyFillTheirPage)
{
    std::vector<PrintTable> tables;
    for (const QString name : {"5а", "5б", "6а", "6б", "7а"})
        tables.push_back(uniformTable(name, kWeekdays, 6, {"Литература", "14", "Петрова А.А."}));
    // Five tables, two per page, need three pages: two, two and one.
    const LaidOutDocument shared = layOut(documentOf(tables, 12, 2));
    ASSERT_EQ(shared.pages.size(), 3u);
    EXPECT_EQ(pageLines(shared.pages[0]).count("5а") + pageLines(shared.pages[0]).count("5б"), 2);
    EXPECT_EQ(pageLines(shared.pages[2]).first(), "7а");

    const LaidOutDocument alone = layOut(documentOf(tables, 12, 1));
    ASSERT_EQ(alone.pages.size(), 5u);
    // Both last pages hold only the fifth table, but only the limit-one layout stretches it. Its
    // last cell's bottom therefore lies more than 100 lower.
    const double sharedBottom = shared.pages[2].cells.back().box.bottom();
    const double aloneBottom = alone.pages[4].cells.back().box.bottom();
    EXPECT_GT(aloneBottom, sharedBottom + 100) << "a table alone on its page grows to fill it";
}

TEST_F(PageLayoutTest, TheOrientationFollowsTheTablesShapeUnlessChosen)
{
    const PrintDocument narrow = documentOf({uniformTable("Узкая", {"Пн", "Вт"}, 8, {"Русский язык"})}, 10, 0);
    // A narrow table is set upright when left to choose, and an explicit landscape choice is kept.
    EXPECT_EQ(layOut(narrow).pageLayout.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(layOut(narrow, QPageLayout::Landscape).pageLayout.orientation(), QPageLayout::Landscape);

    const PrintDocument wide = documentOf({uniformTable("Широкая", classNames(14), 6, {"Информатика"})}, 10, 0);
    const LaidOutDocument automatic = layOut(wide);
    const LaidOutDocument portrait = layOut(wide, QPageLayout::Portrait);
    EXPECT_EQ(automatic.pageLayout.orientation(), QPageLayout::Landscape);
    // Choosing landscape for the wide table needs no more pages than forced portrait and uses text
    // no smaller.
    EXPECT_LE(automatic.pages.size(), portrait.pages.size());
    EXPECT_GE(automatic.smallestPointSize, portrait.smallestPointSize);
}

TEST_F(PageLayoutTest, ALargeSchoolsDayTurnsItsClassesDownWhenThatSavesPages)
{
    const QStringList classes = classNames(30);
    PrintTable day = uniformTable("Среда 4 сентября 2024 года", classes, 7, {"Английский язык", "Спортзал 2"});
    // Without mayTurn the 30 by 7 day cannot fit one page and is split.
    const LaidOutDocument split = layOut(documentOf({day}, 10, 0));
    ASSERT_GT(split.pages.size(), 1u);

    day.mayTurn = true;
    const LaidOutDocument turned = layOut(documentOf({day}, 10, 0));
    // With mayTurn the same day fits one page, and each class name still appears exactly once.
    ASSERT_EQ(turned.pages.size(), 1u);
    const QStringList lines = pageLines(turned.pages[0]);
    for (const QString &name : classes)
        EXPECT_EQ(lines.count(name), 1) << name.toStdString();
    EXPECT_EQ(lines.count("Спортзал"), 0) << "words are never broken apart from their line";
    // Each cell's subject is counted once, whether it stayed on one line or wrapped into
    // "Английский" followed by "язык".
    EXPECT_EQ(countOf(turned, "Английский язык") + countOf(turned, "Английский"), 30 * 7);
}

TEST_F(PageLayoutTest, ALargeSchoolsDayOfShortSubjectsFitsOneLandscapePageWithItsClassesAcross)
{
    // Short subjects let 30 classes fit across a landscape page at 7 pt or more, so turning is
    // allowed but not used.
    PrintTable day = uniformTable("Среда 4 сентября 2024 года", classNames(30), 8, {"Рус.яз", "21"});
    day.mayTurn = true;
    const LaidOutDocument laidOut = layOut(documentOf({day}, 10, 0));
    ASSERT_EQ(laidOut.pages.size(), 1u);
    EXPECT_EQ(laidOut.pageLayout.orientation(), QPageLayout::Landscape);
    EXPECT_GE(laidOut.smallestPointSize, 7);
    const QStringList lines = pageLines(laidOut.pages[0]);
    EXPECT_EQ(lines.mid(1, 3), QStringList({"Урок", "5а1", "5б2"})) << "the classes stay across";
}

TEST_F(PageLayoutTest, ShadedCellsAndNotesAreKept)
{
    // Empty cell lines, so the shading and the notes are the only content to check.
    PrintTable table = uniformTable("Сидоров П.П.", kWeekdays, 3, {});
    // Row index 1, cell index 2, both 0-based. Exactly one placed cell must come out shaded.
    table.rows[1].cells[2].shaded = true;
    table.notes = QStringList{"Дежурный класс: 5а", "Дежурный учитель: Иванов И.И."};
    const LaidOutDocument laidOut = layOut(documentOf({table}, 12, 0));
    ASSERT_EQ(laidOut.pages.size(), 1u);
    int shaded = 0;
    for (const PlacedCell &cell : laidOut.pages[0].cells)
        shaded += cell.shaded ? 1 : 0;
    EXPECT_EQ(shaded, 1);
    // The notes come last on the page, in their given order.
    EXPECT_EQ(pageLines(laidOut.pages[0]).mid(pageLines(laidOut.pages[0]).size() - 2),
              QStringList({"Дежурный класс: 5а", "Дежурный учитель: Иванов И.И."}));
}

}  // namespace
