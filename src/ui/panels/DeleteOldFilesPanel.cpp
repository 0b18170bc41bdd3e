/*
 * Lets the user pick a date in a calendar and deletes the older timetable files on a worker
 * thread. open sets the calendar to today, sizes and centres the panel and disables the window.
 * "Продолжить" runs startDeletion, which starts a QThread that calls deleteOldTimetableFiles. The
 * thread's finished signal, queued back to this thread, runs finishDeletion: it releases the
 * worker, restores the window and reports the Status through the UserDialog. The cross only hides
 * the panel and re-enables the window; a deletion already running goes on and still reports when
 * it ends.
 */
#include "DeleteOldFilesPanel.h"

#include "ui/common/CloseCross.h"

#include "storage/DayFile.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace timetable {

DeleteOldFilesPanel::DeleteOldFilesPanel(QWidget *host, QString programFolder, UserDialog &dialog,
                                         std::function<void(bool)> setWindowEnabled)
    : InWindowPanel(host, {320, 320}),
      m_programFolder(std::move(programFolder)),
      m_dialog(dialog),
      m_setWindowEnabled(std::move(setWindowEnabled))
{
    auto *title = new QLabel(QStringLiteral("Удалить все файлы"));
    QFont titleFont(QStringLiteral("Calibri"));
    titleFont.setPointSize(13);
    titleFont.setBold(true);
    title->setFont(titleFont);

    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("deleteBeforeCalendar"));
    m_calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setMinimumSize(300, 220);

    m_busy = new QProgressBar;
    m_busy->setObjectName(QStringLiteral("deleteBusyIndicator"));
    m_busy->setTextVisible(false);
    m_busy->setFixedHeight(12);
    // The bar keeps its room while hidden, so the button beside it does not shift when showBusy
    // toggles it.
    QSizePolicy keepPlace = m_busy->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_busy->setSizePolicy(keepPlace);
    m_continue = new QPushButton(QStringLiteral("Продолжить"));
    m_continue->setObjectName(QStringLiteral("deleteContinueButton"));
    m_continue->setMinimumSize(100, 32);
    connect(m_continue, &QPushButton::clicked, this, &DeleteOldFilesPanel::startDeletion);

    m_cross = new CloseCross(this);
    connect(m_cross, &CloseCross::clicked, this, &DeleteOldFilesPanel::closeByCross);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    // The cross is not in the layout; this spacing keeps the title clear of the corner where
    // placeInCorner puts it.
    titleRow->addSpacing(m_cross->width());
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_busy, 1);
    bottom->addWidget(m_continue);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 10);
    column->addLayout(titleRow);
    column->addWidget(m_calendar);
    column->addLayout(bottom);

    // The panel starts idle, with the indicator hidden and standing still.
    showBusy(false);
}

DeleteOldFilesPanel::~DeleteOldFilesPanel()
{
    // The worker's lambda writes m_outcome through this, so the thread must end before the panel's
    // members are destroyed.
    if (m_worker)
        m_worker->wait();
}

void DeleteOldFilesPanel::open(const QDate &today)
{
    m_calendar->setSelectedDate(today);
    // The size follows the window's font, which may be set after the panel was made.
    setFixedSize(sizeHint());
    // The cross is placed after the new fixed size is set, so it lands in the final corner.
    m_cross->placeInCorner();
    centre();
    raise();
    show();
    m_setWindowEnabled(false);
}

void DeleteOldFilesPanel::mousePressEvent(QMouseEvent *event)
{
    // QFrame's handler is called directly, bypassing InWindowPanel's own press handling.
    QFrame::mousePressEvent(event);
}

void DeleteOldFilesPanel::closeByCross()
{
    hide();
    m_setWindowEnabled(true);
}

void DeleteOldFilesPanel::startDeletion()
{
    // A second click while a deletion runs does nothing; the button is disabled then as well.
    if (m_worker)
        return;
    showBusy(true);
    m_continue->setEnabled(false);
    // The outcome is reset so a failure from an earlier run cannot be reported again.
    m_outcome = Status::success();
    // The worker alone writes the outcome; it is read after the worker has been waited for.
    m_worker.reset(QThread::create([this, folder = m_programFolder, before = m_calendar->selectedDate()] {
        m_outcome = deleteOldTimetableFiles(folder, before).status();
    }));
    // Back on this thread once the worker has ended; a panel destroyed before then gets no call.
    connect(m_worker.get(), &QThread::finished, this, &DeleteOldFilesPanel::finishDeletion, Qt::QueuedConnection);
    m_worker->start();
}

void DeleteOldFilesPanel::finishDeletion()
{
    // finished is emitted while the thread is still winding down; waiting first ensures it has
    // fully stopped before reset destroys the QThread.
    m_worker->wait();
    m_worker.reset();
    showBusy(false);
    m_continue->setEnabled(true);
    hide();
    m_setWindowEnabled(true);
    // The outcome was set to success before the run, so it tests true unless
    // deleteOldTimetableFiles returned a failure.
    if (m_outcome)
        m_dialog.inform(QStringLiteral("Готово"));
    else
        m_dialog.inform(m_outcome.message(), MessageKind::Error);
}

void DeleteOldFilesPanel::showBusy(bool busy)
{
    // A range of 0..0 is the running indicator; 0..1 stands still.
    m_busy->setRange(0, busy ? 0 : 1);
    m_busy->setVisible(busy);
}

}  // namespace timetable
