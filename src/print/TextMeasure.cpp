/*
 * Measures text in points by taking font metrics against a 1×1 image whose resolution is set to
 * 1200 dpi, then dividing each advance in device dots by the dots per point. One QFontMetricsF is
 * cached for each size and weight asked for, and width, lineHeight, widestWord and wrapped all
 * read from that cache. wrapped breaks lines greedily at spaces against the same advances that
 * widestWord reports, so a column that is at least its widest word never has to split a word.
 */
#include "TextMeasure.h"

#include <QFontMetricsF>

#include <algorithm>

namespace timetable {

namespace {
// A printer's resolution: text measured here has the widths a printed page gives it.
constexpr int kMeasureDpi = 1200;
// 1200 / 72 ≈ 16.67 dots a point, so an advance of 1667 dots comes back as about 100 points.
constexpr double kDotsPerPoint = kMeasureDpi / 72.0;
}  // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
    // 1200 / 0.0254 = 47244.09 dots a metre, and adding 0.5 before the cast rounds it to 47244.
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
    // With kerning and hinting off, the widths follow the point size and are not fitted to the
    // device's pixel grid.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

const QFontMetricsF &TextMeasure::metrics(double pointSize, bool bold) const
{
    // The size is keyed in hundredths of a point: 10.004 and 10.0 share the key 1000, while 10.006
    // gets 1001.
    const std::pair<int, bool> key{int(pointSize * 100 + 0.5), bold};
    auto found = m_metrics.find(key);
    if (found == m_metrics.end())
        found = m_metrics.emplace(key, QFontMetricsF(font(pointSize, bold), &m_device)).first;
    return found->second;
}

double TextMeasure::width(const QString &line, double pointSize, bool bold) const
{
    return metrics(pointSize, bold).horizontalAdvance(line) / kDotsPerPoint;
}

double TextMeasure::lineHeight(double pointSize) const
{
    // The line height always comes from the regular weight, even for bold text.
    return metrics(pointSize, false).lineSpacing() / kDotsPerPoint;
}

double TextMeasure::widestWord(const QStringList &lines, double pointSize, bool bold) const
{
    const QFontMetricsF &fontMetrics = metrics(pointSize, bold);
    double widest = 0;
    for (const QString &line : lines) {
        // Splitting skips empty parts, so runs of spaces give no zero-width words, and a list of
        // empty lines gives 0.
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, fontMetrics.horizontalAdvance(word));
    }
    return widest / kDotsPerPoint;
}

QStringList TextMeasure::wrapped(const QStringList &lines, double width, double pointSize, bool bold) const
{
    const QFontMetricsF &fontMetrics = metrics(pointSize, bold);
    const double room = width * kDotsPerPoint;
    QStringList result;
    for (const QString &line : lines) {
        QString current;
        for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            // The first word of a line is always taken, even when it is wider than the room; each
            // further word is added only if the joined text still fits.
            if (current.isEmpty() || fontMetrics.horizontalAdvance(longer) <= room) {
                current = longer;
            } else {
                result << current;
                current = word;
            }
        }
        // Every input line ends with its last `current`, so an empty input line gives one empty
        // output line.
        result << current;
    }
    return result;
}

}  // namespace timetable
