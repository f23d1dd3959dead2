// The whole catalogue as lines of text: every caption, topic, prompt and
// answer in double quotes exactly as stored, and every key. The snapshot file
// beside this header holds these lines as they were checked against the banks;
// a change to any text or key shows as a changed line.
#pragma once

#include <string>
#include <vector>

#include "core/catalogue.h"

namespace quiz::snapshot {

inline std::vector<std::string> CatalogueLines() {
    std::vector<std::string> lines;
    auto quoted = [&lines](const std::string& where, std::string_view text) {
        lines.push_back(where + " \"" + std::string(text) + "\"");
    };
    for (const TestDefinition& test : TestCatalogue()) {
        const std::string name = "test " + std::to_string(test.Number);
        quoted(name + " topic", test.Topic);
        quoted(name + " menu caption", test.MenuCaption);
        quoted(name + " window caption", test.WindowCaption);
        for (std::size_t q = 0; q < test.Questions.size(); ++q) {
            const Question& question = test.Questions[q];
            const std::string where = name + " question " + std::to_string(q + 1);
            quoted(where + " prompt", question.Prompt);
            for (std::size_t a = 0; a < question.Answers.size(); ++a)
                quoted(where + " answer " + std::to_string(a + 1), question.Answers[a]);
            lines.push_back(where + " key " + std::to_string(question.Key));
        }
    }
    return lines;
}

// The first line of the snapshot file: how to write it anew, on purpose.
inline constexpr const char* SnapshotHeader =
    "# The catalogue as checked. After a deliberate change to a text or a key, write it anew:\n"
    "#   build/tests/core/print_catalogue > tests/core/catalogue.snapshot";

}  // namespace quiz::snapshot
