// Every prompt and every answer of the ten tests is readable whole in its box:
// in the font the program uses and in each substitute it would fall back to,
// the last line ends inside the box, no line is wider than the box, and lines
// break only where a line may break (between words, after a hyphen or slash).
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "forms/fonts.h"
#include "tests/support/quiz_fixture.h"
#include "ui/design_look.h"

namespace quiz::ui::testing {
namespace {

// The stored font of a box: the question box names its own, the answer boxes
// show the window's.
const forms::FontDescription& StoredFont(std::string_view box) {
    return box == "Text1" ? BoxFont : DefaultWindowFont;
}

// How a text lies in its box, in the box's pixels.
struct Fit {
    int Needed;  // from the top of the text area to the bottom of the last line
    int Room;    // the height of the text area
    int Lines;
    QString Problem;  // a line wider than the box or broken inside a word
};

Fit Measure(const QPlainTextEdit& box) {
    QTextCursor last(box.document());
    last.movePosition(QTextCursor::End);
    const QTextBlock block = box.document()->firstBlock();
    const QTextLayout& layout = *block.layout();
    Fit fit{box.cursorRect(last).bottom() + 1, box.viewport()->height(), layout.lineCount(), {}};
    if (box.verticalScrollBar()->value() != 0) fit.Problem = "scrolled";
    const QString text = block.text();
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    const qreal width = box.viewport()->width() - 2 * box.document()->documentMargin();
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        if (line.naturalTextWidth() > width)
            fit.Problem = "line " + QString::number(n + 1) + " is wider than the box";
        const int next = line.textStart() + line.textLength();
        breaks.setPosition(next);
        if (next < text.size() && text[next - 1] != ' ' && !breaks.isAtBoundary())
            fit.Problem = "a word is broken after \"" + text.left(next) + "\"";
    }
    return fit;
}

struct FaceRow {
    std::string Name;
    std::optional<forms::SubstituteFace> Face;  // none: the font the program resolves
};
void PrintTo(const FaceRow& row, std::ostream* os) {
    *os << row.Name;
}

using TextsFit = WithProgramAndParam<std::tuple<FaceRow, int>>;

TEST_P(TextsFit, EveryPromptAndAnswerIsWholeInItsBox) {
    const auto& [row, number] = GetParam();
    const forms::Form& window = program.OpenByClick(number);
    const char* family = row.Face ? row.Face->Family : forms::FaceInUse().Family;
    for (std::string_view name : TextBoxNames) {
        auto& box = Control<QPlainTextEdit>(window, name);
        if (row.Face) box.setFont(forms::FontIn(StoredFont(name), *row.Face));
        ASSERT_EQ(QFontInfo(box.font()).family().section(" [", 0, 0), family)
            << "this system lacks the face";
    }
    Settle();

    // The tallest text of the question box and of the answer boxes, for the record.
    std::array<Fit, 2> tallest{};
    std::array<std::string, 2> tallestText;
    for (int k = 1; k <= QuestionCount; ++k) {
        Click(window, StepButtonAt(k));
        for (std::string_view name : TextBoxNames) {
            const auto& box = Control<QPlainTextEdit>(window, name);
            const Fit fit = Measure(box);
            const std::string where = "question " + std::to_string(k) + " " + std::string(name) +
                                      ": " + box.toPlainText().toStdString();
            EXPECT_LE(fit.Needed, fit.Room) << where << " (" << fit.Lines << " lines)";
            EXPECT_TRUE(fit.Problem.isEmpty()) << where << ": " << fit.Problem.toStdString();
            const std::size_t kind = name == "Text1" ? 0 : 1;
            if (fit.Needed > tallest[kind].Needed) {
                tallest[kind] = fit;
                tallestText[kind] = where;
            }
        }
    }
    for (std::size_t kind : {0u, 1u}) {
        const std::string prefix = kind == 0 ? "question_" : "answer_";
        RecordProperty(prefix + "tallest_px", tallest[kind].Needed);
        RecordProperty(prefix + "room_px", tallest[kind].Room);
        RecordProperty(prefix + "lines", tallest[kind].Lines);
        RecordProperty(prefix + "text", tallestText[kind]);
    }
}

std::vector<FaceRow> Faces() {
    std::vector<FaceRow> rows{{"ProgramFont", std::nullopt}};
    for (const forms::SubstituteFace& face : forms::SubstituteFaces) {
        std::string name = face.Family;
        std::erase(name, ' ');
        rows.push_back({name, face});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Banks, TextsFit,
                         ::testing::Combine(::testing::ValuesIn(Faces()),
                                            ::testing::Range(1, TestCount + 1)),
                         [](const auto& param) {
                             return std::get<0>(param.param).Name + "_test" +
                                    std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace quiz::ui::testing
