// Windows kept wholly on the screen: the stored places on the screens and
// scales pupils have.
#include "forms/screen_place.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quiz::ui {
namespace {

const QMargins Unknown;                  // before the first mapping
const QMargins Openbox(1, 20, 1, 1);     // as openbox frames the windows
const QRect Menu(262, 195, 539, 378);    // the menu at its stored place
const QRect Test10(262, 195, 557, 384);  // the widest test window

struct Placement {
    std::string Name;
    QRect Client;
    QMargins Frame;
    QRect Screen;
    QPoint Expected;
};
void PrintTo(const Placement& row, std::ostream* os) {
    *os << row.Name;
}

class Placed : public ::testing::TestWithParam<Placement> {};

TEST_P(Placed, LiesWhollyOnTheScreen) {
    const Placement& row = GetParam();
    EXPECT_EQ(forms::PlaceOnScreen(row.Client, row.Frame, row.Screen), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Placed,
    ::testing::Values(
        Placement{"MenuStaysOn1024x768", Menu, Unknown, {0, 0, 1024, 768}, {262, 195}},
        Placement{"Test10StaysOn1024x768", Test10, Openbox, {0, 0, 1024, 768}, {262, 195}},
        // 800 x 600: the frame's right edge would leave the screen.
        Placement{"MenuMovesInOn800x600", Menu, Openbox, {0, 0, 800, 600}, {260, 195}},
        // 200 % on 1280 x 1024: the stored place doubles with the size.
        Placement{"MenuAt200PercentMovesIn",
                  {524, 390, 1078, 756},
                  Unknown,
                  {0, 0, 1280, 1024},
                  {194, 260}},
        // A panel at the top: the screen's free area starts below it.
        Placement{"BelowAPanel", {262, 10, 539, 378}, Openbox, {0, 28, 1024, 740}, {262, 48}},
        // Larger than the screen: the title bar stays reachable.
        Placement{"LargerThanTheScreen", {100, 100, 900, 700}, Openbox, {0, 0, 800, 600}, {1, 20}}),
    [](const auto& param) { return param.param.Name; });

}  // namespace
}  // namespace quiz::ui
