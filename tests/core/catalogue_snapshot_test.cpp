// Every text and key of the catalogue against the snapshot kept beside this
// test: any change to any of them fails here until the snapshot is written
// anew on purpose (see the snapshot's first lines).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/catalogue_json.h"

namespace quiz {
namespace {

std::vector<std::string> SnapshotLines() {
    std::ifstream file(QUIZ_CATALOGUE_SNAPSHOT);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.starts_with('#')) lines.push_back(line);
    return lines;
}

TEST(CatalogueSnapshot, HoldsEveryTextAndKey) {
    const std::vector<std::string> kept = SnapshotLines();
    const auto counted = [&kept](std::string_view part) {
        return std::count_if(kept.begin(), kept.end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(counted("\"topic\": "), 10);
    EXPECT_EQ(counted("_caption\": "), 20);
    EXPECT_EQ(counted("\"prompt\": "), 100);
    EXPECT_EQ(counted("\"key\": "), 100);
    // Every answer stands on a line of its own, the first after "answers".
    EXPECT_EQ(counted("\"answers\": "), 100);
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                            [](const std::string& line) {
                                return line.starts_with("    \"answers\": [\"") ||
                                       line.starts_with("                \"");
                            }),
              400);
}

TEST(CatalogueSnapshot, MatchesTheCatalogueLineForLine) {
    const std::vector<std::string> kept = SnapshotLines();
    const std::vector<std::string> now = testing_support::CatalogueJsonLines();
    ASSERT_EQ(now.size(), kept.size());
    for (std::size_t n = 0; n < now.size(); ++n) EXPECT_EQ(now[n], kept[n]) << "line " << n + 1;
}

}  // namespace
}  // namespace quiz
