// Source lines: reading and classifying each line of a pass.
#pragma once

namespace mornasm {

// The source g.src.fp was just opened: read it from its start.
void startReading();
// Reads the source again from its start (pass 2).
void rewindSource();
// Reads the next line of the source; 0 at the end of the file or after END.
int as_read_line();
// Handles the line just read in the current pass.
void assaline(int pass);

}  // namespace mornasm
