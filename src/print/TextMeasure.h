#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>

namespace timetable {

// Text sizes in points, measured in the printed font at a printer's resolution so that what the
// layout fits is what the page shows. Needs a running QGuiApplication.
class TextMeasure {
public:
    TextMeasure();

    static QFont font(double pointSize, bool bold);

    double width(const QString &line, double pointSize, bool bold) const;
    double lineHeight(double pointSize) const;
    // The widest word of the lines: the narrowest a column may be without breaking a word.
    double widestWord(const QStringList &lines, double pointSize, bool bold) const;
    // The lines wrapped at spaces into `width`; a word wider than the width stands alone on its
    // line (the layout never makes a column narrower than its widest word).
    QStringList wrapped(const QStringList &lines, double width, double pointSize, bool bold) const;

private:
    const QFontMetricsF &metrics(double pointSize, bool bold) const;

    QImage m_device;  // a printer's resolution, for its metrics
    // The metrics of each size and weight asked for: a layout asks for few, many times over.
    mutable std::map<std::pair<int, bool>, QFontMetricsF> m_metrics;
};

}  // namespace timetable
