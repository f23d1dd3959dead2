// Prints the catalogue as JSON (tests/support/catalogue_json.h). With
// --snapshot, the lines are preceded by the snapshot's header.
#include <cstdio>
#include <cstring>

#include "tests/support/catalogue_json.h"

namespace {
constexpr const char* SnapshotHeader =
    "# The catalogue as checked. After a deliberate change to a text or a key, write it anew:\n"
    "#   build/tests/catalogue_dump --snapshot > tests/core/catalogue.snapshot";
}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "--snapshot") != 0)) {
        std::fprintf(stderr, "usage: catalogue_dump [--snapshot]\n");
        return 2;
    }
    if (argc == 2) std::printf("%s\n", SnapshotHeader);
    for (const std::string& line : quiz::testing_support::CatalogueJsonLines())
        std::printf("%s\n", line.c_str());
    return 0;
}
