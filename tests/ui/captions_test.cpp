// Captions with the font actually used: each fits its control (the two tall
// menu buttons in two lines, everything else in one), a caption wider than its
// button is painted on two lines, and the painted faces show their stored colour.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <ostream>
#include <string>

#include "forms/frame.h"
#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

// A button's face lies inside the classic raised bevel, two lines on each side;
// its caption has the rest.
constexpr int Bevel = 2;

struct Captioned {
    std::string Window, Control;
    int Lines;  // at most
};
void PrintTo(const Captioned& row, std::ostream* os) {
    *os << row.Window << " " << row.Control;
}

QString Caption(const QWidget& control) {
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* frame = qobject_cast<const forms::Frame*>(&control)) return frame->Caption();
    return {};
}

// The room a control gives its caption.
QRect CaptionRoom(const QWidget& control) {
    if (qobject_cast<const QAbstractButton*>(&control))
        return control.rect().adjusted(Bevel, Bevel, -Bevel, -Bevel);
    return control.rect();
}

using CaptionFit = WithProgramAndParam<Captioned>;

TEST_P(CaptionFit, FitsItsControlInTheAllowedLines) {
    const Captioned& row = GetParam();
    const QWidget& control = Control(program.OpenThroughNavigation(row.Window), row.Control);
    const QString caption = Caption(control);
    ASSERT_FALSE(caption.isEmpty());
    const QFontMetrics metrics(control.font());
    const QRect room = CaptionRoom(control);
    const QRect needed = metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, caption);
    const int lines = (needed.height() + metrics.leading()) / metrics.lineSpacing();

    const int width = metrics.horizontalAdvance(caption);
    RecordProperty("caption_px", width);
    RecordProperty("room_px", room.width());

    EXPECT_LE(lines, row.Lines) << caption.toStdString() << " needs " << width << " px in "
                                << room.width();
    EXPECT_LE(needed.width(), room.width());
    if (row.Lines == 1) {
        EXPECT_LE(width, room.width()) << caption.toStdString();
    }
    // The ink of the caption stays inside the bevel of a button.
    if (qobject_cast<const QAbstractButton*>(&control)) {
        const int ink = lines == 1 ? metrics.tightBoundingRect(caption).height() : needed.height();
        EXPECT_LE(ink, room.height()) << caption.toStdString();
    }
}

std::vector<Captioned> AllCaptions() {
    std::vector<Captioned> rows{{"menu", "Label1", 1}, {"menu", "Command11", 1}};
    for (int n = 1; n <= 10; ++n)
        rows.push_back({"menu", "Command" + std::to_string(n), n == 2 || n == 3 ? 2 : 1});
    for (const char* control : {"Label1", "Frame1", "Command12"})
        rows.push_back({"test1", control, 1});
    for (std::string_view step : StepButtonNames) rows.push_back({"test1", std::string(step), 1});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Windows, CaptionFit, ::testing::ValuesIn(AllCaptions()),
                         [](const auto& param) {
                             return param.param.Window + "_" + param.param.Control;
                         });

// The rows of a button's face that carry ink of its caption. The image is in
// device pixels, and the bevel is Bevel pixels of the layout: three device rows
// at 150 %. Qt draws each of its lines one device pixel wide, and where the
// button ends inside a device row (33 px tall is 49.5 rows at 150 %) Qt 6.8
// leaves that row to the window and draws the lines on the two above it: the
// inner dark line is then the third row from the bottom, still bevel and no
// line of a caption.
std::vector<int> InkRows(const QImage& image, const QColor& face) {
    const int bevel = static_cast<int>(std::ceil(Bevel * image.devicePixelRatio()));
    std::vector<int> rows;
    for (int y = bevel; y < image.height() - bevel; ++y)
        for (int x = bevel; x < image.width() - bevel; ++x)
            if (image.pixelColor(x, y) != face) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// How many bands of ink, separated by clear rows, the rows form.
int Bands(const std::vector<int>& rows) {
    int bands = 0;
    for (std::size_t n = 0; n < rows.size(); ++n) bands += n == 0 || rows[n] > rows[n - 1] + 1;
    return bands;
}

// The menu's test buttons are painted with their captions on one line when they
// fit and on two when they are wider than the button.
using MenuCaptionPainting = WithProgramAndParam<int>;

TEST_P(MenuCaptionPainting, WrapsOnlyWhenWiderThanItsButton) {
    auto& button = Control<QAbstractButton>(program.Menu(), "Command" + std::to_string(GetParam()));
    const QFontMetrics metrics(button.font());
    const bool wider = metrics.horizontalAdvance(button.text()) > button.width() - 2 * Bevel;
    button.clearFocus();  // the caption alone, without the focus frame
    const QImage face = button.grab().toImage();
    EXPECT_EQ(Bands(InkRows(face, QColor(128, 255, 255))), wider ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuCaptionPainting, ::testing::Values(1, 2, 3, 10),
                         [](const auto& param) { return "test" + std::to_string(param.param); });

// A button as tall as the menu's tallest, too narrow for its caption.
constexpr std::string_view LongCaption =
    "тест 2.Тема:Тестирование ПЭВМ и устройств. Диагностика неисправностей";
constexpr forms::ControlDescription NarrowButton{.Class = forms::ControlClass::CommandButton,
                                                 .Name = "Command1",
                                                 .Container = {},
                                                 .Left = 0,
                                                 .Top = 0,
                                                 .Width = 4500,
                                                 .Height = 495,
                                                 .Caption = LongCaption,
                                                 .TabIndex = 0,
                                                 .BackColor = 0x00FFFF80,
                                                 .PaintedFace = true};

TEST(CaptionPainting, ACaptionWiderThanItsButtonRunsOnToASecondLine) {
    OneControlForm form(NarrowButton);
    auto& button = form.OnlyControl<QAbstractButton>();
    button.clearFocus();  // the caption alone, without the focus frame
    ASSERT_GT(QFontMetrics(button.font()).horizontalAdvance(button.text()), button.width());
    EXPECT_EQ(Bands(InkRows(button.grab().toImage(), QColor(128, 255, 255))), 2);
}

// Whether any pixel of the image has exactly that colour.
bool Shows(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color) return true;
    return false;
}

// Whether some pixel lies at least four fifths of the way from the background
// to that colour.
bool ShowsNearly(const QImage& image, const QColor& color, const QColor& background) {
    auto near = [&](int ink, int stored, int behind) {
        return std::abs(ink - stored) * 5 <= std::abs(stored - behind);
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor ink = image.pixelColor(x, y);
            if (near(ink.red(), color.red(), background.red()) &&
                near(ink.green(), color.green(), background.green()) &&
                near(ink.blue(), color.blue(), background.blue()))
                return true;
        }
    return false;
}

using PaintedCaptions = WithProgram;

TEST_F(PaintedCaptions, FrameAndInstructionShowTheirStoredColors) {
    forms::Form& window = program.OpenByClick(1);
    Settle();
    // The frame's caption is thin: its strongest ink is most of the way from
    // the window's colour to the stored one.
    const QImage frame = Control(window, "Frame1").grab(QRect(0, 0, 200, 16)).toImage();
    EXPECT_TRUE(ShowsNearly(frame, QColor(192, 255, 255), QColor(0, 128, 128)));
    // The instruction line has no background of its own: the window's shows through.
    const QWidget& label = Control(window, "Label1");
    const QImage behind = window.grab(label.geometry()).toImage();
    EXPECT_EQ(behind.pixelColor(0, 0), QColor(0, 128, 128));
    EXPECT_TRUE(Shows(behind, QColor(255, 255, 255)));
}

// The answer frame's caption breaks into the etched top line as a group box's
// does on the classic platform: the line stops 6 pixels in, the caption stands
// 2 pixels further, and the line takes up again 2 pixels past its last letter,
// on every test window. Nothing of the line runs behind the caption.
using FrameCaption = WithProgramAndParam<int>;

TEST_P(FrameCaption, BreaksTheTopLineAtItsPlace) {
    forms::Form& window = program.OpenByClick(GetParam());
    Settle();
    auto& frame = Control<forms::Frame>(window, "Frame1");
    const QImage image = frame.grab().toImage();
    const QColor inside(0, 128, 128);  // the frame's stored colour, the window's too
    // The top line: the first row whose pixels at the frame's left, clear of
    // the caption, are not the frame's colour; its dark side comes first.
    int line = 0;
    while (line < image.height() / 2 && image.pixelColor(2, line) == inside) ++line;
    ASSERT_LT(line, image.height() / 2) << "no top line";
    const QColor etched = image.pixelColor(2, line);

    constexpr int Break = 6, Padding = 2;
    const int width = QFontMetrics(frame.font()).horizontalAdvance(frame.Caption());
    const int resumes = Break + Padding + width + Padding;
    for (int x = 0; x < Break; ++x)
        EXPECT_EQ(image.pixelColor(x, line), etched) << "the line is broken at x " << x;
    for (int x = Break; x < resumes; ++x)
        EXPECT_NE(image.pixelColor(x, line), etched) << "the line runs on at x " << x;
    for (int x = resumes; x < resumes + 20; ++x)
        EXPECT_EQ(image.pixelColor(x, line), etched) << "the line is broken at x " << x;

    // The caption's ink begins where the caption stands, less than a pixel's
    // side bearing after it.
    int ink = image.width();
    for (int y = 0; y < line + 8; ++y)
        for (int x = 0; x < ink; ++x)
            if (ShowsNearly(image.copy(x, y, 1, 1), QColor(192, 255, 255), inside)) ink = x;
    EXPECT_GE(ink, Break + Padding);
    EXPECT_LE(ink, Break + Padding + 1);
}

INSTANTIATE_TEST_SUITE_P(TestWindows, FrameCaption, ::testing::Range(1, 11),
                         [](const auto& n) { return "test" + std::to_string(n.param); });

class FocusedButton : public WithProgram {
protected:
    forms::Form& window = program.OpenActiveByClick(1);
};

// The first test window opens with the focus on its back button: the pupil
// sees where a press of the space bar goes.
TEST_F(FocusedButton, ShowsAFocusFrameFromTheStart) {
    auto& back = Control(window, "Command12");
    ASSERT_TRUE(back.hasFocus());
    const QImage focused = back.grab().toImage();
    Control(window, "Text1").setFocus(Qt::MouseFocusReason);
    const QImage unfocused = back.grab().toImage();
    EXPECT_NE(focused, unfocused);
}

TEST_F(FocusedButton, ShowsAFocusFrameAfterTab) {
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    auto& step = Control(window, "Command1");
    ASSERT_TRUE(step.hasFocus());
    const QImage focused = step.grab().toImage();
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_NE(focused, step.grab().toImage());
}

TEST_F(FocusedButton, SpacePressesIt) {
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    ASSERT_TRUE(Control(window, "Command1").hasFocus());
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    EXPECT_EQ(program.TestWindow(1).Run().VisibleStep(), 2);
    EXPECT_FALSE(Control(window, "Command1").isVisible());
}

}  // namespace
}  // namespace quiz::ui::testing
