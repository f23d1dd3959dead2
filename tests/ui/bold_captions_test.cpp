// The bold fonts of the design are drawn bold: the face resolved is a bold one,
// a caption is wider in it than in the regular face, and its strokes carry
// more ink.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <string>

#include "forms/fonts.h"
#include "tests/support/quiz_fixture.h"
#include "ui/design_look.h"

namespace quiz::ui::testing {
namespace {

struct BoldFont {
    std::string Name;
    forms::FontDescription Font;
};
void PrintTo(const BoldFont& row, std::ostream* os) {
    *os << row.Name;
}

// The ink of a text drawn black on white: each pixel's darkness, summed, in
// pixels' worth.
double Ink(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 8, metrics.height() + 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 4 + metrics.ascent(), text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    return ink;
}

class BoldCaption : public ::testing::TestWithParam<BoldFont> {
protected:
    const QFont bold_ = forms::ResolvedFont(GetParam().Font);
    const QFont regular_ = forms::ResolvedFont({GetParam().Font.Points, false});
    const QString caption_ = forms::ToQString(TestCatalogue()[0].MenuCaption);
};

TEST_P(BoldCaption, IsInABoldFace) {
    const QFontInfo info(bold_);
    EXPECT_TRUE(info.bold()) << info.family().toStdString();
    EXPECT_GE(info.weight(), QFont::Bold) << info.family().toStdString();
    EXPECT_GT(QFontMetrics(bold_).horizontalAdvance(caption_),
              QFontMetrics(regular_).horizontalAdvance(caption_));
}

// Bold stems are half as wide again as regular ones, or more: a caption
// drawn bold has a quarter more ink at the least.
TEST_P(BoldCaption, HasBolderStrokes) {
    const double boldInk = Ink(bold_, caption_);
    const double regularInk = Ink(regular_, caption_);
    EXPECT_GT(boldInk, 1.25 * regularInk)
        << "ink " << boldInk << " bold, " << regularInk << " regular, in "
        << QFontInfo(bold_).pixelSize() << " px " << QFontInfo(bold_).family().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Design, BoldCaption,
                         ::testing::Values(BoldFont{"ButtonFont", ButtonFont},
                                           BoldFont{"BoxFont", BoxFont},
                                           BoldFont{"ExitFont", ExitFont},
                                           BoldFont{"HeadingFont", HeadingFont}),
                         [](const auto& param) { return param.param.Name; });

}  // namespace
}  // namespace quiz::ui::testing
