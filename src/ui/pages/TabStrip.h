#pragma once

#include "analysis/BoardContext.h"

#include <QAbstractButton>
#include <QWidget>

#include <array>

namespace timetable {

// A tab of the strip: a 100 x 25 rectangle with a centred caption, blue with a white caption
// when it is the active tab, grey with a black one otherwise.
class TabButton : public QAbstractButton {
    Q_OBJECT
public:
    TabButton(const QString &caption, QWidget *parent);

    static constexpr QRgb kActiveFill = 0xFF0061B0;
    static constexpr QRgb kIdleFill = 0xFFE0E0E0;

    void setActive(bool active);
    QRgb fill() const { return m_active ? kActiveFill : kIdleFill; }
    QSize sizeHint() const override { return {100, 25}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active = false;
};

// The four tabs across the top of the window. A tab counts as active when its button has
// the blue fill.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

    TabButton *button(Page page) const;
    void setActive(Page page);
    bool isActive(Page page) const { return button(page)->fill() == TabButton::kActiveFill; }
    // The timetable and grid tabs only while there are classes; the load tab always.
    void setBoardPagesAvailable(bool available);

Q_SIGNALS:
    void tabClicked(Page page);

private:
    std::array<TabButton *, 4> m_buttons{};
};

}  // namespace timetable
