// The design face "MS Sans Serif" is never installed; a substitute stands in.
// Whatever substitute this machine has (ctest also runs this binary with a
// fontconfig that rejects Liberation, the first substitute), every caption is
// drawn in a font with Cyrillic and fits its control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/catalogue.h"
#include "forms/frame.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::reliability {
namespace {

using namespace ui::testing;
using forms::ToQString;

// What CommandButton keeps free around a caption: its bevel and a margin.
constexpr int ButtonInset = 2 + 3;

std::string Family(const QWidget* control) {
    return QFontInfo(control->font()).family().toStdString();
}

// The captioned controls of a window with the text each one draws.
std::vector<std::pair<const QWidget*, QString>> Captions(forms::Form& window) {
    std::vector<std::pair<const QWidget*, QString>> captions;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control);
            button && !button->text().isEmpty())
            captions.emplace_back(control, button->text());
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label && !label->text().isEmpty())
            captions.emplace_back(control, label->text());
        if (const auto* frame = qobject_cast<const forms::Frame*>(control))
            captions.emplace_back(control, frame->Caption());
    }
    return captions;
}

// The room a control gives its caption: a button's face inside the bevel, a
// frame's top line, a label its whole area.
QRect Room(const QWidget* control) {
    if (qobject_cast<const QAbstractButton*>(control))
        return control->rect().adjusted(ButtonInset, 2, -ButtonInset, -2);
    return control->rect();
}

// How many lines the room holds: always one, however tight, since a single
// line of lower-case Cyrillic is drawn in full even where its line box is taller.
int LinesRoom(const QWidget* control, const QFontMetrics& metrics) {
    if (qobject_cast<const forms::Frame*>(control)) return 1;
    return std::max(1, Room(control).height() / metrics.height());
}

int LinesNeeded(const QWidget* control, const QFontMetrics& metrics, const QString& caption) {
    const QRect wrapped =
        metrics.boundingRect(Room(control), Qt::AlignCenter | Qt::TextWordWrap, caption);
    return (wrapped.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing();
}

// Each caption is drawn in a font with Cyrillic, no word is wider than its
// control, and the wrapped caption has no more lines than the control holds.
void ExpectCaptionsFit(forms::Form& window) {
    for (const auto& [control, caption] : Captions(window)) {
        SCOPED_TRACE(window.objectName().toStdString() + "/" + control->objectName().toStdString() +
                     " in " + Family(control) + ": " + caption.toStdString());
        const QFontMetrics metrics(control->font());
        for (const char32_t letter : {U'Ж', U'ё', U'Ы'})
            EXPECT_TRUE(metrics.inFontUcs4(letter))
                << "no glyph U+" << std::hex << static_cast<unsigned>(letter);
        for (const QString& word : caption.split(' ', Qt::SkipEmptyParts))
            EXPECT_LE(metrics.horizontalAdvance(word), Room(control).width()) << word.toStdString();
        EXPECT_LE(LinesNeeded(control, metrics, caption), LinesRoom(control, metrics));
    }
}

TEST(FontFallback, TheRejectedFaceIsAbsentWhenAsked) {
    if (std::getenv("FONTCONFIG_FILE") == nullptr) GTEST_SKIP() << "runs with the system's fonts";
    for (const QString& family : QFontDatabase::families())
        EXPECT_FALSE(family.startsWith("Liberation")) << family.toStdString();
}

// The first substitute this system has stands in everywhere: Liberation Sans
// with the system's fonts, Nimbus Sans without Liberation.
TEST(FontFallback, TheClosestSubstituteThisSystemHasStandsIn) {
    const std::string expected =
        std::getenv("FONTCONFIG_FILE") == nullptr ? "Liberation Sans" : "Nimbus Sans";
    QuizFixture program;
    forms::Form& test = program.OpenByPress(4);
    for (const char* control : {"Command1", "Text1", "Text2", "Frame1"})
        EXPECT_EQ(Family(&Control(test, control)).substr(0, expected.size()), expected) << control;
    EXPECT_EQ(Family(&Control(program.Menu(), "Label1")).substr(0, expected.size()), expected);
}

TEST(FontFallback, MenuCaptionsHaveCyrillicAndFit) {
    QuizFixture program;
    RecordProperty("family", Family(&Control(program.Menu(), "Command1")));
    ExpectCaptionsFit(program.Menu());
}

using TestWindowFonts = WithProgramAndParam<int>;

TEST_P(TestWindowFonts, CaptionsHaveCyrillicAndFit) {
    ExpectCaptionsFit(program.OpenByPress(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Tests, TestWindowFonts, testing::Range(1, TestCount + 1));

}  // namespace
}  // namespace quiz::reliability
