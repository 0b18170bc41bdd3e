// "Печать…": the in-window choice of what to print and the system's print preview, through the
// real window.
#include "WindowDriver.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "ui/pages/BoardPage.h"
#include "ui/common/CloseCross.h"
#include "ui/common/WaitPicture.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/panels/PrintChoicePanel.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace timetable::test {
namespace {

// These are the five kinds in the order the timetable page offers them. The grid page offers the
// last four, with Day missing.
const QList<PrintKind> kAllKinds{PrintKind::Day, PrintKind::Grid, PrintKind::Classes, PrintKind::Teachers,
                                 PrintKind::Rooms};

// The window of a generated school on its Monday's timetable.
struct PrintWindow {
    // The folder is declared before the window, so it is destroyed after it and outlives the
    // window that reads its files.
    TempFolder folder;
    std::unique_ptr<MainWindow> window;

    PrintWindow()
    {
        // The generated school is written into the folder before the window opens it.
        generated(folder);
        window = openWindow(folder.path());
    }
    PrintChoicePanel *panel() const { return window->printChoicePanel(); }
    void toPage(Page page)
    {
        // The Answerer is created before the tab click so that it answers yes to the
        // unsaved-changes question the switch raises; it lives only for this call.
        const Answerer yes(*window, QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?"), true);
        window->clickTab(page);
        ASSERT_EQ(window->session()->page(), page);
    }
    void toGridPage() { toPage(Page::Grid); }
    void pressCtrlP() { QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier); }
    void choose(PrintKind kind)
    {
        QRadioButton *button = panel()->kindButton(kind);
        ASSERT_NE(button, nullptr);
        // The radio button is clicked 8 pixels in from its left edge at mid-height, and the choice
        // must end up checked.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        ASSERT_TRUE(button->isChecked());
    }
    // Space on the item, as the user ticks or unticks a box from the keyboard.
    void toggle(QListWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        // Space acts on the current item, so the item is made current first.
        panel()->ownerList()->setCurrentItem(item);
        QTest::keyClick(panel()->ownerList(), Qt::Key_Space);
    }
    QStringList ticked() const
    {
        QStringList names;
        for (int row = 0; row < panel()->ownerList()->count(); ++row) {
            if (panel()->ownerList()->item(row)->checkState() == Qt::Checked)
                names << panel()->ownerList()->item(row)->text();
        }
        return names;
    }
    QStringList listed() const
    {
        QStringList names;
        // Listing starts at row 1 so that only the owners appear, without the "все" row.
        for (int row = 1; row < panel()->ownerList()->count(); ++row)
            names << panel()->ownerList()->item(row)->text();
        return names;
    }
};

// What the preview dialog showed, read while it was open, and closes it.
struct SeenPreview {
    // The fields stay at their defaults unless a preview dialog is seen.
    bool opened = false;
    int pages = 0;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString documentName;
    QString title;
};

// Watches for the preview dialog; once it is up, reads it, lets `alsoDo` use it, and closes it.
class PreviewWatcher : public QObject {
public:
    explicit PreviewWatcher(std::function<void(QPrintPreviewDialog &)> alsoDo = {}) : m_alsoDo(std::move(alsoDo))
    {
        // The timer polls every 20 ms. Its ticks also reach poll() while a modal preview runs its
        // own event loop, which is how the dialog is read while it is open.
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, &PreviewWatcher::poll);
        m_timer.start();
    }
    SeenPreview seen;

private:
    void poll()
    {
        // Polling stops after 500 polls, about 10 s. The scan below still runs on that last tick.
        if (++m_polls > 500)
            m_timer.stop();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            // The timer is stopped before alsoDo and reject() run, so the dialog is read only
            // once.
            m_timer.stop();
            seen.opened = true;
            seen.pages = dialog->findChild<QPrintPreviewWidget *>()->pageCount();
            seen.orientation = dialog->printer()->pageLayout().orientation();
            seen.documentName = dialog->printer()->docName();
            seen.title = dialog->windowTitle();
            if (m_alsoDo)
                m_alsoDo(*dialog);
            // Rejecting closes the preview, which lets the call that opened it return and the test
            // go on.
            dialog->reject();
            return;
        }
    }

    std::function<void(QPrintPreviewDialog &)> m_alsoDo;
    QTimer m_timer;
    int m_polls = 0;
};

// Runs an external program, waits up to 30 s for it, and returns its standard output decoded as
// UTF-8. A timeout counts as a failure, but whatever output was read is still returned.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PrintChoice, TheButtonAndCtrlPOpenThePanelWithTheChoicesOfThePage)
{
    struct Case {
        Page page;
        bool byKey;
        QList<PrintKind> offered;
    };
    const QList<PrintKind> weeks{PrintKind::Classes, PrintKind::Teachers, PrintKind::Rooms};
    // There are four cases: each page reached once through the tool button and once through
    // Ctrl+P.
    for (const Case &c : {Case{Page::Timetable, false, kAllKinds}, Case{Page::Timetable, true, kAllKinds},
                          Case{Page::Grid, false, QList<PrintKind>{PrintKind::Grid} + weeks},
                          Case{Page::Grid, true, QList<PrintKind>{PrintKind::Grid} + weeks}}) {
        SCOPED_TRACE(::testing::Message() << "grid page " << (c.page == Page::Grid) << ", key " << c.byKey);
        PrintWindow w;
        if (c.page == Page::Grid)
            w.toGridPage();
        ASSERT_EQ(w.window->session()->page(), c.page);
        if (c.byKey)
            w.pressCtrlP();
        else
            clickTool(*w.window, ToolPicture::Print);
        PrintChoicePanel *panel = w.panel();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(w.window->rect().contains(panel->geometry()));
        EXPECT_FALSE(w.window->tabs()->isEnabled()) << "the window waits for the panel";
        // The wait picture is already hidden when the panel shows, so the week has been read by
        // then.
        EXPECT_FALSE(w.window->findChild<WaitPicture *>()->isVisible()) << "the week is read";
        for (const PrintKind kind : kAllKinds) {
            const bool offered = c.offered.contains(kind);
            // A kind that is not offered has no button at all: kindButton() returns nullptr.
            ASSERT_EQ(panel->kindButton(kind) != nullptr, offered) << printKindName(kind).toStdString();
            if (offered) {
                EXPECT_TRUE(panel->kindButton(kind)->isVisible());
                EXPECT_EQ(panel->kindButton(kind)->text(), printKindName(kind));
            }
        }
        // By default the first offered kind is checked, and the orientation is Automatic, passed
        // as std::nullopt.
        EXPECT_TRUE(panel->kindButton(c.offered.first())->isChecked());
        EXPECT_TRUE(panel->orientationButton(std::nullopt)->isChecked());
        EXPECT_EQ(panel->orientationButton(std::nullopt)->text(), QStringLiteral("Автоматически"));
        EXPECT_EQ(panel->orientationButton(QPageLayout::Portrait)->text(), QStringLiteral("Книжная"));
        EXPECT_EQ(panel->orientationButton(QPageLayout::Landscape)->text(), QStringLiteral("Альбомная"));
        EXPECT_EQ(panel->previewButton()->text(), QStringLiteral("Просмотр…"));
        const QList<QLabel *> labels = panel->findChildren<QLabel *>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                                [](const QLabel *l) { return l->text() == QStringLiteral("Печать") && l->isVisible(); }));
        // The first offered kind, Day or Grid, has no owners, so the owner list starts disabled.
        EXPECT_FALSE(panel->ownerList()->isEnabled()) << "the day and the grid have no owners to tick";
        // Esc closes it from the keys, the cross by the mouse.
        if (c.byKey)
            QTest::keyClick(panel->kindButton(c.offered.first()), Qt::Key_Escape);
        else
            QTest::mouseClick(panel->closeCross(), Qt::LeftButton);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_TRUE(w.window->tabs()->isEnabled());
    }
}

TEST(PrintChoice, CtrlPOnTheLoadAndSettingsPagesOpensNothing)
{
    // On these two pages Ctrl+P does nothing, so the panel stays hidden.
    for (const Page page : {Page::Load, Page::Settings}) {
        PrintWindow w;
        w.toPage(page);
        w.pressCtrlP();
        EXPECT_FALSE(w.panel()->isVisible());
    }
}

TEST(PrintChoice, TheToolButtonStandsBesideExcelWithItsHint)
{
    for (const Page page : {Page::Timetable, Page::Grid}) {
        PrintWindow w;
        if (page == Page::Grid)
            w.toGridPage();
        ASSERT_EQ(w.window->session()->page(), page);
        QTest::mouseClick(w.window->boardPage()->toolPanelToggle(), Qt::LeftButton);
        ToolButton *print = tool(*w.window, ToolPicture::Print);
        ToolButton *excel = tool(*w.window, ToolPicture::Excel);
        EXPECT_TRUE(print->isVisible());
        // The print button sits 40 pixels to the right of the Excel button.
        EXPECT_EQ(print->pos(), excel->pos() + QPoint(40, 0));
        EXPECT_EQ(print->toolTip(), QStringLiteral("Печать… (Ctrl+P)"));
        EXPECT_TRUE(shownWhole(*w.window, print));
    }
}

TEST(PrintChoice, AllTicksEveryBoxAndUntickingOneUnticksAll)
{
    PrintWindow w;
    w.toGridPage();
    w.pressCtrlP();
    w.choose(PrintKind::Teachers);
    // The panel's own list of teachers is the reference. At least three are needed because indexes
    // 0 and 1 are toggled and something must remain.
    const QStringList teachers = w.panel()->weeks().teachers;
    ASSERT_GE(teachers.size(), 3);
    EXPECT_TRUE(w.panel()->ownerList()->isEnabled());
    EXPECT_EQ(w.panel()->allItem()->text(), QStringLiteral("все"));
    EXPECT_EQ(w.listed(), teachers);
    EXPECT_EQ(w.ticked(), QStringList(QStringLiteral("все")) + teachers) << "all ticked at first";
    EXPECT_EQ(w.panel()->request().owners, teachers);

    // Unticking one teacher also unticks "все". The request drops only that teacher and keeps the
    // others in their order.
    w.toggle(w.panel()->ownerItem(teachers.at(1)));
    EXPECT_EQ(w.panel()->allItem()->checkState(), Qt::Unchecked);
    QStringList left = teachers;
    left.removeAt(1);
    EXPECT_EQ(w.panel()->request().owners, left);
    EXPECT_EQ(w.panel()->request().kind, PrintKind::Teachers);

    // Ticked again, every box is ticked and so is "все".
    w.toggle(w.panel()->ownerItem(teachers.at(1)));
    EXPECT_EQ(w.panel()->allItem()->checkState(), Qt::Checked);

    // "все" unticked unticks all, ticked ticks all.
    w.toggle(w.panel()->allItem());
    EXPECT_EQ(w.ticked(), QStringList());
    EXPECT_TRUE(w.panel()->request().owners.isEmpty());
    w.toggle(w.panel()->allItem());
    EXPECT_EQ(w.panel()->request().owners, teachers);

    // The ticks of each kind stay while the panel is open.
    w.toggle(w.panel()->ownerItem(teachers.at(0)));
    w.choose(PrintKind::Rooms);
    EXPECT_EQ(w.listed(), w.panel()->weeks().rooms);
    EXPECT_EQ(w.panel()->allItem()->checkState(), Qt::Checked);
    w.choose(PrintKind::Teachers);
    EXPECT_EQ(w.panel()->request().owners, teachers.mid(1));
}

TEST(PrintChoice, NothingToPrintIsToldInThePanelAndNoPreviewOpens)
{
    struct Case {
        const char *what;
        // prepare runs before Ctrl+P so that the panel reads the changed state when it opens.
        std::function<void(PrintWindow &)> prepare;  // before the panel opens
        std::function<void(PrintWindow &)> choose;   // in the panel
        QString message;
    };
    const std::vector<Case> cases{
        {"nothing ticked", [](PrintWindow &) {},
         [](PrintWindow &w) {
             w.choose(PrintKind::Classes);
             w.toggle(w.panel()->allItem());
         },
         QStringLiteral("Печатать нечего: не отмечен ни один класс.")},
        {"no saved day in the shown date's week",
         [](PrintWindow &w) { w.window->session()->setBoardDate(generatedMonday().addDays(-7)); },
         [](PrintWindow &w) { w.choose(PrintKind::Rooms); },
         QStringLiteral("Печатать нечего: в расписаниях, сохраненных на неделю с 31.08.2026 по 06.09.2026, нет ни одного урока.")},
        {"an empty grid",
         [](PrintWindow &w) {
             // Clearing the subjects of every weekday, 1 to kWeekdays, leaves the grid with no
             // lessons.
             WeekGrid &grid = w.window->session()->school().grid;
             for (int weekday = 1; weekday <= kWeekdays; ++weekday)
                 grid.day(weekday).subjects.clear();
         },
         [](PrintWindow &w) { w.choose(PrintKind::Grid); },
         QStringLiteral("Печатать нечего: в сетке нет ни одного урока.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrintWindow w;
        c.prepare(w);
        w.pressCtrlP();
        c.choose(w);
        // The watcher starts before Return so it would catch a preview. The 60 ms wait allows
        // about three polls, and none may find one.
        PreviewWatcher watcher;
        // Return on the owner list asks for the preview, which is refused here with a message
        // shown in the panel instead.
        QTest::keyClick(w.panel()->ownerList(), Qt::Key_Return);
        EXPECT_TRUE(w.panel()->isVisible());
        EXPECT_EQ(w.panel()->messageLabel()->text().toStdString(), c.message.toStdString());
        EXPECT_TRUE(w.panel()->messageLabel()->isVisible());
        QTest::qWait(60);
        EXPECT_FALSE(watcher.seen.opened);
        // Another choice takes the message away.
        w.choose(PrintKind::Teachers);
        EXPECT_TRUE(w.panel()->messageLabel()->text().isEmpty());
    }
}

TEST(PrintChoice, TheTimetablePageSaysWhichWeekAndWhichDayCouldNotBeRead)
{
    PrintWindow w;
    // The saved day two days after Monday is overwritten with bytes that are not a timetable. The
    // week label must then name the week and that unreadable day.
    writeBytes(w.folder.file(dayFileName(generatedMonday().addDays(2))), QByteArray("not a timetable\r\n"));
    w.pressCtrlP();
    const QString said = w.panel()->weekLabel()->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Неделя с 07.09.2026 по 13.09.2026"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Не удалось прочитать расписание на 09.09.2026."))) << said.toStdString();

    PrintWindow onGrid;
    onGrid.toGridPage();
    onGrid.pressCtrlP();
    // On the grid page the label says that the weekly prints come from the grid.
    EXPECT_EQ(onGrid.panel()->weekLabel()->text(), QStringLiteral("Расписания классов, учителей и кабинетов — по сетке."));
}

TEST(PrintChoice, ThePreviewShowsATeacherAPageAndPaintsThePagesForThePrintersOrientation)
{
    PrintWindow w;
    w.pressCtrlP();
    w.choose(PrintKind::Teachers);
    // Unticking "все" clears every box. Ticking two teachers then makes exactly two owners, which
    // the checks expect as two pages, one per teacher in list order.
    w.toggle(w.panel()->allItem());
    const QStringList teachers = w.panel()->weeks().teachers;
    ASSERT_GE(teachers.size(), 2);
    w.toggle(w.panel()->ownerItem(teachers.at(0)));
    w.toggle(w.panel()->ownerItem(teachers.at(1)));
    // Landscape is chosen here, and the preview's printer must report it.
    QTest::mouseClick(w.panel()->orientationButton(QPageLayout::Landscape), Qt::LeftButton, {}, QPoint(8, 8));

    const QString pdf = w.folder.file(QStringLiteral("teachers.pdf"));
    // This imitates the user turning the paper to portrait in the preview and printing to a PDF
    // file. The PDF must be laid out again for portrait: 595 by 842 points is A4 upright.
    PreviewWatcher watcher([&](QPrintPreviewDialog &dialog) {
        // The user turns the paper in the preview and prints to a PDF file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageOrientation(QPageLayout::Portrait);
        Q_EMIT dialog.paintRequested(&printer);
    });
    // The click opens the modal preview; the watcher reads it, renders the PDF and rejects it
    // before the click returns.
    QTest::mouseClick(w.panel()->previewButton(), Qt::LeftButton);
    ASSERT_TRUE(watcher.seen.opened);
    // The panel closes once the preview opens, and the tabs are enabled again afterwards.
    EXPECT_FALSE(w.panel()->isVisible());
    EXPECT_EQ(watcher.seen.pages, 2);
    EXPECT_EQ(watcher.seen.orientation, QPageLayout::Landscape);
    EXPECT_EQ(watcher.seen.documentName, QStringLiteral("Расписание учителей"));
    EXPECT_EQ(watcher.seen.title, QStringLiteral("Печать: Расписание учителей"));
    EXPECT_TRUE(w.window->tabs()->isEnabled());

    // pdfinfo and pdftotext run as external programs through run(), so they must be installed for
    // this test.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts"))) << "laid out again in portrait\n" << info.toStdString();
    // Page n must contain the name of teacher n − 1, matching the order in which the teachers were
    // ticked.
    for (int page = 1; page <= 2; ++page) {
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(teachers.at(page - 1))) << text.toStdString();
    }
}

TEST(PrintChoice, EnterOpensThePreviewOfTheDayAsTheBoardHasIt)
{
    PrintWindow w;
    // The board is changed without saving, and the printed day must still show the change, so the
    // day is printed from the board.
    w.window->session()->board().setSubject(1, 1, QStringLiteral("Астрономия"));
    w.pressCtrlP();
    ASSERT_TRUE(w.panel()->kindButton(PrintKind::Day)->isChecked());
    const QString pdf = w.folder.file(QStringLiteral("day.pdf"));
    PreviewWatcher watcher([&](QPrintPreviewDialog &dialog) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The PDF printer copies the preview printer's page layout, so the file matches what the
        // preview was set to.
        printer.setPageLayout(dialog.printer()->pageLayout());
        Q_EMIT dialog.paintRequested(&printer);
    });
    // Return on the checked Day button opens the preview directly.
    QTest::keyClick(w.panel()->kindButton(PrintKind::Day), Qt::Key_Return);
    ASSERT_TRUE(watcher.seen.opened);
    EXPECT_EQ(watcher.seen.pages, 1);
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Астрономия")));
}

}  // namespace
}  // namespace timetable::test
