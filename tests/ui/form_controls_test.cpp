// A window's controls are found by name once, when the window is built; a name
// the description does not hold, or a control of another class, is a fault in
// the window's code and must not pass silently.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <stdexcept>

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

// Where a frame maximises a window of fixed size anyway, or makes it full screen,
// the window comes back to its normal state at its size, as a pupil sees it once
// the frame has answered: asked for by the program, or by the frame's own box
// (Qt's title bar on Wayland asks through the window).
TEST(FormWindow, IsNeverMaximisedOrFullScreen) {
    for (const bool byTheFrame : {false, true}) {
        for (const Qt::WindowState grown : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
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
                return !(form.Window().windowState() &
                         (Qt::WindowMaximized | Qt::WindowFullScreen)) &&
                       form.Window().size() == fixed;
            };
            EXPECT_TRUE(QTest::qWaitFor(normal))
                << grown << (byTheFrame ? " by the frame" : " by the program") << ": left at "
                << form.Window().size().width() << "x" << form.Window().size().height();
        }
    }
}

}  // namespace
}  // namespace quiz::ui::testing
