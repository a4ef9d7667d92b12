// Reading text files line by line as any of our readers should: a line ends
// at LF, at CR LF or at a lone CR (files saved on any platform read alike),
// and a line is read whole, however long.
#pragma once

#include <cstdio>
#include <istream>
#include <string>

// Reads the next line into `line` without its end.  False at the end of the
// input when nothing was read; a last line without an end is still a line.
bool ReadTextLine(std::istream& in, std::string& line);
bool ReadTextLine(std::FILE* in, std::string& line);
