#include "ui/board/WeekdayButtons.h"

#include "ui/common/Fonts.h"

#include "model/NameTables.h"

#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

// The columns of a button, inside its border, where the painted name differs from the fill.
QRect paintedName(const QImage &picture, const QRect &button)
{
    const QRect inside = button.adjusted(2, 2, -2, -2);
    const QColor fill = picture.pixelColor(inside.topLeft());
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int difference = std::max({std::abs(c.red() - fill.red()), std::abs(c.green() - fill.green()),
                                             std::abs(c.blue() - fill.blue())});
            if (difference > 60)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

}  // namespace

// What is painted, not what a font property says: every name is drawn as wide and as tall as
// "Calibri" 12 draws it, the long ones too, whole inside its button with room on both sides.
TEST(WeekdayButtons, EveryNameIsPaintedInTheSameLettersWholeInsideItsButton)
{
    WeekdayButtons buttons;
    const QImage picture = buttons.grab().toImage();
    ASSERT_EQ(picture.devicePixelRatio(), 1.0);
    const QFontMetrics metrics(calibri(12));
    for (int d = 1; d <= kWeekdays; ++d) {
        const QString name = gridWeekdayName(d);
        const QRect button = buttons.buttonRect(d);
        const QRect ink = paintedName(picture, button);
        const QRect letters = metrics.tightBoundingRect(name);
        EXPECT_NEAR(ink.width(), letters.width(), 2) << name.toStdString();
        EXPECT_NEAR(ink.height(), letters.height(), 2) << name.toStdString();
        EXPECT_GE(ink.left() - button.left(), 3) << name.toStdString();
        EXPECT_GE(button.right() - ink.right(), 3) << name.toStdString();
    }
    EXPECT_GE(buttons.buttonRect(1).width(), 80);
}
