// Reading text files line by line as any of our readers should: a line ends
// at LF, at CR LF or at a lone CR (files saved on any platform read alike),
// and a line is read whole, however long; a NUL is kept as any other byte.
#pragma once

#include <cstdio>
#include <istream>
#include <string>

// Reads the next line into `line` without its end.  False at the end of the
// input when nothing was read; a last line without an end is still a line.
// `ended`, when given, tells whether the line had an end of its own.
bool ReadTextLine(std::istream& in, std::string& line, bool* ended = nullptr);

// The same from a stream.  A read that fails, even part-way through a line,
// gives false as well, and nothing of that line: ferror(in) tells it from
// the end of the input.  A line too long for memory throws std::bad_alloc
// with the stream as usable as after a failed read.
bool ReadTextLine(std::FILE* in, std::string& line, bool* ended = nullptr);
