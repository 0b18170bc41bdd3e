/*
 * Draws the tool buttons' pictures with QPainter. Each draw function paints in a 30 x 30
 * coordinate space. toolPicture scales that space to the requested side times the device pixel
 * ratio, fades the image when the button is disabled, and tags the pixmap with the ratio so it
 * shows at the requested logical size. toolIcon bundles plain and faded pixmaps at ratios 1 and 2.
 */
#include "ToolPictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace timetable {

namespace {

// Every picture is drawn on a 30 x 30 canvas and scaled to the asked side.
constexpr qreal kCanvas = 30.0;

const QColor kBlue(0x00, 0x61, 0xB0);
const QColor kLightBlue(0x5B, 0x9B, 0xD5);
const QColor kGrey(0x7D, 0x87, 0x91);
const QColor kLightGrey(0xC4, 0xCC, 0xD4);
const QColor kPaper(Qt::white);
const QColor kGreen(0x1E, 0x7B, 0x45);

// Round caps and joins give the outlines soft ends and corners.
QPen stroke(const QColor &colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its top right corner folded down.
void drawPage(QPainter &p, const QRectF &r)
{
    // The fold is 32% of the width, so a sheet 19 wide loses a 6.08 triangle at its top right.
    const qreal fold = r.width() * 0.32;
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(stroke(kGrey, 1.4));
    p.setBrush(kPaper);
    p.drawPath(sheet);
    // The folded corner is an open path. Its fill closes the triangle, and the pen draws only its
    // two inner edges.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(kLightGrey);
    p.drawPath(corner);
}

QPainterPath circle(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath cloudShape()
{
    QPainterPath base;
    base.addRoundedRect(QRectF(3.5, 15.0, 24.0, 10.0), 5.0, 5.0);
    // The rounded base and three circles are merged into a single outline, so their overlaps show
    // no inner edges.
    return base.united(circle({9.5, 17.5}, 5.5)).united(circle({16.0, 12.5}, 7.5)).united(circle({22.5, 16.5}, 5.5));
}

void drawCloud(QPainter &p)
{
    // Drawn with no pen, so the fill's edge is the outline. The white strokes of the publish and
    // withdraw pictures go on top of it.
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(cloudShape());
}

// A calendar sheet with the sum sign over it.
void drawHoursReport(QPainter &p)
{
    const QRectF sheet(3.5, 5.0, 23.0, 22.0);
    p.setPen(stroke(kBlue, 1.6));
    p.setBrush(kPaper);
    p.drawRoundedRect(sheet, 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The header is rounded at every corner. The plain rectangle from 8 to 11 squares off its
    // lower corners where it meets the sheet.
    p.drawRoundedRect(QRectF(3.5, 5.0, 23.0, 6.0), 2.5, 2.5);
    p.drawRect(QRectF(3.5, 8.0, 23.0, 3.0));
    p.setPen(stroke(kGrey, 2.0));
    // The two binder rings rise above the sheet's top edge at y = 5.
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 7.0));
    p.drawLine(QPointF(20.5, 2.5), QPointF(20.5, 7.0));
    QPainterPath sigma;
    sigma.moveTo(20.0, 14.5);
    sigma.lineTo(10.5, 14.5);
    sigma.lineTo(15.5, 19.0);
    sigma.lineTo(10.5, 23.5);
    sigma.lineTo(20.0, 23.5);
    // Flat caps and a miter join keep the sum sign's ends and points sharp.
    p.setPen(QPen(kBlue, 2.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(sigma);
}

// A person with a clock: a teacher's hours of the day.
void drawTeacherCounts(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(11.0, 8.5), 5.0, 5.0);
    QPainterPath body;
    body.moveTo(1.5, 27.5);
    body.cubicTo(1.5, 17.0, 20.5, 17.0, 20.5, 27.5);
    body.closeSubpath();
    p.drawPath(body);
    const QPointF centre(21.0, 20.5);
    // A white ring just wider than the clock separates it from the figure it overlaps.
    p.setPen(stroke(kPaper, 1.5));
    p.drawEllipse(centre, 7.6, 7.6);
    p.setPen(stroke(kBlue, 1.8));
    p.setBrush(kPaper);
    p.drawEllipse(centre, 6.6, 6.6);
    p.setPen(stroke(kGrey, 1.7));
    // The hands point 4.2 up and 3.2 right from the centre.
    p.drawLine(centre, centre + QPointF(0.0, -4.2));
    p.drawLine(centre, centre + QPointF(3.2, 0.0));
}

// A small grid, and an arrow from it into a page.
void drawLoadFromGrid(QPainter &p)
{
    // The page is drawn first so that the grid and the arrow overlap it.
    drawPage(p, QRectF(13.5, 9.5, 14.0, 18.0));
    p.setPen(stroke(kLightGrey, 1.4));
    for (const qreal y : {17.0, 20.5, 24.0})
        p.drawLine(QPointF(16.5, y), QPointF(24.5, y));
    const QRectF grid(2.0, 2.0, 12.0, 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(grid, 1.5, 1.5);
    p.setPen(stroke(kPaper, 1.2));
    // Lines at 6 and 10 split the 12-unit grid, from 2 to 14, into three rows and three columns of
    // 4 each.
    for (const qreal t : {6.0, 10.0}) {
        p.drawLine(QPointF(grid.left() + 1.0, t), QPointF(grid.right() - 1.0, t));
        p.drawLine(QPointF(t, grid.top() + 1.0), QPointF(t, grid.bottom() - 1.0));
    }
    p.setPen(stroke(kBlue, 2.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath arrow;
    arrow.moveTo(6.0, 16.5);
    // The curve runs down from under the grid and right to the arrowhead, whose tip is at x =
    // 16.5.
    arrow.quadTo(6.0, 22.5, 12.5, 22.5);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF{QPointF(11.0, 18.5), QPointF(16.5, 22.5), QPointF(11.0, 26.5)});
}

// An eraser rubbing out a line.
void drawClear(QPainter &p)
{
    p.setPen(stroke(kGrey, 1.6));
    p.drawLine(QPointF(4.0, 27.0), QPointF(26.0, 27.0));
    // save and restore keep the rotation to the eraser. The line under it was drawn before the
    // rotation, so it stays level.
    p.save();
    // Turns about the eraser's centre at (15.5, 14.5). The body is then drawn centred on the
    // origin, 22 by 11.
    p.translate(15.5, 14.5);
    p.rotate(-40.0);
    const QRectF body(-11.0, -5.5, 22.0, 11.0);
    p.setPen(stroke(kBlue, 1.5));
    p.setBrush(kBlue);
    p.drawRoundedRect(body, 2.0, 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // The white end covers the left 8.5 units of the body and leaves the rest blue.
    p.drawRoundedRect(QRectF(-10.25, -4.75, 8.5, 9.5), 1.4, 1.4);
    p.restore();
}

// A floppy disk.
void drawSave(QPainter &p)
{
    QPainterPath disk;
    disk.moveTo(4.0, 5.5);
    disk.quadTo(4.0, 4.0, 5.5, 4.0);
    disk.lineTo(21.5, 4.0);
    // The cut from (21.5, 4) to (26, 8.5) gives the disk its clipped top right corner.
    disk.lineTo(26.0, 8.5);
    disk.lineTo(26.0, 24.5);
    disk.quadTo(26.0, 26.0, 24.5, 26.0);
    disk.lineTo(5.5, 26.0);
    disk.quadTo(4.0, 26.0, 4.0, 24.5);
    disk.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(disk);
    p.setBrush(kLightGrey);
    // The light grey shutter at the top, with a blue slot drawn inside it.
    p.drawRect(QRectF(9.0, 4.0, 11.0, 7.5));
    p.setBrush(kBlue);
    p.drawRect(QRectF(15.5, 5.3, 2.6, 5.0));
    p.setBrush(kPaper);
    // The white label on the lower half, with two ruled lines.
    p.drawRoundedRect(QRectF(7.5, 15.0, 15.0, 11.0), 1.2, 1.2);
    p.setPen(stroke(kLightGrey, 1.2));
    p.drawLine(QPointF(10.0, 19.0), QPointF(20.0, 19.0));
    p.drawLine(QPointF(10.0, 22.5), QPointF(20.0, 22.5));
}

// A document with a blue W.
void drawWord(QPainter &p)
{
    drawPage(p, QRectF(5.5, 2.5, 19.0, 25.0));
    p.setPen(stroke(kLightGrey, 1.4));
    p.drawLine(QPointF(8.5, 7.5), QPointF(15.5, 7.5));
    QPainterPath w;
    w.moveTo(7.5, 12.0);
    w.lineTo(10.75, 24.0);
    w.lineTo(15.0, 15.0);
    w.lineTo(19.25, 24.0);
    w.lineTo(22.5, 12.0);
    p.setPen(stroke(kBlue, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(w);
}

// A sheet of cells with a green X.
void drawExcel(QPainter &p)
{
    drawPage(p, QRectF(5.5, 2.5, 19.0, 25.0));
    p.setPen(stroke(kLightGrey, 1.0));
    for (const qreal y : {9.0, 15.0, 21.0})
        p.drawLine(QPointF(7.0, y), QPointF(23.0, y));
    p.drawLine(QPointF(12.0, 4.0), QPointF(12.0, 26.0));
    p.setPen(stroke(kGreen, 3.0));
    p.drawLine(QPointF(9.5, 11.0), QPointF(20.5, 24.0));
    p.drawLine(QPointF(20.5, 11.0), QPointF(9.5, 24.0));
}

// A printer with a printed sheet coming out of it.
void drawPrint(QPainter &p)
{
    p.setPen(stroke(kGrey, 1.4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(8.5, 3.5, 13.0, 8.0));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2.5, 10.0, 25.0, 11.5), 2.5, 2.5);
    p.setBrush(kLightBlue);
    p.drawEllipse(QPointF(23.0, 13.5), 1.3, 1.3);
    p.setPen(stroke(kGrey, 1.4));
    p.setBrush(kPaper);
    p.drawRect(QRectF(8.5, 17.0, 13.0, 10.0));
    p.setPen(stroke(kLightGrey, 1.2));
    p.drawLine(QPointF(11.0, 21.0), QPointF(19.0, 21.0));
    p.drawLine(QPointF(11.0, 24.0), QPointF(17.0, 24.0));
}

// A cloud with an arrow going up into it.
void drawPublish(QPainter &p)
{
    drawCloud(p);
    p.setPen(stroke(kPaper, 2.4));
    p.drawLine(QPointF(15.5, 23.0), QPointF(15.5, 12.5));
    p.drawLine(QPointF(11.5, 16.5), QPointF(15.5, 12.5));
    p.drawLine(QPointF(19.5, 16.5), QPointF(15.5, 12.5));
}

// A cloud with a cross: the publication taken back.
void drawWithdraw(QPainter &p)
{
    drawCloud(p);
    p.setPen(stroke(kPaper, 2.4));
    p.drawLine(QPointF(12.0, 13.0), QPointF(19.0, 20.0));
    p.drawLine(QPointF(19.0, 13.0), QPointF(12.0, 20.0));
}

// An open folder with a sheet in it.
void drawOpenFolder(QPainter &p)
{
    QPainterPath back;
    back.moveTo(3.0, 7.0);
    back.quadTo(3.0, 5.5, 4.5, 5.5);
    back.lineTo(11.0, 5.5);
    back.lineTo(13.5, 8.0);
    back.lineTo(23.5, 8.0);
    back.quadTo(25.0, 8.0, 25.0, 9.5);
    back.lineTo(25.0, 25.5);
    back.lineTo(3.0, 25.5);
    back.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPath(back);
    p.setPen(stroke(kLightGrey, 1.0));
    p.setBrush(kPaper);
    p.drawRect(QRectF(7.0, 10.5, 15.0, 10.0));
    QPolygonF front{QPointF(3.0, 25.5), QPointF(7.5, 14.0), QPointF(28.0, 14.0), QPointF(24.0, 25.5)};
    p.setPen(stroke(kBlue, 1.2));
    p.setBrush(kLightBlue);
    p.drawPolygon(front);
}

// A blue tile with a white arrow turning back to the left (undo), or mirrored to the right
// (redo).
void drawTurningArrow(QPainter &p, bool back)
{
    if (!back) {
        // Mirrors the canvas so x becomes 30 − x, which makes redo the flipped image of undo. The
        // mirror is never undone, and nothing is drawn on this painter after it.
        p.translate(kCanvas, 0);
        p.scale(-1, 1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(2.0, 2.0, 26.0, 26.0), 5.0, 5.0);
    QPainterPath turn;
    turn.moveTo(9.0, 12.0);
    turn.lineTo(17.0, 12.0);
    turn.cubicTo(25.0, 12.0, 25.0, 23.5, 17.0, 23.5);
    turn.lineTo(11.0, 23.5);
    p.setPen(stroke(kPaper, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(turn);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // The arrowhead points left, with its tip at x = 4.5.
    p.drawPolygon(QPolygonF{QPointF(4.5, 12.0), QPointF(11.5, 6.0), QPointF(11.5, 18.0)});
}

void drawPicture(QPainter &p, ToolPicture which)
{
    switch (which) {
    // Each case returns the result of a void draw call, so no case falls through to the next.
    case ToolPicture::HoursReport: return drawHoursReport(p);
    case ToolPicture::TeacherCounts: return drawTeacherCounts(p);
    case ToolPicture::LoadFromGrid: return drawLoadFromGrid(p);
    case ToolPicture::Clear: return drawClear(p);
    case ToolPicture::Save: return drawSave(p);
    case ToolPicture::Word: return drawWord(p);
    case ToolPicture::Excel: return drawExcel(p);
    case ToolPicture::Print: return drawPrint(p);
    case ToolPicture::Publish: return drawPublish(p);
    case ToolPicture::Withdraw: return drawWithdraw(p);
    case ToolPicture::OpenFolder: return drawOpenFolder(p);
    case ToolPicture::Undo: return drawTurningArrow(p, true);
    case ToolPicture::Redo: return drawTurningArrow(p, false);
    }
}

// Grey, lighter and half transparent: the look of a button that cannot be used yet.
void fade(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        // Format_ARGB32 stores one unpremultiplied QRgb per pixel, so the colour channels can be
        // read and written directly.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(line[x]).toRgb();
            // Fully transparent pixels stay as they are, which keeps the background clear.
            if (c.alpha() == 0)
                continue;
            // The grey is squeezed into 130..240, so black turns to 130 and white to 240.
            const int grey = 130 + qGray(c.rgb()) * 110 / 255;
            // Alpha drops to about 70%, rounded up: 255 becomes 179, and 1 stays 1, so no visible
            // pixel vanishes.
            line[x] = qRgba(grey, grey, grey, (c.alpha() * 7 + 9) / 10);
        }
    }
}

}  // namespace

QPixmap toolPicture(ToolPicture which, int side, bool enabled, qreal devicePixelRatio)
{
    // A side of 30 at ratio 2 gives a 60-pixel image and a painter scale of 2.
    const int pixels = qRound(side * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    // Starts transparent, so everything outside the shapes stays see-through and fade skips it.
    image.fill(Qt::transparent);
    {
        // The painter lives only in this block, so it has finished before fade reads and writes
        // the pixels.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixels / kCanvas, pixels / kCanvas);
        drawPicture(painter, which);
    }
    if (!enabled)
        fade(image);
    QPixmap picture = QPixmap::fromImage(image);
    // With the ratio set, a 60-pixel image at ratio 2 counts as 30 logical pixels.
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QPixmap toolPicture(ToolPicture which, int side, bool enabled)
{
    // Without a QGuiApplication the ratio is taken as 1.0.
    return toolPicture(which, side, enabled, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QIcon toolIcon(ToolPicture which, int side)
{
    QIcon icon;
    // Four pixmaps in all: normal and disabled at ratios 1 and 2. QIcon picks one by mode and by
    // the screen's ratio.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(toolPicture(which, side, true, ratio), QIcon::Normal);
        icon.addPixmap(toolPicture(which, side, false, ratio), QIcon::Disabled);
    }
    return icon;
}

}  // namespace timetable
