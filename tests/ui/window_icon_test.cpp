// The program's icon on its windows, as the window system gets it for the title
// bar, the task bar and the window switcher: both drawings, 16 and 32 pixels.
#include <gtest/gtest.h>

#include <QIcon>
#include <QList>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include "tests/support/quiz_fixture.h"

namespace quiz::ui::testing {
namespace {

// 0 is the menu at start, 1 to 10 the window of that test opened from it.
using WindowIcon = WithProgramAndParam<int>;

TEST_P(WindowIcon, IsTheProgramsIconInItsTwoDrawnSizes) {
    if (GetParam() > 0) program.OpenByPress(GetParam());
    Settle();
    const QWidgetList shown = program.VisibleWindows();
    ASSERT_EQ(shown.size(), 1);
    const QWindow* window = shown.front()->windowHandle();
    ASSERT_NE(window, nullptr) << "the window was shown without a window of the window system";

    const QIcon icon = window->icon();
    ASSERT_FALSE(icon.isNull()) << shown.front()->objectName().toStdString() << " has no icon";
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16))) << "no 16 x 16 drawing";
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << "no 32 x 32 drawing";
}

INSTANTIATE_TEST_SUITE_P(MenuAndTests, WindowIcon, ::testing::Range(0, 11),
                         [](const ::testing::TestParamInfo<int>& opened) {
                             return opened.param == 0 ? std::string("Menu")
                                                      : "Test" + std::to_string(opened.param);
                         });

}  // namespace
}  // namespace quiz::ui::testing
