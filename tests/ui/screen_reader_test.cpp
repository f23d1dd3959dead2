// What a screen reader is told as a pupil takes a test: each text box read
// whole, the focus in the question box before the new question is written into
// it, and the result line as the result button's description.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <utility>

#include "core/run.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

QAccessibleTextInterface& TextOf(QWidget& box) {
    QAccessibleTextInterface* text = Accessible(box).textInterface();
    if (!text) throw std::runtime_error("no text interface");
    return *text;
}

// The line a screen reader reads at an offset, as Orca asks for it.
QString LineAt(QWidget& box, int offset) {
    int start = 0, end = 0;
    return TextOf(box).textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
}

int VisualLines(const QPlainTextEdit& box) {
    int lines = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// Keeps what a text box held each time the focus entered it.
class FocusEntries : public QObject {
public:
    explicit FocusEntries(QPlainTextEdit& box) : box_(box) { box.installEventFilter(this); }
    ~FocusEntries() override { box_.removeEventFilter(this); }
    QStringList Texts;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) Texts.append(box_.toPlainText());
        return false;
    }

private:
    QPlainTextEdit& box_;
};

using ScreenReader = WithProgram;

// The boxes wrap a long question or answer over several rows; the line a
// screen reader reads when the focus enters a box is the whole text.
TEST_F(ScreenReader, EachTextBoxIsOneLineHoweverItWraps) {
    forms::Form& window = program.OpenActiveByClick(2);
    StepTo(window, 1);
    int wrapped = 0;
    for (std::string_view name : TextBoxNames) {
        auto& box = Control<QPlainTextEdit>(window, name);
        wrapped += VisualLines(box) > 1;
        EXPECT_EQ(LineAt(box, 0), box.toPlainText()) << name;
        EXPECT_EQ(LineAt(box, static_cast<int>(box.toPlainText().size()) / 2), box.toPlainText())
            << name;
    }
    EXPECT_GE(wrapped, 2) << "the prompt and answers of test 2's first question wrap";
}

// A line break the pupil types ends a line.
TEST_F(ScreenReader, ALineBreakTypedIntoABoxEndsALine) {
    forms::Form& window = program.OpenActiveByClick(2);
    auto& box = Control<QPlainTextEdit>(window, "Text1");
    box.setPlainText("первая строка\nвторая");
    EXPECT_EQ(LineAt(box, 2), "первая строка\n");
    EXPECT_EQ(LineAt(box, 16), "вторая");
}

// A screen reader reads, moves the caret and edits through the box's text.
TEST_F(ScreenReader, TheTextOfABoxCanBeReadAndEdited) {
    forms::Form& window = program.OpenActiveByClick(2);
    auto& box = Control<QPlainTextEdit>(window, "Text2");
    box.setPlainText("ответ");
    QAccessibleInterface& accessible = Accessible(box);
    EXPECT_EQ(accessible.role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible.state().editable);
    EXPECT_TRUE(accessible.state().multiLine);
    EXPECT_EQ(accessible.text(QAccessible::Value), "ответ");
    QAccessibleTextInterface& text = TextOf(box);
    EXPECT_EQ(text.characterCount(), 5);
    EXPECT_EQ(text.text(1, 3), "тв");
    EXPECT_EQ(text.text(2, -1), "вет") << "an end of -1 is the end of the text";
    text.setCursorPosition(2);
    EXPECT_EQ(box.textCursor().position(), 2);
    text.setSelection(0, 1, 4);
    int start = 0, end = 0;
    text.selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    Accessible(box).editableTextInterface()->replaceText(0, 5, "другой");
    EXPECT_EQ(box.toPlainText(), "другой");
}

// Pressed from the keyboard, a step button hands the focus to the question box
// before the new question is written: a screen reader told of the new text
// first takes the box for the focus without reading it out.
TEST_F(ScreenReader, TheFocusEntersTheQuestionBoxBeforeTheNewQuestionIsWritten) {
    forms::Form& window = program.OpenActiveByClick(2);
    auto& question = Control<QPlainTextEdit>(window, "Text1");
    StepTo(window, 3);
    const QString before = question.toPlainText();
    Control(window, StepButtonAt(4)).setFocus(Qt::OtherFocusReason);
    FocusEntries entries(question);
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(entries.Texts, QStringList{before});
    EXPECT_NE(question.toPlainText(), before);
    EXPECT_EQ(question.textCursor().position(), 0);  // read from its start
}

// The result button keeps the focus when pressed; its description is the
// result line from the press until the run is reset.
TEST_F(ScreenReader, TheResultButtonDescribesTheResultItShowed) {
    forms::Form& window = program.OpenActiveByClick(1);
    QAccessibleInterface& result = Accessible(Control(window, "Command5"));
    StepTo(window, 10);
    EXPECT_EQ(result.text(QAccessible::Description), "");
    Press(window, "Command5");
    EXPECT_EQ(result.text(QAccessible::Description), Text(window, "Text1"));
    EXPECT_EQ(Text(window, "Text1"), forms::ToQString(ResultMessage(10, 0)));
    Press(window, "Command12");
    program.OpenByPress(1);
    EXPECT_EQ(result.text(QAccessible::Description), "");
}

}  // namespace
}  // namespace quiz::ui::testing
