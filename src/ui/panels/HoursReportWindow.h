#pragma once

#include "model/ReferenceData.h"
#include "model/WeekGrid.h"
#include "output/HoursReport.h"

#include <QDate>
#include <QWidget>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

class QDateEdit;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace timetable {

// What the count of a period reads: the saved days of the program folder, matched to the
// classes by their names in the display case.
struct PeriodSource {
    QString programFolder;
    ReferenceData reference;
    int lessonSlots = 6;
    bool capitals = true;
};

// The hours-given report, a window of its own over the main window, which stays disabled
// while it is open: the lessons of every subject in every class, over a period of saved days
// ("Выполнение программы") or in the week of the grid ("Соответствие часов учебному плану").
// A period is counted on a worker thread; closing the window stops it.
class HoursReportWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 670;

    HoursReportWindow(QWidget *mainWindow, std::function<void(bool)> setMainEnabled);
    ~HoursReportWindow() override;

    // The period panel with both dates today; "Выполнить" counts.
    void openPeriod(PeriodSource source, const QDate &today);
    // The week of the grid, counted at once.
    void openWeek(const WeekGrid &grid, const QStringList &classHeaders, int lessonSlots);

    bool counting() const { return m_worker.joinable(); }
    // Runs events until a running count has finished.
    void waitForCount();

    QWidget *periodPanel() const { return m_periodPanel; }
    QDateEdit *fromDate() const { return m_from; }
    QDateEdit *toDate() const { return m_to; }
    QPushButton *runButton() const { return m_run; }
    QProgressBar *progressBar() const { return m_progress; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QTableWidget *table() const { return m_table; }
    QToolButton *copyButton() const { return m_copy; }

Q_SIGNALS:
    void countFinished();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void openWith(const QString &caption, const QStringList &classHeaders);
    // A new empty table for the classes; a second count never adds to an old one.
    void clearTable();
    // The window as wide as its table and wholly on its screen.
    void fitToScreen();
    void fitSubjectColumn();
    void datePicked();
    void startCount();
    void stepShown(const QDate &date, int done);
    void countDone(const HoursTable &table);
    void stopCount();
    void showTable(const HoursTable &table);
    void copyTable();

    std::function<void(bool)> m_setMainEnabled;
    QWidget *m_periodPanel;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QPushButton *m_run;
    QProgressBar *m_progress;
    QLabel *m_dateLabel;
    QTableWidget *m_table;
    QToolButton *m_copy;

    PeriodSource m_source;
    QStringList m_headers;
    HoursTable m_shown;
    std::optional<QPair<QDate, QDate>> m_period;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    int m_countNumber = 0;
};

}  // namespace timetable
