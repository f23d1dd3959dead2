// Prints the quiz's own catalogue as JSON, for the end-to-end runs to compare
// what a screen reader said with the texts exactly as the program holds them:
//   {"tests": [{"number", "menu_caption", "window_caption",
//               "questions": [{"prompt", "answers": [4], "key"}]}],
//    "steps": [11 captions], "blank": " ", "results": [ResultMessage(10, 0..10)]}
#include <cstdio>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/run.h"

namespace {

std::string Json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;  // UTF-8 passes through unchanged
        }
    }
    return out + "\"";
}

template <typename Items, typename Print>
std::string List(const Items& items, Print print) {
    std::string out = "[";
    for (const auto& item : items) out += (out.size() > 1 ? ", " : "") + print(item);
    return out + "]";
}

}  // namespace

int main() {
    using namespace quiz;
    const std::string tests = List(TestCatalogue(), [](const TestDefinition& test) {
        return "{\"number\": " + std::to_string(test.Number) +
               ", \"menu_caption\": " + Json(test.MenuCaption) +
               ", \"window_caption\": " + Json(test.WindowCaption) + ", \"questions\": " +
               List(test.Questions,
                    [](const Question& question) {
                        return "{\"prompt\": " + Json(question.Prompt) +
                               ", \"answers\": " + List(question.Answers, Json) +
                               ", \"key\": " + std::to_string(question.Key) + "}";
                    }) +
               "}";
    });
    const std::string steps =
        List(StepOrder.Steps, [](const StepButton& step) { return Json(step.Caption); });
    std::string results = "[";
    for (int correct = 0; correct <= QuestionCount; ++correct)
        results += (correct ? ", " : "") + Json(ResultMessage(QuestionCount, correct));
    results += "]";
    std::printf("{\"tests\": %s,\n \"steps\": %s,\n \"blank\": %s,\n \"results\": %s}\n",
                tests.c_str(), steps.c_str(), Json(BlankText).c_str(), results.c_str());
    return 0;
}
