// What a screen reader learns of the windows through QAccessible: every
// control a pupil can reach has a role and a name, an option button is named
// by the answer beside it at every step, and reports whether it is checked.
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
using ui::ToQString;

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

QString NameOf(QWidget* widget) {
    return Accessible(widget)->text(QAccessible::Name);
}

struct Expected {
    QAccessible::Role Role;
    QString Name;
};

// Every node of a window's accessible tree that stands for one of its
// controls, by control name, with its role and name.
std::map<QString, Expected> Tree(QWidget* window) {
    std::map<QString, Expected> found;
    std::vector<QAccessibleInterface*> pending{Accessible(window)};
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
    EXPECT_NE(Accessible(window)->role(), QAccessible::NoRole);
    EXPECT_EQ(NameOf(window).toStdString(), caption.toStdString());
}

// The option buttons beside their answer boxes.
// Each option button, the answer box beside it and that box's own name.
struct OptionBox {
    const char* Option;
    const char* Box;
    const char* BoxName;
};
constexpr std::array<OptionBox, AnswerCount> OptionBoxes{{{"Option1", "Text2", "Ответ 1"},
                                                          {"Option2", "Text3", "Ответ 2"},
                                                          {"Option3", "Text4", "Ответ 3"},
                                                          {"Option4", "Text5", "Ответ 4"}}};

// An option button is named by its answer, or by its box's name while the slot
// holds no answer (empty, or one space).
QString OptionName(std::string_view answer, const OptionBox& slot) {
    return answer.find_first_not_of(' ') == std::string_view::npos ? QString(slot.BoxName)
                                                                   : ToQString(answer);
}

TEST(Accessibility, MenuNamesItsWindowAndEveryButtonByItsCaption) {
    QuizFixture session;
    std::map<QString, Expected> expected{
        {"Label1", {QAccessible::StaticText, "Выберите один из тестов"}},
        {"Command11", {QAccessible::Button, "выход"}},
    };
    for (const TestDefinition& test : TestCatalogue())
        expected["Command" + QString::number(test.Number)] = {QAccessible::Button,
                                                              ToQString(test.MenuCaption)};
    ExpectTree(&session.Menu(), expected);
    ExpectWindow(&session.Menu(), "Морвалис");
}

class TestWindowAccessibility : public testing::TestWithParam<int> {};

TEST_P(TestWindowAccessibility, NamesEveryControlAPupilCanReach) {
    QuizFixture session;
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
    ui::Form& window = session.Open(test.Number);
    session.Press("Command1");
    std::map<QString, Expected> expected{
        {"Label1", {QAccessible::StaticText, "Выберите правильный вариат ответа"}},
        {"Frame1", {QAccessible::Grouping, "Варианты ответов"}},
        {"Command12", {QAccessible::Button, "В главное меню"}},
        {"Text1", {QAccessible::EditableText, "Вопрос"}},
    };
    for (const StepButton& step : StepOrder.Steps)
        expected[ToQString(step.Button)] = {QAccessible::Button, ToQString(step.Caption)};
    const Question& first = test.Questions[0];
    for (std::size_t n = 0; n < OptionBoxes.size(); ++n) {
        expected[OptionBoxes[n].Option] = {QAccessible::RadioButton,
                                           OptionName(first.Answers[n], OptionBoxes[n])};
        expected[OptionBoxes[n].Box] = {QAccessible::EditableText, OptionBoxes[n].BoxName};
    }
    ExpectTree(&window, expected);
    ExpectWindow(&window, ToQString(test.WindowCaption));
}

// A screen reader reads an option button by its name: after every operation
// that poses a question or shows the result, the answer in the box beside it.
TEST_P(TestWindowAccessibility, NamesEachOptionButtonByTheAnswerBesideIt) {
    QuizFixture session;
    ui::TestForm& form = session.Open(GetParam());
    const TestDefinition& test = TestCatalogue()[static_cast<std::size_t>(GetParam() - 1)];
    for (int position = 1; position <= StepOrderTable::ResultPosition; ++position) {
        SCOPED_TRACE("after " + std::string(StepOrder.At(position).Caption));
        session.Press(StepOrder.At(position).Button);
        // The result leaves the answers of question 10 beside the buttons.
        const Question& posed =
            test.Questions[static_cast<std::size_t>(std::min(position, QuestionCount) - 1)];
        for (std::size_t n = 0; n < OptionBoxes.size(); ++n)
            EXPECT_EQ(NameOf(&Control(form, OptionBoxes[n].Option)),
                      OptionName(posed.Answers[n], OptionBoxes[n]))
                << OptionBoxes[n].Option;
    }
}

TEST_P(TestWindowAccessibility, OptionButtonsReportTheirCheckedState) {
    QuizFixture session;
    ui::Form& window = session.Open(GetParam());
    window.activateWindow();  // as a window manager does; arrow keys need an active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    session.Press("Command1");
    const auto checked = [&] {
        std::string states;
        for (const OptionBox& slot : OptionBoxes) {
            const QAccessible::State state = Accessible(&Control(window, slot.Option))->state();
            EXPECT_TRUE(state.checkable) << slot.Option;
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
    session.Press("Command2");  // "Вопрос 2" clears the choice
    EXPECT_EQ(checked(), "0000");
}

INSTANTIATE_TEST_SUITE_P(Tests, TestWindowAccessibility, testing::Range(1, TestCount + 1));

// Screen readers announce a top-level of role Client as a filler, not as a
// window the pupil can switch to.
TEST(Accessibility, TopLevelWindowsReportTheRoleOfAWindow) {
    QuizFixture session;
    EXPECT_EQ(Accessible(&session.Menu())->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(&session.Open(1))->role(), QAccessible::Window);
}

// A screen reader announces a text box by its name; the question box and the
// four answer boxes should each have one of their own.
TEST(Accessibility, TextBoxesHaveNamesOfTheirOwn) {
    QuizFixture session;
    ui::Form& window = session.Open(1);
    std::set<QString> names;
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5"}) {
        const QString name = NameOf(&Control(window, box));
        EXPECT_FALSE(name.trimmed().isEmpty()) << box << " has no name";
        EXPECT_TRUE(names.insert(name).second) << box << " shares its name " << name.toStdString();
    }
}

// Before a question is posed the boxes beside the option buttons are empty or
// hold one space; the buttons should still say which answer slot they are.
TEST(Accessibility, OptionButtonsHaveANameWithNoQuestionPosed) {
    QuizFixture session;
    ui::Form& window = session.Open(1);
    session.Press("Command12");
    session.Open(1);
    for (const OptionBox& slot : OptionBoxes)
        EXPECT_EQ(NameOf(&Control(window, slot.Option)), slot.BoxName) << slot.Option;
}

}  // namespace
}  // namespace quiz::reliability
