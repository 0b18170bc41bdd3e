/*
 * Tests how the school's program folder is chosen, opened and switched. Covered are the
 * first-start choice with its notice, a folder that could not be made, the folder shown in the
 * title and on the settings page, and the "Открыть другую школу…" switch, after which
 * MainWindowHost shows a new window in place of the old one. Two generated schools sit side by
 * side in one temporary root. The folder dialog and the remembered folder are replaced by fixture
 * lambdas, so a test sets the dialog's answer beforehand and reads the remembered folder back from
 * its own ini file. Lock state is probed by trying to take a ProgramFolderLock on a folder.
 */
#include "ui/common/QtTexts.h"
#include "ui/pages/MainWindowHost.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/panels/PanelDialogs.h"

#include "GeneratedSchool.h"
#include "TestFiles.h"
#include "WindowDriver.h"

#include "app/SchoolFolderChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;
using namespace timetable::test;

namespace {

// The two question texts handed to Answerer: one may come when leaving a page, the other before
// opening another school.
const QString kLeavePage = QStringLiteral("Все несохраненные изменения будут удалены.\r\nПродолжить?");
const QString kSwitch = QStringLiteral("Несохраненные данные будут удалены.\r\nОткрыть другую школу?");

// Generates a school with six lesson slots into the subfolder `name` of `root`. A failed
// generation is recorded as a test failure, but the path is still returned and the caller goes on.
QString schoolIn(const TempFolder &root, const QString &name, int classes, std::uint64_t seed)
{
    SchoolGeneratorOptions options;
    options.classes = classes;
    options.slots = 6;
    options.seed = seed;
    options.firstDay = generatedMonday();
    const QString folder = root.file(name);
    const Result<GeneratedSchoolSummary> made = generateSchool(folder, options);
    EXPECT_TRUE(made.ok()) << made.message().toStdString();
    return folder;
}

// Reports the folder free only when acquire succeeds and returns true; an error from acquire
// counts as not free.
bool lockFree(const QString &folder)
{
    ProgramFolderLock lock(folder);
    const Result<bool> held = lock.acquire();
    return held.ok() && *held;
}

// The window shown by a host, on the settings page where "Открыть другую школу…" is.
void showSettingsPage(MainWindow &window)
{
    // The Answerer must exist before the click, since the leave-page question may come during it;
    // it is answered yes.
    Answerer leave(window, kLeavePage, true);
    QTest::mouseClick(window.tabs()->button(Page::Settings), Qt::LeftButton);
    ASSERT_TRUE(window.tabs()->isActive(Page::Settings));
}

// Looks the button up by object name; null if the page has no such button.
QPushButton *anotherSchoolButton(const MainWindow &window)
{
    return window.settingsPage()->findChild<QPushButton *>(QStringLiteral("anotherSchoolButton"));
}

// Two schools side by side; the editor opened on the first, its folder dialog answered by the
// test with `chosen` (empty: cancelled).
class SchoolSwitch : public ::testing::Test {
protected:
    // The schools differ in class count, 8 against 5, which later checks use to tell which one is
    // open. The chooseFolder lambda reads `chosen` when it is called, so a test can set it any
    // time before clicking, and it records the start folder the dialog was given.
    void SetUp() override
    {
        gymnasium = schoolIn(root, QStringLiteral("Гимназия 5"), 8, 1);
        lyceum = schoolIn(root, QStringLiteral("Лицей 2"), 5, 2);
        MainWindow::Options options = windowOptions(gymnasium);
        options.chooseFolder = [this](QWidget *, const QString &start) {
            dialogStart = start;
            return chosen;
        };
        options.rememberFolder = [this](const QString &folder) { rememberSchoolFolder(memory, folder); };
        host = std::make_unique<MainWindowHost>(options);
        host->window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host->window()));
        ASSERT_NO_FATAL_FAILURE(showSettingsPage(host->window()));
    }

    // Clicks "Открыть другую школу…" and answers the question, if it comes, with `yes`;
    // returns whether it came.
    bool clickAnotherSchool(bool yes)
    {
        MainWindow &window = host->window();
        // Built before the click so that it is in place when the switch question comes;
        // `answered()` then tells whether it came at all.
        const Answerer answer(window, kSwitch, yes);
        clickWhereShown(window, anotherSchoolButton(window));
        // The old window goes once the click has returned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return answer.answered();
    }

    TempFolder root;
    // The ini file lives inside `root`, so each test starts with empty memory and leaves nothing
    // behind.
    QSettings memory{root.file(QStringLiteral("settings.ini")), QSettings::IniFormat};
    QString gymnasium;
    QString lyceum;
    QString chosen;
    QString dialogStart;
    std::unique_ptr<MainWindowHost> host;
};

}  // namespace

// The same `memory` is used on both passes. The first pass makes "Документы/Расписание" and shows
// the notice; the second finds the remembered folder, opens the same place and shows nothing.
TEST(SchoolFolder, TheFirstStartInAnEmptyHomeMakesTheFolderAndSaysWhereTheDataIsKept)
{
    TempFolder home;
    QDir(home.path()).mkpath(QStringLiteral("cwd"));
    QSettings memory(home.file(QStringLiteral("settings.ini")), QSettings::IniFormat);
    // The first place is left empty; only the working folder and the documents folder are given.
    const FolderPlaces places{{}, home.file(QStringLiteral("cwd")), home.file(QStringLiteral("Документы"))};
    const QString expected = home.file(QStringLiteral("Документы/Расписание"));
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "second start");
        const Result<StartFolder> folder = chooseStartFolder(places, memory);
        ASSERT_TRUE(folder.ok()) << folder.message().toStdString();
        MainWindow::Options options = windowOptions(folder->path);
        options.folderNotice = folder->notice;
        options.rememberFolder = [&memory](const QString &path) { rememberSchoolFolder(memory, path); };
        MainWindowHost host(options);
        MainWindow &window = host.window();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_NE(window.session(), nullptr);
        EXPECT_EQ(window.session()->school().programFolder, expected);
        // A new school file is created in the chosen folder on the first start.
        EXPECT_TRUE(QFileInfo(expected + QStringLiteral("/data.bcs")).isFile());
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Редактор расписания 1.5.8 (60703) — Расписание"));
        EXPECT_EQ(memory.value(QStringLiteral("schoolFolder")).toString(), expected);
        if (first)
            EXPECT_EQ(messageShown(window), QStringLiteral("Данные школы хранятся в папке\n") + expected
                                                + QStringLiteral("\nДругую папку можно открыть на странице «Настройки»: "
                                                                 "«Открыть другую школу…»."));
        else
            EXPECT_EQ(messageShown(window), QString());
    }
}

// With `folderFailure` set, the window shows that text as its message with a "Какая жаль" button,
// opens no session and creates no data file in the folder it was given.
TEST(SchoolFolder, AFolderThatCouldNotBeMadeIsAFatalMessageAndNoSchoolOpens)
{
    TempFolder home;
    MainWindow::Options options = windowOptions(home.path());
    options.folderFailure = QStringLiteral("Не удалось создать папку «Расписание» в папке /нет.");
    MainWindowHost host(options);
    host.window().show();
    EXPECT_EQ(messageShown(host.window()), options.folderFailure);
    EXPECT_EQ(host.window().dialogs().messageButton()->text(), QStringLiteral("Какая жаль"));
    EXPECT_EQ(host.window().session(), nullptr);
    EXPECT_FALSE(QFileInfo(home.file(QStringLiteral("data.bcs"))).exists());
}

TEST_F(SchoolSwitch, TheWindowTitleAndTheSettingsPageNameTheSchoolsFolder)
{
    EXPECT_EQ(host->window().windowTitle(), QStringLiteral("Редактор расписания 1.5.8 (60703) — Гимназия 5"));
    const auto *label = host->window().settingsPage()->findChild<QLabel *>(QStringLiteral("schoolFolderLabel"));
    ASSERT_NE(label, nullptr);
    // The label shows the folder with native separators, so on Windows the slashes of `gymnasium`
    // appear as backslashes.
    EXPECT_EQ(label->text(), QStringLiteral("Папка школы: ") + QDir::toNativeSeparators(gymnasium));
    EXPECT_TRUE(shownWhole(host->window(), anotherSchoolButton(host->window())));
}

// A confirmed switch destroys the old window, opens the lyceum on the timetable tab, frees the
// gymnasium's lock, holds the lyceum's and remembers the lyceum's folder.
TEST_F(SchoolSwitch, AnotherSchoolOpensInPlaceOfTheOldOneAfterTheQuestion)
{
    chosen = lyceum;
    const QPointer<MainWindow> old = &host->window();
    EXPECT_TRUE(clickAnotherSchool(true));
    // The generated schools are subfolders of `root`, so the dialog starting at `root` means it
    // starts in the folder that holds the open school.
    EXPECT_EQ(dialogStart, root.path()) << "the dialog opens beside the school";
    EXPECT_TRUE(old.isNull()) << "nothing of the old school stays";
    MainWindow &window = host->window();
    ASSERT_NE(window.session(), nullptr);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.session()->school().programFolder, lyceum);
    EXPECT_EQ(window.session()->board().classCount(), 5);
    EXPECT_TRUE(window.tabs()->isActive(Page::Timetable));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Редактор расписания 1.5.8 (60703) — Лицей 2"));
    EXPECT_EQ(messageShown(window), QString());
    EXPECT_TRUE(lockFree(gymnasium)) << "the old school's folder is free";
    EXPECT_FALSE(lockFree(lyceum)) << "the new school's folder is held";
    EXPECT_EQ(memory.value(QStringLiteral("schoolFolder")).toString(), lyceum);

    // The new window can switch again: back to the first school.
    ASSERT_NO_FATAL_FAILURE(showSettingsPage(window));
    chosen = gymnasium;
    EXPECT_TRUE(clickAnotherSchool(true));
    EXPECT_EQ(host->window().session()->board().classCount(), 8);
    EXPECT_TRUE(lockFree(lyceum));
}

TEST_F(SchoolSwitch, TheOldSchoolStaysWhenTheSwitchIsCancelledRefusedOrNeedless)
{
    struct Case {
        const char *what;
        bool chooseLyceum;    // the dialog answers with the other school; else the open one
        bool cancelDialog;
        bool lyceumHeld;      // another editor works on the other school
        bool questionAsked;
        QString message;
    };
    const QList<Case> cases = {
        {"the dialog cancelled", true, true, false, false, {}},
        {"the question answered no", true, false, false, true, {}},
        {"the folder held by another editor", true, false, true, false, QStringLiteral("Программа уже запущена")},
        {"the open school chosen again", false, false, false, false, QStringLiteral("Эта школа уже открыта.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh lock object for each case; it is taken only in the case where another editor is
        // meant to hold the lyceum.
        ProgramFolderLock otherEditor(lyceum);
        if (c.lyceumHeld)
            ASSERT_TRUE(*otherEditor.acquire());
        // "gymnasium/." is the open school's folder written differently, so the same-school check
        // must compare folders, not raw strings.
        chosen = c.cancelDialog ? QString() : (c.chooseLyceum ? lyceum : gymnasium + QStringLiteral("/."));
        MainWindow *old = &host->window();
        // The question is answered no whenever it comes. Only the "answered no" case reaches it: a
        // cancelled dialog returns first, and a held folder or the open school is refused before
        // any question.
        EXPECT_EQ(clickAnotherSchool(false), c.questionAsked);
        EXPECT_EQ(&host->window(), old);
        EXPECT_TRUE(old->isVisible());
        EXPECT_EQ(old->session()->school().programFolder, gymnasium);
        EXPECT_TRUE(old->tabs()->isActive(Page::Settings));
        EXPECT_EQ(messageShown(*old), c.message);
        // The message is dismissed so the next case starts with no message showing.
        if (!c.message.isEmpty())
            acknowledge(*old);
        EXPECT_FALSE(lockFree(gymnasium));
        EXPECT_EQ(lockFree(lyceum), !c.lyceumHeld) << "a refused folder is left as it was";
    }
}

// Only the non-native dialog is built from Qt widgets, so its buttons can be found and their
// captions read; the captions are joined into the failure text to show what was found instead.
TEST(SchoolFolder, TheFolderDialogSpeaksRussian)
{
    QObject owner;
    ASSERT_TRUE(installRussianQtTexts(&owner)) << "qt6-translations-l10n is installed";
    QFileDialog dialog(nullptr, QStringLiteral("Открыть другую школу"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    QStringList captions;
    for (const QPushButton *button : buttons)
        captions << button->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Отмена"))) << captions.join(QLatin1Char('|')).toStdString();
}
