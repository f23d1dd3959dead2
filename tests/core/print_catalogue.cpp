// Prints the catalogue snapshot: the header, then one line per text or key.
#include <cstdio>

#include "tests/core/catalogue_snapshot.h"

int main() {
    std::printf("%s\n", quiz::snapshot::SnapshotHeader);
    for (const std::string& line : quiz::snapshot::CatalogueLines())
        std::printf("%s\n", line.c_str());
    return 0;
}
