// The quiz's whole catalogue as JSON, one text or key a line, as the program
// holds it: every test's topic, captions, prompts, answers and keys, the step
// captions, BlankText and the result lines of a complete run. The catalogue
// snapshot is these lines; the end-to-end runs compare what they read and hear
// with them.
//   {"tests": [{"number", "topic", "menu_caption", "window_caption",
//               "questions": [{"prompt", "answers": [4], "key"}]}],
//    "steps": [11 captions], "blank": " ", "results": [ResultMessage(10, 0..10)]}
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/run.h"

namespace quiz::testing_support {

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 as it is.
inline std::string Json(std::string_view text) {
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
            out += c;
        }
    }
    return out + "\"";
}

inline std::vector<std::string> CatalogueJsonLines() {
    std::vector<std::string> lines{"{\"tests\": ["};
    const auto& catalogue = TestCatalogue();
    for (std::size_t t = 0; t < catalogue.size(); ++t) {
        const TestDefinition& test = catalogue[t];
        lines.push_back(" {\"number\": " + std::to_string(test.Number) + ",");
        lines.push_back("  \"topic\": " + Json(test.Topic) + ",");
        lines.push_back("  \"menu_caption\": " + Json(test.MenuCaption) + ",");
        lines.push_back("  \"window_caption\": " + Json(test.WindowCaption) + ",");
        lines.push_back("  \"questions\": [");
        for (std::size_t q = 0; q < test.Questions.size(); ++q) {
            const Question& question = test.Questions[q];
            lines.push_back("   {\"prompt\": " + Json(question.Prompt) + ",");
            for (std::size_t a = 0; a < question.Answers.size(); ++a)
                lines.push_back((a == 0 ? "    \"answers\": [" : "                ") +
                                Json(question.Answers[a]) +
                                (a + 1 < question.Answers.size() ? "," : "],"));
            lines.push_back(
                "    \"key\": " + std::to_string(question.Key) + "}" +
                (q + 1 < test.Questions.size() ? "," : "]}") +
                (q + 1 == test.Questions.size() && t + 1 < catalogue.size() ? "," : ""));
        }
    }
    lines.push_back(" ],");
    lines.push_back(" \"steps\": [");
    for (const Step& step : StepOrder.Steps)
        lines.push_back("  " + Json(step.Caption) +
                        (step.Position < StepOrderTable::ResultPosition ? "," : "],"));
    lines.push_back(" \"blank\": " + Json(BlankText) + ",");
    lines.push_back(" \"results\": [");
    for (int correct = 0; correct <= QuestionCount; ++correct)
        lines.push_back("  " + Json(ResultMessage(QuestionCount, correct)) +
                        (correct < QuestionCount ? "," : "]}"));
    return lines;
}

}  // namespace quiz::testing_support
