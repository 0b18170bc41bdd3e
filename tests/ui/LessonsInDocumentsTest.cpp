/*
 * Checks that the board's lessons reach the shift-end lists, the Excel and Word day documents and
 * the published table, using a window on the generated school. DocumentsWindow reads the shown
 * shift ends from the arrangement lists and finds lessons on the board directly, so each expected
 * value comes from the board. The tests change the board through the window's own actions
 * (clearing, dragging, typing and the second-shift sliders). They then compare each document's
 * cells to the board using the row and column offsets of the written tables.
 */
#include "FakeDispatcher.h"
#include "GeneratedSchool.h"
#include "OfficeFiles.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include "analysis/Locks.h"
#include "app/DocumentExport.h"
#include "app/SessionSettings.h"
#include "model/DateText.h"
#include "ui/board/BoardView.h"
#include "ui/board/SecondShiftSliders.h"
#include "ui/pages/ArrangementGroup.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// The generated school's Monday in the window, with the documents it writes at hand.
struct DocumentsWindow {
    TempFolder folder;
    OpenedUrls opened;
    std::unique_ptr<MainWindow> window;

    DocumentsWindow()
    {
        generated(folder);
        window = openWindow(folder.path(), &opened);
    }
    BoardContext &ctx() const { return window->session()->context(); }
    const Board &board() const { return window->session()->board(); }
    int shownEnd(QComboBox *list) const
    {
        QTest::qWait(0);  // the panels follow the board after the event that changed it
        // An empty or non-numeric text reads as 0.
        return list->currentText().toInt();
    }
    int firstShiftShown() const { return shownEnd(window->arrangementGroup()->firstShiftEndList()); }
    int secondShiftShown() const { return shownEnd(window->arrangementGroup()->secondShiftEndList()); }
    // The last slot from `fromSlot` on with a subject in classes first..last, 0 if none.
    int lastLesson(int fromSlot, int first, int last) const
    {
        // Scans from the bottom slot upwards, so the first slot found holding a subject in the
        // class range is the last one; with lessons up to slot 6 it returns 6.
        for (int i = board().slotCount(); i >= fromSlot; --i) {
            for (int j = first; j <= last; ++j) {
                if (!board().cell(i, j).subject.isEmpty())
                    return i;
            }
        }
        return 0;
    }
    QString lessonText(int slot, int classColumn) const
    {
        // Matches how an Excel cell is written: subject and room joined by CRLF.
        return board().cell(slot, classColumn).subject + QStringLiteral("\r\n") + board().cell(slot, classColumn).room;
    }
    QString dayPath(DocumentFormat format) const
    {
        return dayDocumentPath(folder.path(), generatedMonday(), format);
    }
    void exportDay(DocumentFormat format)
    {
        Answerer yes(*window, dayExportQuestion(generatedMonday(), format), true);
        clickTool(*window, format == DocumentFormat::Excel ? ToolPicture::Excel : ToolPicture::Word);
        EXPECT_TRUE(yes.answered());
    }
};

TEST(LessonsInDocuments, TheMaximumFollowsTypingDroppingAndClearingAndEveryLessonIsWrittenAndPublished)
{
    DocumentsWindow w;
    unlockEverything(w.ctx());
    const int classes = w.board().classCount();
    const int last = w.lastLesson(1, 1, classes);
    ASSERT_GE(last, 3);
    ASSERT_EQ(w.firstShiftShown(), last);

    // Cleared: the last slot emptied class by class.
    for (int j = 1; j <= classes; ++j) {
        if (!w.board().cell(last, j).subject.isEmpty())
            clearCell(*w.window, {last, j});
    }
    ASSERT_EQ(w.lastLesson(1, 1, classes), last - 1);
    EXPECT_EQ(w.firstShiftShown(), last - 1);

    // Dropped: a lesson moved down into the emptied slot, then cleared there again.
    int moved = 1;
    // Finds the first class with a lesson in the slot above; one exists because last - 1 is now
    // the last slot with a lesson.
    while (w.board().cell(last - 1, moved).subject.isEmpty())
        ++moved;
    // Dragging that lesson one slot down puts it in the emptied last slot, which must raise the
    // shown maximum back to last.
    dragLesson(*w.window, {last - 1, moved}, 1);
    ASSERT_FALSE(w.board().cell(last, moved).subject.isEmpty());
    EXPECT_EQ(w.firstShiftShown(), last);
    clearCell(*w.window, {last, moved});
    EXPECT_EQ(w.firstShiftShown(), last - 1);

    // Typed: a lesson below the maximum.
    const int typed = moved == 1 ? 2 : 1;
    // By now the last slot is empty in every class, so typing there makes it the maximum again.
    typeInCell(*w.window, {last, typed}, QStringLiteral("Астрономия"));
    ASSERT_EQ(w.board().cell(last, typed).subject, QStringLiteral("Астрономия"));
    EXPECT_EQ(w.firstShiftShown(), last);

    w.exportDay(DocumentFormat::Excel);
    const std::optional<OfficeTable> sheet = readFirstSheet(w.dayPath(DocumentFormat::Excel));
    ASSERT_TRUE(sheet.has_value());
    // The sheet puts slot n at row n + 2 and class j at column j + 1; the Word table uses the same
    // places, but only the start of its cell is checked.
    EXPECT_EQ(sheet->text(last + 2, typed + 1), w.lessonText(last, typed));
    w.exportDay(DocumentFormat::Word);
    const std::optional<OfficeDocument> document = readDocument(w.dayPath(DocumentFormat::Word));
    ASSERT_TRUE(document.has_value());
    ASSERT_FALSE(document->tables.isEmpty());
    EXPECT_TRUE(document->tables.first().text(last + 2, typed + 1).startsWith(QStringLiteral("Астрономия")))
        << document->tables.first().text(last + 2, typed + 1).toStdString();

    // A local dispatcher receives the publish; the settings point the session at its port with a
    // login and password and turn the server on.
    FakeDispatcher dispatcher;
    SessionSettings &settings = *w.window->settings();
    settings.setServerHost(QStringLiteral("127.0.0.1"));
    settings.setServerPortText(QString::number(dispatcher.port()));
    settings.setServerLogin(QStringLiteral("zavuch"));
    settings.setServerPassword(QStringLiteral("пароль"));
    settings.setUseServer(true);
    clickTool(*w.window, ToolPicture::Publish);
    QByteArray command;
    // Waits until a line starting with publlDisp arrives, keeping the last such line.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (const QByteArray &line : dispatcher.lines()) {
            if (line.startsWith("publlDisp"))
                command = line;
        }
        return !command.isEmpty();
    }, 10000));
    // section with start 1 keeps everything after the first ||. Rows are split on |, so slot n is
    // row n - 1, and within a row class typed starts at index (typed - 1) * 3.
    const QString table = QString::fromUtf8(command).section(QStringLiteral("||"), 1);
    const QStringList rows = table.split(QLatin1Char('|'));
    ASSERT_GE(rows.size(), last + 1) << table.toStdString();
    EXPECT_EQ(rows.at(last - 1).split(QLatin1Char('$')).value((typed - 1) * 3), QStringLiteral("Астрономия"));
}

// The second shift in two tables: classes 5.. from slot 3 on, whichever slider is set first.
TEST(LessonsInDocuments, TheSecondShiftsCountAndTableFollowTheBoardInEitherOrderOfTheSliders)
{
    for (const bool classesFirst : {true, false}) {
        SCOPED_TRACE(classesFirst ? "classes, then slots" : "slots, then classes");
        DocumentsWindow w;
        w.window->settings()->setSecondShift(true);
        w.window->settings()->setSecondShiftOneTable(false);
        SecondShiftSliders *sliders = w.window->boardPage()->boardView()->secondShiftSliders();
        // Both orders must give the same second shift, classes 5 and on from slot 3, with the
        // sliders set to 4 classes and 2 slots.
        if (classesFirst) {
            sliders->classesSlider()->setValue(4);
            sliders->slotsSlider()->setValue(2);
        } else {
            sliders->slotsSlider()->setValue(2);
            sliders->classesSlider()->setValue(4);
        }
        const int classes = w.board().classCount();
        // Second-shift lessons are numbered from slot 3, so slot s is lesson s - 2; lessons in
        // classes 5 and on ending at slot 7 give a shown end of 5.
        const int secondEnd = w.lastLesson(3, 5, classes) - 2;
        ASSERT_GT(secondEnd, 0);
        EXPECT_EQ(w.secondShiftShown(), secondEnd);
        // The first shift's end counts only classes 1 to 4.
        EXPECT_EQ(w.firstShiftShown(), w.lastLesson(1, 1, 4));

        w.exportDay(DocumentFormat::Excel);
        const std::optional<OfficeTable> sheet = readFirstSheet(w.dayPath(DocumentFormat::Excel));
        ASSERT_TRUE(sheet.has_value());
        // The second table's header row is top + 2, and lesson n of class j is at row top + 2 + n,
        // column j - 3, so class 5 lands in column 2.
        const int top = w.firstShiftShown() + 5;  // the second table's title row is the next
        w.exportDay(DocumentFormat::Word);
        const std::optional<OfficeDocument> document = readDocument(w.dayPath(DocumentFormat::Word));
        ASSERT_TRUE(document.has_value());
        ASSERT_EQ(document->tables.size(), 2);
        // In Word the second shift is a table of its own, with headers in row 2, lesson n in row n
        // + 2 and class j in column j - 3.
        const OfficeTable &second = document->tables.at(1);
        EXPECT_EQ(sheet->text(top + 2, 2), w.board().header(5));
        EXPECT_EQ(second.text(2, 2), w.board().header(5));
        for (int n = 1; n <= secondEnd; ++n) {
            for (int j = 5; j <= classes; ++j) {
                SCOPED_TRACE(QStringLiteral("lesson %1, class %2").arg(n).arg(j).toStdString());
                EXPECT_EQ(sheet->text(top + 2 + n, j - 3), w.lessonText(n + 2, j));
                EXPECT_TRUE(second.text(n + 2, j - 3).startsWith(w.board().cell(n + 2, j).subject));
            }
        }
        // The row of the last second-shift lesson must hold something in columns 2 to 5, so the
        // table does not stop short.
        EXPECT_FALSE(second.text(secondEnd + 2, 2).isEmpty() && second.text(secondEnd + 2, 3).isEmpty()
                     && second.text(secondEnd + 2, 4).isEmpty() && second.text(secondEnd + 2, 5).isEmpty());
    }
}

// A folder named like the document: the save is refused, said in Russian with the file's name.
TEST(LessonsInDocuments, AFolderWhereTheDocumentGoesIsToldInRussian)
{
    for (const DocumentFormat format : {DocumentFormat::Excel, DocumentFormat::Word}) {
        DocumentsWindow w;
        const QString path = w.dayPath(format);
        ASSERT_TRUE(QDir().mkpath(path));
        w.exportDay(format);
        const QString message = messageShown(*w.window);
        ASSERT_TRUE(message.contains(QDir::toNativeSeparators(path))) << message.toStdString();
        // Removing the path leaves only the reason, which must contain no Latin letters and must
        // include папка.
        const QString reason = QString(message).remove(QDir::toNativeSeparators(path));
        EXPECT_FALSE(reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << message.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("папка"))) << message.toStdString();
        EXPECT_TRUE(w.opened.documents.isEmpty());
        acknowledge(*w.window);
    }
}

// "Открыть папку" when the desktop's opener has run and failed afterwards.
TEST(LessonsInDocuments, AFolderTheOpenerFailedToShowIsToldWithItsName)
{
    DocumentsWindow w;
    clickTool(*w.window, ToolPicture::OpenFolder);
    ASSERT_EQ(w.opened.folders.size(), 1);
    EXPECT_TRUE(messageShown(*w.window).isEmpty()) << "nothing is said while the opener runs";
    // Calling the last failure callback the opener received plays out the opener failing after it
    // ran; only then is the message shown, naming the raspisanie folder.
    w.opened.failures.last()();
    const QString folder = QDir::toNativeSeparators(QDir(w.folder.path()).filePath(QStringLiteral("raspisanie")));
    EXPECT_EQ(messageShown(*w.window), QStringLiteral("Не удалось открыть папку ") + folder);
    acknowledge(*w.window);
    EXPECT_TRUE(w.window->tabs()->isEnabled());
}

}  // namespace
}  // namespace timetable::test
