// Prints the windows' descriptions as JSON (tests/support/layout_json.h): what
// the harnesses click and read, from the descriptions the program builds its
// windows from.
#include <cstdio>
#include <exception>

#include "tests/support/layout_json.h"
#include "ui/menu_layout.h"
#include "ui/test_window_layout.h"

namespace {

std::vector<std::string> LayoutJsonLines() {
    using namespace quiz;
    const auto& catalogue = TestCatalogue();
    std::vector<std::string> lines{"{\"windows\": ["};
    const auto add = [&lines](const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    const auto menuControls = ui::MenuControls(catalogue);
    add(testing_support::FormJsonLines(ui::MenuFormDescription(menuControls), {}, false));
    std::array<std::string_view, StepOrderTable::StepCount> steps;
    for (const Step& step : StepOrder.Steps)
        steps[static_cast<std::size_t>(step.Position - 1)] = step.ButtonName;
    for (const TestDefinition& test : catalogue) {
        const auto controls = ui::TestWindowControls(test.Number);
        add(testing_support::FormJsonLines(ui::TestWindowDescription(test, controls), steps,
                                           test.Number == catalogue.back().Number));
    }
    lines.push_back("]}");
    return lines;
}

}  // namespace

int main(int argc, char**) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: layout_dump\n");
        return 2;
    }
    try {
        for (const std::string& line : LayoutJsonLines()) std::printf("%s\n", line.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "layout_dump: %s\n", error.what());
        return 1;
    }
    return 0;
}
