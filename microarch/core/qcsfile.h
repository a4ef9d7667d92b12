// qcsfile: control-store sources (".qcs"), the text form of `cop`.
//
// Every record starts with a line end; lines end with CR LF:
//
//   :IhhQh|comment text|        the comment of an entry
//   %NAME<TAB>=Qh[*CC[c]]       a signal of a shared state (0..3, row FF)
//   %NAME<TAB>=Ihh*Qh[*CC[c]]   a signal of an execute state (4..15)
//
// "*CC[c]" marks a signal gated by condition c.  A line break inside a
// comment is written as a bare LF (a CR before it is dropped, a CR
// elsewhere kept), so a comment line that begins with "%" or ends with "|"
// stays comment text; in files with bare LF line ends (or CR LF
// everywhere, as older files have) such a line ends the comment.  Unlike
// the other readers (hwqlib/textlines.h), a lone CR ends no line here: it
// is a byte of the comment it stands in.
//
// The reader also takes free text (the comment of the next signal line),
// "#MergeState NAME expr" (asserts the signal, condition 0), decimal states
// (Q10..Q15) and partial expressions that keep the opcode and state of the
// line before.  Loading merges: it only ever sets bits.  Lines whose opcode
// or state is out of range, or that end before a field they name, are
// skipped.
#pragma once

#include <cstddef>
#include <string>

#include "hwqlib/file/savefile.h"
#include "microarch/core/controlstore.h"

// Writes the whole store, going to `to` (hwqlib/file/savefile.h); 1 on
// success, 0 when the file could not be written completely (the old file is
// then untouched, and `*error` holds the errno).
int save_hwtavro(const char* path, SaveTo to = SaveTo::HeldFile, int* error = nullptr);
// The text save_hwtavro writes.
std::string qcsText();

enum class QcsStatus { Ok, UnknownExtension, CannotOpen };

// The largest file save_hwtavro writes: every entry it writes (row FF's
// states 0 to 3 and states 4 to 15 of all 256 rows, 3076 entries) with its
// comment at the longest and all 45 signals asserted and gated:
//   comment record "\r\n:IhhQh|" text "|\r\n"          9 + 511 + 3 = 523
//   signal line    "\r\n%" name "\t=Ihh*Qh" "*CC[h]"   17 + name
//                  ("\t=Qh" in the shared states:      13 + name)
//   the 45 names   132 bytes together
// 4 x (523 + 45 x 13 + 132) + 3072 x (523 + 45 x 17 + 132) = 4367200 bytes.
constexpr std::size_t kQcsCommentRecord = 9 + (kCommentSize - 1) + 3;
constexpr std::size_t kQcsSignalNameBytes = 132;
constexpr std::size_t kQcsSharedEntry = kQcsCommentRecord + kSignalCount * 13 + kQcsSignalNameBytes;
constexpr std::size_t kQcsExecuteEntry = kQcsCommentRecord + kSignalCount * 17 + kQcsSignalNameBytes;
constexpr std::size_t kQcsLargestFile = 4 * kQcsSharedEntry + std::size_t(kOpcodes) * 12 * kQcsExecuteEntry;
// Twice that: room for files of older writers, which ended a comment's line
// breaks with CR LF as well (up to 511 bytes more per entry), and for
// files edited by hand (blanks, free text).
constexpr std::size_t kQcsFileLimit = 2 * kQcsLargestFile;

// By extension (".qcs", case ignored; a file named ".qcs" alone counts
// too), then opening; merges into `cop`.  A file that is not regular (a
// FIFO, a device, a folder) or is larger than kQcsFileLimit cannot be
// opened.  Time and memory grow with the file's size alone: the text is
// read once and no line is kept.
QcsStatus mergeQcsFile(const std::string& path);
// Merges a whole source text into `cop`.
void mergeQcsText(const std::string& text);

// "Cannot load" and the text for a failed status, null for Ok.
constexpr const char* kQcsLoadCaption = "Cannot load";
const char* qcsLoadMessage(QcsStatus status);

// Skips blanks and copies a signal name (up to a blank, "=" or the end,
// at most 64 characters) into `name` (65 bytes); the position after it, or
// null when only blanks remain or the name is too long.
const char* signalExtract(const char* text, char* name);
// Reads a state expression, storing the opcode, state and condition it names
// (only what it finds, and only values in range); 0 when the text is blank
// or an item does not parse, else 1.
int stateExtract(const char* text, int* opcode, int* state, int* condition);
