#pragma once

#include "analysis/BoardContext.h"

#include <QGroupBox>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListView;

namespace timetable {

class ArrangementController;
class ArrangementRunner;
class SessionSettings;
class WeekArrangementController;

// The group "Автоподбор" of the tool panel: start, stop and undo of the automatic arrangement,
// the number of passes, the shift limits it works in, whether double lessons stay together,
// whether and for how long the teachers' gaps are lowered afterwards, and the subjects locked
// for it ("Заблокировать"). While a run goes on only the stop button is usable here;
// runningChanged tells the window to lock its other controls likewise.
class ArrangementGroup : public QGroupBox {
    Q_OBJECT
public:
    // seeds gives the seed of each run.
    ArrangementGroup(ArrangementController &controller, WeekArrangementController &week, SessionSettings &settings,
                     BoardContext &ctx, std::function<std::uint64_t()> seeds, QWidget *parent = nullptr);

    // The shift lists read again: their items 0..lessonSlots, the values the analyses left in the
    // board's panels, the second shift's pair shown only with the second shift; "Вся неделя"
    // shown only on the grid page.
    void refresh();

    QAbstractButton *startButton() const { return m_start; }
    QAbstractButton *stopButton() const { return m_stop; }
    QAbstractButton *undoButton() const { return m_undo; }
    QComboBox *passesList() const { return m_passes; }
    QComboBox *firstShiftFreeOpeningList() const { return m_firstFreeOpening; }
    QComboBox *firstShiftEndList() const { return m_firstEnd; }
    QComboBox *secondShiftFreeOpeningList() const { return m_secondFreeOpening; }
    QComboBox *secondShiftEndList() const { return m_secondEnd; }
    QLabel *firstShiftCaption() const { return m_firstShiftCaption; }
    QLabel *secondShiftCaption() const { return m_secondShiftCaption; }
    QCheckBox *keepPairsCheck() const { return m_keepPairs; }
    QCheckBox *reduceGapsCheck() const { return m_reduceGaps; }
    QComboBox *reduceGapsSecondsList() const { return m_reduceGapsSeconds; }
    QCheckBox *wholeWeekCheck() const { return m_wholeWeek; }
    QComboBox *weekSecondsList() const { return m_weekSeconds; }
    QListView *subjectLockList() const { return m_locks; }
    QAction *unlockEverythingAction() const { return m_unlockEverything; }

Q_SIGNALS:
    // A run started (true) or ended (false): the window's controls that must not change the
    // board meanwhile follow.
    void runningChanged(bool running);

private:
    QWidget *buildButtons();
    QWidget *buildLimits();
    QWidget *buildLocks();
    QComboBox *shiftList(const QString &name, int BoardPanels::*value, QWidget *parent);
    void buildWholeWeek(QWidget *area);
    void showPasses(int passes);
    void startRun();
    void undoRun();
    // The running or idle state of the group's controls.
    void applyState();

    ArrangementController &m_controller;
    WeekArrangementController &m_week;
    // The run whose result "Венуть предыдущий вариант" puts back: the one started last.
    ArrangementRunner *m_lastRun = nullptr;
    SessionSettings &m_settings;
    BoardContext &m_ctx;
    std::function<std::uint64_t()> m_seeds;

    QAbstractButton *m_start = nullptr;
    QAbstractButton *m_stop = nullptr;
    QAbstractButton *m_undo = nullptr;
    QComboBox *m_passes = nullptr;
    QComboBox *m_firstFreeOpening = nullptr;
    QComboBox *m_firstEnd = nullptr;
    QComboBox *m_secondFreeOpening = nullptr;
    QComboBox *m_secondEnd = nullptr;
    // Each shift list with the value of the board's panels it shows and sets.
    std::vector<std::pair<QComboBox *, int BoardPanels::*>> m_shiftLists;
    QLabel *m_firstShiftCaption = nullptr;
    QLabel *m_secondShiftCaption = nullptr;
    QCheckBox *m_keepPairs = nullptr;
    QCheckBox *m_reduceGaps = nullptr;
    QComboBox *m_reduceGapsSeconds = nullptr;
    QCheckBox *m_wholeWeek = nullptr;
    QComboBox *m_weekSeconds = nullptr;
    QListView *m_locks = nullptr;
    QAction *m_unlockEverything = nullptr;
};

}  // namespace timetable
