/*
 * Builds the group box that drives automatic arrangement: round start, stop and undo buttons with
 * a pass count, the shift limits and option checks, and a list of subject locks. Start goes to the
 * week controller when the grid page is shown and the whole-week box is ticked, and to the day
 * controller otherwise. Both runners report runningChanged, and the last one to start becomes the
 * target of undo. Changes in running state, an undo or a settings signal lead to applyState or
 * refresh. applyState enables controls only while nothing runs, and refresh sizes the shift lists
 * to the board's lesson slots.
 */
#include "ArrangementGroup.h"

#include "ui/common/Fonts.h"
#include "ui/common/ShownText.h"
#include "SubjectLockList.h"

#include "analysis/BoardSteps.h"
#include "analysis/Locks.h"
#include "app/SessionSettings.h"
#include "app/ToolHints.h"
#include "arrangement/ArrangementController.h"
#include "arrangement/WeekArrangementController.h"
#include "model/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace timetable {

namespace {

// The fixed height every column of the group must fit into. The number lists are kept short for
// this reason.
constexpr int kGroupHeight = 135;
constexpr int kRoundSide = 32;
constexpr int kNumberListWidth = 46;
constexpr int kNumberListHeight = 21;
// Three round buttons with the two 6-pixel gaps between them, plus 6 to spare: 96 + 12 + 6 = 114.
constexpr int kButtonsWidth = 3 * kRoundSide + 2 * 6 + 6;

// Picks the sign a RoundButton paints; any value other than Start and Stop draws the back arrow.
enum class Glyph { Start, Stop, Back };

// A round button with its sign drawn, so that it looks the same wherever the symbol fonts
// lack the sign. Its text is the sign's character, for the hint and for screen readers.
class RoundButton : public QAbstractButton {
public:
    RoundButton(Glyph glyph, const QString &symbol, const QString &hint, QWidget *parent)
        : QAbstractButton(parent), m_glyph(glyph)
    {
        setText(symbol);
        setToolTip(hint);
        setFixedSize(kRoundSide, kRoundSide);
        setCursor(Qt::PointingHandCursor);
        // Reachable with Tab, but a click does not move the focus onto it.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = isEnabled() ? QColor(0x00, 0x61, 0xB0) : QColor(0xB4, 0xB4, 0xB4);
        // The fill lights while the button is hovered or pressed, but never while it is disabled.
        const bool lit = isEnabled() && (underMouse() || isDown());
        painter.setPen(QPen(ink, 1.5));
        painter.setBrush(lit ? QColor(0xE3, 0xEE, 0xF8) : QColor(Qt::white));
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        drawGlyph(painter, ink);
    }

    // The fill depends on underMouse(), so entering and leaving must schedule a repaint or the
    // highlight would lag.
    void enterEvent(QEnterEvent *event) override
    {
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        // A disabled button switches its ink to grey, so a change of enabled state needs a
        // repaint.
        if (event->type() == QEvent::EnabledChange)
            update();
        QAbstractButton::changeEvent(event);
    }

private:
    void drawGlyph(QPainter &painter, const QColor &ink) const
    {
        // Every size in the signs is a fraction of the width, so they scale with kRoundSide. At 32
        // pixels the stop square is 2·0.15·32 = 9.6 pixels wide.
        const qreal s = width();
        const QPointF c = QRectF(rect()).center();
        if (m_glyph == Glyph::Start) {
            // An open triangle pointing right, a little right of centre to look centred.
            QPainterPath triangle;
            triangle.moveTo(c.x() - s * 0.14, c.y() - s * 0.2);
            triangle.lineTo(c.x() + s * 0.2, c.y());
            triangle.lineTo(c.x() - s * 0.14, c.y() + s * 0.2);
            triangle.closeSubpath();
            painter.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(triangle);
        } else if (m_glyph == Glyph::Stop) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            const qreal half = s * 0.15;
            painter.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
        } else {
            // A left arrow: a shaft and a solid head.
            painter.setPen(QPen(ink, s * 0.08, Qt::SolidLine, Qt::FlatCap));
            // The shaft starts at −0.04 of the width, inside the head whose base is at −0.02, so
            // shaft and head join without a gap.
            painter.drawLine(QPointF(c.x() - s * 0.04, c.y()), QPointF(c.x() + s * 0.24, c.y()));
            QPainterPath head;
            head.moveTo(c.x() - s * 0.24, c.y());
            head.lineTo(c.x() - s * 0.02, c.y() - s * 0.15);
            head.lineTo(c.x() - s * 0.02, c.y() + s * 0.15);
            head.closeSubpath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawPath(head);
        }
    }

    Glyph m_glyph;
};

// Size-9 label. Only the pass-count caption wraps, inside the fixed width of the button column.
QLabel *caption(const QString &text, QWidget *parent, bool wrap = false)
{
    auto *label = new QLabel(text, parent);
    label->setFont(calibri(9));
    label->setWordWrap(wrap);
    return label;
}

QComboBox *numberList(const QString &name, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    // Low enough that the limits, both checks and the time list fit the group's height.
    list->setFixedSize(kNumberListWidth, kNumberListHeight);
    list->setFont(calibri(10));
    return list;
}

// A list of times "N с", each item holding its seconds, showing `current`.
template <std::size_t N>
QComboBox *secondsList(const QString &name, const QString &hint, const std::array<int, N> &choices, int current,
                       QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setFont(calibri(9));
    list->setFixedHeight(kNumberListHeight);
    list->setToolTip(hint);
    for (const int seconds : choices)
        list->addItem(QStringLiteral("%1 с").arg(seconds), seconds);
    // findData gives −1 when `current` is not among the choices, and the list then shows no item.
    list->setCurrentIndex(list->findData(current));
    return list;
}

}  // namespace

ArrangementGroup::ArrangementGroup(ArrangementController &controller, WeekArrangementController &week,
                                   SessionSettings &settings, BoardContext &ctx, std::function<std::uint64_t()> seeds,
                                   QWidget *parent)
    : QGroupBox(QStringLiteral("Автоподбор"), parent),
      m_controller(controller),
      m_week(week),
      m_settings(settings),
      m_ctx(ctx),
      m_seeds(std::move(seeds))
{
    setFont(calibri(11));
    setFixedHeight(kGroupHeight);
    // Buttons, limits and locks sit side by side in that order.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 6);
    row->setSpacing(10);
    row->addWidget(buildButtons());
    row->addWidget(buildLimits());
    row->addWidget(buildLocks());
    // As wide as its parts: it grows with the subject-lock list.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Both runners share one handler. The runner that reports running becomes m_lastRun, so undo
    // goes to whichever ran last, day or week.
    for (ArrangementRunner *runner : {static_cast<ArrangementRunner *>(&m_controller), static_cast<ArrangementRunner *>(&m_week)}) {
        connect(runner, &ArrangementRunner::runningChanged, this, [this, runner](bool running) {
            if (running)
                m_lastRun = runner;
            // applyState reads both runners, so a finishing runner does not re-enable the buttons
            // while the other is still running.
            applyState();
            Q_EMIT runningChanged(running);
        });
    }
    // Pass counts changed elsewhere are shown here. showPasses blocks the list's signals, so
    // showing the value does not write it back.
    connect(&m_settings, &SessionSettings::passesChanged, this, &ArrangementGroup::showPasses);
    // The second-shift setting decides whether the second shift's lists and the shift captions
    // show.
    connect(&m_settings, &SessionSettings::secondShiftChanged, this, &ArrangementGroup::refresh);
    // A tick in the list is the user's: it locks or unlocks the subject's lessons at once.
    connect(&m_ctx.subjectLocks, &SubjectLockModel::userToggled, this, [this](int row) {
        // The step object is made before subjectLockToggled and ends after it, bracketing the
        // change. Which step it is follows the row's tick as read at that moment.
        const BoardStep action(m_ctx, m_ctx.subjectLocks.isChecked(row) ? step::lockingSubject() : step::unlockingSubject());
        subjectLockToggled(m_ctx, row);
    });

    refresh();
    applyState();
}

QWidget *ArrangementGroup::buildButtons()
{
    auto *area = new QWidget(this);
    // Each button's text is its symbol and its tooltip is the hint; the painted sign is what
    // shows.
    m_start = new RoundButton(Glyph::Start, QStringLiteral("▷"), QStringLiteral("Старт"), area);
    m_start->setObjectName(QStringLiteral("arrangementStartButton"));
    m_stop = new RoundButton(Glyph::Stop, QStringLiteral("◼"), QStringLiteral("Стоп"), area);
    m_stop->setObjectName(QStringLiteral("arrangementStopButton"));
    m_undo = new RoundButton(Glyph::Back, QStringLiteral("🠔"), QStringLiteral("Венуть предыдущий вариант"), area);
    m_undo->setObjectName(QStringLiteral("arrangementUndoButton"));
    connect(m_start, &QAbstractButton::clicked, this, &ArrangementGroup::startRun);
    connect(m_stop, &QAbstractButton::clicked, this, [this] {
        // Stop goes to both runners, since either may be the one running.
        m_controller.requestStop();
        m_week.requestStop();
    });
    connect(m_undo, &QAbstractButton::clicked, this, &ArrangementGroup::undoRun);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    for (QAbstractButton *button : {m_start, m_stop, m_undo})
        buttons->addWidget(button);
    buttons->addStretch();

    m_passes = numberList(QStringLiteral("arrangementPassesList"), area);
    // Items run from kMinPasses to kMaxPasses in order. The chosen value is read back from the
    // item's text, not from its index.
    for (int n = kMinPasses; n <= kMaxPasses; ++n)
        m_passes->addItem(QString::number(n));
    // Shown before the change signal is connected, so the first value is not written back to the
    // settings.
    showPasses(m_settings.values().passes);
    connect(m_passes, &QComboBox::currentIndexChanged, this,
            [this] { m_settings.setPasses(m_passes->currentText().toInt()); });

    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(buttons);
    QLabel *passesCaption = caption(QStringLiteral("Количество проходов при автоподборе"), area, true);
    passesCaption->setToolTip(shownText(passesHint()));
    column->addWidget(passesCaption);
    column->addWidget(m_passes);
    column->addStretch();
    // Fixed to the width of the three buttons, so the wrapped caption and the pass list share that
    // width.
    area->setFixedWidth(kButtonsWidth);
    return area;
}

QWidget *ArrangementGroup::buildLimits()
{
    auto *area = new QWidget(this);
    m_firstFreeOpening =
        shiftList(QStringLiteral("firstShiftFreeOpeningList"), &BoardPanels::firstShiftFreeOpening, area);
    m_firstEnd = shiftList(QStringLiteral("firstShiftEndList"), &BoardPanels::firstShiftEnd, area);
    m_secondFreeOpening =
        shiftList(QStringLiteral("secondShiftFreeOpeningList"), &BoardPanels::secondShiftFreeOpening, area);
    m_secondEnd = shiftList(QStringLiteral("secondShiftEndList"), &BoardPanels::secondShiftEnd, area);
    m_firstShiftCaption = caption(QStringLiteral("1 смена"), area);
    m_secondShiftCaption = caption(QStringLiteral("2 смена"), area);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    grid->addWidget(m_firstShiftCaption, 0, 1, Qt::AlignHCenter);
    grid->addWidget(m_secondShiftCaption, 0, 2, Qt::AlignHCenter);
    // One line each: the limits, both checks and the time list then fit the group's height
    // with the shift captions shown.
    grid->addWidget(caption(QStringLiteral("отсутствие первых уроков"), area), 1, 0);
    grid->addWidget(m_firstFreeOpening, 1, 1);
    grid->addWidget(m_secondFreeOpening, 1, 2);
    grid->addWidget(caption(QStringLiteral("максимум уроков"), area), 2, 0);
    grid->addWidget(m_firstEnd, 2, 1);
    grid->addWidget(m_secondEnd, 2, 2);
    // The place of the second shift's pair is kept while it is hidden.
    grid->setColumnMinimumWidth(2, kNumberListWidth);

    m_keepPairs = new QCheckBox(QStringLiteral("Не разбивать парные уроки"), area);
    m_keepPairs->setObjectName(QStringLiteral("keepPairsCheck"));
    m_keepPairs->setToolTip(QStringLiteral("Не разбивать парные уроки"));
    m_keepPairs->setFont(calibri(9));
    // Both ticks start from the stored settings, and toggled writes each later change back.
    m_keepPairs->setChecked(m_settings.values().keepPairs);
    connect(m_keepPairs, &QCheckBox::toggled, &m_settings, &SessionSettings::setKeepPairs);

    m_reduceGaps = new QCheckBox(QStringLiteral("Уменьшать окна учителей"), area);
    m_reduceGaps->setObjectName(QStringLiteral("reduceGapsCheck"));
    m_reduceGaps->setToolTip(QStringLiteral("После автоподбора переставлять уроки так, чтобы у учителей стало меньше окон"));
    m_reduceGaps->setFont(calibri(9));
    m_reduceGaps->setChecked(m_settings.values().reduceGaps);
    connect(m_reduceGaps, &QCheckBox::toggled, &m_settings, &SessionSettings::setReduceGaps);
    m_reduceGapsSeconds = secondsList(QStringLiteral("reduceGapsSecondsList"), QStringLiteral("Сколько времени уменьшать окна"),
                                      kReduceGapsSecondsChoices, m_settings.values().reduceGapsSeconds, area);
    connect(m_reduceGapsSeconds, &QComboBox::currentIndexChanged, this,
            [this] { m_settings.setReduceGapsSeconds(m_reduceGapsSeconds->currentData().toInt()); });
    // Creates m_wholeWeek and m_weekSeconds, which the timed grid below places.
    buildWholeWeek(area);
    // The two timed choices one under the other, their time lists in one column.
    auto *timed = new QGridLayout;
    timed->setHorizontalSpacing(4);
    timed->setVerticalSpacing(1);
    timed->addWidget(m_reduceGaps, 0, 0);
    timed->addWidget(m_reduceGapsSeconds, 0, 1);
    timed->addWidget(m_wholeWeek, 1, 0);
    timed->addWidget(m_weekSeconds, 1, 1);
    // The empty third column takes the spare width, so the checks and their time lists keep to the
    // left.
    timed->setColumnStretch(2, 1);

    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addLayout(grid);
    column->addWidget(m_keepPairs);
    column->addLayout(timed);
    column->addStretch();
    return area;
}

void ArrangementGroup::buildWholeWeek(QWidget *area)
{
    m_wholeWeek = new QCheckBox(QStringLiteral("Вся неделя"), area);
    m_wholeWeek->setObjectName(QStringLiteral("wholeWeekCheck"));
    m_wholeWeek->setToolTip(QStringLiteral("«Старт» расставляет уроки всех дней недели сразу"));
    m_wholeWeek->setFont(calibri(9));
    m_weekSeconds = secondsList(QStringLiteral("weekSecondsList"), QStringLiteral("Сколько времени искать расписание недели"),
                                kWeekSecondsChoices, m_settings.values().weekSeconds, area);
    connect(m_weekSeconds, &QComboBox::currentIndexChanged, this,
            [this] { m_settings.setWeekSeconds(m_weekSeconds->currentData().toInt()); });
}

QWidget *ArrangementGroup::buildLocks()
{
    auto *area = new QWidget(this);
    m_locks = new SubjectLockList(area);
    m_locks->setObjectName(QStringLiteral("subjectLockList"));
    // The list shows the board's subject-lock model directly. Editing is off; ticks arrive through
    // the model's userToggled.
    m_locks->setModel(&m_ctx.subjectLocks);
    m_locks->setFont(calibri(12));
    m_locks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_locks->setSelectionMode(QAbstractItemView::SingleSelection);
    m_locks->setUniformItemSizes(true);

    // Offered in the list's right-click menu through ActionsContextMenu, and disabled with the
    // list while a run is going.
    m_unlockEverything = new QAction(QStringLiteral("Снять все блокировки"), m_locks);
    m_unlockEverything->setObjectName(QStringLiteral("unlockEverythingAction"));
    connect(m_unlockEverything, &QAction::triggered, this, [this] {
        // As with a single tick, the step object brackets the unlocking of every lesson.
        const BoardStep action(m_ctx, step::unlockingEverything());
        unlockEverything(m_ctx);
    });
    m_locks->addAction(m_unlockEverything);
    m_locks->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption(QStringLiteral("Заблокировать"), area));
    column->addWidget(m_locks, 1);
    return area;
}

// Binds a number list to one int field of BoardPanels through a member pointer. The pair is
// recorded so that refresh and applyState reach every shift list.
QComboBox *ArrangementGroup::shiftList(const QString &name, int BoardPanels::*value, QWidget *parent)
{
    QComboBox *list = numberList(name, parent);
    // Each list lists 0..lessonSlots, so the chosen index is the value.
    connect(list, &QComboBox::currentIndexChanged, this, [this, value](int index) {
        // Index −1 comes from an empty or cleared list. It is skipped, so the panel value is not
        // overwritten with it.
        if (index >= 0)
            m_ctx.panels.*value = index;
    });
    m_shiftLists.emplace_back(list, value);
    return list;
}

void ArrangementGroup::refresh()
{
    // A negative slot count is treated as zero, which gives lists holding the single item 0.
    const int lessonSlots = std::max(0, m_ctx.counters.lessonSlots);
    for (const auto &[list, value] : m_shiftLists) {
        // Without this block, the first addItem would set the panel value to 0 before the clamp
        // below reads it.
        const QSignalBlocker quiet(list);
        // Items are rebuilt only when the slot count changed. With 6 slots, each list holds 0 to
        // 6, seven items.
        if (list->count() != lessonSlots + 1) {
            list->clear();
            for (int n = 0; n <= lessonSlots; ++n)
                list->addItem(QString::number(n));
        }
        // A stored value above the slot count shows as the last item. The panel value itself is
        // left unchanged because signals are blocked.
        list->setCurrentIndex(std::clamp(m_ctx.panels.*value, 0, lessonSlots));
    }
    const bool secondShift = m_ctx.options.secondShift;
    // The shift captions and the second shift's lists show only with the second shift.
    for (QWidget *part : {static_cast<QWidget *>(m_firstShiftCaption), static_cast<QWidget *>(m_secondShiftCaption),
                          static_cast<QWidget *>(m_secondFreeOpening), static_cast<QWidget *>(m_secondEnd)})
        part->setVisible(secondShift);
    // The timetable page shows one date: there is no week to arrange.
    const bool gridPage = m_ctx.onGridPage();
    // The week check and its time list show only on the grid page.
    m_wholeWeek->setVisible(gridPage);
    m_weekSeconds->setVisible(gridPage);
}

// setCurrentText selects the matching item. A value outside kMinPasses..kMaxPasses matches none
// and leaves the selection as it was.
void ArrangementGroup::showPasses(int passes)
{
    const QSignalBlocker quiet(m_passes);
    m_passes->setCurrentText(QString::number(passes));
}

void ArrangementGroup::startRun()
{
    // The whole-week tick counts only on the grid page, where it is visible. Elsewhere, a tick
    // left on still starts a one-day run.
    if (m_ctx.onGridPage() && m_wholeWeek->isChecked())
        m_week.start(m_seeds());
    else
        m_controller.start(m_seeds());
}

void ArrangementGroup::undoRun()
{
    // There is nothing to undo before any run has started.
    if (!m_lastRun)
        return;
    // An undo is not announced: the buttons follow its outcome here.
    {
        // The braces end the step before applyState, so the buttons are set after the step has
        // closed.
        const BoardStep action(m_ctx, step::previousVariant());
        m_lastRun->undo();
    }
    applyState();
}

void ArrangementGroup::applyState()
{
    // Either runner running counts as running for every control.
    const bool running = m_controller.running() || m_week.running();
    m_start->setEnabled(!running);
    m_stop->setEnabled(running);
    // Undo is allowed only when idle, after some run, and while that runner still has a variant to
    // return to.
    m_undo->setEnabled(!running && m_lastRun && m_lastRun->undoAvailable());
    m_wholeWeek->setEnabled(!running);
    m_weekSeconds->setEnabled(!running);
    // The shift limits and the lock list are frozen during a run. The pass count, keep-pairs and
    // gap options stay enabled.
    for (const auto &shiftList : m_shiftLists)
        shiftList.first->setEnabled(!running);
    m_locks->setEnabled(!running);
    m_unlockEverything->setEnabled(!running);
}

}  // namespace timetable
