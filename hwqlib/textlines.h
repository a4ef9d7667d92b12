// Reading text files line by line as any of our readers should: a line ends
// at LF, at CR LF or at a lone CR (files saved on any platform read alike),
// and a line is read whole, however long; a NUL is kept as any other byte.
//
// One format needs another rule for the lone CR: a control-store source
// (".qcs", microarch/core/qcsfile) keeps a CR inside a comment as the byte
// it is, and tells a comment's line break (a bare LF) from the end of a
// record (CR LF).  Its reader walks its text with LoneCr::InLine, where a
// lone CR is a byte of its line, and looks at the kind of each line's end.
#pragma once

#include <cstddef>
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

// How a line ended: at LF, CR LF, a lone CR, or the end of the text.
enum class LineEnd { Lf, CrLf, Cr, None };

// What a lone CR is: a line end (the rule above) or a byte of the line.
enum class LoneCr { EndsLine, InLine };

// The lines of a text in memory, one at a time and in place: nothing is
// copied or kept, so a walk costs the same for every byte, however many
// lines there are.  The text must outlive the walk.
class TextLines {
public:
    TextLines(const char* text, std::size_t size, LoneCr loneCr = LoneCr::EndsLine)
        : m_next(text), m_stop(text + size), m_loneCr(loneCr) {}

    // To the next line; false when the text has none left (a text that
    // ends with a line end has no empty line after it).
    bool Advance();

    // The current line, without its end.
    const char* begin() const { return m_begin; }
    std::size_t size() const { return m_size; }
    LineEnd end() const { return m_end; }
    // The end of the line before this one; the first line's own end.
    LineEnd before() const { return m_hasBefore ? m_before : m_end; }

private:
    const char* m_next;
    const char* m_stop;
    LoneCr m_loneCr;
    const char* m_begin = nullptr;
    std::size_t m_size = 0;
    LineEnd m_end = LineEnd::None;
    LineEnd m_before = LineEnd::None;
    bool m_hasBefore = false;
};
