// A window's controls are found by name once, when the window is built; a name
// the description does not hold, or a control of another class, is a fault in
// the window's code and must not pass silently.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QRadioButton>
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

// Where a frame offers a maximise box or full screen anyway, a window of fixed
// size stays as it is.
TEST(FormWindow, IsNeverMaximisedOrFullScreen) {
    OneControlForm form(Box);
    const QSize fixed = form.Window().size();
    for (const Qt::WindowState grown : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        form.Window().setWindowState(grown);
        form.Window().show();
        Settle();
        EXPECT_EQ(form.Window().windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                  Qt::WindowNoState)
            << grown;
        EXPECT_EQ(form.Window().size(), fixed);
    }
}

}  // namespace
}  // namespace quiz::ui::testing
