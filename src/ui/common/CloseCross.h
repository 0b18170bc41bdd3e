#pragma once

#include <QAbstractButton>

namespace timetable {

// The cross in the corner of an in-window panel that closes it.
class CloseCross : public QAbstractButton {
    Q_OBJECT
public:
    explicit CloseCross(QWidget *parent);

    // Puts the cross into the top right corner of its panel.
    void placeInCorner();

    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

}  // namespace timetable
