#pragma once

#include "analysis/WarningBlink.h"

#include <QAbstractButton>
#include <QColor>
#include <QTimer>

namespace timetable {

// The warning sign shown while lessons on the board have no teacher: a triangle with "!"
// whose red glow pulses every 10 ms. A click stops the pulse and hides the sign before
// clicked() reaches anyone else, so the report it opens finds the sign gone.
class WarningPicture : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kTickMs = 10;

    explicit WarningPicture(QWidget *parent);

    // The pulse from its start, the sign shown.
    void startBlinking();
    // The sign hidden and its pulse stopped.
    void stopBlinking();
    bool blinking() const { return m_timer.isActive(); }

    int glowAlpha() const { return m_blink.alpha(); }
    // Pure red with the pulse's alpha: (alpha << 24) | FF0000.
    QColor glowColor() const;

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();

    WarningBlink m_blink;
    QTimer m_timer;
};

}  // namespace timetable
