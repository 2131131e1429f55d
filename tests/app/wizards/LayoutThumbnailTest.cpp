#include <gtest/gtest.h>

#include <QImage>

#include "wizards/LayoutThumbnail.h"

namespace {

// The thumbnail drawn into an image of its own size.
QImage Render(const LayoutSettings &settings, QSize size = {217, 259})
{
    LayoutThumbnail thumbnail;
    thumbnail.resize(size);
    thumbnail.ChangeThumbnail(settings);
    QImage image(size, QImage::Format_RGB32);
    thumbnail.render(&image);
    return image;
}

TEST(LayoutThumbnailTest, StartValuesDrawGreyRegionsOnTheButtonFace)
{
    LayoutThumbnail palette;
    const QRgb face = palette.palette().color(QPalette::Button).rgb();
    const QRgb shadow = palette.palette().color(QPalette::Dark).rgb();
    ASSERT_NE(face, shadow);
    const QImage image = Render(LayoutSettings{});
    EXPECT_EQ(image.pixel(100, 10), shadow);    // header
    EXPECT_EQ(image.pixel(100, 21), face);      // gap below it
    EXPECT_EQ(image.pixel(10, 100), shadow);    // left column
    EXPECT_EQ(image.pixel(29, 100), face);      // gap between columns
    EXPECT_EQ(image.pixel(100, 258), shadow);   // main column reaches the bottom
    EXPECT_EQ(image.pixel(200, 100), shadow);   // right column
}

TEST(LayoutThumbnailTest, FollowsEveryBackgroundChoice)
{
    LayoutSettings s;
    s.footer = true;
    s.headerBackgroundColour = RGBColor(255, 0, 0);
    s.footerBackgroundColour = RGBColor(0, 0, 255);
    s.mainBackgroundColour = RGBColor(0, 128, 0);
    s.left.backgroundColour = RGBColor(0x99, 0, 0x99);
    s.right.backgroundColour = RGBColor(255, 255, 0);
    // Text colours, borders and widths leave the picture alone.
    s.mainTextColour = RGBColor(1, 2, 3);
    s.mainBorder.style = QStringLiteral("solid");
    s.left.width = QStringLiteral("100");
    const QImage image = Render(s);
    EXPECT_EQ(image.pixel(100, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 250), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 128, 0));
    EXPECT_EQ(image.pixel(10, 100), qRgb(0x99, 0, 0x99));
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 255, 0));
    EXPECT_NE(image.pixel(100, 239), qRgb(0, 128, 0));   // the columns end above the footer's gap

    s.applyLeftToRight = true;
    EXPECT_EQ(Render(s).pixel(200, 100), qRgb(0x99, 0, 0x99));

    // #0f0000 is drawn like no colour at all.
    s.mainBackgroundColour = RGBColor(15, 0, 0);
    LayoutThumbnail palette;
    EXPECT_EQ(Render(s).pixel(100, 100), palette.palette().color(QPalette::Dark).rgb());

    // One column without header and footer fills the picture, whatever its size.
    LayoutSettings one;
    one.columns = LayoutColumns::One;
    one.header = false;
    one.mainBackgroundColour = RGBColor(0, 128, 0);
    const QImage whole = Render(one, {120, 90});
    EXPECT_EQ(whole.pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(whole.pixel(119, 89), qRgb(0, 128, 0));
}

} // namespace
