#pragma once

#include <QFont>
#include <QWidget>

#include <array>

namespace timetable {

// The seven weekday buttons of the grid page, Monday first, the chosen one blue, each with a
// red badge that shows how often the current subject stands on that weekday (hidden at 0).
class WeekdayButtons : public QWidget {
    Q_OBJECT
public:
    explicit WeekdayButtons(QWidget *parent = nullptr);

    static constexpr int kNarrowestButton = 80;
    static constexpr int kNameMargin = 5;
    static constexpr int kButtonHeight = 30;
    static constexpr int kBadge = 17;

    void setSelected(int weekday);
    int selected() const { return m_selected; }
    void setCounts(const std::array<int, 7> &counts);
    const std::array<int, 7> &counts() const { return m_counts; }
    QRect buttonRect(int weekday) const;
    // The font of the weekday names, the same for all seven.
    static QFont nameFont();
    // At least 80 pixels, and wide enough for the longest name with a margin on both sides.
    static int buttonWidth();

Q_SIGNALS:
    void weekdayClicked(int weekday);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_selected = 1;
    std::array<int, 7> m_counts{};
};

}  // namespace timetable
