#include "hwqlib/textlines.h"

#include <cstring>

namespace {

// Shared by both sources: `get` returns the next byte or EOF, `unget` puts
// one back (a CR not followed by LF leaves the next byte unread).
template <class Get, class Unget>
bool readLine(std::string& line, bool* ended, Get get, Unget unget) {
    line.clear();
    int c = get();
    if (c == EOF) return false;
    // Bytes gather in a block before they join the line: appending them one
    // by one costs more than reading them.
    char block[256];
    size_t n = 0;
    bool hasEnd = false;
    for (; c != EOF; c = get()) {
        if (c == '\n') {
            hasEnd = true;
            break;
        }
        if (c == '\r') {
            const int next = get();
            if (next != '\n' && next != EOF) unget(next);
            hasEnd = true;
            break;
        }
        block[n++] = static_cast<char>(c);
        if (n == sizeof block) {
            line.append(block, n);
            n = 0;
        }
    }
    line.append(block, n);
    if (ended) *ended = hasEnd;
    return true;
}

}  // namespace

// Through the stream's own get(), which turns a read error (a folder opened
// as a file) into the stream's state instead of an exception.
bool ReadTextLine(std::istream& in, std::string& line, bool* ended) {
    return readLine(
        line, ended,
        [&] {
            const auto c = in.get();
            return c == std::char_traits<char>::eof() ? EOF : static_cast<int>(static_cast<unsigned char>(c));
        },
        [&](int) { in.unget(); });
}

namespace {

// Held until the line is read, or until a line too long for memory throws.
class StreamLock {
public:
    explicit StreamLock(std::FILE* in) : in_(in) { flockfile(in_); }
    ~StreamLock() { funlockfile(in_); }
    StreamLock(const StreamLock&) = delete;
    StreamLock& operator=(const StreamLock&) = delete;

private:
    std::FILE* in_;
};

}  // namespace

bool ReadTextLine(std::FILE* in, std::string& line, bool* ended) {
    bool got, failed;
    {
        // One lock for the line instead of one for every byte.
        const StreamLock lock(in);
        got = readLine(
            line, ended, [&] { return getc_unlocked(in); }, [&](int c) { std::ungetc(c, in); });
        failed = std::ferror(in) != 0;
    }
    if (failed) line.clear();
    return got && !failed;
}

bool TextLines::Advance() {
    if (m_next >= m_stop) return false;
    m_hasBefore = m_begin != nullptr;
    m_before = m_end;
    m_begin = m_next;
    const std::size_t rest = std::size_t(m_stop - m_next);
    const char* stop = nullptr;
    if (m_loneCr == LoneCr::InLine) {
        stop = static_cast<const char*>(std::memchr(m_next, '\n', rest));
    } else {
        // Byte by byte: a search for each end on its own would look past
        // the line, to the end of a text that holds only the other one.
        for (const char* p = m_next; p < m_stop; ++p)
            if (*p == '\n' || *p == '\r') {
                stop = p;
                break;
            }
    }
    if (!stop) {
        m_size = rest;
        m_end = LineEnd::None;
        m_next = m_stop;
        return true;
    }
    m_size = std::size_t(stop - m_begin);
    if (*stop == '\r') {
        const bool lf = stop + 1 < m_stop && stop[1] == '\n';
        m_end = lf ? LineEnd::CrLf : LineEnd::Cr;
        m_next = stop + (lf ? 2 : 1);
        return true;
    }
    m_next = stop + 1;
    m_end = LineEnd::Lf;
    if (stop > m_begin && stop[-1] == '\r') {
        --m_size;
        m_end = LineEnd::CrLf;
    }
    return true;
}
