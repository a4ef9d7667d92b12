// Fills the control store with the largest one a file can hold: every
// entry the writer writes (row FF's states 0 to 3, states 4 to 15 of every
// row) with all 45 signals asserted and gated by condition 15 and a comment
// of 511 bytes over several lines.  It reads back exactly.
#pragma once

#include <cstring>
#include <string>

#include "microarch/core/controlstore.h"

inline void fillLargestStore() {
    clearControl();
    std::string comment;
    while (comment.size() < kCommentSize - 1) comment += "Bus to T, ALU adds, result into R.\n";
    comment.resize(kCommentSize - 1);
    auto fill = [&comment](ibsig& e) {
        for (int s = 0; s < kSignalCount; ++s) {
            e.sig[0] |= signals[s].mask0;
            e.sig[1] |= signals[s].mask1;
        }
        e.cc[0] = e.sig[0];
        e.cc[1] = e.sig[1];
        e.cond = 15;
        std::memcpy(e.comment, comment.data(), comment.size());
        e.comment[comment.size()] = '\0';
    };
    for (unsigned q = 0; q < 4; ++q) fill(cop[kSharedRow][q]);
    for (unsigned op = 0; op < unsigned(kOpcodes); ++op)
        for (unsigned q = 4; q < unsigned(kStates); ++q) fill(cop[op][q]);
}
