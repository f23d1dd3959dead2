// Every control of the menu and of the test windows at its designed place and
// size (twips / 15 pixels, relative to its container), with its colors and
// the font actually used; and each window's fixed client area.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPalette>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

constexpr int Twips = 15;  // per pixel at 96 dots per inch
const char* const UsedFamily = "Liberation Sans";

// What a control looks like: the palette roles the forms layer sets and its font.
struct Look {
    std::optional<QColor> Window, WindowText;
    int PixelSize;  // 0: no text of its own
    bool Bold;
};
const QColor Teal(0, 128, 128);
const Look TestButton{{}, {}, 11, true};   // 8.25 points
const Look QuestionBox{{}, {}, 13, true};  // 9.75 points
const Look AnswerBox{{}, {}, 10, false};   // the window's font, 7.5 points
const Look Instruction{{}, QColor(255, 255, 255), 13, true};
const Look AnswerFrame{Teal, QColor(192, 255, 255), 10, false};
const Look OptionButton{Teal, {}, 10, false};
const Look MenuButton{{}, {}, 11, true};
const Look ExitButton{{}, {}, 13, true};
const Look Heading{{}, QColor(192, 255, 255), 18, true};  // 13.5 points
const Look Picture{{}, {}, 0, false};

struct Placed {
    std::string Window, Control, Container;  // container: empty for the window's client area
    int Left, Top, Width, Height;            // twips
    Look Appearance;
};
void PrintTo(const Placed& row, std::ostream* os) {
    *os << row.Window << " " << row.Control;
}

std::vector<Placed> Test1() {
    std::vector<Placed> rows{
        {"test1", "Text1", "", 120, 240, 7935, 975, QuestionBox},
        {"test1", "Label1", "", 1200, 1440, 5895, 255, Instruction},
        {"test1", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
        {"test1", "Command5", "", 4800, 5040, 2895, 255, TestButton},
        {"test1", "Command12", "", 480, 5040, 2895, 255, TestButton},
        {"test1", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
        {"test1", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
        {"test1", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
        {"test1", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
        {"test1", "Text2", "Frame1", 840, 240, 3135, 975, AnswerBox},
        {"test1", "Text3", "Frame1", 840, 1320, 3135, 975, AnswerBox},
        {"test1", "Text4", "Frame1", 4800, 240, 2895, 975, AnswerBox},
        {"test1", "Text5", "Frame1", 4800, 1320, 2895, 975, AnswerBox},
    };
    const char* const steps[] = {"Command1", "Command2", "Command3", "Command4",  "Command6",
                                 "Command7", "Command8", "Command9", "Command10", "Command11"};
    for (int n = 0; n < 10; ++n)
        rows.push_back({"test1", steps[n], "", 120 + 720 * n, 4320, 1455, 375, TestButton});
    return rows;
}

// A later window: the controls on the window (Text1 apart) moved right by
// shift, Text1 by text1Shift, and the answer boxes at their own widths.
std::vector<Placed> Shifted(const std::string& window, int shift, int text1Shift, int leftWidth,
                            int rightWidth) {
    std::vector<Placed> rows = Test1();
    for (Placed& row : rows) {
        row.Window = window;
        if (row.Control == "Text1")
            row.Left += text1Shift;
        else if (row.Container.empty())
            row.Left += shift;
        if (row.Control == "Text2" || row.Control == "Text3") row.Width = leftWidth;
        if (row.Control == "Text4" || row.Control == "Text5") row.Width = rightWidth;
    }
    return rows;
}

std::vector<Placed> Menu() {
    std::vector<Placed> rows{
        {"menu", "Label1", "", 2400, 120, 3885, 360, Heading},
        {"menu", "Image1", "", 0, 840, 1665, 2715, Picture},
        {"menu", "Command11", "", 240, 5280, 975, 255, ExitButton},
    };
    const int tops[] = {480, 960, 1560, 2160, 2640, 3120, 3600, 4080, 4560, 5040};
    for (int n = 0; n < 10; ++n) {
        const int height = n == 1 || n == 2 ? 495 : 375;
        rows.push_back({"menu", "Command" + std::to_string(n + 1), "", 1560, tops[n], 6375, height,
                        MenuButton});
    }
    return rows;
}

std::vector<Placed> AllControls() {
    std::vector<Placed> rows = Test1();
    for (const auto& more :
         {Shifted("test2", 120, 0, 3015, 3015), Shifted("test10", 120, 120, 3015, 3015), Menu()})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The window of that name, opened through the navigation as the program does.
Form& Window(QuizFixture& quiz, const std::string& name) {
    if (name == "menu") return quiz.Menu();
    const int n = std::stoi(name.substr(4));
    quiz.Nav().OpenTest(n);
    return quiz.Test(n).Window();
}

class ControlLayout : public ::testing::TestWithParam<Placed> {
protected:
    QuizFixture quiz;
};

TEST_P(ControlLayout, StandsAtItsPlaceWithItsColorsAndFont) {
    const Placed& row = GetParam();
    const Form& window = Window(quiz, row.Window);
    const QWidget& control = Control(window, row.Control);
    const QWidget* container = row.Container.empty() ? &window : &Control(window, row.Container);

    EXPECT_EQ(control.parentWidget(), container);
    EXPECT_EQ(control.geometry(),
              QRect(row.Left / Twips, row.Top / Twips, row.Width / Twips, row.Height / Twips));
    const QPalette& palette = control.palette();
    if (row.Appearance.Window) {
        EXPECT_EQ(palette.color(QPalette::Window), *row.Appearance.Window);
        EXPECT_TRUE(control.autoFillBackground());
    }
    if (row.Appearance.WindowText) {
        EXPECT_EQ(palette.color(QPalette::WindowText), *row.Appearance.WindowText);
    }
    if (row.Appearance.PixelSize) {
        const QFontInfo used(control.font());
        EXPECT_EQ(used.family(), UsedFamily);
        EXPECT_EQ(used.pixelSize(), row.Appearance.PixelSize);
        EXPECT_EQ(used.bold(), row.Appearance.Bold);
        EXPECT_FALSE(used.italic());
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlLayout, ::testing::ValuesIn(AllControls()),
                         [](const auto& param) {
                             return param.param.Window + "_" + param.param.Control;
                         });

struct ClientArea {
    std::string Window;
    int Left, Top, Width, Height;  // twips, from the screen's top-left corner
};
void PrintTo(const ClientArea& row, std::ostream* os) {
    *os << row.Window;
}

class WindowClientArea : public ::testing::TestWithParam<ClientArea> {
protected:
    QuizFixture quiz;
};

TEST_P(WindowClientArea, IsAtItsStoredPlaceWithAFixedSize) {
    const ClientArea& row = GetParam();
    Form& window = Window(quiz, row.Window);
    Settle();
    const QSize size(row.Width / Twips, row.Height / Twips);
    EXPECT_EQ(window.geometry(), QRect(QPoint(row.Left / Twips, row.Top / Twips), size));
    EXPECT_EQ(window.minimumSize(), size);
    EXPECT_EQ(window.maximumSize(), size);
    EXPECT_EQ(window.palette().color(QPalette::Window), Teal);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowClientArea,
                         ::testing::Values(ClientArea{"menu", 3930, 2925, 8085, 5670},
                                           ClientArea{"test1", 3930, 3045, 8190, 5670},
                                           ClientArea{"test2", 3930, 2925, 8220, 5715},
                                           ClientArea{"test3", 3810, 3045, 8235, 5685},
                                           ClientArea{"test4", 3810, 3045, 8190, 5655},
                                           ClientArea{"test5", 3930, 2925, 8175, 5655},
                                           ClientArea{"test6", 3930, 2925, 8175, 5655},
                                           ClientArea{"test7", 3930, 3045, 8175, 5655},
                                           ClientArea{"test8", 3810, 3045, 8190, 5655},
                                           ClientArea{"test9", 3930, 3045, 8175, 5655},
                                           ClientArea{"test10", 3930, 2925, 8355, 5760}),
                         [](const auto& param) { return param.param.Window; });

// The answer boxes' widths that differ from window to window.
struct AnswerWidths {
    int Test, Left, Right;  // twips: Text2 and Text3, Text4 and Text5
};
void PrintTo(const AnswerWidths& row, std::ostream* os) {
    *os << "test" << row.Test;
}

class AnswerBoxWidths : public ::testing::TestWithParam<AnswerWidths> {
protected:
    QuizFixture quiz;
};

TEST_P(AnswerBoxWidths, FollowTheWindowsTable) {
    const AnswerWidths& row = GetParam();
    quiz.Nav().OpenTest(row.Test);
    const Form& window = quiz.Test(row.Test).Window();
    for (const char* box : {"Text2", "Text3"})
        EXPECT_EQ(Control(window, box).width(), row.Left / Twips) << box;
    for (const char* box : {"Text4", "Text5"})
        EXPECT_EQ(Control(window, box).width(), row.Right / Twips) << box;
}

INSTANTIATE_TEST_SUITE_P(Windows, AnswerBoxWidths,
                         ::testing::Values(AnswerWidths{3, 3015, 3015}, AnswerWidths{4, 3255, 3015},
                                           AnswerWidths{5, 3015, 3015}, AnswerWidths{6, 3135, 3015},
                                           AnswerWidths{7, 3255, 3015}, AnswerWidths{8, 3015, 3015},
                                           AnswerWidths{9, 3015, 3015}),
                         [](const auto& param) {
                             return "test" + std::to_string(param.param.Test);
                         });

}  // namespace
}  // namespace quiz::ui::testing
