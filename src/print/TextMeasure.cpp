#include "TextMeasure.h"

#include <QFontMetricsF>

#include <algorithm>

namespace timetable {

namespace {
// A printer's resolution: text measured here has the widths a printed page gives it.
constexpr int kMeasureDpi = 1200;
constexpr double kDotsPerPoint = kMeasureDpi / 72.0;
}  // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
    const int dotsPerMeter = int(kMeasureDpi / 0.0254 + 0.5);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

QFont TextMeasure::font(double pointSize, bool bold)
{
    // The board's font; Carlito stands in for it with the same widths where it is missing.
    QFont font(QStringLiteral("Calibri"));
    font.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TextMeasure::width(const QString &line, double pointSize, bool bold) const
{
    return QFontMetricsF(font(pointSize, bold), &m_device).horizontalAdvance(line) / kDotsPerPoint;
}

double TextMeasure::lineHeight(double pointSize) const
{
    return QFontMetricsF(font(pointSize, false), &m_device).lineSpacing() / kDotsPerPoint;
}

double TextMeasure::ascent(double pointSize) const
{
    return QFontMetricsF(font(pointSize, false), &m_device).ascent() / kDotsPerPoint;
}

double TextMeasure::widestWord(const QStringList &lines, double pointSize, bool bold) const
{
    const QFontMetricsF metrics(font(pointSize, bold), &m_device);
    double widest = 0;
    for (const QString &line : lines) {
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest / kDotsPerPoint;
}

QStringList TextMeasure::wrapped(const QStringList &lines, double width, double pointSize, bool bold) const
{
    const QFontMetricsF metrics(font(pointSize, bold), &m_device);
    const double room = width * kDotsPerPoint;
    QStringList result;
    for (const QString &line : lines) {
        QString current;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (current.isEmpty() || metrics.horizontalAdvance(longer) <= room) {
                current = longer;
            } else {
                result << current;
                current = word;
            }
        }
        result << current;
    }
    return result;
}

}  // namespace timetable
