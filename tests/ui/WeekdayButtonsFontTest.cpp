#include "ui/board/WeekdayButtons.h"

#include "model/NameTables.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

using namespace timetable;

TEST(WeekdayButtons, EveryNameIsInOneSizeAndFitsItsButton)
{
    const int size = WeekdayButtons::nameFont(1).pointSize();
    EXPECT_GE(size, 11) << "the names are no smaller than the tabs' text";
    for (int d = 1; d <= kWeekdays; ++d) {
        const QFont font = WeekdayButtons::nameFont(d);
        EXPECT_EQ(font.pointSize(), size) << d;
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(gridWeekdayName(d)), WeekdayButtons::kButtonWidth - 6) << d;
    }
}
