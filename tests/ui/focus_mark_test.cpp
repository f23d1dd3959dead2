// The focus on an option button can be seen: between the focused and the
// unfocused look, the pixels that change form a ring round the option, each
// changed by a contrast of at least 3:1 (WCAG 2.2, focus appearance: the
// relative luminance contrast of the same pixel in the two states), on the
// teal window, in every substitute face, and at every scale the suite runs.
// Without the focus an option looks as the style draws a radio button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <tuple>

#include "forms/fonts.h"
#include "tests/support/quiz_fixture.h"
#include "ui/design_look.h"

namespace quiz::ui::testing {
namespace {

// WCAG's relative luminance of an sRGB colour, and the contrast ratio of two.
double Luminance(const QColor& color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red()) + 0.7152 * linear(color.green()) +
           0.0722 * linear(color.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double LeastContrast = 3.0;

// The pixels that change between two looks of one control, and of those the
// ones that change by LeastContrast or more: the focus mark.
struct Change {
    int Changed = 0;
    int Mark = 0;
    double LeastMarkContrast = 0;  // over the mark's pixels
    // The span of the mark's pixels in the band along each side of the image.
    int Top = 0, Bottom = 0, Left = 0, Right = 0;
};

// The outer band of a side: a fifth of the height above and below (clear of
// the round mark in every option), a quarter of the width left and right.
Change Compare(const QImage& plain, const QImage& focused) {
    Change change;
    const int w = plain.width(), h = plain.height();
    int top[2] = {w, -1}, bottom[2] = {w, -1}, left[2] = {h, -1}, right[2] = {h, -1};
    const auto extend = [](int(&span)[2], int at) {
        span[0] = std::min(span[0], at);
        span[1] = std::max(span[1], at);
    };
    change.LeastMarkContrast = 21.0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QColor before = plain.pixelColor(x, y), after = focused.pixelColor(x, y);
            if (before == after) continue;
            ++change.Changed;
            const double contrast = Contrast(before, after);
            if (contrast < LeastContrast) continue;
            ++change.Mark;
            change.LeastMarkContrast = std::min(change.LeastMarkContrast, contrast);
            if (y < h / 5) extend(top, x);
            if (y >= h - h / 5) extend(bottom, x);
            if (x < w / 4) extend(left, y);
            if (x >= w - w / 4) extend(right, y);
        }
    const auto span = [](const int(&s)[2]) { return s[1] < s[0] ? 0 : s[1] - s[0] + 1; };
    change.Top = span(top);
    change.Bottom = span(bottom);
    change.Left = span(left);
    change.Right = span(right);
    return change;
}

// The option buttons of test 2 in a substitute face: the option's number and
// the face's place in SubstituteFaces.
class OptionFocusMark : public WithProgramAndParam<std::tuple<int, int>> {
protected:
    void SetUp() override {
        face = &forms::SubstituteFaces[static_cast<std::size_t>(std::get<1>(GetParam()))];
        window.setFont(forms::FontIn(DefaultWindowFont, *face));
        StepTo(window, 1);
        option = &Control<QRadioButton>(window, "Option" + std::to_string(Number()));
        ASSERT_TRUE(QFontInfo(option->font()).family().startsWith(face->Family))
            << face->Family << " is not installed";
    }

    int Number() const { return std::get<0>(GetParam()); }

    // The option as it shows without the focus, the question box having it.
    QImage Unfocused() {
        Control(window, "Text1").setFocus(Qt::OtherFocusReason);
        Settle();
        EXPECT_FALSE(option->hasFocus());
        return option->grab().toImage();
    }

    QImage Focused() {
        Settle();
        EXPECT_TRUE(option->hasFocus());
        return option->grab().toImage();
    }

    // The mark is a ring round the option: along each side its pixels span
    // three quarters of the side, and all round they are at least a third of
    // the pixels of the option's edge (a dotted line has half); it leaves
    // the middle of the round mark, where a choice shows, as it was.
    void ExpectRing(const QImage& plain, const QImage& focused, const char* how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(plain.size(), focused.size());
        const Change change = Compare(plain, focused);
        const int w = plain.width(), h = plain.height();
        EXPECT_GE(change.Top, w * 3 / 4) << "above the option";
        EXPECT_GE(change.Bottom, w * 3 / 4) << "below the option";
        EXPECT_GE(change.Left, h * 3 / 4) << "left of the option";
        EXPECT_GE(change.Right, h * 3 / 4) << "right of the option";
        EXPECT_GE(change.Mark * 3, 2 * (w + h - 2)) << "pixels changed by 3:1 or more";
        const QPoint middle = RoundMarkMiddle(plain);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(focused.pixelColor(middle + QPoint(dx, dy)),
                          plain.pixelColor(middle + QPoint(dx, dy)))
                    << "the middle of the round mark";
        std::cout << "Option" << Number() << " in " << face->Family << " " << how << ", " << w
                  << "x" << h << " pixels: " << change.Mark << " of " << change.Changed
                  << " changed pixels by 3:1 or more, the least by "
                  << std::round(change.LeastMarkContrast * 100) / 100 << ":1\n";
    }

    // The middle of what the style draws on the window's colour.
    static QPoint RoundMarkMiddle(const QImage& plain) {
        const QColor background = plain.pixelColor(plain.width() - 1, plain.height() - 1);
        QRect drawn;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                if (plain.pixelColor(x, y) != background) drawn |= QRect(x, y, 1, 1);
        return drawn.center();
    }

    forms::Form& window = program.OpenActiveByClick(2);
    const forms::SubstituteFace* face = nullptr;
    QRadioButton* option = nullptr;
};

// Chosen, and reached by Tab from the question box, as a pupil at the
// keyboard comes to the group.
TEST_P(OptionFocusMark, ShowsAsARingWhenTabbedToTheChosenOption) {
    Click(window, "Option" + std::to_string(Number()));
    const QImage plain = Unfocused();
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    ExpectRing(plain, Focused(), "chosen, by Tab");
}

// Not chosen, with the focus given by the program (after a step, by a screen
// reader): the mark shows whenever the option has the focus.
TEST_P(OptionFocusMark, ShowsAsARingOnAnOptionNotChosen) {
    const QImage plain = Unfocused();
    option->setFocus(Qt::OtherFocusReason);
    ExpectRing(plain, Focused(), "not chosen");
}

// Without the focus, chosen or not, an option is the style's radio button,
// pixel for pixel.
TEST_P(OptionFocusMark, LeavesTheUnfocusedLookAsTheStyleDrawsIt) {
    QRadioButton styled(option->parentWidget());
    styled.setGeometry(option->geometry());
    styled.setPalette(option->palette());
    styled.setBackgroundRole(option->backgroundRole());
    styled.setAutoFillBackground(option->autoFillBackground());
    for (bool chosen : {false, true}) {
        if (chosen) Click(window, "Option" + std::to_string(Number()));
        styled.setChecked(chosen);
        ASSERT_EQ(option->isChecked(), chosen);
        EXPECT_EQ(Unfocused(), styled.grab().toImage()) << (chosen ? "chosen" : "not chosen");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Test2, OptionFocusMark,
    ::testing::Combine(::testing::Range(1, 5),
                       ::testing::Range(0, static_cast<int>(forms::SubstituteFaces.size()))),
    [](const auto& param) {
        std::string face =
            forms::SubstituteFaces[static_cast<std::size_t>(std::get<1>(param.param))].Family;
        std::replace(face.begin(), face.end(), ' ', '_');
        return "Option" + std::to_string(std::get<0>(param.param)) + "_" + face;
    });

}  // namespace
}  // namespace quiz::ui::testing
