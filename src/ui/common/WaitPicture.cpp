/*
 * Draws a 140-pixel square overlay with a fading ring of twelve dots and a caption, centred on its
 * parent. It watches the parent's events so it re-centres on every resize, lets mouse events
 * through, and starts hidden. showBusy paints it at once, so it is on screen before the work holds
 * up the event loop.
 */
#include "WaitPicture.h"

#include "Fonts.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace timetable {

namespace {
constexpr int kSide = 140;
constexpr int kDots = 12;
}  // namespace

WaitPicture::WaitPicture(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("waitPicture"));
    setFixedSize(kSide, kSide);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent must not be null: both centre() and this filter use it directly.
    window->installEventFilter(this);
    hide();
}

void WaitPicture::showBusy(bool busy)
{
    if (!busy) {
        hide();
        return;
    }
    centre();
    show();
    raise();
    // repaint() paints now, not at the next pass of the event loop, which long blocking work would
    // delay.
    repaint();
}

void WaitPicture::centre()
{
    const QWidget *window = parentWidget();
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
}

bool WaitPicture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        centre();
    return QWidget::eventFilter(watched, event);
}

void WaitPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRoundedRect(rect().adjusted(1, 1, -1, -1), 12, 12);
    // The dots have a ring radius of 34 and a dot radius of 6, so they reach from y 18 to 98, just
    // above the caption strip that starts at y 100.
    const QPointF centre(width() / 2.0, 58);
    for (int i = 0; i < kDots; ++i) {
        const double angle = 2 * M_PI * i / kDots;
        // Alpha climbs from 60 on the first dot to 60 + 195·11/11 = 255 on the last, so the ring
        // fades around its circle.
        p.setBrush(QColor(0, 97, 176, 60 + 195 * i / (kDots - 1)));
        p.drawEllipse(centre + QPointF(34 * std::cos(angle), 34 * std::sin(angle)), 6, 6);
    }
    p.setPen(QColor(0x2D, 0x2D, 0x2D));
    p.setFont(calibri(11));
    p.drawText(QRect(0, 100, width(), 30), Qt::AlignCenter, QStringLiteral("Подождите..."));
}

}  // namespace timetable
