/*
 * Shows a small in-window panel that mirrors whichever of several arrangement runners is running.
 * Every runner's progress and running signals call follow, which picks a runner through followed,
 * copies its text and bar figures, and shows the panel only while that runner runs and wants its
 * panel. The cross hides the panel and asks every runner to stop.
 */
#include "ArrangementProgressPanel.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "arrangement/ArrangementRunner.h"

#include <QLabel>
#include <QProgressBar>

namespace timetable {

namespace {

// Wide enough for the week's line of a large school.
constexpr QSize kPanelSize{360, 84};

}  // namespace

// The runner list needs at least one entry, because followed falls back to its first runner.
ArrangementProgressPanel::ArrangementProgressPanel(QWidget *host, std::initializer_list<ArrangementRunner *> runners)
    : InWindowPanel(host, kPanelSize, false), m_runners(runners)
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("arrangementPassLabel"));
    m_label->setFont(calibri(12));
    m_label->setGeometry(12, 10, kPanelSize.width() - 50, 24);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("arrangementProgressBar"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(12, 44, kPanelSize.width() - 24, 20);

    m_cross = new CloseCross(this);
    m_cross->placeInCorner();
    connect(m_cross, &CloseCross::clicked, this, &ArrangementProgressPanel::closeByCross);

    for (ArrangementRunner *runner : m_runners) {
        connect(runner, &ArrangementRunner::progressChanged, this, &ArrangementProgressPanel::follow);
        connect(runner, &ArrangementRunner::runningChanged, this, &ArrangementProgressPanel::follow);
    }
}

ArrangementRunner &ArrangementProgressPanel::followed() const
{
    for (ArrangementRunner *runner : m_runners) {
        if (runner->running())
            return *runner;
    }
    // When none runs, the first runner is returned; follow then hides the panel because running()
    // is false.
    return *m_runners.front();
}

void ArrangementProgressPanel::follow()
{
    const ArrangementRunner &runner = followed();
    m_label->setText(runner.progressText());
    m_bar->setRange(0, runner.progressMaximum());
    m_bar->setValue(runner.progressValue());
    // The panel is centred and raised only on the change from hidden to shown. A panel already
    // showing keeps its place through later updates.
    const bool shown = runner.running() && runner.progressPanelVisible();
    if (shown && !isVisible()) {
        centre();
        raise();
    }
    setVisible(shown);
}

void ArrangementProgressPanel::closeByCross()
{
    hide();
    // Stop is asked of every runner, not just the followed one, so whichever is running ends.
    for (ArrangementRunner *runner : m_runners)
        runner->requestStop();
}

}  // namespace timetable
