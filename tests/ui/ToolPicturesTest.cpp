/*
 * Checks the pictures toolPicture draws for each entry of kAllToolPictures at a given side,
 * enabled state and device pixel ratio, and the icons toolIcon builds from them. The helpers
 * render to ARGB32 images and reduce them to numbers: forDrawnPixels visits every pixel with any
 * alpha, and the means, the count of differing pixels and the blue test feed bounds in the tests.
 * The tests cover how much of the square a picture fills, the shared blue, how far pictures differ
 * from each other, the grey faded disabled form, finer drawing for dense screens, and an icon's
 * normal and disabled modes matching the plain pictures.
 */
#include "ui/pages/ToolPictures.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace timetable;

namespace {

std::string nameOf(ToolPicture which)
{
    // The names are indexed by the enum's integer value, so their order has to follow the
    // declaration order of ToolPicture.
    static const char *const names[] = {"HoursReport", "TeacherCounts", "LoadFromGrid", "Clear",      "Save",
                                        "Word",        "Excel",         "Print",        "Publish",    "Withdraw",
                                        "OpenFolder",  "Undo",          "Redo"};
    return names[int(which)];
}

QImage imageOf(ToolPicture which, bool enabled, int side = 30)
{
    // Converting to one unpremultiplied format lets pixel() values be compared directly across
    // images and read with QColor::fromRgba.
    return toolPicture(which, side, enabled, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The pixels that carry the drawing (mostly opaque).
template <class F>
void forDrawnPixels(const QImage &image, F &&f)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            // Any nonzero alpha counts, so faint anti-aliased edges take part in the means as
            // well.
            if (c.alpha() > 0)
                f(c, x, y);
        }
    }
}

double meanSaturation(const QImage &image)
{
    double sum = 0;
    int count = 0;
    forDrawnPixels(image, [&](const QColor &c, int, int) {
        sum += c.hsvSaturationF();
        ++count;
    });
    // A fully transparent image gives 0 rather than a division by zero.
    return count ? sum / count : 0.0;
}

double meanAlpha(const QImage &image)
{
    double sum = 0;
    int count = 0;
    forDrawnPixels(image, [&](const QColor &c, int, int) {
        sum += c.alphaF();
        ++count;
    });
    return count ? sum / count : 0.0;
}

// Compares over a's size; every caller passes two images of equal size.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
        }
    }
    return count;
}

bool nearMainBlue(const QColor &c)
{
    // Opaque, with each channel within 23 of 0x00, 0x61, 0xB0; (10, 100, 170) passes with gaps of
    // 10, 3 and 6.
    return c.alpha() == 255 && std::abs(c.red() - 0x00) < 24 && std::abs(c.green() - 0x61) < 24 &&
           std::abs(c.blue() - 0xB0) < 24;
}

}  // namespace

TEST(ToolPictures, EveryPictureFillsItsSquareAtEverySize)
{
    for (const ToolPicture which : kAllToolPictures) {
        for (const int side : {16, 30, 48}) {
            for (const bool enabled : {true, false}) {
                const QPixmap picture = toolPicture(which, side, enabled, 1.0);
                EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(side, side)) << nameOf(which);
                const QImage image = picture.toImage();
                int drawn = 0;
                QRect extent;
                forDrawnPixels(image, [&](const QColor &c, int x, int y) {
                    // Alpha above 64 leaves out faint edge pixels, so the count and extent measure
                    // the drawing itself.
                    if (c.alpha() > 64) {
                        ++drawn;
                        extent |= QRect(x, y, 1, 1);
                    }
                });
                // More than a fifth of the square: at side 30 that is over 180 of 900 pixels.
                EXPECT_GT(drawn, side * side / 5) << nameOf(which) << " side " << side;
                // Spread over the square, not a speck in one corner.
                EXPECT_GE(extent.width(), side * 2 / 3) << nameOf(which) << " side " << side;
                EXPECT_GE(extent.height(), side * 2 / 3) << nameOf(which) << " side " << side;
            }
        }
    }
}

TEST(ToolPictures, EveryEnabledPictureIsDrawnInTheMainBlueExceptTheExcelSheet)
{
    for (const ToolPicture which : kAllToolPictures) {
        int blue = 0;
        // The bool adds 0 or 1, so blue counts the near-blue pixels.
        forDrawnPixels(imageOf(which, true), [&](const QColor &c, int, int) { blue += nearMainBlue(c); });
        if (which == ToolPicture::Excel)
            EXPECT_EQ(blue, 0) << "the Excel sheet has its green mark instead";
        else
            EXPECT_GT(blue, 30) << nameOf(which);
    }
}

TEST(ToolPictures, ThePicturesDifferFromEachOther)
{
    // Each unordered pair is compared once, the images being rendered anew for each pair.
    const std::size_t n = std::size(kAllToolPictures);
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = a + 1; b < n; ++b) {
            const QImage first = imageOf(kAllToolPictures[a], true);
            const QImage second = imageOf(kAllToolPictures[b], true);
            // At least a tenth of the 900 pixels, 90, must differ between any two pictures.
            EXPECT_GT(differingPixels(first, second), 30 * 30 / 10)
                << nameOf(kAllToolPictures[a]) << " and " << nameOf(kAllToolPictures[b]);
        }
    }
}

TEST(ToolPictures, ADisabledPictureIsTheSameDrawingGreyAndFaded)
{
    for (const ToolPicture which : kAllToolPictures) {
        const QImage enabled = imageOf(which, true);
        const QImage disabled = imageOf(which, false);
        // Even the mostly white pages carry a clear colour; the faded form carries none.
        EXPECT_GT(meanSaturation(enabled), 0.15) << nameOf(which);
        EXPECT_LT(meanSaturation(disabled), 0.01) << nameOf(which);
        // Drawn pixels of the disabled form average under 80% of the enabled form's alpha.
        EXPECT_LT(meanAlpha(disabled), meanAlpha(enabled) * 0.8) << nameOf(which);
        // The transparent pixels are the same in both forms, so fading changes the colour but
        // never the shape.
        for (int y = 0; y < enabled.height(); ++y) {
            for (int x = 0; x < enabled.width(); ++x) {
                EXPECT_EQ(qAlpha(enabled.pixel(x, y)) == 0, qAlpha(disabled.pixel(x, y)) == 0)
                    << nameOf(which) << " at " << x << "," << y;
            }
        }
    }
}

TEST(ToolPictures, ADenseScreenGetsMorePixelsForTheSameSize)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap picture = toolPicture(ToolPicture::Save, 30, true, ratio);
        // The pixel width is the side times the ratio, rounded: 30 at 1.0, 45 at 1.5, 60 at 2.0,
        // while the logical size stays 30.
        EXPECT_EQ(picture.width(), qRound(30 * ratio));
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(30, 30));
    }
    // The sharp picture is the plain one drawn finer, not the plain one blown up.
    const QImage fine = toolPicture(ToolPicture::Word, 30, true, 2.0).toImage();
    // The 30-pixel picture scaled to 60 must differ from the one drawn at ratio 2.0 in more than
    // 180 of the 3600 pixels.
    const QImage blownUp = toolPicture(ToolPicture::Word, 30, true, 1.0).toImage().scaled(60, 60);
    EXPECT_GT(differingPixels(fine.convertToFormat(QImage::Format_ARGB32), blownUp.convertToFormat(QImage::Format_ARGB32)),
              60 * 60 / 20);
}

TEST(ToolPictures, AnIconShowsTheFadedPictureOnADisabledButton)
{
    // Publish for a blue picture and Excel for the one drawn without the main blue.
    for (const ToolPicture which : {ToolPicture::Publish, ToolPicture::Excel}) {
        const QIcon icon = toolIcon(which, 30);
        const QImage normal = icon.pixmap(QSize(30, 30), 1.0, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage disabled =
            icon.pixmap(QSize(30, 30), 1.0, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(normal, imageOf(which, true)) << nameOf(which);
        EXPECT_EQ(disabled, imageOf(which, false)) << nameOf(which);
        // Without a mode argument the pixmap is the normal one, 60 pixels wide at ratio 2.0.
        EXPECT_EQ(icon.pixmap(QSize(30, 30), 2.0).width(), 60) << "drawn for dense screens too";
    }
}
