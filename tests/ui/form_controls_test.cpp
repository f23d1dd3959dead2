// A window's controls are found by name once, when the window is built; a name
// the description does not hold, or a control of another class, is a fault in
// the window's code and must not pass silently.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QVersionNumber>
#include <QWindow>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

constexpr forms::ControlDescription Box{.Class = forms::ControlClass::TextBox,
                                        .Name = "Text1",
                                        .Container = {},
                                        .Left = 120,
                                        .Top = 120,
                                        .Width = 1500,
                                        .Height = 495,
                                        .Caption = {},
                                        .TabIndex = 0};

TEST(FormControls, FindsAControlByItsNameAsItsClass) {
    OneControlForm form(Box);
    EXPECT_EQ(&form.Window().Control<QPlainTextEdit>("Text1"), &Control(form.Window(), "Text1"));
}

TEST(FormControls, AnUnknownNameThrows) {
    OneControlForm form(Box);
    EXPECT_THROW(form.Window().Control<QPlainTextEdit>("Text2"), std::logic_error);
    EXPECT_THROW(form.Window().Control<QPlainTextEdit>("text1"), std::logic_error);
}

TEST(FormControls, AnotherClassThrows) {
    OneControlForm form(Box);
    EXPECT_THROW(form.Window().Control<QRadioButton>("Text1"), std::logic_error);
}

// The window system's own reports of a window's state: what the frame made of it.
class FrameStates : public QObject {
public:
    explicit FrameStates(QWindow& window) : window_(window) { window_.installEventFilter(this); }
    bool Reported(Qt::WindowState state) const { return reported_ & state; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            reported_ |= window_.windowStates();
        return false;
    }

private:
    QWindow& window_;
    Qt::WindowStates reported_;
};

struct Growth {
    Qt::WindowState Grown;
    bool ByTheFrame;  // through the QWindow, as Qt's title bar on Wayland asks
};

void PrintTo(const Growth& row, std::ostream* os) {
    *os << row.Grown << (row.ByTheFrame ? " by the frame" : " by the program");
}

class FormWindow : public ::testing::TestWithParam<Growth> {};

// Where a frame maximises a window of fixed size anyway, or makes it full screen,
// the window comes back to its normal state at its size, as a pupil sees it once
// the frame has answered: asked for by the program, or by the frame's own box
// (Qt's title bar on Wayland asks through the window).
TEST_P(FormWindow, IsNeverMaximisedOrFullScreen) {
    const auto [grown, byTheFrame] = GetParam();
    // Qt 6.4 on Wayland keeps a window of fixed size at its size when the
    // compositor maximises it, and weston 10 answers that surface with a protocol
    // error that ends the program's connection: a known fault of Qt 6.4 that the
    // program cannot undo from its side (only by giving up the fixed size). The
    // case would end the whole run there; Qt 6.8 keeps to the compositor's size
    // and the form brings the window back. Full screen, which lets a smaller
    // surface be, is still checked.
    if (grown == Qt::WindowMaximized && QGuiApplication::platformName() == "wayland" &&
        QLibraryInfo::version() < QVersionNumber(6, 8))
        GTEST_SKIP() << "Qt " << qVersion()
                     << " on Wayland: a maximised window of fixed size ends the connection";
    OneControlForm form(Box);
    const QSize fixed = form.Window().size();
    form.Window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.Window()));
    FrameStates frame(*form.Window().windowHandle());
    if (byTheFrame)
        form.Window().windowHandle()->setWindowStates(grown);
    else
        form.Window().setWindowState(grown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Reported(grown); }))
        << "the window system never made the window " << grown;
    const auto normal = [&] {
        return !(form.Window().windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
               form.Window().size() == fixed;
    };
    EXPECT_TRUE(QTest::qWaitFor(normal))
        << "left at " << form.Window().size().width() << "x" << form.Window().size().height();
}

INSTANTIATE_TEST_SUITE_P(
    Grown, FormWindow,
    ::testing::Values(Growth{Qt::WindowMaximized, false}, Growth{Qt::WindowFullScreen, false},
                      Growth{Qt::WindowMaximized, true}, Growth{Qt::WindowFullScreen, true}),
    [](const ::testing::TestParamInfo<Growth>& row) {
        return std::string(row.param.Grown == Qt::WindowMaximized ? "Maximised" : "FullScreen") +
               (row.param.ByTheFrame ? "ByTheFrame" : "ByTheProgram");
    });

}  // namespace
}  // namespace quiz::ui::testing
