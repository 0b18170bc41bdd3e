// The group "Автоподбор" and the progress panel over a generated school: the run started,
// stopped and undone from the buttons with the questions answered on the window's panels, the
// controls of the running and idle states, the settings and shift lists, and the subject locks.

#include "ui/pages/ArrangementGroup.h"
#include "ui/panels/ArrangementProgressPanel.h"
#include "ui/common/CloseCross.h"
#include "ui/panels/PanelDialogs.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/SubjectLockList.h"

#include "GeneratedSchool.h"
#include "ShuffledDay.h"
#include "TestFiles.h"

#include "analysis/Gaps.h"
#include "analysis/Locks.h"
#include "app/EditorSession.h"
#include "app/SessionSettings.h"
#include "arrangement/CompactTimetable.h"
#include "storage/SettingsStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace timetable;
using timetable::test::TempFolder;

namespace {

// Each session opens on the generated school's Monday.
const QDate kMonday = test::generatedMonday();
// Texts compared with the dialog panels: the start and undo questions, and the messages after a
// finished run and after a stopped one.
const QString kStartQuestion = QStringLiteral("Несохраненные данные будут удалены.\nПродолжить?");
const QString kUndoQuestion = QStringLiteral("Вернуть предыдущее состояние расписания?");
const QString kDone = QStringLiteral("Готово!");
const QString kStopped = QStringLiteral("Сделайте несколько перестановок вручную и повторите автоподбор еще раз");
// Milliseconds to wait for a run to end or to report progress.
constexpr int kWait = 20000;

// Answers the question `question` once the dialog shows it.
class Answerer : public QObject {
public:
    // The timer polls every 5 ms. The question appears during the click, and clickAndAnswer
    // expects it answered by the time the click returns, so the answer has to come from events
    // handled while the question waits.
    Answerer(PanelDialogs &dialogs, QString question, bool yes)
        : m_dialogs(dialogs), m_question(std::move(question)), m_yes(yes)
    {
        connect(&m_timer, &QTimer::timeout, this, &Answerer::poll);
        m_timer.start(5);
    }
    bool answered() const { return m_answered; }

private:
    void poll()
    {
        // It waits until a question is shown, and ignores any question with other text.
        if (!m_dialogs.questionWaiting() || m_dialogs.questionText()->text() != m_question)
            return;
        // The timer stops before the click so that no second answer can follow.
        m_timer.stop();
        m_answered = true;
        QTest::mouseClick(m_yes ? m_dialogs.yesButton() : m_dialogs.noButton(), Qt::LeftButton);
    }

    PanelDialogs &m_dialogs;
    QString m_question;
    bool m_yes;
    bool m_answered = false;
    QTimer m_timer;
};

// One cell as the tests see it. The defaulted == lets whole snapshots of the board be compared.
struct CellState {
    QString subject;
    QString room;
    QString teachers;
    bool locked;
    bool operator==(const CellState &) const = default;
};

class ArrangementGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failure while generating the school ends the setup before any session opens.
        test::generated(folder, 10);
        ASSERT_FALSE(HasFailure());

        host.resize(1300, 900);
        // Every request of the dialogs to enable or disable the window is recorded in
        // windowEnabled.
        dialogs = new PanelDialogs(&host, [this](bool on) { windowEnabled << on; }, 5);
        Result<std::unique_ptr<EditorSession>> opened = EditorSession::open(folder.path(), *dialogs, kMonday);
        ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
        session = std::move(*opened);
        settings = std::make_unique<SessionSettings>(*session);
        // Seeds come from a counter, so seedsDrawn tells how many runs the group started.
        group = std::make_unique<ArrangementGroup>(controller(), session->weekArrangement(), *settings, ctx(),
                                                   [this] { return ++seedsDrawn; },
                                                   &host);
        // The panel follows both the day's controller and the week's arrangement.
        progress = std::make_unique<ArrangementProgressPanel>(&host, std::initializer_list<ArrangementRunner *>{&controller(), &session->weekArrangement()});
        // The host is shown and exposed before each test, so visibility checks on the panels are
        // meaningful.
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    void TearDown() override
    {
        // A run still going when a test ends is stopped and waited for before the fixture's
        // members are destroyed.
        if (session && controller().running()) {
            controller().requestStop();
            controller().waitForFinished();
        }
    }

    ArrangementController &controller() { return session->arrangement(); }
    BoardContext &ctx() { return session->context(); }
    Board &board() { return session->board(); }

    // Тестов А fills slots 1 and 2 of the first class (slot 1 locked), Тестов Б those of the
    // third, and both teach the second class, whose third lesson only one of them can give: no
    // pass can end by itself, though the check before the run finds nothing to refuse.
    void makeEndless()
    {
        const QString first = QStringLiteral("Тестов А");
        const QString second = QStringLiteral("Тестов Б");
        const QList<QPair<QString, QString>> lessons[3] = {
            {{QStringLiteral("Алгебра"), first}, {QStringLiteral("Алгебра"), first}},
            {{QStringLiteral("Алгебра"), first}, {QStringLiteral("Химия"), second}, {QStringLiteral("Физика"), QStringLiteral("Тестов В")}},
            {{QStringLiteral("Химия"), second}, {QStringLiteral("Химия"), second}},
        };
        // Each of the first three class columns is cleared slot by slot, unlocking first, then
        // filled from its list. Slots past the end of a list become empty.
        for (int classColumn = 1; classColumn <= 3; ++classColumn) {
            const QList<QPair<QString, QString>> &column = lessons[classColumn - 1];
            for (int i = 1; i <= board().slotCount(); ++i) {
                board().unlockCell(i, classColumn);
                board().setSubject(i, classColumn, i <= column.size() ? column.at(i - 1).first : QString());
                board().setRoom(i, classColumn, QString());
                board().setTeachers(i, classColumn, i <= column.size() ? column.at(i - 1).second : QString());
            }
        }
        // The lock comes after filling because every cell was unlocked above.
        board().lockCell(1, 1);
    }

    // The day's lessons permuted within each class: clashes the run has to mend.
    void shuffleDay()
    {
        // The day is shuffled in a CompactTimetable copy and then written back to the board.
        CompactTimetable day = CompactTimetable::fromBoard(board());
        shuffleLessons(day, 3);
        day.writeTo(board());
    }

    std::vector<CellState> cells()
    {
        std::vector<CellState> all;
        // Slot by slot and class by class, so two snapshots compare cell for cell.
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j) {
                const BoardCell &c = board().cell(i, j);
                all.push_back({c.subject, c.room, c.teachers, c.locked()});
            }
        }
        return all;
    }

    int lockedCells()
    {
        int locked = 0;
        for (const CellState &c : cells())
            locked += c.locked ? 1 : 0;
        return locked;
    }

    // Clicks a button that asks a question and answers it.
    void clickAndAnswer(QAbstractButton *button, const QString &question, bool yes)
    {
        // The answerer must exist before the click, because the question is asked and answered
        // within it.
        Answerer answerer(*dialogs, question, yes);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(answerer.answered()) << question.toStdString();
    }

    void startFromButton() { clickAndAnswer(group->startButton(), kStartQuestion, true); }

    bool waitForEnd() { return QTest::qWaitFor([this] { return !controller().running(); }, kWait); }

    QString messageShown() const
    {
        // Empty unless the message panel is shown, so a hidden message's old text is never read.
        return dialogs->messagePanel()->isVisible() ? dialogs->messageText()->text() : QString();
    }

    void acknowledge()
    {
        // The message button is clicked so the panel is gone before the next step.
        ASSERT_TRUE(dialogs->messagePanel()->isVisible());
        QTest::mouseClick(dialogs->messageButton(), Qt::LeftButton);
    }

    // Whether each control of the running and idle states can be used.
    std::map<std::string, bool> usable() const
    {
        // Same keys as idle() and runningState(), so a failed comparison names the control that
        // differs.
        return {
            {"start", group->startButton()->isEnabled()},
            {"stop", group->stopButton()->isEnabled()},
            {"undo", group->undoButton()->isEnabled()},
            {"first shift free opening", group->firstShiftFreeOpeningList()->isEnabled()},
            {"first shift end", group->firstShiftEndList()->isEnabled()},
            {"second shift free opening", group->secondShiftFreeOpeningList()->isEnabled()},
            {"second shift end", group->secondShiftEndList()->isEnabled()},
            {"subject locks", group->subjectLockList()->isEnabled()},
            {"unlock everything", group->unlockEverythingAction()->isEnabled()},
        };
    }

    // In the idle state, only undo depends on the case: whether a run has left something to undo.
    static std::map<std::string, bool> idle(bool undo)
    {
        return {{"start", true},
                {"stop", false},
                {"undo", undo},
                {"first shift free opening", true},
                {"first shift end", true},
                {"second shift free opening", true},
                {"second shift end", true},
                {"subject locks", true},
                {"unlock everything", true}};
    }

    // While running, only stop can be used.
    static std::map<std::string, bool> runningState()
    {
        return {{"start", false},
                {"stop", true},
                {"undo", false},
                {"first shift free opening", false},
                {"first shift end", false},
                {"second shift free opening", false},
                {"second shift end", false},
                {"subject locks", false},
                {"unlock everything", false}};
    }

    // A click on the check box of the subject's item, where the user clicks it.
    void clickLockOf(const QString &subject)
    {
        QListView *list = group->subjectLockList();
        // A subject missing from the lock list gives an invalid index and ends the helper.
        const QModelIndex item = ctx().subjectLocks.index(ctx().subjectLocks.indexOf(subject));
        ASSERT_TRUE(item.isValid()) << subject.toStdString();
        list->scrollTo(item);
        // The style option copies how the item is drawn, so the style returns the rectangle of the
        // check indicator. The click lands at its centre, where a user would click.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualRect(item);
        option.font = list->font();
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = subject;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }

    // A subject of the board that is neither locked nor in a clash.
    QString freeSubject()
    {
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j) {
                const BoardCell &c = board().cell(i, j);
                // A subject qualifies only if its cell is not empty, locked or marked, and its row
                // in the lock list exists and is not ticked.
                const int row = ctx().subjectLocks.indexOf(c.subject);
                if (!c.subject.isEmpty() && !c.locked() && !c.marked() && row >= 0 &&
                    !ctx().subjectLocks.isChecked(row))
                    return c.subject;
            }
        }
        // Empty when no such cell exists; callers assert on that.
        return {};
    }

    QStringList shownItems(QComboBox *list)
    {
        QStringList items;
        for (int k = 0; k < list->count(); ++k)
            items << list->itemText(k);
        return items;
    }

    TempFolder folder;
    QWidget host;
    PanelDialogs *dialogs = nullptr;  // owned by host
    QList<bool> windowEnabled;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<SessionSettings> settings;
    std::uint64_t seedsDrawn = 0;
    std::unique_ptr<ArrangementGroup> group;
    std::unique_ptr<ArrangementProgressPanel> progress;
};

TEST_F(ArrangementGroupTest, ShowsItsControlsWithTheirSignsAndHints)
{
    EXPECT_EQ(group->title(), QStringLiteral("Автоподбор"));
    EXPECT_EQ(group->height(), 135);
    // It leaves room in the tool panel's strip of 1295 for "Показывать" and "Действия".
    EXPECT_LE(group->width(), 1295 - 200 - 410 - 2 * 12) << group->width();
    const std::vector<std::tuple<QAbstractButton *, QString, QString>> buttons{
        {group->startButton(), QStringLiteral("▷"), QStringLiteral("Старт")},
        {group->stopButton(), QStringLiteral("◼"), QStringLiteral("Стоп")},
        {group->undoButton(), QStringLiteral("🠔"), QStringLiteral("Венуть предыдущий вариант")},
    };
    for (const auto &[button, sign, hint] : buttons) {
        EXPECT_EQ(button->text(), sign);
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_TRUE(button->isVisibleTo(group.get()));
    }
    QStringList captions;
    for (QLabel *label : group->findChildren<QLabel *>())
        captions << label->text();
    for (const QString &caption : {QStringLiteral("Количество проходов при автоподборе"), QStringLiteral("1 смена"),
                                   QStringLiteral("2 смена"), QStringLiteral("отсутствие первых уроков"),
                                   QStringLiteral("максимум уроков"), QStringLiteral("Заблокировать")})
        EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
    EXPECT_EQ(group->keepPairsCheck()->toolTip(), QStringLiteral("Не разбивать парные уроки"));
    // The passes list offers 1 to 40, forty items.
    EXPECT_EQ(shownItems(group->passesList()).size(), 40);
    EXPECT_EQ(shownItems(group->passesList()).first(), QStringLiteral("1"));
    EXPECT_EQ(shownItems(group->passesList()).last(), QStringLiteral("40"));
    EXPECT_EQ(group->subjectLockList()->model(), &ctx().subjectLocks);
    EXPECT_EQ(group->subjectLockList()->font().pointSize(), 12);
    EXPECT_EQ(group->subjectLockList()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(group->subjectLockList()->actions().contains(group->unlockEverythingAction()));
    EXPECT_EQ(group->unlockEverythingAction()->text(), QStringLiteral("Снять все блокировки"));
}

TEST_F(ArrangementGroupTest, TheLockListShowsEverySubjectWholeWithinItsBounds)
{
    // The cast checks that the list is a SubjectLockList; the test stops if it is not.
    auto *list = qobject_cast<SubjectLockList *>(group->subjectLockList());
    ASSERT_NE(list, nullptr);
    const QString longest = QStringLiteral("Обществознание");
    const QString tooLong = QStringLiteral("Основы безопасности жизнедеятельности и здоровья");
    ctx().subjectLocks.setSubjects({QStringLiteral("ИЗО"), longest, QStringLiteral("Английский язык"), QStringLiteral("Физика")});
    QApplication::processEvents();
    for (int row = 0; row < ctx().subjectLocks.rowCount(); ++row) {
        const QModelIndex item = ctx().subjectLocks.index(row);
        const QString name = item.data().toString();
        // For each row, the width left for text must hold the whole name in the list's font.
        EXPECT_GE(list->textWidthInRow(list->visualRect(item).width()), list->fontMetrics().horizontalAdvance(name))
            << name.toStdString();
    }
    EXPECT_GT(list->width(), SubjectLockList::kNarrowest);

    // A name longer than the panel can hold is cut rather than pushing the panel wider.
    ctx().subjectLocks.setSubjects({QStringLiteral("ИЗО"), tooLong});
    QApplication::processEvents();
    EXPECT_EQ(list->width(), SubjectLockList::kWidest);
    // Short names only: the list keeps its narrowest width.
    ctx().subjectLocks.setSubjects({QStringLiteral("ИЗО")});
    QApplication::processEvents();
    EXPECT_EQ(list->width(), SubjectLockList::kNarrowest);
}

TEST_F(ArrangementGroupTest, EveryCaptionAndCheckHasTheHeightOfItsText)
{
    // The layout is checked both with and without the second shift.
    for (bool secondShift : {false, true}) {
        settings->setSecondShift(secondShift);
        group->refresh();
        QApplication::processEvents();
        for (const QLabel *label : group->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // A wrapping label needs its height for its current width; any other label needs its
            // size hint.
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_GE(label->height(), needed) << label->text().toStdString();
        }
        for (const QCheckBox *check : group->findChildren<QCheckBox *>())
            EXPECT_GE(check->height(), check->sizeHint().height()) << check->text().toStdString();
    }
}

TEST_F(ArrangementGroupTest, StartsIdleWithoutUndo)
{
    EXPECT_EQ(usable(), idle(false));
}

TEST_F(ArrangementGroupTest, TheShiftListsOfferEverySlotAndShowThePanels)
{
    const int lessonSlots = session->school().counters.lessonSlots;
    QStringList expected;
    // Items 0 to lessonSlots, so lessonSlots+1 entries in each list.
    for (int n = 0; n <= lessonSlots; ++n)
        expected << QString::number(n);
    for (QComboBox *list : {group->firstShiftFreeOpeningList(), group->firstShiftEndList(),
                            group->secondShiftFreeOpeningList(), group->secondShiftEndList()})
        EXPECT_EQ(shownItems(list), expected) << list->objectName().toStdString();
    EXPECT_EQ(group->firstShiftFreeOpeningList()->currentIndex(), ctx().panels.firstShiftFreeOpening);
    EXPECT_EQ(group->firstShiftEndList()->currentIndex(), ctx().panels.firstShiftEnd);
    EXPECT_GT(ctx().panels.firstShiftEnd, 0) << "the load sets it to the last occupied slot";
}

// Pairs a list getter with the BoardPanels field it sets, so one loop checks all four lists.
struct ShiftListCase {
    const char *name;
    QComboBox *(ArrangementGroup::*list)() const;
    int BoardPanels::*value;
};

TEST_F(ArrangementGroupTest, AChosenShiftLimitGoesToTheBoardsPanels)
{
    const ShiftListCase cases[] = {
        {"first shift free opening", &ArrangementGroup::firstShiftFreeOpeningList, &BoardPanels::firstShiftFreeOpening},
        {"first shift end", &ArrangementGroup::firstShiftEndList, &BoardPanels::firstShiftEnd},
        {"second shift free opening", &ArrangementGroup::secondShiftFreeOpeningList,
         &BoardPanels::secondShiftFreeOpening},
        {"second shift end", &ArrangementGroup::secondShiftEndList, &BoardPanels::secondShiftEnd},
    };
    for (const ShiftListCase &c : cases) {
        QComboBox *list = (group.get()->*c.list)();
        // Each choice must reach the panels at once, including the return to 0.
        for (int choice : {3, 0, 7}) {
            list->setCurrentIndex(choice);
            EXPECT_EQ(ctx().panels.*c.value, choice) << c.name;
        }
    }
}

TEST_F(ArrangementGroupTest, RefreshShowsWhatTheAnalysesLeftAndTheSlotsOfTheBoard)
{
    ctx().panels.firstShiftFreeOpening = 2;
    ctx().panels.firstShiftEnd = 5;
    ctx().panels.secondShiftFreeOpening = 1;
    ctx().panels.secondShiftEnd = 4;
    // With lessonSlots at 9, refresh rebuilds the lists as 0 to 9, ten items each.
    session->school().counters.lessonSlots = 9;
    group->refresh();
    EXPECT_EQ(group->firstShiftFreeOpeningList()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(group->firstShiftEndList()->currentText(), QStringLiteral("5"));
    EXPECT_EQ(group->secondShiftFreeOpeningList()->currentText(), QStringLiteral("1"));
    EXPECT_EQ(group->secondShiftEndList()->currentText(), QStringLiteral("4"));
    EXPECT_EQ(group->firstShiftEndList()->count(), 10);
    EXPECT_EQ(group->secondShiftEndList()->itemText(9), QStringLiteral("9"));
    EXPECT_EQ(ctx().panels.firstShiftEnd, 5) << "showing them changes nothing";
}

TEST_F(ArrangementGroupTest, TheSecondShiftsPairIsShownOnlyWithTheSecondShift)
{
    const auto secondShown = [this] {
        return std::vector<bool>{group->firstShiftCaption()->isVisibleTo(group.get()),
                                 group->secondShiftCaption()->isVisibleTo(group.get()),
                                 group->secondShiftFreeOpeningList()->isVisibleTo(group.get()),
                                 group->secondShiftEndList()->isVisibleTo(group.get())};
    };
    // A new school starts with a single shift.
    ASSERT_FALSE(ctx().options.secondShift);
    EXPECT_EQ(secondShown(), (std::vector<bool>{false, false, false, false})) << "no shift captions with one shift";
    EXPECT_TRUE(group->firstShiftEndList()->isVisibleTo(group.get()));
    settings->setSecondShift(true);
    EXPECT_EQ(secondShown(), (std::vector<bool>{true, true, true, true}));
    settings->setSecondShift(false);
    EXPECT_EQ(secondShown(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(ArrangementGroupTest, ThePassesListStoresTheNumberAndFollowsTheSettingsPage)
{
    // A settings page built on the same SessionSettings; its passes list is found by object name.
    SettingsPage page(*settings);
    auto *pagePasses = page.findChild<QComboBox *>(QStringLiteral("passesCombo"));
    ASSERT_NE(pagePasses, nullptr);

    // A change in the group's list must reach the settings, the school's counters, the database
    // and the page.
    group->passesList()->setCurrentText(QStringLiteral("5"));
    EXPECT_EQ(settings->values().passes, 5);
    EXPECT_EQ(session->school().counters.passes, 5);
    EXPECT_EQ(SettingsStore(*session->school().db).read(SettingId::Passes), QStringLiteral("5"));
    EXPECT_EQ(pagePasses->currentText(), QStringLiteral("5"));

    // A change made on the page must come back to the group.
    pagePasses->setCurrentText(QStringLiteral("12"));
    EXPECT_EQ(group->passesList()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(session->school().counters.passes, 12);
}

TEST_F(ArrangementGroupTest, KeepingPairsIsStoredAndUsed)
{
    QCheckBox *check = group->keepPairsCheck();
    ASSERT_EQ(check->isChecked(), settings->values().keepPairs) << "it shows the stored option";
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    // The click goes to the centre of the check box's click rectangle, so it toggles as a user's
    // click would.
    const QPoint box = check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check).center();
    // Two clicks toggle the check and then toggle it back. After each, the widget, the settings,
    // the board options and the stored "1" or "0" must agree.
    for (int click = 0; click < 2; ++click) {
        const bool on = !check->isChecked();
        QTest::mouseClick(check, Qt::LeftButton, {}, box);
        EXPECT_EQ(check->isChecked(), on);
        EXPECT_EQ(settings->values().keepPairs, on);
        EXPECT_EQ(ctx().options.keepPairs, on);
        EXPECT_EQ(SettingsStore(*session->school().db).read(SettingId::KeepPairs),
                  on ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST_F(ArrangementGroupTest, ReducingGapsAndItsTimeAreStoredAndReadBack)
{
    QCheckBox *check = group->reduceGapsCheck();
    QComboBox *times = group->reduceGapsSecondsList();
    EXPECT_TRUE(check->isChecked()) << "ticked in a new school";
    EXPECT_EQ(shownItems(times), (QStringList{QStringLiteral("1 с"), QStringLiteral("3 с"), QStringLiteral("10 с"),
                                              QStringLiteral("30 с")}));
    EXPECT_EQ(times->currentText(), QStringLiteral("1 с"));
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QPoint box = check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check).center();
    const auto stored = [this] { return SettingsStore(*session->school().db).load(); };
    // Index 2 is 10 s, 3 is 30 s and 0 is 1 s, matching the items checked above.
    for (const auto &[on, index, seconds] : {std::tuple{false, 2, 10}, std::tuple{true, 3, 30}, std::tuple{true, 0, 1}}) {
        // A click always toggles, so it is made only when the tick differs from the case.
        if (check->isChecked() != on)
            QTest::mouseClick(check, Qt::LeftButton, {}, box);
        times->setCurrentIndex(index);
        EXPECT_EQ(check->isChecked(), on);
        EXPECT_EQ(stored().reduceGaps, on);
        EXPECT_EQ(stored().reduceGapsSeconds, seconds);
        EXPECT_EQ(ctx().options.reduceGaps, on);
        EXPECT_EQ(ctx().options.reduceGapsSeconds, seconds);
        // A group made anew shows what is stored.
        ArrangementGroup again(controller(), session->weekArrangement(), *settings, ctx(), [] { return 1; }, &host);
        EXPECT_EQ(again.reduceGapsCheck()->isChecked(), on);
        EXPECT_EQ(again.reduceGapsSecondsList()->currentText(), QString::number(seconds) + QStringLiteral(" с"));
    }
}

TEST_F(ArrangementGroupTest, TheProgressPanelShowsTheGapsComingDownAfterThePasses)
{
    // The shuffled day gives the run clashes to mend. It uses one pass with one second of gap
    // reduction.
    shuffleDay();
    settings->setPasses(1);
    settings->setReduceGaps(true);
    settings->setReduceGapsSeconds(1);
    QStringList shownWhileRunning;
    // Records the pass label at each progress change while the panel is shown and the run is
    // going.
    QObject::connect(&controller(), &ArrangementController::progressChanged, progress.get(), [&] {
        if (progress->isVisible() && controller().running())
            shownWhileRunning << progress->passLabel()->text();
    });
    startFromButton();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(messageShown(), kDone);
    ASSERT_TRUE(controller().lastRun().has_value());
    const ArrangementRunResult &run = *controller().lastRun();
    ASSERT_TRUE(run.improvement.has_value());
    EXPECT_LE(run.improvement->after, run.improvement->before);
    // The board's gap total after the run equals the result the run reports.
    EXPECT_EQ(gapTotal(board()), run.improvement->after);
    ASSERT_FALSE(shownWhileRunning.isEmpty()) << "the panel never told the gaps";
    static const QRegularExpression gaps(QStringLiteral("^Окна: (\\d+) → (\\d+)$"));
    // Every text shown must carry the starting count first, and a current count between the final
    // and the starting one.
    for (const QString &text : shownWhileRunning) {
        const QRegularExpressionMatch m = gaps.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_EQ(m.captured(1).toInt(), run.improvement->before) << text.toStdString();
        EXPECT_LE(m.captured(2).toInt(), run.improvement->before) << text.toStdString();
        EXPECT_GE(m.captured(2).toInt(), run.improvement->after) << text.toStdString();
    }
    // The panel is hidden once the run has ended.
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(ArrangementGroupTest, ADayThatCannotBeArrangedIsExplainedAndNotRun)
{
    // Two lessons of one teacher locked in slot 1.
    const QString teacher = QStringLiteral("Тестов А");
    for (const int classColumn : {1, 2}) {
        board().setSubject(1, classColumn, QStringLiteral("Физика"));
        board().setTeachers(1, classColumn, teacher);
        board().lockCell(1, classColumn);
    }
    QSignalSpy runs(group.get(), &ArrangementGroup::runningChanged);
    // A plain click: a day that is refused asks no question first.
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    EXPECT_EQ(messageShown(), QStringLiteral("Автоподбор не начат: такое расписание составить нельзя.\n"
                                             "Учитель Тестов А заблокирован на уроке 1 сразу в классах %1 (Физика), %2 (Физика).")
                                  .arg(board().header(1), board().header(2)));
    EXPECT_FALSE(controller().running());
    // runningChanged never fired, so the group never entered the running state.
    EXPECT_EQ(runs.count(), 0);
    EXPECT_EQ(usable(), idle(false));
}

TEST_F(ArrangementGroupTest, AStartDeclinedLeavesEverythingIdle)
{
    makeEndless();
    const std::vector<CellState> before = cells();
    QSignalSpy runs(group.get(), &ArrangementGroup::runningChanged);
    clickAndAnswer(group->startButton(), kStartQuestion, false);
    EXPECT_FALSE(controller().running());
    EXPECT_EQ(usable(), idle(false));
    EXPECT_EQ(runs.count(), 0);
    // A declined start leaves the board exactly as it was.
    EXPECT_EQ(cells(), before);
}

TEST_F(ArrangementGroupTest, AnEmptyBoardIsRefused)
{
    // Every subject is emptied; teachers and rooms stay.
    for (int i = 1; i <= board().slotCount(); ++i) {
        for (int j = 1; j <= board().classCount(); ++j)
            board().setSubject(i, j, QString());
    }
    QTest::mouseClick(group->startButton(), Qt::LeftButton);
    EXPECT_EQ(messageShown(), QStringLiteral("Заполните расписание"));
    EXPECT_FALSE(controller().running());
    EXPECT_EQ(usable(), idle(false));
}

TEST_F(ArrangementGroupTest, ARunLocksTheGroupUntilTheStopButtonEndsIt)
{
    makeEndless();
    QSignalSpy runs(group.get(), &ArrangementGroup::runningChanged);
    startFromButton();
    // The endless day keeps the run going, so it is still running when the click returns.
    ASSERT_TRUE(controller().running());
    // One start draws exactly one seed.
    EXPECT_EQ(seedsDrawn, 1u);
    EXPECT_EQ(usable(), runningState());
    ASSERT_EQ(runs.count(), 1);
    // The first signal says running; the one after stop says idle.
    EXPECT_EQ(runs.at(0).at(0).toBool(), true);

    QTest::mouseClick(group->stopButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForEnd());
    EXPECT_EQ(usable(), idle(true));
    ASSERT_EQ(runs.count(), 2);
    EXPECT_EQ(runs.at(1).at(0).toBool(), false);
    EXPECT_EQ(messageShown(), kStopped);
    EXPECT_TRUE(board().cell(1, 1).locked()) << "locked lessons stay where they are";
}

TEST_F(ArrangementGroupTest, UndoRestoresTheBoardOnceAndIsThenUnavailable)
{
    shuffleDay();
    const std::vector<CellState> before = cells();
    startFromButton();
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(messageShown(), kDone);
    ASSERT_NO_FATAL_FAILURE(acknowledge());
    EXPECT_NE(cells(), before) << "the shuffled day has clashes to mend";
    EXPECT_EQ(usable(), idle(true));

    clickAndAnswer(group->undoButton(), kUndoQuestion, true);
    // The board is back as it was before the run, and undo is no longer available.
    EXPECT_EQ(cells(), before);
    // This text has no exclamation mark, unlike kDone.
    EXPECT_EQ(messageShown(), QStringLiteral("Готово"));
    EXPECT_EQ(usable(), idle(false));
}

TEST_F(ArrangementGroupTest, UndoDeclinedStaysAvailable)
{
    makeEndless();
    startFromButton();
    // Stopped at once, because the endless day never ends by itself.
    QTest::mouseClick(group->stopButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForEnd());
    ASSERT_NO_FATAL_FAILURE(acknowledge());
    clickAndAnswer(group->undoButton(), kUndoQuestion, false);
    EXPECT_EQ(usable(), idle(true));
}

TEST_F(ArrangementGroupTest, ATickInTheListLocksEveryLessonOfTheSubjectAndTheUntickUnlocksThem)
{
    const QString subject = freeSubject();
    ASSERT_FALSE(subject.isEmpty());
    const int row = ctx().subjectLocks.indexOf(subject);
    // Counts the subject's lessons that are locked, or with false, those that are unlocked.
    const auto lessonsOfSubject = [this, &subject](bool locked) {
        int n = 0;
        for (int i = 1; i <= board().slotCount(); ++i) {
            for (int j = 1; j <= board().classCount(); ++j)
                n += board().cell(i, j).subject == subject && board().cell(i, j).locked() == locked ? 1 : 0;
        }
        return n;
    };
    const int lessons = lessonsOfSubject(false);
    ASSERT_GT(lessons, 0);

    // The first click ticks the subject and locks all its lessons; the second unticks it and
    // unlocks them.
    clickLockOf(subject);
    EXPECT_TRUE(ctx().subjectLocks.isChecked(row));
    EXPECT_EQ(lessonsOfSubject(true), lessons);
    EXPECT_EQ(lessonsOfSubject(false), 0);

    clickLockOf(subject);
    EXPECT_FALSE(ctx().subjectLocks.isChecked(row));
    EXPECT_EQ(lessonsOfSubject(false), lessons);
}

TEST_F(ArrangementGroupTest, UnlockingEverythingClearsTheListAndEveryCell)
{
    const QString subject = freeSubject();
    ASSERT_FALSE(subject.isEmpty());
    clickLockOf(subject);
    // Two cells are locked by hand, so the clearing covers more than the subject's lessons.
    board().lockCell(2, 3);
    board().lockCell(board().slotCount(), 1);
    ASSERT_GT(lockedCells(), 2);

    // The action is triggered directly, not through the context menu.
    group->unlockEverythingAction()->trigger();
    EXPECT_EQ(lockedCells(), 0);
    // Every row of the lock list must be unticked as well.
    for (int x = 0; x < ctx().subjectLocks.count(); ++x)
        EXPECT_FALSE(ctx().subjectLocks.isChecked(x)) << ctx().subjectLocks.subject(x).toStdString();
}

TEST_F(ArrangementGroupTest, TheProgressPanelShowsThePassWhileSeveralPassesRun)
{
    makeEndless();
    settings->setPasses(5);
    startFromButton();
    ASSERT_TRUE(controller().running());
    // Progress text appears once the passes are under way.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !controller().progressText().isEmpty(); }, kWait));
    EXPECT_TRUE(progress->isVisible());
    // Centred in the host: half of (host width minus panel width), and the same for height.
    EXPECT_EQ(progress->pos(), QPoint((host.width() - progress->width()) / 2, (host.height() - progress->height()) / 2));
    const int pass = controller().progressValue();
    EXPECT_GE(pass, 1);
    EXPECT_LE(pass, 5);
    const QPair<int, int> running = controller().runningPasses();
    // The label is built from the running passes and the total of 5.
    EXPECT_EQ(progress->passLabel()->text(), ArrangementController::passText(running.first, running.second, 5));
    EXPECT_EQ(progress->bar()->minimum(), 0);
    // With 5 passes the bar runs from 0 to 6.
    EXPECT_EQ(progress->bar()->maximum(), 6);
    EXPECT_EQ(progress->bar()->value(), pass);

    QTest::mouseClick(group->stopButton(), Qt::LeftButton);
    EXPECT_TRUE(waitForEnd());
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(ArrangementGroupTest, TheCrossOfTheProgressPanelStopsTheRun)
{
    makeEndless();
    settings->setPasses(3);
    startFromButton();
    ASSERT_TRUE(progress->isVisible());
    // The cross hides the panel at once and stops the run, which then ends as a stopped run.
    QTest::mouseClick(progress->closeCross(), Qt::LeftButton);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(waitForEnd());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(messageShown(), kStopped);
    EXPECT_EQ(usable(), idle(true));
}

TEST_F(ArrangementGroupTest, WithOnePassTheProgressPanelStaysHidden)
{
    makeEndless();
    settings->setPasses(1);
    startFromButton();
    ASSERT_TRUE(controller().running());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !controller().progressText().isEmpty(); }, kWait));
    // With a single pass the panel stays hidden even while progress is reported.
    EXPECT_FALSE(progress->isVisible());
}

TEST_F(ArrangementGroupTest, TheProgressPanelFollowsTheRunToItsEnd)
{
    shuffleDay();
    settings->setPasses(5);
    struct Seen {
        QString label;
        int value;
        bool shown;
    };
    QList<Seen> seen;
    // At each progress change the panel must match the controller's text and value, and be shown
    // only while running with the panel wanted.
    QObject::connect(&controller(), &ArrangementController::progressChanged, progress.get(), [&] {
        seen.append({progress->passLabel()->text(), progress->bar()->value(), progress->isVisible()});
        EXPECT_EQ(progress->passLabel()->text(), controller().progressText());
        EXPECT_EQ(progress->bar()->value(), controller().progressValue());
        EXPECT_EQ(progress->isVisible(), controller().running() && controller().progressPanelVisible());
    });
    startFromButton();
    ASSERT_TRUE(waitForEnd());
    ASSERT_GE(seen.size(), 2);
    // Shown at the first change and hidden at the last.
    EXPECT_TRUE(seen.first().shown);
    EXPECT_FALSE(seen.last().shown);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(messageShown(), kDone);
}

TEST_F(ArrangementGroupTest, TheProgressPanelStaysWhereItOpened)
{
    makeEndless();
    settings->setPasses(2);
    startFromButton();
    ASSERT_TRUE(progress->isVisible());
    const QPoint opened = progress->pos();
    // The press at (5, 50), a move with the button held to (45, 70), then the release there: the
    // panel must not move.
    QTest::mousePress(progress.get(), Qt::LeftButton, {}, QPoint(5, 50));
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 70), progress->mapToGlobal(QPointF(45, 70)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(progress.get(), &move);
    QTest::mouseRelease(progress.get(), Qt::LeftButton, {}, QPoint(45, 70));
    EXPECT_EQ(progress->pos(), opened);
}

}  // namespace
