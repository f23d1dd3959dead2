// The controls behave and look as on the classic platform the windows were
// designed for: Enter presses the focused command button, an option button
// takes a click anywhere in its rectangle and an arrow key moves the
// selection; a button's face keeps its stored colour in every state, shows the
// focus as a dotted rectangle inside the face and a press as a sunken face.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QTest>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/quiz_fixture.h"
#include "tests/support/timed_input.h"

namespace quiz::ui::testing {
namespace {

void Key(QWidget& target, QEvent::Type type, Qt::Key key, bool autoRepeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&target, &event);
}

using EnterKey = WithProgramAndParam<Qt::Key>;

// On a step button the press hides the button and the focus moves on to the
// question box, which then gets the key's release: still one step, and the
// question as written, with no line break typed into it.
TEST_P(EnterKey, PressesTheFocusedStepButtonOnce) {
    forms::Form& window = program.OpenActiveByClick(1);
    auto& first = Control(window, "Command1");
    first.setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.windowHandle(), GetParam());
    EXPECT_EQ(program.TestWindow(1).Run().VisibleStep(), 2);
    EXPECT_TRUE(Control(window, "Text1").hasFocus());
    EXPECT_EQ(Text(window, "Text1"), forms::ToQString(TestCatalogue()[0].Questions[0].Prompt));
}

TEST_P(EnterKey, PressesTheFocusedBackButton) {
    forms::Form& window = program.OpenActiveByClick(1);
    ASSERT_TRUE(Control(window, "Command12").hasFocus());
    QTest::keyClick(window.windowHandle(), GetParam());
    EXPECT_EQ(program.Nav().Showing(), Navigation::MenuShown);
}

TEST_P(EnterKey, HeldDownClicksOnce) {
    forms::Form& menu = program.ActiveMenu();
    auto& button = Control<QAbstractButton>(menu, "Command11");
    int clicks = 0;
    QObject::disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(&button, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    button.setFocus(Qt::TabFocusReason);
    Key(button, QEvent::KeyPress, GetParam());
    for (int n = 0; n < 3; ++n) Key(button, QEvent::KeyPress, GetParam(), true);
    Key(button, QEvent::KeyRelease, GetParam());
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterKey, ::testing::Values(Qt::Key_Return, Qt::Key_Enter),
                         [](const auto& key) {
                             return key.param == Qt::Key_Return ? "Return" : "Enter";
                         });

// Points of an option button away from its round mark: the corners and the
// middle of the top and bottom edges.
using OptionRectangle = WithProgramAndParam<int>;

TEST_P(OptionRectangle, TakesAClickAnywhereInside) {
    forms::Form& window = program.OpenActiveByClick(2);
    const int n = GetParam();
    auto& option = Control<QAbstractButton>(window, OptionNames[static_cast<std::size_t>(n - 1)]);
    const QRect area = option.rect();
    for (const QPoint point : {area.topLeft(), area.bottomRight(), QPoint(area.center().x(), 0),
                               QPoint(area.center().x(), area.bottom())}) {
        Click(window, "Command1");  // the next question: no option chosen
        ASSERT_FALSE(option.isChecked());
        QTest::mouseClick(&option, Qt::LeftButton, {}, point);
        EXPECT_TRUE(option.isChecked()) << "at " << point.x() << "," << point.y();
        EXPECT_EQ(program.TestWindow(2).Run().ChosenOption(), n);
        Click(window, "Command12");
        program.OpenByClick(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Options, OptionRectangle, ::testing::Range(1, 5));

// An arrow key pressed on an option, in a window, as in any radio group:
// Down and Right to the next option, Up and Left to the one before, round the
// group from Option4 to Option1 and back, in the same order on every window.
// The option it lands on is chosen, with or without a choice made before, and
// the run gets that choice.
struct ArrowMove {
    std::string Name;
    int Window;
    int From;
    Qt::Key Key;
    int To;
};
void PrintTo(const ArrowMove& row, std::ostream* os) {
    *os << row.Name;
}

using ArrowKeys = WithProgramAndParam<std::tuple<ArrowMove, bool>>;

TEST_P(ArrowKeys, ChooseTheOptionTheyLandOn) {
    const auto& [move, chosenBefore] = GetParam();
    forms::Form& window = program.OpenActiveByClick(move.Window);
    StepTo(window, 1);
    auto& from = Control(window, "Option" + std::to_string(move.From));
    if (chosenBefore)
        Click(window, "Option" + std::to_string(move.From));
    else
        from.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(from.hasFocus());

    QTest::keyClick(window.windowHandle(), move.Key);

    EXPECT_EQ(program.TestWindow(move.Window).Run().ChosenOption(), move.To);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(Value(window, "Option" + std::to_string(n)), n == move.To) << "Option" << n;
    EXPECT_TRUE(Control(window, "Option" + std::to_string(move.To)).hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    Frame, ArrowKeys,
    ::testing::Combine(::testing::Values(ArrowMove{"Down1", 3, 1, Qt::Key_Down, 2},
                                         ArrowMove{"Right1", 3, 1, Qt::Key_Right, 2},
                                         ArrowMove{"Down2", 3, 2, Qt::Key_Down, 3},
                                         ArrowMove{"Down4", 3, 4, Qt::Key_Down, 1},
                                         ArrowMove{"Right4", 3, 4, Qt::Key_Right, 1},
                                         ArrowMove{"Up4", 3, 4, Qt::Key_Up, 3},
                                         ArrowMove{"Left3", 3, 3, Qt::Key_Left, 2},
                                         ArrowMove{"Up1", 3, 1, Qt::Key_Up, 4},
                                         ArrowMove{"Left1", 3, 1, Qt::Key_Left, 4},
                                         ArrowMove{"Test1Down1", 1, 1, Qt::Key_Down, 2},
                                         ArrowMove{"Test1Down4", 1, 4, Qt::Key_Down, 1},
                                         ArrowMove{"Test1Up1", 1, 1, Qt::Key_Up, 4}),
                       ::testing::Bool()),
    [](const auto& param) {
        return std::get<0>(param.param).Name +
               (std::get<1>(param.param) ? "_Chosen" : "_NoneChosen");
    });

// An arrow key on a command button moves the focus as Tab and Shift+Tab do,
// as on a Windows dialog: Down and Right to the next control of the tab
// order, Up and Left to the one before, round at either end; nothing is
// pressed.
struct ButtonArrow {
    std::string Name;
    int Window;  // 0: the menu
    std::string From;
    Qt::Key Key;
    std::string To;
};
void PrintTo(const ButtonArrow& row, std::ostream* os) {
    *os << row.Name;
}

using ButtonArrowKeys = WithProgramAndParam<ButtonArrow>;

TEST_P(ButtonArrowKeys, MoveTheFocusAlongTheTabOrder) {
    const ButtonArrow& row = GetParam();
    forms::Form& window = row.Window ? program.OpenActiveByClick(row.Window) : program.ActiveMenu();
    Control(window, row.From).setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.windowHandle(), row.Key);
    EXPECT_EQ(Focused(), forms::ToQString(row.To));
    EXPECT_EQ(program.Nav().Showing(), row.Window ? row.Window : Navigation::MenuShown);
    if (row.Window) {
        EXPECT_EQ(program.TestWindow(row.Window).Run().VisibleStep(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ButtonArrowKeys,
    ::testing::Values(ButtonArrow{"MenuDown1", 0, "Command1", Qt::Key_Down, "Command2"},
                      ButtonArrow{"MenuRight1", 0, "Command1", Qt::Key_Right, "Command2"},
                      ButtonArrow{"MenuDown11", 0, "Command11", Qt::Key_Down, "Command1"},
                      ButtonArrow{"MenuUp2", 0, "Command2", Qt::Key_Up, "Command1"},
                      ButtonArrow{"MenuLeft1", 0, "Command1", Qt::Key_Left, "Command11"},
                      ButtonArrow{"Test1Right12", 1, "Command12", Qt::Key_Right, "Command1"},
                      ButtonArrow{"Test1Up12", 1, "Command12", Qt::Key_Up, "Text1"},
                      ButtonArrow{"Test2Down1", 2, "Command1", Qt::Key_Down, "Command12"},
                      ButtonArrow{"Test2Left1", 2, "Command1", Qt::Key_Left, "Text5"}),
    [](const auto& row) { return row.param.Name; });

// The painted buttons of the two windows and their stored faces.
struct Face {
    int Window;  // 0: the menu
    std::string Button;
    QColor Color;
};
void PrintTo(const Face& row, std::ostream* os) {
    *os << (row.Window ? "test" + std::to_string(row.Window) : "menu") << " " << row.Button;
}

enum class State { Plain, Hovered, Focused, Pressed, FocusedAndPressed };

const std::array PaintedButtons{
    Face{0, "Command1", {128, 255, 255}},  Face{0, "Command2", {128, 255, 255}},
    Face{0, "Command11", {128, 255, 255}}, Face{1, "Command1", {192, 255, 255}},
    Face{1, "Command5", {192, 255, 255}},  Face{1, "Command12", {192, 255, 255}}};

// One painted button on its window, which is the active one, in each state.
class PaintedButton : public WithProgramAndParam<Face> {
protected:
    void SetUp() override {
        const Face& row = GetParam();
        window = row.Window ? &program.OpenActiveByClick(row.Window) : &program.ActiveMenu();
        button = &Control<QAbstractButton>(*window, row.Button);
        if (button->isHidden()) StepTo(*window, QuestionCount);  // the result button shows last
        elsewhere = &Control(*window, row.Window                 ? "Text1"
                                      : row.Button == "Command1" ? "Command10"
                                                                 : "Command1");
    }

    QImage In(State state) {
        const bool focused = state == State::Focused || state == State::FocusedAndPressed;
        (focused ? button : elsewhere)->setFocus(Qt::TabFocusReason);
        if (state == State::Pressed || state == State::FocusedAndPressed) button->setDown(true);
        if (state == State::Hovered) {
            QTest::mouseMove(button, button->rect().center());
            EXPECT_TRUE(button->underMouse());
        }
        Settle();
        EXPECT_EQ(button->hasFocus(), focused);
        QImage image = button->grab().toImage();
        button->setDown(false);
        return image;
    }

    // The columns of the face that carry the caption's ink, in the plain state.
    std::pair<int, int> InkColumns(const QImage& image) const {
        int first = image.width(), last = -1;
        for (int y = Edge; y < image.height() - Edge; ++y)
            for (int x = Edge; x < image.width() - Edge; ++x)
                if (image.pixelColor(x, y) != GetParam().Color) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return {first, last};
    }

    static constexpr int Bevel = 2;         // the raised or sunken frame
    static constexpr int Edge = Bevel + 1;  // inside the focus mark
    forms::Form* window = nullptr;
    QAbstractButton* button = nullptr;
    QWidget* elsewhere = nullptr;  // takes the focus off the button
};

// The face at every scale, without the focus: inside the bevel, left of the
// caption and clear of the focus frame, and at its top right, the stored
// colour exactly. The scaled runs take ButtonFace by its name; ButtonFaces
// count pixels at 100 %.
using ButtonFace = PaintedButton;
using ButtonFaces = PaintedButton;

TEST_P(ButtonFace, ShowsTheStoredColorExactly) {
    const QImage image = In(State::Plain);
    EXPECT_EQ(image.pixelColor(3, image.height() / 2), GetParam().Color);
    EXPECT_EQ(image.pixelColor(image.width() - 4, 3), GetParam().Color);
}

// Beside the caption, inside the bevel and the focus mark, the face is the
// stored colour exactly, whatever the state: no fill of the style's over it.
TEST_P(ButtonFaces, KeepTheStoredColorInEveryState) {
    const auto [inkLeft, inkRight] = InkColumns(In(State::Plain));
    ASSERT_LT(inkLeft, inkRight);
    for (State state :
         {State::Plain, State::Hovered, State::Focused, State::Pressed, State::FocusedAndPressed}) {
        const QImage image = In(state);
        int wrong = 0;
        for (int y = Edge; y < image.height() - Edge; ++y)
            for (int x = Edge; x < image.width() - Edge; ++x)
                if ((x < inkLeft - 1 || x > inkRight + 2) &&
                    image.pixelColor(x, y) != GetParam().Color)
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "state " << static_cast<int>(state);
    }
}

// The focus mark: every other pixel along the face's outermost rows and
// columns in the caption's colour, the others the face's; and nothing of it
// when the button has no focus.
TEST_P(ButtonFaces, ShowTheFocusAsADottedRectangleInsideTheFace) {
    const QColor text = button->palette().color(QPalette::ButtonText);
    for (State state : {State::Focused, State::FocusedAndPressed, State::Plain}) {
        const QImage image = In(state);
        const QRect mark = image.rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
        int dots = 0, broken = 0;
        for (int x = mark.left(); x <= mark.right(); ++x)
            for (int y : {mark.top(), mark.bottom()}) {
                const QColor pixel = image.pixelColor(x, y);
                const QColor next = image.pixelColor(x + 1, y);
                dots += pixel == text;
                if (x < mark.right() && (pixel == text) == (next == text)) ++broken;
                if (pixel != text && pixel != GetParam().Color) ++broken;
            }
        for (int y = mark.top(); y <= mark.bottom(); ++y)
            for (int x : {mark.left(), mark.right()}) {
                const QColor pixel = image.pixelColor(x, y);
                dots += pixel == text;
                if (pixel != text && pixel != GetParam().Color) ++broken;
            }
        if (state == State::Plain) {
            EXPECT_EQ(dots, 0);
        } else {
            EXPECT_GT(dots, mark.width());  // half of the pixels of its two long sides
            EXPECT_EQ(broken, 0) << "state " << static_cast<int>(state)
                                 << ": the mark has gaps, or the caption crosses it";
        }
    }
}

// The focus neither moves the caption nor draws over it.
TEST_P(ButtonFaces, FocusLeavesTheCaptionAsItIs) {
    const QImage plain = In(State::Plain);
    const QImage focused = In(State::Focused);
    for (int y = Edge; y < plain.height() - Edge; ++y)
        for (int x = Edge; x < plain.width() - Edge; ++x)
            ASSERT_EQ(focused.pixelColor(x, y), plain.pixelColor(x, y)) << x << "," << y;
}

// A press sinks the face: the bevel's light and dark sides change places and
// the caption moves one pixel down and to the right.
TEST_P(ButtonFaces, ShowAPressAsASunkenFace) {
    const QImage raised = In(State::Plain);
    const QImage sunken = In(State::Pressed);
    const QPoint topLeft(0, 0), bottomRight(raised.width() - 1, raised.height() - 1);
    EXPECT_GT(raised.pixelColor(topLeft).lightness(), raised.pixelColor(bottomRight).lightness());
    EXPECT_LT(sunken.pixelColor(topLeft).lightness(), sunken.pixelColor(bottomRight).lightness());
    const auto [left, right] = InkColumns(raised);
    const auto [sunkenLeft, sunkenRight] = InkColumns(sunken);
    EXPECT_EQ(sunkenLeft, left + 1);
    EXPECT_EQ(sunkenRight, right + 1);
}

std::string PaintedButtonName(const ::testing::TestParamInfo<Face>& row) {
    return (row.param.Window ? "test" + std::to_string(row.param.Window) : std::string("menu")) +
           "_" + row.param.Button;
}

INSTANTIATE_TEST_SUITE_P(Windows, ButtonFace, ::testing::ValuesIn(PaintedButtons),
                         PaintedButtonName);
INSTANTIATE_TEST_SUITE_P(Windows, ButtonFaces, ::testing::ValuesIn(PaintedButtons),
                         PaintedButtonName);

}  // namespace
}  // namespace quiz::ui::testing
