// The double-click time and distance the Windows program goes by, with the
// system set as its mouse settings set it: the time as it is, and as the
// distance half the width of the rectangle around the first click that the
// second must fall in (Windows's default 4 pixels: 2 either way).
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>

#include "ui/platform/desktop.h"

namespace quiz::ui::testing {
namespace {

struct SystemSettings {
    const char* What;
    UINT Width;  // of the double-click rectangle, pixels
    UINT Time;   // milliseconds
    int Distance;
};
void PrintTo(const SystemSettings& row, std::ostream* os) {
    *os << row.What;
}

// The system's settings for the test, and as they were afterwards.
class SystemDoubleClick : public ::testing::TestWithParam<SystemSettings> {
protected:
    void SetUp() override { Set(GetParam().Width, GetParam().Width, GetParam().Time); }
    void TearDown() override { Set(width_, height_, time_); }

private:
    static void Set(UINT width, UINT height, UINT time) {
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETDOUBLECLKWIDTH, width, nullptr, 0));
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETDOUBLECLKHEIGHT, height, nullptr, 0));
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, time, nullptr, 0));
    }
    const UINT width_ = static_cast<UINT>(GetSystemMetrics(SM_CXDOUBLECLK));
    const UINT height_ = static_cast<UINT>(GetSystemMetrics(SM_CYDOUBLECLK));
    const UINT time_ = GetDoubleClickTime();
};

TEST_P(SystemDoubleClick, IsTheSystemsTimeAndHalfItsRectangle) {
    const forms::DoubleClickLimits taken = DesktopDoubleClick();
    EXPECT_EQ(taken.Interval, static_cast<int>(GetParam().Time));
    EXPECT_EQ(taken.Distance, GetParam().Distance);
}

INSTANTIATE_TEST_SUITE_P(Settings, SystemDoubleClick,
                         ::testing::Values(SystemSettings{"WindowsDefaults", 4, 500, 2},
                                           SystemSettings{"WideAndSlow", 16, 900, 8},
                                           SystemSettings{"OddWidth", 5, 200, 2}),
                         [](const auto& row) { return row.param.What; });

}  // namespace
}  // namespace quiz::ui::testing
