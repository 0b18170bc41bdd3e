/*
 * Writes laid-out documents to PDF and inspects the files with Poppler's pdfinfo and pdftotext.
 * threeTeachers gives three tables, each expected on its own page. Its one filled cell lets the
 * checks test that text lands under the right column head, and word bounding boxes confirm that
 * nothing is drawn off the A4 page.
 */
#include "PrintedTables.h"

#include "print/PagePainter.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// Waits up to 60 seconds. On a timeout or a non-zero exit it returns "failed: " and the error
// output instead, so an assertion on the text prints the tool's error.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

PrintDocument threeTeachers()
{
    PrintDocument document;
    document.name = QStringLiteral("Расписание учителей");
    document.largestPointSize = 14;
    for (const QString name : {"Иванов И.И.", "Петрова А.А.", "Сидоров П.П."}) {
        PrintTable table = uniformTable(name, {"Понедельник", "Вторник", "Среда"}, 5, {});
        // Fills slot 2's Wednesday (row index 1, cell index 2) in every table; all other cells are
        // empty.
        table.rows[1].cells[2].lines = QStringList{"7б", "Химия", "21"};
        document.tables.push_back(table);
    }
    return document;
}

TEST(PdfFile, ThePagesReadBackWithTheirTextsInTheirCellsAndInsideThePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("учителя.pdf");
    const TextMeasure measure;
    // A default PaperChoice lets the layout pick orientation and size.
    const LaidOutDocument laidOut = layOutDocument(threeTeachers(), {}, measure);
    ASSERT_TRUE(writePdf(laidOut, path).ok());

    const QString info = run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Расписание учителей\\n"))) << info.toStdString();
    // The height may read 841 or 842 points depending on rounding, so both are accepted.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))) << info.toStdString();

    for (int page = 1; page <= 3; ++page) {
        // Extracts one page at a time with -layout, which keeps text columns as character
        // positions in the line.
        const QString text = run("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 4) << text.toStdString();
        EXPECT_EQ(lines.at(0).trimmed(), QStringList({"Иванов И.И.", "Петрова А.А.", "Сидоров П.П."}).at(page - 1));
        EXPECT_TRUE(lines.at(1).contains(QRegularExpression("Урок\\s+Понедельник\\s+Вторник\\s+Среда"))) << text.toStdString();
        // Slot 2's Wednesday: the lines stand in the third column, below its head.
        const qsizetype column = lines.at(1).indexOf("Среда");
        for (const QString word : {"7б", "Химия", "21"}) {
            const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString &l) { return l.contains(word); });
            ASSERT_NE(found, lines.end()) << word.toStdString();
            // Character positions are compared, so each word may start up to six characters from
            // the start of the "Среда" head.
            EXPECT_NEAR(double(found->indexOf(word)), double(column), 6.0) << found->toStdString();
        }
    }

    const QString boxes = run("pdftotext", {"-bbox", path, "-"});
    // Captures each word's box corners and its text from pdftotext's bbox output.
    const QRegularExpression word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)<");
    int words = 0;
    for (auto match = word.globalMatch(boxes); match.hasNext(); ++words) {
        const auto m = match.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // The A4 page measures about 595.3 by 842 points.
        EXPECT_TRUE(QRectF(0, 0, 595.3, 842).contains(box)) << m.captured(5).toStdString();
    }
    // Requiring more than 36 words shows the bounds check ran over real text, not an empty file.
    EXPECT_GT(words, 3 * 12);
}

TEST(PdfFile, AFileThatCannotBeWrittenIsToldAndNothingIsLeft)
{
    QTemporaryDir dir;
    // The parent folders do not exist, so the write must fail.
    const QString path = dir.filePath("нет/такой/папки.pdf");
    const TextMeasure measure;
    const Status written = writePdf(layOutDocument(threeTeachers(), {}, measure), path);
    ASSERT_FALSE(written.ok());
    EXPECT_TRUE(written.message().startsWith("Не удалось записать файл")) << written.message().toStdString();
    // A failed write leaves no partial file.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
