// controlstore: the student's control store for the TAVRO control unit.
//
// `cop` holds one entry per opcode (row 0x00..0xFF) and control state
// (0..15).  The states 0 to 3 (reset and fetch) are shared by all opcodes and
// live only in row 0xFF; states 4 to 15 of every row are that opcode's
// execute states.  An entry names its asserted signals (`sig`), the subset
// gated by its condition (`cc`), the condition (an index of the datapath's
// Cond vector) and a comment.
//
// `signals` is the vocabulary: the 45 signals in DATAPATH order, each with
// its bit in the entry's two signal words and the DATAPATH field it drives
// (printed verbatim by the C export).
//
//   SigToDp(dp, 1)   applies the current entry (cIcode, cQstate of
//                    sim/selector.h) to a record: Cond, the 45 signals,
//                    regI := cIcode, Q := cQstate mod 16.
//   printterm(buf)   the entry's expression text for the builder.
//
// The store lives for the whole run, also while no builder window is open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/datapath.h"

struct signaldef {
    const char* name;
    unsigned mask0;    // bit in word 0, or 0
    unsigned mask1;    // bit in word 1, or 0
    const char* expr;  // the DATAPATH field, as the C export prints it
};

// 45 rows in DATAPATH order, then a row whose name is null.
extern const signaldef signals[];
constexpr int kSignalCount = 45;

constexpr size_t kCommentSize = 512;  // 511 bytes of text and the end mark

struct ibsig {
    uint32_t sig[2];         // asserted signals
    uint32_t cc[2];          // gated by `cond` (meaningful where sig is set too)
    uint8_t cond;            // 0..15, an index of Cond
    uint8_t commentPending;  // used by the file writer only
    char comment[kCommentSize];
};

constexpr int kOpcodes = 256;
constexpr int kStates = 16;
constexpr unsigned kSharedRow = 0xFF;

extern ibsig cop[kOpcodes][kStates];

// The entry (cIcode, cQstate) names: row 0xFF for the states 0..3.
ibsig& currentEntry();
// The entry an (opcode, state) pair names by the same rule.
ibsig& entryFor(unsigned opcode, unsigned state);

// Masks of the signal called exactly `name` (case matters); 0, 0 if none.
void signalToBm(const char* name, unsigned* mask0, unsigned* mask1);
// Zeroes every field of all 4096 entries.
void clearControl();

// Cond[0..15] from a condition-code value (Cond[0] = 1, Cond[1] = 0).
void computeConditions(uint8_t cc, char cond[16]);
// The 45 signals that `entry` drives under the condition vector, as a mask
// with bit s for row s of `signals`.
uint64_t entrySignals(const ibsig& entry, const char cond[16]);

void SigToDp(DATAPATH* dp, int unused);

// Longest expression text is 43 characters.
constexpr size_t kTermSize = 48;
void printterm(char* buf, const ibsig* entry);

// Replaces the entry's comment with at most 511 bytes of `text`, cut at a
// character boundary when the text is UTF-8.  Carriage returns directly
// before a line break are dropped (withoutCrBeforeLf).
void setComment(ibsig& entry, const std::string& text);
// `text` without the CRs that stand directly before an LF.  In a ".qcs"
// file CR LF ends a record, so a comment's line breaks are bare LF and only
// a CR elsewhere comes back as it was.
std::string withoutCrBeforeLf(const std::string& text);
// Bytes of `text` that fit `limit` without splitting a UTF-8 character.
size_t utf8Prefix(const std::string& text, size_t limit);

// Row numbers of the asserted-and-ungated (apply) and gated (remove)
// signals, in bit order: word 0 bit 31 down, then word 1 bit 31 down, each
// bit named by the first row that owns it.  Returns the count written.
int signalsInBitOrder(const uint32_t words[2], int* rows);
