/*
 * Paints laid-out pages onto a paged device and writes them as a PDF. paintDocument opens one
 * painter for the device and hands each page in turn to PagePaint, calling newPage only between
 * pages. PagePaint turns layout points into device units (logical DPI over 72) and shifts them by
 * the printable area's offset from the paper's corner. writePdf paints into a memory buffer first
 * and writes it through QSaveFile only afterwards, so a failed write leaves no partial file.
 */
#include "PagePainter.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QSaveFile>

namespace timetable {

namespace {

constexpr int kPdfResolution = 1200;
const QColor kShade(0xE4, 0xE4, 0xE4);

// Draws in the device's own units: the fonts keep their point sizes at its resolution.
class PagePaint {
public:
    // The painter's origin is the corner of the device's printable area; the layout's is the
    // paper's corner.
    PagePaint(QPainter &painter, const QPagedPaintDevice &device)
        : m_painter(painter),
          m_scale(device.logicalDpiX() / 72.0),
          m_origin(device.pageLayout().paintRectPoints().topLeft() - device.pageLayout().fullRectPoints().topLeft())
    {
    }

    // Shaded fills go first with no pen, then every frame with a black line and no brush, so the
    // lines lie over the fills; the texts come last, above both.
    void page(const LaidOutPage &page)
    {
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(kShade);
        for (const PlacedCell &cell : page.cells) {
            if (cell.shaded)
                m_painter.drawRect(scaled(cell.box));
        }
        QPen line(Qt::black);
        // The line stays 0.5 pt wide whatever the device's resolution.
        line.setWidthF(0.5 * m_scale);
        m_painter.setPen(line);
        m_painter.setBrush(Qt::NoBrush);
        for (const PlacedCell &cell : page.cells)
            m_painter.drawRect(scaled(cell.box));
        for (const PlacedText &text : page.texts)
            draw(text);
    }

private:
    // At 1200 dpi the scale is 1200/72 ≈ 16.67, so with a zero origin a box at x = 36 pt lands at
    // x = 600.
    QRectF scaled(const QRectF &box) const
    {
        return QRectF((box.left() - m_origin.x()) * m_scale, (box.top() - m_origin.y()) * m_scale, box.width() * m_scale,
                      box.height() * m_scale);
    }

    void draw(const PlacedText &text)
    {
        m_painter.setFont(TextMeasure::font(text.pointSize, text.bold));
        // The lines share the box's height equally; an empty list gives zero height and the loop
        // draws nothing.
        const double lineHeight = text.lines.isEmpty() ? 0 : text.box.height() / double(text.lines.size());
        for (qsizetype i = 0; i < text.lines.size(); ++i) {
            const QRectF line(text.box.left(), text.box.top() + double(i) * lineHeight, text.box.width(), lineHeight);
            const int alignment = (text.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip;
            m_painter.drawText(scaled(line), alignment, text.lines.at(i));
        }
    }

    QPainter &m_painter;
    double m_scale;
    QPointF m_origin;
};

}  // namespace

void paintDocument(const LaidOutDocument &document, QPagedPaintDevice &device)
{
    QPainter painter(&device);
    PagePaint paint(painter, device);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        paint.page(document.pages[p]);
    }
}

Status writePdf(const LaidOutDocument &document, const QString &path)
{
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&content);
        writer.setResolution(kPdfResolution);
        writer.setTitle(document.name);
        writer.setCreator(QStringLiteral("Редактор расписания"));
        writer.setPageLayout(document.pageLayout);
        paintDocument(document, writer);
    }
    QSaveFile file(path);
    // A short write counts as a failure too, and then commit is never reached.
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data()) != content.data().size() || !file.commit())
        return Status::failure(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
    return Status::success();
}

}  // namespace timetable
