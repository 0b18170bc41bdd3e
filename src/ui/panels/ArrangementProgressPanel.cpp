#include "ArrangementProgressPanel.h"

#include "ui/common/CloseCross.h"
#include "ui/common/Fonts.h"

#include "arrangement/ArrangementController.h"

#include <QLabel>
#include <QProgressBar>

namespace timetable {

namespace {

constexpr QSize kPanelSize{300, 84};

}  // namespace

ArrangementProgressPanel::ArrangementProgressPanel(QWidget *host, ArrangementController &controller)
    : InWindowPanel(host, kPanelSize, false), m_controller(controller)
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

    connect(&m_controller, &ArrangementController::progressChanged, this, &ArrangementProgressPanel::follow);
    connect(&m_controller, &ArrangementController::runningChanged, this, &ArrangementProgressPanel::follow);
}

void ArrangementProgressPanel::follow()
{
    m_label->setText(m_controller.passLabel());
    m_bar->setRange(0, m_controller.progressMaximum());
    m_bar->setValue(m_controller.progressValue());
    const bool shown = m_controller.running() && m_controller.progressPanelVisible();
    if (shown && !isVisible()) {
        centre();
        raise();
    }
    setVisible(shown);
}

void ArrangementProgressPanel::closeByCross()
{
    hide();
    m_controller.requestStop();
}

}  // namespace timetable
