// Every control of the menu and of the test windows at its designed place and
// size (twips / 15 pixels, relative to its container), with its colours and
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

// Every control of the eleven windows, window by window, as stored: the
// windows differ in the Left of the controls on the window (test2 and test10)
// and the widths of the answer boxes.
const std::vector<Placed> AllControls{
    // test1
    {"test1", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test1", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test1", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test1", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test1", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test1", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test1", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test1", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test1", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test1", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test1", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test1", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test1", "Command11", "", 6600, 4320, 1455, 375, TestButton},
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
    // test2
    {"test2", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test2", "Label1", "", 1320, 1440, 5895, 255, Instruction},
    {"test2", "Frame1", "", 240, 1800, 7935, 2415, AnswerFrame},
    {"test2", "Command1", "", 240, 4320, 1455, 375, TestButton},
    {"test2", "Command2", "", 960, 4320, 1455, 375, TestButton},
    {"test2", "Command3", "", 1680, 4320, 1455, 375, TestButton},
    {"test2", "Command4", "", 2400, 4320, 1455, 375, TestButton},
    {"test2", "Command6", "", 3120, 4320, 1455, 375, TestButton},
    {"test2", "Command7", "", 3840, 4320, 1455, 375, TestButton},
    {"test2", "Command8", "", 4560, 4320, 1455, 375, TestButton},
    {"test2", "Command9", "", 5280, 4320, 1455, 375, TestButton},
    {"test2", "Command10", "", 6000, 4320, 1455, 375, TestButton},
    {"test2", "Command11", "", 6720, 4320, 1455, 375, TestButton},
    {"test2", "Command5", "", 4920, 5040, 2895, 255, TestButton},
    {"test2", "Command12", "", 600, 5040, 2895, 255, TestButton},
    {"test2", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test2", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test2", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test2", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test2", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test2", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test2", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test2", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test3
    {"test3", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test3", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test3", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test3", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test3", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test3", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test3", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test3", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test3", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test3", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test3", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test3", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test3", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test3", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test3", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test3", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test3", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test3", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test3", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test3", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test3", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test3", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test3", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test4
    {"test4", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test4", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test4", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test4", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test4", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test4", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test4", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test4", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test4", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test4", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test4", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test4", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test4", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test4", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test4", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test4", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test4", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test4", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test4", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test4", "Text2", "Frame1", 840, 240, 3255, 975, AnswerBox},
    {"test4", "Text3", "Frame1", 840, 1320, 3255, 975, AnswerBox},
    {"test4", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test4", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test5
    {"test5", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test5", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test5", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test5", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test5", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test5", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test5", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test5", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test5", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test5", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test5", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test5", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test5", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test5", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test5", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test5", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test5", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test5", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test5", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test5", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test5", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test5", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test5", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test6
    {"test6", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test6", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test6", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test6", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test6", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test6", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test6", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test6", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test6", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test6", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test6", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test6", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test6", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test6", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test6", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test6", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test6", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test6", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test6", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test6", "Text2", "Frame1", 840, 240, 3135, 975, AnswerBox},
    {"test6", "Text3", "Frame1", 840, 1320, 3135, 975, AnswerBox},
    {"test6", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test6", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test7
    {"test7", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test7", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test7", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test7", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test7", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test7", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test7", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test7", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test7", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test7", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test7", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test7", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test7", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test7", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test7", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test7", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test7", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test7", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test7", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test7", "Text2", "Frame1", 840, 240, 3255, 975, AnswerBox},
    {"test7", "Text3", "Frame1", 840, 1320, 3255, 975, AnswerBox},
    {"test7", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test7", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test8
    {"test8", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test8", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test8", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test8", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test8", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test8", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test8", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test8", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test8", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test8", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test8", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test8", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test8", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test8", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test8", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test8", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test8", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test8", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test8", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test8", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test8", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test8", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test8", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test9
    {"test9", "Text1", "", 120, 240, 7935, 975, QuestionBox},
    {"test9", "Label1", "", 1200, 1440, 5895, 255, Instruction},
    {"test9", "Frame1", "", 120, 1800, 7935, 2415, AnswerFrame},
    {"test9", "Command1", "", 120, 4320, 1455, 375, TestButton},
    {"test9", "Command2", "", 840, 4320, 1455, 375, TestButton},
    {"test9", "Command3", "", 1560, 4320, 1455, 375, TestButton},
    {"test9", "Command4", "", 2280, 4320, 1455, 375, TestButton},
    {"test9", "Command6", "", 3000, 4320, 1455, 375, TestButton},
    {"test9", "Command7", "", 3720, 4320, 1455, 375, TestButton},
    {"test9", "Command8", "", 4440, 4320, 1455, 375, TestButton},
    {"test9", "Command9", "", 5160, 4320, 1455, 375, TestButton},
    {"test9", "Command10", "", 5880, 4320, 1455, 375, TestButton},
    {"test9", "Command11", "", 6600, 4320, 1455, 375, TestButton},
    {"test9", "Command5", "", 4800, 5040, 2895, 255, TestButton},
    {"test9", "Command12", "", 480, 5040, 2895, 255, TestButton},
    {"test9", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test9", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test9", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test9", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test9", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test9", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test9", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test9", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // test10
    {"test10", "Text1", "", 240, 240, 7935, 975, QuestionBox},
    {"test10", "Label1", "", 1320, 1440, 5895, 255, Instruction},
    {"test10", "Frame1", "", 240, 1800, 7935, 2415, AnswerFrame},
    {"test10", "Command1", "", 240, 4320, 1455, 375, TestButton},
    {"test10", "Command2", "", 960, 4320, 1455, 375, TestButton},
    {"test10", "Command3", "", 1680, 4320, 1455, 375, TestButton},
    {"test10", "Command4", "", 2400, 4320, 1455, 375, TestButton},
    {"test10", "Command6", "", 3120, 4320, 1455, 375, TestButton},
    {"test10", "Command7", "", 3840, 4320, 1455, 375, TestButton},
    {"test10", "Command8", "", 4560, 4320, 1455, 375, TestButton},
    {"test10", "Command9", "", 5280, 4320, 1455, 375, TestButton},
    {"test10", "Command10", "", 6000, 4320, 1455, 375, TestButton},
    {"test10", "Command11", "", 6720, 4320, 1455, 375, TestButton},
    {"test10", "Command5", "", 4920, 5040, 2895, 255, TestButton},
    {"test10", "Command12", "", 600, 5040, 2895, 255, TestButton},
    {"test10", "Option1", "Frame1", 360, 480, 255, 375, OptionButton},
    {"test10", "Option2", "Frame1", 360, 1440, 255, 495, OptionButton},
    {"test10", "Option3", "Frame1", 4320, 360, 255, 615, OptionButton},
    {"test10", "Option4", "Frame1", 4320, 1440, 255, 495, OptionButton},
    {"test10", "Text2", "Frame1", 840, 240, 3015, 975, AnswerBox},
    {"test10", "Text3", "Frame1", 840, 1320, 3015, 975, AnswerBox},
    {"test10", "Text4", "Frame1", 4800, 240, 3015, 975, AnswerBox},
    {"test10", "Text5", "Frame1", 4800, 1320, 3015, 975, AnswerBox},
    // menu
    {"menu", "Label1", "", 2400, 120, 3885, 360, Heading},
    {"menu", "Image1", "", 0, 840, 1665, 2715, Picture},
    {"menu", "Command1", "", 1560, 480, 6375, 375, MenuButton},
    {"menu", "Command2", "", 1560, 960, 6375, 495, MenuButton},
    {"menu", "Command3", "", 1560, 1560, 6375, 495, MenuButton},
    {"menu", "Command4", "", 1560, 2160, 6375, 375, MenuButton},
    {"menu", "Command5", "", 1560, 2640, 6375, 375, MenuButton},
    {"menu", "Command6", "", 1560, 3120, 6375, 375, MenuButton},
    {"menu", "Command7", "", 1560, 3600, 6375, 375, MenuButton},
    {"menu", "Command8", "", 1560, 4080, 6375, 375, MenuButton},
    {"menu", "Command9", "", 1560, 4560, 6375, 375, MenuButton},
    {"menu", "Command10", "", 1560, 5040, 6375, 375, MenuButton},
    {"menu", "Command11", "", 240, 5280, 975, 255, ExitButton},
};

using ControlLayout = WithProgramAndParam<Placed>;

TEST_P(ControlLayout, StandsAtItsPlaceWithItsColorsAndFont) {
    const Placed& row = GetParam();
    const forms::Form& window = program.OpenThroughNavigation(row.Window);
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

INSTANTIATE_TEST_SUITE_P(Windows, ControlLayout, ::testing::ValuesIn(AllControls),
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

using WindowClientArea = WithProgramAndParam<ClientArea>;

TEST_P(WindowClientArea, IsAtItsStoredPlaceWithAFixedSize) {
    const ClientArea& row = GetParam();
    forms::Form& window = program.OpenThroughNavigation(row.Window);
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

}  // namespace
}  // namespace quiz::ui::testing
