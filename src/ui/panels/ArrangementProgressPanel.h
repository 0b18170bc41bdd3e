#pragma once

#include "PanelDialogs.h"

class QLabel;
class QProgressBar;

namespace timetable {

class ArrangementController;
class CloseCross;

// The progress of the automatic arrangement: "Проход n из N" over a bar of the passes. It is
// shown in the middle of the window while a run of several passes goes on and disappears when
// the run ends; its cross hides it and asks the run to stop. It stays where it opens.
class ArrangementProgressPanel : public InWindowPanel {
    Q_OBJECT
public:
    ArrangementProgressPanel(QWidget *host, ArrangementController &controller);

    QLabel *passLabel() const { return m_label; }
    QProgressBar *bar() const { return m_bar; }
    CloseCross *closeCross() const { return m_cross; }

private:
    void follow();
    void closeByCross();

    ArrangementController &m_controller;
    QLabel *m_label;
    QProgressBar *m_bar;
    CloseCross *m_cross;
};

}  // namespace timetable
