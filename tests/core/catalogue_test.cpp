// The fixed content: captions, keys, blank slots, and the texts' own spaces.
#include "core/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/step_position.h"

namespace quiz {
namespace {

const TestDefinition& Definition(int number) {
    return TestCatalogue()[static_cast<std::size_t>(number - 1)];
}
const Question& QuestionOf(int test, int question) {
    return Definition(test).Questions[static_cast<std::size_t>(question - 1)];
}

struct CaptionRow {
    int Number;
    std::string_view Menu;
    std::string_view Window;
};

// The captions differ from test to test in spacing and quoting, so each is checked whole.
class Captions : public testing::TestWithParam<CaptionRow> {};

TEST_P(Captions, MenuAndWindowCaptionsAreStoredExactly) {
    const CaptionRow& row = GetParam();
    EXPECT_EQ(Definition(row.Number).Number, row.Number);
    EXPECT_EQ(Definition(row.Number).MenuCaption, row.Menu);
    EXPECT_EQ(Definition(row.Number).WindowCaption, row.Window);
}

INSTANTIATE_TEST_SUITE_P(
    AllTests, Captions,
    testing::Values(
        CaptionRow{1, "тест 1. Тема: Информация", "\"Тест 1 - Тема: Информация\""},
        CaptionRow{2, "тест 2.Тема:Тестирование ПЭВМ и устройств. Диагностика неисправностей",
                   "Тест 2 - Тема: \"Тестирование ПЭВМ и устройств. Диагностика неисправностей\""},
        CaptionRow{3, "тест 3. Тема:История появления и развития вычислительной техники",
                   "Тест 3 - Тема:\"История появления и развития вычислительной техники\""},
        CaptionRow{4, "тест 4. Тема:Компьютерные вирусы",
                   "Тест 4 - Тема: \"Компьютерные вирусы \""},
        CaptionRow{5, "тест 5. Тема:Основные понятия компьютерной графики",
                   "Тест 5 - Тема: \"Основные понятия компьютерной графики\""},
        CaptionRow{6, "тест 6. Тема:Компьютерные телекоммуникации",
                   "Тест 6 - Тема: \"Компьютерные телекоммуникации\""},
        CaptionRow{7, "тест 7. Тема:Операционные системы",
                   "Тест 7 - Тема: \"Операционные системы\""},
        CaptionRow{8, "тест 8. Тема:Электронные таблицы", "Тест 8 - Тема: \"Электронные таблицы\""},
        CaptionRow{9, "тест 9. Тема:Текстовый редактор", "Тест 9 - Тема: \"Текстовый редактор\""},
        CaptionRow{10, "тест 10. Тема:Внешние (периферийные) устройства ЭВМ",
                   "Тест 10 - Тема: \"Внешние (периферийные) устройства ЭВМ\""}),
    [](const auto& row) { return "Test" + std::to_string(row.param.Number); });

struct KeyRow {
    int Number;
    std::array<int, QuestionCount> Keys;
};

class Keys : public testing::TestWithParam<KeyRow> {};

TEST_P(Keys, EveryQuestionScoresItsKeyedOption) {
    const KeyRow& row = GetParam();
    for (int q = 1; q <= QuestionCount; ++q) {
        EXPECT_EQ(QuestionOf(row.Number, q).Key, row.Keys[static_cast<std::size_t>(q - 1)])
            << "question " << q;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTests, Keys,
                         testing::Values(KeyRow{1, {2, 2, 4, 2, 3, 2, 1, 2, 2, 4}},
                                         KeyRow{2, {4, 4, 3, 2, 1, 4, 3, 1, 1, 3}},
                                         KeyRow{3, {2, 1, 3, 2, 2, 2, 2, 3, 3, 4}},
                                         KeyRow{4, {1, 4, 2, 2, 1, 1, 3, 4, 2, 2}},
                                         KeyRow{5, {1, 3, 1, 2, 4, 2, 1, 2, 2, 3}},
                                         KeyRow{6, {1, 4, 3, 3, 4, 1, 4, 2, 4, 2}},
                                         KeyRow{7, {4, 4, 1, 1, 3, 2, 1, 3, 2, 3}},
                                         KeyRow{8, {1, 1, 1, 4, 1, 1, 2, 3, 4, 1}},
                                         KeyRow{9, {1, 1, 2, 2, 4, 1, 2, 1, 1, 1}},
                                         KeyRow{10, {3, 3, 1, 1, 3, 2, 4, 1, 4, 3}}),
                         [](const auto& row) { return "Test" + std::to_string(row.param.Number); });

TEST(Catalogue, BlankSlotsStandExactlyWhereTheBanksLeaveThemAndNeverScore) {
    struct Slot {
        int Test, Question, Answer;
        bool operator==(const Slot&) const = default;
    };
    const std::vector<Slot> expected{{5, 1, 3}, {5, 1, 4}, {5, 3, 3}, {5, 3, 4},
                                     {5, 9, 4}, {7, 5, 4}, {7, 6, 4}, {7, 9, 4}};
    std::vector<Slot> found;
    for (const TestDefinition& test : TestCatalogue()) {
        for (int q = 1; q <= QuestionCount; ++q) {
            const Question& question = QuestionOf(test.Number, q);
            for (int a = 1; a <= AnswerCount; ++a) {
                if (question.Answers[static_cast<std::size_t>(a - 1)] != BlankText) continue;
                found.push_back({test.Number, q, a});
                EXPECT_NE(question.Key, a) << "test " << test.Number << " question " << q;
            }
        }
    }
    EXPECT_EQ(found, expected);
}

TEST(Catalogue, NoTextIsEmptyOrHoldsALineBreak) {
    auto check = [](std::string_view text, const std::string& where) {
        EXPECT_FALSE(text.empty()) << where;
        EXPECT_EQ(text.find_first_of("\r\n"), std::string_view::npos) << where;
    };
    for (const TestDefinition& test : TestCatalogue()) {
        for (int q = 1; q <= QuestionCount; ++q) {
            const Question& question = QuestionOf(test.Number, q);
            const std::string where =
                "test " + std::to_string(test.Number) + " question " + std::to_string(q);
            check(question.Prompt, where);
            for (std::string_view answer : question.Answers) check(answer, where);
        }
    }
}

// Outer spaces belong to the texts. A row names a text by test, question and slot
// (slot 0 is the prompt) and says how many spaces stand at each end.
struct SpacesRow {
    int Test, Question, Slot;
    std::size_t Leading, Trailing;
};

class OuterSpaces : public testing::TestWithParam<SpacesRow> {};

TEST_P(OuterSpaces, AreKeptAtBothEnds) {
    const SpacesRow& row = GetParam();
    const Question& question = QuestionOf(row.Test, row.Question);
    const std::string_view text =
        row.Slot == 0 ? question.Prompt : question.Answers[static_cast<std::size_t>(row.Slot - 1)];
    const std::size_t first = text.find_first_not_of(' ');
    EXPECT_EQ(first, row.Leading) << '"' << text << '"';
    EXPECT_EQ(text.size() - 1 - text.find_last_not_of(' '), row.Trailing) << '"' << text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Banks, OuterSpaces,
    testing::Values(SpacesRow{1, 1, 0, 0, 0}, SpacesRow{1, 1, 1, 0, 1}, SpacesRow{1, 5, 4, 1, 1},
                    SpacesRow{1, 6, 4, 0, 2}, SpacesRow{1, 9, 2, 0, 0}, SpacesRow{2, 2, 1, 1, 0},
                    SpacesRow{2, 7, 3, 0, 1}, SpacesRow{2, 8, 0, 0, 1}, SpacesRow{3, 10, 2, 1, 0},
                    SpacesRow{4, 8, 3, 1, 0}, SpacesRow{5, 8, 1, 1, 0}, SpacesRow{5, 8, 0, 0, 0},
                    SpacesRow{7, 4, 1, 1, 0}, SpacesRow{9, 3, 1, 0, 0}, SpacesRow{10, 1, 1, 0, 1},
                    SpacesRow{10, 2, 4, 2, 0}, SpacesRow{10, 7, 1, 0, 0}),
    [](const auto& row) {
        const SpacesRow& r = row.param;
        return "Test" + std::to_string(r.Test) + "Question" + std::to_string(r.Question) + "Slot" +
               std::to_string(r.Slot);
    });

TEST(Catalogue, KeepsInnerSpacesLettersAndSignsAsWritten) {
    EXPECT_EQ(QuestionOf(6, 3).Answers[0], "1  минут");
    EXPECT_EQ(QuestionOf(5, 10).Answers[0], "100  раз");
    EXPECT_NE(QuestionOf(7, 3).Prompt.find("удалённые"), std::string_view::npos);
    EXPECT_TRUE(QuestionOf(8, 8).Prompt.starts_with("8. "));
    EXPECT_EQ(QuestionOf(6, 10).Answers[1], "*.htm");
}

TEST(Catalogue, ExampleAddressIsOneFictionalAddressThroughoutItsQuestion) {
    const Question& question = QuestionOf(6, 8);
    const std::string address = "user_name@" + std::string(question.Answers[0]);
    EXPECT_EQ(question.Prompt, "Задан адрес электронной почты в сети Internet: " + address +
                                   ". Каково имя владельца электронного адреса? ");
    EXPECT_EQ(question.Answers[1], "user_name");
    EXPECT_EQ(question.Key, 2);
    // The host has three labels; answer 3 drops the first, answer 4 is the last, two letters.
    const std::string_view host = question.Answers[0];
    EXPECT_EQ(std::count(host.begin(), host.end(), '.'), 2);
    EXPECT_EQ(question.Answers[2], host.substr(host.find('.') + 1));
    EXPECT_EQ(question.Answers[3], host.substr(host.rfind('.') + 1));
    EXPECT_EQ(question.Answers[3], "zz");  // kept for private use, never a country's
}

TEST(StepOrder, WalksTheQuestionButtonsThenTheResultButton) {
    const std::array<std::string_view, 11> buttons{"Command1",  "Command2",  "Command3", "Command4",
                                                   "Command6",  "Command7",  "Command8", "Command9",
                                                   "Command10", "Command11", "Command5"};
    for (int position = 1; position <= 11; ++position) {
        const Step& step = StepOrder.At(position);
        EXPECT_EQ(step.Position, position);
        EXPECT_EQ(step.ButtonName, buttons[static_cast<std::size_t>(position - 1)]);
        EXPECT_EQ(testing_support::StepPositionOf(step.ButtonName), position);
        EXPECT_EQ(step.Caption,
                  position == 11 ? std::string("Результат") : "Вопрос " + std::to_string(position));
    }
    EXPECT_EQ(testing_support::StepPositionOf("Command12"), 0);
}

}  // namespace
}  // namespace quiz
