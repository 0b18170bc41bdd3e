/*
 * End-to-end tests of the notes part of the editor's tool panel. They run either a real
 * timetable-server process or fake peers that answer by hand, write server settings into a
 * generated school's database, open the main window, and then watch the note cards, the status
 * label and the message boxes. The fixture tests add a user and two notes for the generated Monday
 * before the window opens, then wait for the cards, since notes load asynchronously. The free
 * tests cover a wrong password, a closed port, a silent dispatcher, an endless notes file, a late
 * reply to publication and missing settings.
 */
#include "WindowDriver.h"

#include "FakeDispatcher.h"
#include "GeneratedSchool.h"
#include "HttpAnswerPeer.h"
#include "ServerProcess.h"
#include "TestFiles.h"

#include "model/DateText.h"
#include "storage/Database.h"
#include "storage/SettingsStore.h"
#include "ui/pages/BoardPage.h"
#include "ui/pages/DatePicker.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/TabStrip.h"
#include "ui/pages/ToolPanel.h"
#include "ui/pages/ToolPictures.h"
#include "ui/panels/NoteCard.h"
#include "ui/panels/NotesView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace timetable::test {
namespace {

// The path of the server program that ServerProcess starts comes from the TIMETABLE_SERVER_PROGRAM
// macro.
const QString kProgram = QStringLiteral(TIMETABLE_SERVER_PROGRAM);

// The server options stored in the school's database before the editor starts.
void storeServerSettings(const QString &folder, quint16 port, const QString &password)
{
    // Writes straight into data.bcs in the school folder before any window exists, so the editor
    // reads these values at start. A failed ASSERT here returns only from this helper, and the
    // caller carries on.
    Result<std::unique_ptr<Database>> db = Database::open(QDir(folder).filePath(QStringLiteral("data.bcs")));
    ASSERT_TRUE(db.ok()) << db.message().toStdString();
    SettingsStore store(**db);
    ASSERT_TRUE(store.write(SettingId::ServerHost, QStringLiteral("127.0.0.1")).ok());
    ASSERT_TRUE(store.write(SettingId::ServerPort, QString::number(port)).ok());
    ASSERT_TRUE(store.write(SettingId::ServerLogin, QStringLiteral("zavuch")).ok());
    ASSERT_TRUE(store.write(SettingId::ServerPassword, password).ok());
    // Turns the server option on; without it, publication asks for server settings, as the last
    // tests show.
    ASSERT_TRUE(store.write(SettingId::UseServer, QStringLiteral("1")).ok());
    ASSERT_TRUE(store.write(SettingId::Organisation, QStringLiteral("Школа №5")).ok());
}

NotesView *notesView(const MainWindow &window)
{
    // findChild searches all descendants, so the view may sit at any depth inside the notes group;
    // it returns null when no view is found.
    return window.boardPage()->toolPanel()->notesGroup()->findChild<NotesView *>();
}

QString statusShown(const MainWindow &window)
{
    QLabel *status = notesView(window)->statusLabel();
    // A hidden label counts as no status, so comparing with an empty string accepts either a
    // hidden or an empty label.
    return status->isVisible() ? status->text() : QString();
}

void showToolPanel(MainWindow &window)
{
    // The toggle flips visibility, so it is clicked only when the panel is hidden; clicking while
    // the panel is shown would hide it.
    if (!window.boardPage()->toolPanel()->isVisible())
        QTest::mouseClick(window.boardPage()->toolPanelToggle(), Qt::LeftButton);
}

// The editor started on a generated school whose dispatcher is at the local port, its tool
// panel shown.
std::unique_ptr<MainWindow> openWindowWithServerAt(const TempFolder &folder, quint16 port)
{
    generated(folder);
    storeServerSettings(folder.path(), port, QStringLiteral("пароль 1"));
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    showToolPanel(*window);
    return window;
}

// The editor started on a generated school whose server settings point at a running
// timetable-server that knows the editor's user and has notes of the school's first Monday.
class NotesPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the server must be ready and must hold the user and both notes before
        // the window opens, so the first load at start already finds two notes.
        ASSERT_TRUE(server.ready());
        ASSERT_TRUE(server.addUser(QStringLiteral("zavuch"), QStringLiteral("пароль 1")));
        // Both notes carry the generated school's Monday, the date whose notes the first test
        // finds on its cards at start.
        const QString monday = dateText(generatedMonday());
        ASSERT_TRUE(server.addNote(monday, QStringLiteral("Иванова"), QStringLiteral("Завуч"),
                                   QStringLiteral("*Педсовет* в 15:00, см. www.school.ru"), QStringLiteral("FF0061B0")));
        // The colour is hex with alpha first; the first test expects this card's fill to be RGB
        // C0, 00, 00.
        ASSERT_TRUE(server.addNote(monday, QStringLiteral("Петров"), QStringLiteral("Учитель"),
                                   QStringLiteral("Замена в 5А"), QStringLiteral("FFC00000")));
        generated(folder);
        storeServerSettings(folder.path(), server.dispatcherPort, QStringLiteral("пароль 1"));
        window = openWindow(folder.path());
        showToolPanel(*window);
    }

    QList<NoteCard *> cards() const { return notesView(*window)->cards(); }
    bool waitForCards(int count)
    {
        // qWaitFor keeps processing events while it polls, for up to 10 seconds, and returns false
        // on timeout; the cards only arrive after a network exchange.
        return QTest::qWaitFor([&] { return cards().size() == count; }, 10000);
    }

    TempFolder serverFolder;
    // serverFolder is declared first, so it exists when the server is built with its path. Members
    // are destroyed in reverse order, so the server stops before its folder goes.
    ServerProcess server{kProgram, serverFolder.path()};
    TempFolder folder;
    // Declared after folder, so the window is destroyed before the school folder it uses.
    std::unique_ptr<MainWindow> window;
};

TEST_F(NotesPanelTest, StartUpShowsTheNotesOfTheDayAsCards)
{
    ASSERT_TRUE(waitForCards(2));
    // A short wait after the cards appear, before their visibility and geometry are checked.
    QTest::qWait(100);
    EXPECT_TRUE(window->boardPage()->toolPanel()->notesGroup()->isVisible());
    EXPECT_EQ(statusShown(*window), QString());
    const QList<NoteCard *> shown = cards();
    EXPECT_TRUE(shown[0]->isVisible());
    QStringList header;
    for (QLabel *label : shown[0]->headerLabels())
        header << label->text();
    EXPECT_EQ(header[0], dateText(generatedMonday()));
    EXPECT_EQ(header[1], QStringLiteral("Иванова"));
    EXPECT_EQ(header[3], QStringLiteral("Завуч"));
    EXPECT_TRUE(shown[0]->textLabel()->text().contains(QStringLiteral("<b>Педсовет</b>")));
    EXPECT_TRUE(shown[0]->textLabel()->text().contains(QStringLiteral("href=\"https://www.school.ru\"")));
    EXPECT_EQ(shown[1]->headerLabels()[1]->text(), QStringLiteral("Петров"));
    // The first card stands above the second; each is as tall as its text and 78 more.
    EXPECT_LT(shown[0]->y(), shown[1]->y());
    // A card's body must be exactly 78 pixels taller than its text label, whatever the text.
    EXPECT_EQ(shown[1]->body()->height(), shown[1]->textLabel()->height() + 78);
    EXPECT_EQ(shown[1]->closeCircle()->toolTip(), QString());
    // The card is painted in its note's colour.
    const QImage picture = shown[1]->grab().toImage();
    // Between the header and the text nothing is drawn over the fill.
    const QRect body = shown[1]->body()->geometry();
    // A point at half the body's width and 33 pixels below its top falls between the header and
    // the text. grab gives a picture at device resolution, so the point is scaled: with a ratio of
    // 2, (x, 33) is read at (2x, 66).
    const QPoint inside = body.topLeft() + QPoint(body.width() / 2, 33);
    EXPECT_EQ(picture.pixelColor(inside * picture.devicePixelRatio()).rgb(), QColor(0xC0, 0x00, 0x00).rgb());
}

TEST_F(NotesPanelTest, OnTheScreensOfSmallLaptopsEveryGroupTheRefreshPictureAndTheCloseCirclesAreInSightAndWork)
{
    ASSERT_TRUE(waitForCards(2));
    ToolPanel *tools = window->boardPage()->toolPanel();
    // Two small-laptop widths; only the width changes and the height is kept.
    for (const int screenWidth : {1366, 1400}) {
        window->resize(screenWidth, window->height());
        // Lets the layout apply the resize before any geometry is read.
        QApplication::processEvents();
        int groups = 0;
        for (QGroupBox *group : tools->findChildren<QGroupBox *>()) {
            const QRect place(group->mapTo(window.get(), QPoint(0, 0)), group->size());
            EXPECT_TRUE(group->isVisible()) << group->title().toStdString();
            // Each group's rectangle, mapped into window coordinates, must lie wholly inside the
            // window.
            EXPECT_TRUE(window->rect().contains(place)) << group->title().toStdString() << " at " << screenWidth;
            ++groups;
        }
        // The tool panel must hold exactly four group boxes.
        EXPECT_EQ(groups, 4);
        // Each card below the one before, none laid over another.
        for (qsizetype i = 1; i < cards().size(); ++i)
            EXPECT_GE(cards()[i]->y(), cards()[i - 1]->geometry().bottom() + 1) << i;
        for (NoteCard *card : cards()) {
            // The cards sit in a scroll area, so each close circle is scrolled into view before
            // the check that it is shown whole.
            notesView(*window)->cardsArea()->ensureWidgetVisible(card->closeCircle());
            EXPECT_TRUE(shownWhole(*window, card->closeCircle())) << screenWidth;
        }
        EXPECT_TRUE(shownWhole(*window, notesView(*window)->refreshButton())) << screenWidth;
    }
    ASSERT_TRUE(server.addNote(dateText(generatedMonday()), QStringLiteral("Сидорова"), QStringLiteral("Учитель"),
                               QStringLiteral("Новая"), QStringLiteral("FF008000")));
    clickWhereShown(*window, notesView(*window)->refreshButton());
    ASSERT_TRUE(waitForCards(3));
    QApplication::processEvents();
    NoteCard *last = cards().last();
    notesView(*window)->cardsArea()->ensureWidgetVisible(last->closeCircle());
    // The Answerer replies no to the delete question, so the new note stays; the test only needs
    // the question to appear after the click on the circle.
    Answerer no(*window, QStringLiteral("Удалить запись?"), false);
    clickWhereShown(*window, last->closeCircle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return no.answered(); }, 5000));
}

// The longest run of pixels in one row whose colour passes `is`, and the width from the first
// to the last such pixel of the picture.
struct Ink {
    int longestRun = 0;
    int extent = 0;
};

// Walks every row left to right. run counts consecutive matching pixels and resets to 0 at each
// row start and at each miss, and left and right track the outermost match over all rows. For
// example, a single row matching at x = 3..7 gives longestRun 5 and extent 5.
Ink inkOf(const QImage &picture, const std::function<bool(QColor)> &is)
{
    Ink ink;
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            run = is(picture.pixelColor(x, y)) ? run + 1 : 0;
            ink.longestRun = std::max(ink.longestRun, run);
            if (run > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // With no match, right stays -1 and left stays the width, so the difference is negative and is
    // clamped to 0.
    ink.extent = std::max(0, right - left + 1);
    return ink;
}

TEST_F(NotesPanelTest, LinksAreWhiteAndUnderlinedAndALongAuthorIsCutOnTheRightWithTheWholeNameAsAHint)
{
    ASSERT_TRUE(waitForCards(2));
    // A name too long for the header, used to check eliding and the hint.
    const QString author = QStringLiteral("Константинопольская-Преображенская Александра Вячеславовна");
    ASSERT_TRUE(server.addNote(dateText(generatedMonday()), author, QStringLiteral("Учитель"),
                               QStringLiteral("http://school.ru/raspisanie"), QStringLiteral("FFC00000")));
    QTest::mouseClick(notesView(*window)->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForCards(3));
    QApplication::processEvents();
    NoteCard *card = cards().last();

    QLabel *name = card->headerLabels()[1];
    EXPECT_TRUE(name->text().endsWith(QStringLiteral("…"))) << name->text().toStdString();
    // chopped(1) drops the ellipsis, and what is left must be the start of the full name.
    EXPECT_TRUE(author.startsWith(name->text().chopped(1))) << name->text().toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(name->toolTip(), author);
    // A name that fits is shown whole, without a hint.
    EXPECT_EQ(cards()[0]->headerLabels()[1]->text(), QStringLiteral("Иванова"));
    EXPECT_EQ(cards()[0]->headerLabels()[1]->toolTip(), QString());

    // The card is red: the link's letters are white, not blue, and a white line runs under it.
    const QImage text = card->textLabel()->grab().toImage();
    // blue counts pixels whose blue exceeds red by more than 40. white needs green and blue above
    // 170, which the C0, 00, 00 fill fails because its green is 0.
    const Ink blue = inkOf(text, [](QColor c) { return c.blue() > c.red() + 40; });
    const Ink white = inkOf(text, [](QColor c) { return c.green() > 170 && c.blue() > 170; });
    EXPECT_EQ(blue.extent, 0);
    EXPECT_GT(white.extent, 100);
    // An underline gives one long unbroken row of white, while letters give only short runs; the
    // run must cover 90% of the extent, e.g. 180 pixels for an extent of 200.
    EXPECT_GE(white.longestRun, white.extent * 9 / 10) << white.longestRun << " of " << white.extent;
}

TEST_F(NotesPanelTest, OnlyWebLinksOfANoteOpenInTheBrowser)
{
    OpenedUrls opened;
    // The window from SetUp is destroyed first, then opened again with an OpenedUrls recorder, so
    // that the links handed to the browser can be observed.
    window.reset();
    window = openWindow(folder.path(), &opened);
    showToolPanel(*window);
    ASSERT_TRUE(waitForCards(2));
    QLabel *text = cards()[0]->textLabel();
    // Emitting linkActivated directly stands in for clicks. The javascript and file links must be
    // dropped, and only the https one may reach the recorder.
    Q_EMIT text->linkActivated(QStringLiteral("javascript:alert(1)"));
    Q_EMIT text->linkActivated(QStringLiteral("file:///etc/passwd"));
    Q_EMIT text->linkActivated(QStringLiteral("https://www.school.ru"));
    EXPECT_EQ(opened.links, QList<QUrl>{QUrl(QStringLiteral("https://www.school.ru"))});
}

TEST_F(NotesPanelTest, AnotherDateShowsItsOwnNotes)
{
    ASSERT_TRUE(waitForCards(2));
    DatePicker *date = window->boardPage()->boardDatePicker();
    // The next day has no notes, and editingFinished makes the panel load that day, so the status
    // becomes "Пусто" and no cards remain.
    date->setDate(generatedMonday().addDays(1));
    Q_EMIT date->editingFinished();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusShown(*window) == QStringLiteral("Пусто"); }, 10000));
    EXPECT_TRUE(cards().isEmpty());
    // Going back to Monday must bring back its two notes.
    date->setDate(generatedMonday());
    Q_EMIT date->editingFinished();
    ASSERT_TRUE(waitForCards(2));
}

TEST_F(NotesPanelTest, PublicationAndWithdrawalShowTheServersAnswer)
{
    ASSERT_TRUE(waitForCards(2));
    // With a working server, both tools must get some answer other than the unavailable message;
    // acknowledge closes each message before the next click.
    for (ToolPicture button : {ToolPicture::Publish, ToolPicture::Withdraw}) {
        clickTool(*window, button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !messageShown(*window).isEmpty(); }, 10000));
        EXPECT_NE(messageShown(*window), QStringLiteral("Сервер временно недоступен"));
        acknowledge(*window);
    }
}

TEST_F(NotesPanelTest, TheCloseCircleDeletesTheNoteAndTheNotesLoadAgain)
{
    ASSERT_TRUE(waitForCards(2));
    // The Answerer confirms the delete. The cards then clear, the status shows the update and
    // refresh stays disabled while the reload runs. A message appears and must be acknowledged,
    // and then only the second note comes back.
    Answerer yes(*window, QStringLiteral("Удалить запись?"), true);
    QTest::mouseClick(cards()[0]->closeCircle(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return yes.answered(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cards().isEmpty(); }, 5000));
    EXPECT_EQ(statusShown(*window), QStringLiteral("Обновление ..."));
    EXPECT_FALSE(notesView(*window)->refreshButton()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageShown(*window).isEmpty(); }, 10000));
    acknowledge(*window);
    ASSERT_TRUE(waitForCards(1));
    EXPECT_EQ(cards()[0]->headerLabels()[1]->text(), QStringLiteral("Петров"));
    EXPECT_TRUE(notesView(*window)->refreshButton()->isEnabled());
}

TEST_F(NotesPanelTest, TheRefreshPictureLoadsNotesAddedMeanwhile)
{
    ASSERT_TRUE(waitForCards(2));
    ASSERT_TRUE(server.addNote(dateText(generatedMonday()), QStringLiteral("Сидорова"), QStringLiteral("Учитель"),
                               QStringLiteral("Новая"), QStringLiteral("FF008000")));
    QTest::mouseClick(notesView(*window)->refreshButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForCards(3));
    EXPECT_EQ(cards()[2]->headerLabels()[1]->text(), QStringLiteral("Сидорова"));
}

TEST(NotesPanel, AWrongPasswordIsToldInTheWindow)
{
    TempFolder serverFolder;
    ServerProcess server(kProgram, serverFolder.path());
    ASSERT_TRUE(server.ready());
    ASSERT_TRUE(server.addUser(QStringLiteral("zavuch"), QStringLiteral("пароль 1")));
    TempFolder folder;
    generated(folder);
    // The stored password differs from the user's, so the server refuses and the window shows a
    // message at start, without the tool panel being opened.
    storeServerSettings(folder.path(), server.dispatcherPort, QStringLiteral("чужой"));
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageShown(*window).isEmpty(); }, 10000));
    EXPECT_EQ(messageShown(*window), QStringLiteral("У вас нет прав доступа к серверу расписания"));
}

TEST(NotesPanel, AnUnreachableServerIsShownInThePanelAndToldOnPublication)
{
    TempFolder folder;
    generated(folder);
    // Nothing listens on closedPort(), so at start the panel only shows a status and no message
    // box appears; publication, though, shows a message.
    storeServerSettings(folder.path(), closedPort(), QStringLiteral("пароль 1"));
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    showToolPanel(*window);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return statusShown(*window) == QStringLiteral("Сервер недоступен\nПопробуйте позже."); }, 10000));
    EXPECT_TRUE(messageShown(*window).isEmpty());
    clickTool(*window, ToolPicture::Publish);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageShown(*window).isEmpty(); }, 10000));
    EXPECT_EQ(messageShown(*window), QStringLiteral("Сервер временно недоступен"));
}

TEST(NotesPanel, AServerThatNeverAnswersLeavesTheWindowWorkingAndTimesOut)
{
    // Here the fake dispatcher records the lines it receives but never answers.
    FakeDispatcher peer;
    TempFolder folder;
    std::unique_ptr<MainWindow> window = openWindowWithServerAt(folder, peer.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.lines().isEmpty(); }, 5000));
    // Waiting for the answer, the window still takes the user's work.
    EXPECT_EQ(statusShown(*window), QStringLiteral("Обновление ..."));
    // While the answer is awaited, the tool panel can still be hidden and the tabs stay enabled.
    QTest::mouseClick(window->boardPage()->toolPanelToggle(), Qt::LeftButton);
    EXPECT_FALSE(window->boardPage()->toolPanel()->isVisible());
    EXPECT_TRUE(window->tabs()->isEnabled());
    showToolPanel(*window);
    // After the panel is shown again, the load must give up and show the unavailable status within
    // 5 seconds, with no message box.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return statusShown(*window) == QStringLiteral("Сервер недоступен\nПопробуйте позже."); }, 5000));
    EXPECT_TRUE(messageShown(*window).isEmpty());
}

TEST(NotesPanel, ANotesFileWithoutEndIsStoppedAndToldAsTooLarge)
{
    // A peer that sends a 200 header and then a body marked HttpAnswerPeer::kEndless.
    HttpAnswerPeer notes("HTTP/1.1 200 OK\r\n\r\n", HttpAnswerPeer::kEndless, false);
    FakeDispatcher peer;
    TempFolder folder;
    std::unique_ptr<MainWindow> window = openWindowWithServerAt(folder, peer.port());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.lines().isEmpty(); }, 5000));
    // The dispatcher's first reply carries the notes peer's port through arg, so the editor next
    // turns to that peer for the notes.
    peer.answer(QStringLiteral("conec1$%1$3$4$5$6$7$8$чтение$секрет$").arg(notes.port()).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().last().startsWith("zameVDisp"); }, 5000));
    peer.answer("zameV");
    // The endless body must be cut off and reported in the status within 30 seconds. The label
    // must be wide enough for the text, no message box may appear, and the peer must see the
    // client disconnect.
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusShown(*window) == QStringLiteral("Файл заметок слишком большой"); },
                                30000));
    QLabel *status = notesView(*window)->statusLabel();
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
    EXPECT_TRUE(messageShown(*window).isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return notes.clientLeft(); }, 10000));
}

TEST(NotesPanel, APublicationWithoutATimelyReplyIsToldAsPossiblyDone)
{
    FakeDispatcher peer;
    TempFolder folder;
    generated(folder);
    storeServerSettings(folder.path(), peer.port(), QStringLiteral("пароль 1"));
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.lines().isEmpty(); }, 5000));
    peer.answer("zameV");  // the exchange of the start ends
    // Half a second lets the start exchange settle before publication is clicked.
    QTest::qWait(500);
    clickTool(*window, ToolPicture::Publish);
    // The fake dispatcher never answers the publication line, so the window must report that the
    // command may have been done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines().last().startsWith("publlDisp"); }, 5000))
        << peer.received.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messageShown(*window).isEmpty(); }, 5000));
    EXPECT_EQ(messageShown(*window),
              QStringLiteral("Сервер не ответил вовремя. Команда могла быть выполнена: проверьте публикацию позже."));
}

TEST(NotesPanel, TheServerOptionWithoutItsSettingsAsksForThem)
{
    TempFolder folder;
    generated(folder);
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    // With no settings stored and the server option off, publication points the user to the
    // settings; once the option is on, withdrawal reports that the settings are missing.
    clickTool(*window, ToolPicture::Publish);
    EXPECT_EQ(messageShown(*window),
              QStringLiteral("Для использования этой функции необходимо указать данные сервера в Настройках программы"));
    acknowledge(*window);
    window->settings()->setUseServer(true);
    clickTool(*window, ToolPicture::Withdraw);
    EXPECT_EQ(messageShown(*window), QStringLiteral("Вы не указали настройки сервера"));
}

TEST(NotesPanel, TheOrganisationIsAServerSettingStoredAsTyped)
{
    TempFolder folder;
    generated(folder);
    std::unique_ptr<MainWindow> window = openWindow(folder.path());
    window->settings()->setUseServer(true);
    // showValues fills the page from the settings. The organisation field is looked up by object
    // name and must be enabled once the server option is on.
    window->settingsPage()->showValues();
    auto *organisation = window->settingsPage()->findChild<QLineEdit *>(QStringLiteral("organisationEdit"));
    ASSERT_NE(organisation, nullptr);
    EXPECT_TRUE(organisation->isEnabled());
    // No save step follows the typing: the database and the in-memory settings must both hold the
    // typed text right after the keystrokes.
    QTest::keyClicks(organisation, QStringLiteral("Gymnasium 2"));
    EXPECT_EQ(SettingsStore(*window->session()->school().db).read(SettingId::Organisation), QStringLiteral("Gymnasium 2"));
    EXPECT_EQ(window->session()->school().settings.organisation, QStringLiteral("Gymnasium 2"));
}

}  // namespace
}  // namespace timetable::test
