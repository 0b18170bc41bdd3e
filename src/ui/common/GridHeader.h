#pragma once

#include <QHeaderView>

namespace timetable {

// The column headers of the program's tables (the load grid, the teacher counts): grey cells
// with white bottom and right edges and dark text in size 12.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr QRgb kFill = 0xFFE0E0E0;
    static constexpr QRgb kText = 0xFF2D2D2D;
    static constexpr int kHeight = 25;

    explicit GridHeader(QWidget *parent);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};

}  // namespace timetable
