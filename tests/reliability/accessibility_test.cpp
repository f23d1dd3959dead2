// What a screen reader learns of the windows through QAccessible: every
// control a pupil can reach has a role and a name, an option button is named
// by the answer beside it at every step, and reports whether it is checked;
// the answer frame names the option group and labels none of its controls.
// The option buttons' names are tested here alone.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/run.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::reliability {
namespace {

using namespace ui::testing;
using forms::ToQString;

struct Expected {
    QAccessible::Role Role;
    QString Name;
};

// Every node of a window's accessible tree that stands for one of its
// controls, by control name, with its role and name.
std::map<QString, Expected> Tree(QWidget* window) {
    std::map<QString, Expected> found;
    std::vector<QAccessibleInterface*> pending{&Accessible(*window)};
    while (!pending.empty()) {
        QAccessibleInterface* node = pending.back();
        pending.pop_back();
        if (const auto* widget = qobject_cast<const QWidget*>(node->object()))
            found[widget->objectName()] = {node->role(), node->text(QAccessible::Name)};
        for (int i = 0; i < node->childCount(); ++i) pending.push_back(node->child(i));
    }
    return found;
}

void ExpectTree(QWidget* window, const std::map<QString, Expected>& expected) {
    const std::map<QString, Expected> tree = Tree(window);
    for (const auto& [name, want] : expected) {
        SCOPED_TRACE(name.toStdString());
        const auto node = tree.find(name);
        ASSERT_NE(node, tree.end()) << "not in the accessible tree";
        EXPECT_EQ(node->second.Role, want.Role);
        EXPECT_EQ(node->second.Name.toStdString(), want.Name.toStdString());
    }
}

// A window is read out by its caption. Qt gives a plain top-level widget the
// role of a client area; TopLevelWindowsReportTheRoleOfAWindow asks for more.
void ExpectWindow(QWidget* window, const QString& caption) {
    EXPECT_NE(AccessibleRole(*window), QAccessible::NoRole);
    EXPECT_EQ(AccessibleName(*window).toStdString(), caption.toStdString());
}

// The names of the answer boxes beside Option1 to Option4 (Text2 to Text5).
constexpr std::array<const char*, AnswerCount> AnswerBoxNames{"Ответ 1", "Ответ 2", "Ответ 3",
                                                              "Ответ 4"};

// The names of Option1 to Option4 while the slot beside each holds no answer.
constexpr std::array<const char*, AnswerCount> EmptySlotNames{"Ответ 1, пусто", "Ответ 2, пусто",
                                                              "Ответ 3, пусто", "Ответ 4, пусто"};

// Whether an answer slot holds no answer: empty, or one space.
bool IsBlank(std::string_view answer) {
    return answer.find_first_not_of(' ') == std::string_view::npos;
}

// An option button is named by its answer, or while the slot holds no answer
// by its box's name and that the slot is empty.
QString OptionName(std::string_view answer, std::size_t slot) {
    return IsBlank(answer) ? QString(EmptySlotNames[slot]) : forms::ToQString(answer);
}

using Accessibility = WithProgram;

TEST_F(Accessibility, MenuNamesItsWindowAndEveryButtonByItsCaption) {
    std::map<QString, Expected> expected{
        {"Label1", {QAccessible::StaticText, "Выберите один из тестов"}},
        {"Command11", {QAccessible::Button, "выход"}},
    };
    for (const TestDefinition& test : TestCatalogue())
        expected["Command" + QString::number(test.Number)] = {QAccessible::Button,
                                                              forms::ToQString(test.MenuCaption)};
    ExpectTree(&program.Menu(), expected);
    ExpectWindow(&program.Menu(), "Морвалис");
}

using TestWindowAccessibility = WithProgramAndParam<int>;

TEST_P(TestWindowAccessibility, NamesEveryControlAPupilCanReach) {
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
    forms::Form& window = program.OpenByPress(test.Number);
    program.Press("Command1");
    std::map<QString, Expected> expected{
        {"Label1", {QAccessible::StaticText, "Выберите правильный вариат ответа"}},
        {"Frame1", {QAccessible::Grouping, "Варианты ответов"}},
        {"Command12", {QAccessible::Button, "В главное меню"}},
        {"Text1", {QAccessible::EditableText, "Вопрос"}},
    };
    for (const Step& step : StepOrder.Steps)
        expected[forms::ToQString(step.ButtonName)] = {QAccessible::Button,
                                                       forms::ToQString(step.Caption)};
    const Question& first = test.Questions[0];
    for (std::size_t n = 0; n < AnswerCount; ++n) {
        expected[forms::ToQString(OptionNames[n])] = {QAccessible::RadioButton,
                                                      OptionName(first.Answers[n], n)};
        expected[forms::ToQString(TextBoxNames[n + 1])] = {QAccessible::EditableText,
                                                           AnswerBoxNames[n]};
    }
    ExpectTree(&window, expected);
    ExpectWindow(&window, forms::ToQString(test.WindowCaption));
}

// A screen reader reads an option button by its name: after every operation
// that poses a question or shows the result, the answer in the box beside it.
// So at questions 1, 2 and 7 of a run opened from the menu and stepped with
// the mouse, each a new run, and at every position of a run pressed through
// to its result.
TEST_P(TestWindowAccessibility, NamesEachOptionButtonByTheAnswerBesideIt) {
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
    // The names with the answers posed at a position of the run; the result
    // leaves the answers of question 10 beside the buttons.
    const auto expectNamesAt = [&](forms::Form& form, int position) {
        const Question& posed =
            test.Questions[static_cast<std::size_t>(std::min(position, QuestionCount) - 1)];
        for (std::size_t n = 0; n < AnswerCount; ++n) {
            const QString name = AccessibleName(Control(form, OptionNames[n]));
            EXPECT_EQ(name, OptionName(posed.Answers[n], n)) << OptionNames[n];
            if (!IsBlank(posed.Answers[n])) {
                EXPECT_EQ(name, Text(form, TextBoxNames[n + 1]))
                    << "the box beside " << OptionNames[n];
            }
        }
    };
    for (int k : {1, 2, 7}) {
        SCOPED_TRACE("question " + std::to_string(k) + " of a run opened from the menu");
        forms::Form& form = program.OpenByClick(test.Number);
        StepTo(form, k);
        expectNamesAt(form, k);
        Click(form, "Command12");
    }
    forms::Form& form = program.OpenByPress(test.Number);
    for (int position = 1; position <= StepOrderTable::ResultPosition; ++position) {
        SCOPED_TRACE("after " + std::string(StepOrder.At(position).Caption));
        program.Press(StepButtonAt(position));
        expectNamesAt(form, position);
    }
}

TEST_P(TestWindowAccessibility, OptionButtonsReportTheirCheckedState) {
    forms::Form& window = program.OpenByPress(GetParam());
    window.activateWindow();  // as a window manager does; arrow keys need an active window
    WaitUntilActive(window);
    program.Press("Command1");
    const auto checked = [&] {
        std::string states;
        for (std::string_view option : OptionNames) {
            const QAccessible::State state = AccessibleState(Control(window, option));
            EXPECT_TRUE(state.checkable) << option;
            states += state.checked ? '1' : '0';
        }
        return states;
    };
    EXPECT_EQ(checked(), "0000");
    QTest::mouseClick(&Control(window, "Option3"), Qt::LeftButton);
    EXPECT_EQ(checked(), "0010");
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);  // the focus is on Option3
    EXPECT_EQ(checked(), "0001");
    QTest::mouseClick(&Control(window, "Option1"), Qt::LeftButton);
    EXPECT_EQ(checked(), "1000");
    program.Press("Command2");  // "Вопрос 2" clears the choice
    EXPECT_EQ(checked(), "0000");
}

// The option group is named once, as the focus comes into it from outside: a
// screen reader speaks the named grouping (Frame1, NamesEveryControlAPupilCanReach)
// that the focused control stands in when the focus arrives from outside it.
// Orca also takes an option button's label for its group's name, and speaks it
// before the option at every arrow, for Qt cannot tell it that the option left
// is of the same group. So the frame labels nothing in it: an option is named
// by its answer, a box by its own name.
TEST_P(TestWindowAccessibility, TheAnswerFrameHoldsTheOptionGroupAndLabelsNothingInIt) {
    forms::Form& window = program.OpenByPress(GetParam());
    program.Press("Command1");
    QWidget& frame = Control(window, "Frame1");
    EXPECT_TRUE(Accessible(frame).relations(QAccessible::Labelled).isEmpty());
    std::vector<std::string_view> inside(OptionNames.begin(), OptionNames.end());
    inside.insert(inside.end(), TextBoxNames.begin() + 1, TextBoxNames.end());
    for (std::string_view name : inside) {
        QAccessibleInterface& control = Accessible(Control(window, name));
        ASSERT_NE(control.parent(), nullptr) << name;
        EXPECT_EQ(control.parent()->object(), &frame) << name << " stands in the frame";
        EXPECT_TRUE(control.relations(QAccessible::Label).isEmpty())
            << name << " is labelled by something";
    }
}

INSTANTIATE_TEST_SUITE_P(Tests, TestWindowAccessibility, testing::Range(1, TestCount + 1));

// Screen readers announce a top-level of role Client as a filler, not as a
// window the pupil can switch to.
TEST_F(Accessibility, TopLevelWindowsReportTheRoleOfAWindow) {
    EXPECT_EQ(AccessibleRole(program.Menu()), QAccessible::Window);
    EXPECT_EQ(AccessibleRole(program.OpenByPress(1)), QAccessible::Window);
}

// A screen reader announces a text box by its name; the question box and the
// four answer boxes should each have one of their own.
TEST_F(Accessibility, TextBoxesHaveNamesOfTheirOwn) {
    forms::Form& window = program.OpenByPress(1);
    std::set<QString> names;
    for (std::string_view box : TextBoxNames) {
        const QString name = AccessibleName(Control(window, box));
        EXPECT_FALSE(name.trimmed().isEmpty()) << box << " has no name";
        EXPECT_TRUE(names.insert(name).second) << box << " shares its name " << name.toStdString();
    }
}

// Before a question is posed the boxes beside the option buttons are empty or
// hold one space; the buttons should still say which answer slot they are,
// and that it is empty.
TEST_F(Accessibility, OptionButtonsHaveANameWithNoQuestionPosed) {
    forms::Form& window = program.OpenByPress(1);
    program.Press("Command12");
    program.OpenByPress(1);
    for (std::size_t n = 0; n < AnswerCount; ++n)
        EXPECT_EQ(AccessibleName(Control(window, OptionNames[n])), QString(EmptySlotNames[n]))
            << OptionNames[n];
}

}  // namespace
}  // namespace quiz::reliability
