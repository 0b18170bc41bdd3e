/*
 * Checks the warning sign widget: hidden and 30 by 30 with its tooltip until startBlinking shows
 * it and starts a red glow whose alpha pulses, read through glowAlpha and glowColor. The fixture
 * shows a 200 by 200 host before parenting the picture to it, so the picture's isVisible reflects
 * only its own showing and hiding. watchOnePulse samples the alpha until it has risen, fallen and
 * risen again. A click hides it and freezes the pulse before clicked is emitted, stopBlinking
 * hides it as well, and starting again resets the alpha to zero.
 */
#include "ui/board/WarningPicture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

class WarningPictureTest : public ::testing::Test {
protected:
    WarningPictureTest()
    {
        host.resize(200, 200);
        host.show();
        picture = new WarningPicture(&host);
    }

    // Watches the glow tick by tick until it has risen, fallen and risen again.
    QList<int> watchOnePulse()
    {
        QList<int> alphas;
        bool fell = false;
        const bool pulsed = QTest::qWaitFor(
            [&] {
                const int alpha = picture->glowAlpha();
                // fell is set once any sample is below the one before it.
                if (!alphas.isEmpty() && alpha < alphas.last())
                    fell = true;
                // A rise only counts after a fall: samples 0, 10, 20, 10, 0, 10 stop at the last
                // 10. Equal samples taken between ticks neither fall nor rise.
                const bool roseAgain = fell && !alphas.isEmpty() && alpha > alphas.last();
                alphas << alpha;
                return roseAgain;
            },
            10000);
        // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that
        // returns a value.
        EXPECT_TRUE(pulsed);
        return alphas;
    }

    QWidget host;
    WarningPicture *picture;  // owned by host
};

TEST_F(WarningPictureTest, IsASmallHiddenSignWithItsHint)
{
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(picture->blinking());
    EXPECT_EQ(picture->size(), QSize(30, 30));
    EXPECT_EQ(picture->toolTip(), QStringLiteral("Нажми меня"));
}

TEST_F(WarningPictureTest, TheGlowRisesAndFallsWhileItBlinks)
{
    picture->startBlinking();
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(picture->blinking());
    const QList<int> alphas = watchOnePulse();
    const int highest = *std::max_element(alphas.begin(), alphas.end());
    // The peak is between 200 and 250, and every sample is a non-negative multiple of 10.
    EXPECT_GE(highest, 200);
    EXPECT_LE(highest, 250);
    for (int alpha : alphas) {
        EXPECT_GE(alpha, 0);
        EXPECT_EQ(alpha % 10, 0) << alpha;
    }
}

TEST_F(WarningPictureTest, TheGlowIsRedWithThePulsesAlpha)
{
    picture->startBlinking();
    EXPECT_TRUE(QTest::qWaitFor([this] { return picture->glowAlpha() >= 100; }, 10000));
    const int alpha = picture->glowAlpha();
    // Alpha in the top byte over pure red: an alpha of 120 gives 0x78FF0000.
    EXPECT_EQ(picture->glowColor().rgba(), (QRgb(alpha) << 24) | 0x00FF0000u);
}

TEST_F(WarningPictureTest, AClickStopsTheBlinkingBeforeItIsTold)
{
    picture->startBlinking();
    EXPECT_TRUE(QTest::qWaitFor([this] { return picture->glowAlpha() > 0; }, 10000));
    bool hiddenWhenTold = false;
    // The connected lambda runs as clicked is emitted and records whether the picture was already
    // hidden at that moment.
    QObject::connect(picture, &WarningPicture::clicked, &host, [&] { hiddenWhenTold = !picture->isVisible(); });
    QSignalSpy clicks(picture, &WarningPicture::clicked);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(hiddenWhenTold);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(picture->blinking());
    const int alpha = picture->glowAlpha();
    // Three ticks later the alpha is unchanged, so the pulse no longer advances after the click.
    QTest::qWait(3 * WarningPicture::kTickMs);
    EXPECT_EQ(picture->glowAlpha(), alpha) << "the pulse stands still";
}

TEST_F(WarningPictureTest, StartingAgainBeginsThePulseAfresh)
{
    picture->startBlinking();
    EXPECT_TRUE(QTest::qWaitFor([this] { return picture->glowAlpha() >= 150; }, 10000));
    picture->stopBlinking();
    EXPECT_FALSE(picture->isVisible());
    picture->startBlinking();
    // Right after the restart the alpha is back to 0, though it had reached 150 or more before the
    // stop.
    EXPECT_EQ(picture->glowAlpha(), 0);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(picture->blinking());
}

}  // namespace
