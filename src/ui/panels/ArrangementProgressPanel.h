#pragma once

#include "PanelDialogs.h"

#include <initializer_list>
#include <vector>

class QLabel;
class QProgressBar;

namespace timetable {

class ArrangementRunner;
class CloseCross;

// The progress of the automatic arrangement: "Проход n из N" over a bar of the passes, or for
// the whole week its best week's clashes, gaps and time over a bar of the time. It is shown in
// the middle of the window while a run of several passes or of the week goes on and disappears
// when the run ends; its cross hides it and asks the run to stop. It stays where it opens.
class ArrangementProgressPanel : public InWindowPanel {
    Q_OBJECT
public:
    // The runs it follows; one runs at a time.
    ArrangementProgressPanel(QWidget *host, std::initializer_list<ArrangementRunner *> runners);

    QLabel *passLabel() const { return m_label; }
    QProgressBar *bar() const { return m_bar; }
    CloseCross *closeCross() const { return m_cross; }

private:
    void follow();
    void closeByCross();

    // The running one, else the first (the panel is hidden then).
    ArrangementRunner &followed() const;

    std::vector<ArrangementRunner *> m_runners;
    QLabel *m_label;
    QProgressBar *m_bar;
    CloseCross *m_cross;
};

}  // namespace timetable
