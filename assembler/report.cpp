/*
 * Formats and prints errors, warnings and fatal errors on g.out and, when a listing is asked for
 * and open, in the listing file as well. Errors and warnings print only in pass 2, but Error ends
 * the line in every pass. Error keeps to one error per line through g.LineError and shows a phase
 * error at most once, after which g.Phase_Error_Written stays set. The printf-style forms build
 * their text with vformat. vpFatal never exits; it sets g.abortStatus and leaves the unwinding to
 * its caller.
 */
#include "assembler/report.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "assembler/asm_state.h"
#include "assembler/outfiles.h"

namespace mornasm {

namespace {

// Tries a 1024-byte stack buffer first; when vsnprintf reports a longer text, it formats again
// into a string of exactly that size. For a 1500-character message, the first call returns 1500,
// the string gets 1501 bytes for the terminator, and the resize trims it back to 1500. A negative
// result (an encoding error) gives an empty string.
std::string vformat(const char* format, va_list ap) {
    char buf[1024];
    va_list copy;
    // The first vsnprintf consumes a copy, because ap itself must stay unread for the second call.
    va_copy(copy, ap);
    int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&s[0], s.size(), format, ap);
    s.resize(static_cast<size_t>(n));
    return s;
}

const char* pathnameOf() { return g.src.pathname.c_str(); }

}  // namespace

// Line_Done is set even in passes 0 and 1, where nothing prints, so the caller stops working on
// the line.
void Error(const char* text) {
    g.Line_Done = 1;
    if (g.Pass != 2) return;
    // defsym raises phase_error just before calling Error; the flag is cleared here so it applies
    // to this one message only.
    if (g.phase_error) {
        g.phase_error = 0;
        if (g.Phase_Error_Written) return;
        // Latch only a phase error that is actually shown.
        if (!g.LineError) g.Phase_Error_Written = 1;
    }
    // While LineError is set, later errors on the line are neither printed nor counted.
    if (g.LineError) return;
    g.LineError = 1;
    ++g.Errors;
    std::fprintf(g.out, "%s (%d) Error: %s\n", pathnameOf(), g.Line_no, text);
    // The listing copy names the source by its short name, while the console line uses the full
    // pathname.
    if (g.O_list && g.of.lst)
        std::fprintf(g.of.lst, "\"%s\" line %d, ERROR: %s\n", g.src.name.c_str(), g.Line_no, text);
}

void Warning(const char* text) {
    if (g.O_warn) WarningShown(text);
}

// Unlike Warning, this does not depend on -w; each call in pass 2 counts and prints.
void WarningShown(const char* text) {
    if (g.Pass != 2) return;
    ++g.Warnings;
    std::fprintf(g.out, "%s (%d) Warning: %s\n", pathnameOf(), g.Line_no, text);
    if (g.O_list && g.of.lst)
        std::fprintf(g.of.lst, "\"%s\" LINE: %d,WARNING: %s\n", g.src.name.c_str(), g.Line_no, text);
}

void vpError(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    // Clearing LineError makes Error print and count this text even when the line has already
    // reported an error.
    g.LineError = 0;
    Error(text.c_str());
}

void Errorf(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    Error(text.c_str());
}

void vpWarning(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    Warning(text.c_str());
}

void vpFatal(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::string text = vformat(format, ap);
    va_end(ap);
    // Keeps the message to 1023 characters.
    if (text.size() > 1023) text.resize(1023);
    // A source path and line number are prefixed only once a source is open with a name.
    if (g.haveSource && !g.src.pathname.empty())
        std::fprintf(g.out, "%s (%d)Fatal error: %s\n", pathnameOf(), g.Line_no, text.c_str());
    else
        std::fprintf(g.out, "Fatal error: %s\n", text.c_str());
    if (g.O_list && g.of.lst)
        std::fprintf(g.of.lst, "\"%s\" (%d) Fatal error: %s\n", pathnameOf(), g.Line_no, text.c_str());
    // The flush makes the message appear before the caller unwinds.
    std::fflush(g.out);
    g.abortStatus = 1;
}

}  // namespace mornasm
