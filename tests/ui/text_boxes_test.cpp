// The text boxes: every character of a text shown as it is (outer and doubled
// spaces, markup characters), the question box centred after every write, long
// text wrapped at the box's width and no scroll bars.
#include <gtest/gtest.h>

#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <array>
#include <ostream>
#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

struct ShownAnswer {
    std::string Name;
    int Test, Question, Answer;
    std::string_view Spaces;  // what the text begins or ends with
    bool AtEnd;
};
void PrintTo(const ShownAnswer& row, std::ostream* os) {
    *os << row.Name;
}

using AnswerText = WithProgramAndParam<ShownAnswer>;

TEST_P(AnswerText, IsShownCharacterForCharacter) {
    const ShownAnswer& row = GetParam();
    const forms::Form& window = program.OpenByClick(row.Test);
    StepTo(window, row.Question);

    const std::string_view stored = TestCatalogue()[static_cast<std::size_t>(row.Test - 1)]
                                        .Questions[static_cast<std::size_t>(row.Question - 1)]
                                        .Answers[static_cast<std::size_t>(row.Answer - 1)];
    ASSERT_TRUE(row.AtEnd ? stored.ends_with(row.Spaces) : stored.starts_with(row.Spaces));
    const auto& box =
        Control<QPlainTextEdit>(window, TextBoxNames[static_cast<std::size_t>(row.Answer)]);
    EXPECT_EQ(box.toPlainText(), forms::ToQString(stored));
    EXPECT_EQ(box.document()->firstBlock().text(), forms::ToQString(stored));
}

INSTANTIATE_TEST_SUITE_P(
    Banks, AnswerText,
    ::testing::Values(ShownAnswer{"Test1Q6A4EndsInTwoSpaces", 1, 6, 4, "  ", true},
                      ShownAnswer{"Test10Q2A4BeginsWithTwoSpaces", 10, 2, 4, "  ", false}),
    [](const auto& param) { return param.param.Name; });

// A text box of its own, for texts no bank holds.
constexpr forms::ControlDescription OneBox{.Class = forms::ControlClass::TextBox,
                                           .Name = "Text1",
                                           .Container = {},
                                           .Left = 120,
                                           .Top = 240,
                                           .Width = 3000,
                                           .Height = 975,
                                           .Caption = {},
                                           .TabIndex = 0,
                                           .Alignment = forms::TextAlignment::Center};

TEST(TextBox, ShowsMarkupCharactersLiterally) {
    OneControlForm form(OneBox);
    const std::string text = "<b>a</b> & b &amp; c < d > e  ";
    auto& box = form.OnlyControl<QPlainTextEdit>();
    box.setPlainText(forms::ToQString(text));
    EXPECT_EQ(box.toPlainText(), forms::ToQString(text));
    EXPECT_EQ(box.document()->blockCount(), 1);
    EXPECT_FALSE(box.document()->firstBlock().charFormat().fontWeight() > QFont::Normal);
}

// The question box keeps its text centred whatever is written into it.
TEST(TextBox, QuestionBoxIsCentredAfterEveryWrite) {
    QuizFixture program;
    const forms::Form& window = program.OpenByClick(3);
    const auto& question = Control<QPlainTextEdit>(window, "Text1");
    for (int k = 1; k <= 11; ++k) {
        Click(window, StepButtonAt(k));
        const QTextBlock block = question.document()->firstBlock();
        ASSERT_TRUE(block.layout());
        EXPECT_EQ(block.layout()->textOption().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignHCenter)
            << "after step " << k;
    }
    EXPECT_TRUE(question.toPlainText().startsWith(forms::ToQString("Из")));
}

// Where the ink of a box's text lies, across the box.
std::pair<int, int> InkColumns(QWidget& box) {
    const QImage image = box.grab().toImage();
    const QColor background = image.pixelColor(image.width() / 2, image.height() - 4);
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 4; x < image.width() - 4; ++x)
            if (image.pixelColor(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(TextBox, QuestionBoxPaintsAShortTextInItsMiddle) {
    OneControlForm form(OneBox);
    form.Window().show();
    auto& box = form.OnlyControl<QPlainTextEdit>();
    box.setPlainText("ab");
    Settle();
    const auto [first, last] = InkColumns(box);
    ASSERT_LT(first, last);
    EXPECT_NEAR((first + last) / 2, box.width() / 2, 3);
}

TEST(TextBox, LongTextWrapsAtTheBoxWidthWithoutScrollBars) {
    QuizFixture program;
    const forms::Form& window = program.OpenByClick(2);
    StepTo(window, 1);  // answer 4 of question 1 is longer than its box is wide
    auto& box = Control<QPlainTextEdit>(window, "Text5");
    Settle();
    const QTextBlock block = box.document()->firstBlock();
    ASSERT_TRUE(block.layout());
    EXPECT_GT(block.layout()->lineCount(), 1);
    for (int line = 0; line < block.layout()->lineCount(); ++line)
        EXPECT_LE(block.layout()->lineAt(line).naturalTextWidth(), box.viewport()->width());
    EXPECT_FALSE(box.verticalScrollBar()->isVisible());
    EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
}

TEST(TextBox, PupilCanTypeIntoAnAnswerBox) {
    QuizFixture program;
    const forms::Form& window = program.OpenByClick(1);
    auto& box = Control<QPlainTextEdit>(window, "Text2");
    EXPECT_FALSE(box.isReadOnly());
    QTest::keyClicks(&box, "abc");
    EXPECT_EQ(box.toPlainText(), "abc");
}

}  // namespace
}  // namespace quiz::ui::testing
