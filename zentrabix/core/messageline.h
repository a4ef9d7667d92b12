// Reading a file and a line number out of an Output page line, for the jump
// to the source line on a double-click.  Assembler messages look like
// "<path> (<line>) Error: <text>" or "<path> (<line>)Fatal error: <text>".
#pragma once

#include <optional>
#include <string>

namespace zx {

struct MessageTarget {
    std::string file;    // as written in the line; may be relative
    unsigned long line;  // counted from 1; 0 is possible
};

// Two rules.  A line holding a double quote names the file between the first
// two quotes and the number between the next "(" and ")".  Otherwise the file
// is everything before the first "(" but the one character just before it
// (the blank), and the number stands between that "(" and the next ")".  The
// number must be decimal digits only.  Text is UTF-8.
std::optional<MessageTarget> ParseMessageLine(std::string text);

}  // namespace zx
