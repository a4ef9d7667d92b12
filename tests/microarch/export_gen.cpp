// Not a test: writes the export of the random store (randomstore.h) as
// DIR/cu.c and DIR/cu.h, for the build to compile and link.
#include <cstdio>

#include "microarch/core/cexport.h"
#include "tests/microarch/randomstore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    fillRandomStore(kExportStoreSeed);
    if (!export_hwtavro("cu", 1, 0, argv[1])) {
        std::fprintf(stderr, "cannot export into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
