#pragma once

#include "PanelDialogs.h"

#include "analysis/UserDialog.h"
#include "model/Result.h"

#include <QDate>

#include <functional>
#include <memory>

class QCalendarWidget;
class QProgressBar;
class QPushButton;
class QThread;

namespace timetable {

class CloseCross;

// "Удалить все файлы": deletes the day files and documents dated before the date chosen in
// its calendar. The deletion runs on a worker thread, so the window keeps painting while a
// large folder is cleaned; the panel stays where it opened.
class DeleteOldFilesPanel : public InWindowPanel {
    Q_OBJECT
public:
    DeleteOldFilesPanel(QWidget *host, QString programFolder, UserDialog &dialog,
                        std::function<void(bool)> setWindowEnabled);
    // A deletion still running is waited for: it ends within one pass over two folders.
    ~DeleteOldFilesPanel() override;

    // Shows the panel in front with the calendar on today; the window is disabled meanwhile.
    void open(const QDate &today);
    bool deleting() const { return m_worker != nullptr; }

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *continueButton() const { return m_continue; }
    QProgressBar *busyIndicator() const { return m_busy; }
    CloseCross *closeCross() const { return m_cross; }

protected:
    // A press does not start a drag: the panel is not draggable.
    void mousePressEvent(QMouseEvent *event) override;

private:
    void closeByCross();
    void startDeletion();
    void finishDeletion();
    void showBusy(bool busy);

    QString m_programFolder;
    UserDialog &m_dialog;
    std::function<void(bool)> m_setWindowEnabled;
    QCalendarWidget *m_calendar;
    QPushButton *m_continue;
    QProgressBar *m_busy;
    CloseCross *m_cross;
    std::unique_ptr<QThread> m_worker;
    Status m_outcome = Status::success();
};

}  // namespace timetable
