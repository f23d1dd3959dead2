// What a screen reader learns of the windows through QAccessible: every
// control a pupil can reach has a role and a name, an option button is named
// by the answer beside it at every step, and reports whether it is checked.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QWindow>
#include <map>
#include <set>
#include <string>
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

// The name an option button should have: the answer beside it, or while that
// slot holds no answer the name of its answer box ("Ответ n").
QString OptionName(const QString& answer, const QString& boxName) {
    return answer.trimmed().isEmpty() ? boxName : answer;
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
constexpr std::array<std::pair<const char*, const char*>, AnswerCount> OptionBoxes{
    {{"Option1", "Text2"}, {"Option2", "Text3"}, {"Option3", "Text4"}, {"Option4", "Text5"}}};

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
    ui::Form& window = session.Open(test.Number).Window();
    session.Press("Command1");
    std::map<QString, Expected> expected{
        {"Label1", {QAccessible::StaticText, "Выберите правильный вариат ответа"}},
        {"Frame1", {QAccessible::Grouping, "Варианты ответов"}},
        {"Command12", {QAccessible::Button, "В главное меню"}},
        {"Text1", {QAccessible::EditableText, NameOf(&Control(window, "Text1"))}},
    };
    for (const StepButton& step : StepOrder.Steps)
        expected[ToQString(step.Button)] = {QAccessible::Button, ToQString(step.Caption)};
    const Question& first = test.Questions[0];
    for (std::size_t n = 0; n < OptionBoxes.size(); ++n) {
        expected[OptionBoxes[n].first] = {
            QAccessible::RadioButton, OptionName(ToQString(first.Answers[n]),
                                                 NameOf(&Control(window, OptionBoxes[n].second)))};
        expected[OptionBoxes[n].second] = {QAccessible::EditableText,
                                           NameOf(&Control(window, OptionBoxes[n].second))};
    }
    ExpectTree(&window, expected);
    ExpectWindow(&window, ToQString(test.WindowCaption));
}

// A screen reader reads an option button by its name: after every operation
// that poses a question or shows the result, the answer in the box beside it.
TEST_P(TestWindowAccessibility, NamesEachOptionButtonByTheAnswerBesideIt) {
    QuizFixture session;
    ui::TestForm& form = session.Open(GetParam());
    for (int position = 1; position <= StepOrderTable::ResultPosition; ++position) {
        SCOPED_TRACE("after " + std::string(StepOrder.At(position).Caption));
        session.Press(StepOrder.At(position).Button);
        for (const auto& [option, box] : OptionBoxes)
            EXPECT_EQ(NameOf(&Control(form.Window(), option)).toStdString(),
                      OptionName(Text(form.Window(), box), NameOf(&Control(form.Window(), box)))
                          .toStdString())
                << option;
    }
}

TEST_P(TestWindowAccessibility, OptionButtonsReportTheirCheckedState) {
    QuizFixture session;
    ui::Form& window = session.Open(GetParam()).Window();
    window.activateWindow();  // as a window manager does; arrow keys need an active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    session.Press("Command1");
    const auto checked = [&] {
        std::string states;
        for (const auto& [option, box] : OptionBoxes) {
            const QAccessible::State state = Accessible(&Control(window, option))->state();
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
    session.Press("Command2");  // "Вопрос 2" clears the choice
    EXPECT_EQ(checked(), "0000");
}

INSTANTIATE_TEST_SUITE_P(Tests, TestWindowAccessibility, testing::Range(1, TestCount + 1));

// Screen readers announce a top-level of role Client as a filler, not as a
// window the pupil can switch to.
TEST(Accessibility, TopLevelWindowsReportTheRoleOfAWindow) {
    QuizFixture session;
    EXPECT_EQ(Accessible(&session.Menu())->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(&session.Open(1).Window())->role(), QAccessible::Window);
}

// A screen reader announces a text box by its name; the question box and the
// four answer boxes should each have one of their own.
TEST(Accessibility, TextBoxesHaveNamesOfTheirOwn) {
    QuizFixture session;
    ui::Form& window = session.Open(1).Window();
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
    ui::Form& window = session.Open(1).Window();
    session.Press("Command12");
    session.Open(1);
    std::set<QString> names;
    for (const auto& [option, box] : OptionBoxes) {
        const QString name = NameOf(&Control(window, option));
        EXPECT_FALSE(name.trimmed().isEmpty()) << option << " has no name";
        EXPECT_TRUE(names.insert(name).second) << option << " shares its name";
    }
}

}  // namespace
}  // namespace quiz::reliability
