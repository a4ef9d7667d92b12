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

#include <istream>
#include <ostream>
#include <string>

#include "toolbox/core/switchnet.h"

namespace switchnet {

extern const char* const kDrawingHeader;

// Writes the drawing.  A component that follows the pointer is written
// where it was last placed; a new one that was never placed is left out.
void WriteDrawing(const SwitchNet& net, std::ostream& out);

// Reads a drawing into a net that the caller emptied (CleanSurface).
// Returns the number of components read.
int ReadDrawing(SwitchNet& net, std::istream& in);

// Writes the drawing to a temporary file beside `path` and renames it over
// `path`; false (and `path` untouched) when any step fails.
bool SaveDrawingFile(const SwitchNet& net, const std::string& path);
// false when the file cannot be opened.
bool LoadDrawingFile(SwitchNet& net, const std::string& path);

// The path with ".tb" appended when its file name has no extension.
std::string WithDrawingExtension(const std::string& path);

}  // namespace switchnet
