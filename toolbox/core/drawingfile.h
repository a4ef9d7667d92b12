// Drawing files (".tb"): the components of a net with their numbers,
// kinds, positions and box texts, one record per line.
//
//   ## Zentrabix - Switchnet Tool, Version 3
//   >NUM:0,TYPE:29,X=60,Y=30      a component line
//   IV[0]A                        its non-empty boxes, text unchanged
//   <                             end of the component
//   ##<
//
// Switch and flip-flop states and the mode are not stored.  The reader
// never writes outside the model: component lines with a slot outside
// 0..169, an unknown kind or a slot already used are skipped with their box
// lines, and box lines that name no box of the kind are skipped.  Boxes the
// file gives no text stay empty, as they were saved.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "hwqlib/file/savefile.h"
#include "toolbox/core/switchnet.h"

namespace switchnet {

extern const char* const kDrawingHeader;
// Added on saving to a name typed without an extension.
constexpr char kDrawingExtension[] = "tb";

// Writes the drawing.  A component that follows the pointer is written
// where it was last placed; a new one that was never placed is left out.
void WriteDrawing(const SwitchNet& net, std::ostream& out);

// Reads a drawing into a net that the caller emptied (CleanSurface).
// Returns the number of components read.
int ReadDrawing(SwitchNet& net, std::istream& in);

// Saves the drawing over `path` with the program's one safe save, going to
// `to` (hwqlib/file/savefile.h); false (and `path` untouched) when it is
// refused or fails, `*error` then holding the errno.
bool SaveDrawingFile(const SwitchNet& net, const std::string& path, SaveTo to = SaveTo::HeldFile, int* error = nullptr);
// False, with the net untouched, when the file cannot be read: missing, not
// a regular file, or larger than any drawing (kDrawingFileLimit).
constexpr std::size_t kDrawingFileLimit = std::size_t(16) << 20;
bool LoadDrawingFile(SwitchNet& net, const std::string& path);

}  // namespace switchnet
