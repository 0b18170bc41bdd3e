/*
 * Builds a separate top-level window that counts lessons per subject and class and shows them in a
 * table. openWeek counts the grid at once on the GUI thread. openPeriod shows the date panel, and
 * "Выполнить" runs startCount: it counts the saved days on a std::thread and sends each step and
 * the final table back through queued calls tagged with a count number. stopCount increases that
 * number so late reports are dropped, sets the stop flag and joins the thread. It runs on
 * reopening, on closing and on destruction. While the window is open, the main window is disabled
 * through the callback.
 */
#include "HoursReportWindow.h"

#include "ui/common/Clipboard.h"
#include "ui/common/DateField.h"
#include "ui/common/Fonts.h"
#include "ui/common/GridHeader.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace timetable {

namespace {

// Pixel widths: the subject column's starting width, each class column's width, and the window's
// smallest width.
constexpr int kSubjectWidth = 100;
constexpr int kClassWidth = 40;
constexpr int kNarrowest = 480;

// Makes a DateField under the given object name and returns it as a plain QDateEdit.
QDateEdit *dateField(QWidget *parent, const char *name)
{
    auto *field = new DateField(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

}  // namespace

// Qt::Window makes this a top-level window even though it has the main window as parent.
HoursReportWindow::HoursReportWindow(QWidget *mainWindow, std::function<void(bool)> setMainEnabled)
    : QWidget(mainWindow, Qt::Window), m_setMainEnabled(std::move(setMainEnabled))
{
    setObjectName(QStringLiteral("hoursReportWindow"));
    // Child widgets, including the two date fields, take this locale unless they set their own.
    setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    auto *column = new QVBoxLayout(this);

    m_periodPanel = new QWidget(this);
    auto *period = new QHBoxLayout(m_periodPanel);
    period->setContentsMargins(0, 0, 0, 0);
    m_from = dateField(m_periodPanel, "periodFromDate");
    m_to = dateField(m_periodPanel, "periodToDate");
    m_run = new QPushButton(QStringLiteral("Выполнить"), m_periodPanel);
    m_run->setObjectName(QStringLiteral("periodRunButton"));
    m_run->setStyleSheet(QStringLiteral("QPushButton { background: #E0E0E0; border: 1px solid #9A9A9A; padding: 3px 12px; }"
                                        "QPushButton:disabled { color: #9A9A9A; }"));
    period->addWidget(new QLabel(QStringLiteral("Период с"), m_periodPanel));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("по"), m_periodPanel));
    period->addWidget(m_to);
    period->addWidget(m_run);
    period->addStretch(1);
    column->addWidget(m_periodPanel);

    auto *progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_dateLabel = new QLabel(this);
    m_dateLabel->setMinimumWidth(90);
    m_copy = new QToolButton(this);
    m_copy->setObjectName(QStringLiteral("copyHoursButton"));
    m_copy->setText(QStringLiteral("Копировать"));
    m_copy->setToolTip(QStringLiteral("Копировать в буфер обмена"));
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_dateLabel);
    progressRow->addWidget(m_copy);
    column->addLayout(progressRow);

    m_table = new QTableWidget(this);
    m_table->setHorizontalHeader(new GridHeader(m_table));
    m_table->verticalHeader()->hide();
    // The table is read-only; its cells show counted figures.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFont(calibri(10));
    column->addWidget(m_table, 1);

    // Changing either date clears the shown table and rechecks that the range is valid.
    connect(m_from, &QDateEdit::dateChanged, this, &HoursReportWindow::datePicked);
    connect(m_to, &QDateEdit::dateChanged, this, &HoursReportWindow::datePicked);
    connect(m_run, &QPushButton::clicked, this, &HoursReportWindow::startCount);
    connect(m_copy, &QToolButton::clicked, this, &HoursReportWindow::copyTable);
}

HoursReportWindow::~HoursReportWindow()
{
    stopCount();
}

void HoursReportWindow::openWith(const QString &caption, const QStringList &classHeaders)
{
    // Any running count is stopped first, so none of its reports can reach the reused window.
    stopCount();
    setWindowTitle(caption);
    m_headers = classHeaders;
    m_dateLabel->clear();
    m_progress->hide();
    clearTable();
    fitToScreen();
    m_setMainEnabled(false);
    show();
    raise();
    activateWindow();
}

void HoursReportWindow::fitToScreen()
{
    // As wide as the table, but inside the screen: a wide table scrolls instead.
    int tableWidth = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < m_table->columnCount(); ++c)
        tableWidth += m_table->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    QSize wanted(std::max(kNarrowest, tableWidth + margins.left() + margins.right()), kHeight);
    // The main window's screen is preferred, then the window's own; if neither is known, the
    // window is only resized.
    const QScreen *shownOn = parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : screen();
    if (!shownOn) {
        resize(wanted);
        return;
    }
    const QRect available = shownOn->availableGeometry();
    // The frame the window system adds stays inside the screen too.
    const QSize frame = frameGeometry().size() - geometry().size();
    wanted = wanted.boundedTo(available.size() - frame);
    resize(wanted);
    QRect placed(pos(), wanted + frame);
    // Keeps the whole frame on the screen. Example: available left 0, right 1919, frame width 1000
    // puts left within 0..920. The width was bounded to the screen above, so the lower bound never
    // exceeds the upper one.
    placed.moveLeft(std::clamp(placed.left(), available.left(), available.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), available.top(), available.bottom() - placed.height() + 1));
    move(placed.topLeft());
}

void HoursReportWindow::openPeriod(PeriodSource source, const QDate &today)
{
    m_source = std::move(source);
    // The period starts as today to today, so copying before a run still has a period to print.
    m_period = QPair<QDate, QDate>(today, today);
    {
        // The blockers stop these programmatic changes from calling datePicked; openWith clears
        // the table itself.
        const QSignalBlocker fromQuiet(m_from);
        const QSignalBlocker toQuiet(m_to);
        m_from->setDate(today);
        m_to->setDate(today);
    }
    m_periodPanel->show();
    m_run->setEnabled(true);
    openWith(QStringLiteral("Выполнение программы"), reportClassHeaders(m_source.reference, m_source.capitals));
}

void HoursReportWindow::openWeek(const WeekGrid &grid, const QStringList &classHeaders, int lessonSlots)
{
    // A week report has no period, so copyTable passes an empty optional.
    m_period.reset();
    m_periodPanel->hide();
    openWith(QStringLiteral("Соответствие часов учебному плану"), classHeaders);
    HoursTable table(classHeaders);
    // The week is counted synchronously; there is no worker and no progress here.
    countWeekGrid(table, grid, lessonSlots);
    countDone(table);
}

void HoursReportWindow::clearTable()
{
    // Column 0 holds the subject, and columns 1 to N hold the classes in header order.
    m_shown = HoursTable(m_headers);
    m_table->clear();
    m_table->setColumnCount(int(m_headers.size()) + 1);
    m_table->setRowCount(0);
    m_table->setHorizontalHeaderLabels(QStringList{QStringLiteral("Предмет")} + m_headers);
    m_table->setColumnWidth(0, kSubjectWidth);
    for (int c = 1; c <= m_headers.size(); ++c)
        m_table->setColumnWidth(c, kClassWidth);
    m_progress->setValue(0);
}

void HoursReportWindow::datePicked()
{
    // While a count runs, date changes neither clear the table nor enable the button.
    if (counting())
        return;
    clearTable();
    // Equal dates are valid and count a single day.
    m_run->setEnabled(m_to->date() >= m_from->date());
}

void HoursReportWindow::startCount()
{
    if (counting() || m_to->date() < m_from->date())
        return;
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    m_period = QPair<QDate, QDate>(from, to);
    clearTable();
    m_table->setEnabled(false);
    m_run->setEnabled(false);
    // One step per day, both ends included: 1 March to 3 March gives daysTo 2, so the range is
    // 0..3.
    m_progress->setRange(0, int(from.daysTo(to)) + 1);
    m_progress->setValue(0);
    m_progress->show();
    m_stop = false;
    // Each run gets a new number; reports carrying an older number are ignored.
    const int count = ++m_countNumber;
    const QPointer<HoursReportWindow> self(this);
    // What the worker tells arrives through the event queue; a report of a stopped count is
    // dropped by its number.
    const auto tell = [self, count](std::function<void(HoursReportWindow &)> what) {
        QMetaObject::invokeMethod(self.data(), [self, count, what = std::move(what)] {
            // This check runs on the GUI thread when the queued call is handled. It drops the
            // report if the window is gone or a newer count or stopCount has changed the number.
            if (self && self->m_countNumber == count)
                what(*self);
        }, Qt::QueuedConnection);
    };
    // The source and headers are copied into the thread, so it never reads them from the window;
    // it reaches the window only through m_stop and tell.
    m_worker = std::thread([this, tell, from, to, source = m_source, headers = m_headers] {
        HoursTable table(headers);
        countPeriod(table, source.programFolder, from, to, source.reference, source.lessonSlots, source.capitals,
                    [this, tell](const QDate &date, int done) {
                        tell([date, done](HoursReportWindow &window) { window.stepShown(date, done); });
                        // The callback returns false once stopCount has set m_stop, telling
                        // countPeriod to stop.
                        return !m_stop.load();
                    });
        tell([table](HoursReportWindow &window) {
            // The worker's body ends right after queueing this call, so the join is short. It
            // makes counting() false before countDone emits countFinished.
            window.m_worker.join();
            window.countDone(table);
        });
    });
}

void HoursReportWindow::stepShown(const QDate &date, int done)
{
    m_dateLabel->setText(date.toString(QStringLiteral("dd.MM.yyyy")));
    m_progress->setValue(done);
}

void HoursReportWindow::countDone(const HoursTable &table)
{
    m_dateLabel->clear();
    showTable(table);
    m_progress->hide();
    m_table->setEnabled(true);
    Q_EMIT countFinished();
}

void HoursReportWindow::showTable(const HoursTable &table)
{
    m_shown = table;
    // The table is sorted in m_shown, so copyTable copies the rows in the order they are shown.
    m_shown.sortBySubject();
    m_table->setRowCount(m_shown.rowCount());
    fitSubjectColumn();
    for (int r = 0; r < m_shown.rowCount(); ++r) {
        auto *subject = new QTableWidgetItem(m_shown.subject(r));
        subject->setToolTip(m_shown.subject(r));
        m_table->setItem(r, 0, subject);
        for (int c = 1; c <= m_headers.size(); ++c) {
            auto *item = new QTableWidgetItem(m_shown.cellText(r, c));
            item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(r, c, item);
        }
    }
}

void HoursReportWindow::fitSubjectColumn()
{
    // As wide as the longest subject, with the margins the table draws its text in.
    const int margin = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1) + 1;
    int width = kSubjectWidth;
    for (int r = 0; r < m_shown.rowCount(); ++r)
        width = std::max(width, m_table->fontMetrics().horizontalAdvance(m_shown.subject(r)) + margin);
    m_table->setColumnWidth(0, width);
    // A wider subject column can widen the window, within its screen.
    fitToScreen();
}

void HoursReportWindow::stopCount()
{
    // The number is increased even with no worker, so reports already queued are dropped.
    ++m_countNumber;
    if (!m_worker.joinable())
        return;
    m_stop = true;
    // The GUI thread blocks here until the worker's progress callback sees the flag and the count
    // returns.
    m_worker.join();
}

void HoursReportWindow::waitForCount()
{
    // A count ends only when its final queued report joins the thread, so events must be processed
    // for counting() to become false.
    while (counting())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void HoursReportWindow::copyTable()
{
    putOnClipboard(copiedHours(m_shown, m_period));
}

void HoursReportWindow::closeEvent(QCloseEvent *event)
{
    // Closing stops the count and undoes its disabled state; the main window is re-enabled before
    // the window closes.
    stopCount();
    m_progress->hide();
    m_table->setEnabled(true);
    m_setMainEnabled(true);
    event->accept();
}

}  // namespace timetable
