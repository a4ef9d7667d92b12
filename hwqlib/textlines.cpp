#include "hwqlib/textlines.h"

namespace {

// Shared by both sources: `get` returns the next byte or EOF, `unget` puts
// one back (a CR not followed by LF leaves the next byte unread).
template <class Get, class Unget>
bool readLine(std::string& line, Get get, Unget unget) {
    line.clear();
    int c = get();
    if (c == EOF) return false;
    for (; c != EOF; c = get()) {
        if (c == '\n') return true;
        if (c == '\r') {
            const int next = get();
            if (next != '\n' && next != EOF) unget(next);
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace

// Through the stream's own get(), which turns a read error (a folder opened
// as a file) into the stream's state instead of an exception.
bool ReadTextLine(std::istream& in, std::string& line) {
    return readLine(
        line,
        [&] {
            const auto c = in.get();
            return c == std::char_traits<char>::eof() ? EOF : static_cast<int>(static_cast<unsigned char>(c));
        },
        [&](int) { in.unget(); });
}

bool ReadTextLine(std::FILE* in, std::string& line) {
    return readLine(
        line, [&] { return std::getc(in); }, [&](int c) { std::ungetc(c, in); });
}
