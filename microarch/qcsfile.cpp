/*
 * Reads and writes `cop`, the control store, as ".qcs" text. qcsText writes the shared row's
 * states 0 to 3 and then each opcode's states 4 to 15; each entry gives at most one comment record
 * and one "%name" line per set signal. Reading splits the text into lines, keeping each line's
 * ending, and Reader walks them. A ':' line is a comment record, a '%' line a signal, a
 * '#MergeState' line a directive, and any other line free text. Free text becomes the comment of
 * the next entry that a signal or directive line reaches. Bits are ORed into the entries already
 * there, so reading merges into the store.
 */
#include "microarch/qcsfile.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hwqlib/hwqlib.h"
#include "hwqlib/readfile.h"
#include "hwqlib/savefile.h"
#include "microarch/controlstore.h"

namespace {

// Names hold at most 64 characters; the name buffers add one byte for the terminator.
constexpr size_t kNameMax = 64;

const char* skipBlanks(const char* p) {
    while (*p && isblanc(*p)) ++p;
    return p;
}

// Reads exactly `count` characters at p as a number; false when the line
// ends before them or they do not parse.
bool readNumber(const char* p, int count, int base, int* out) {
    // Every call here reads 1 or 2 characters, so two digits and the terminating zero always fit.
    char digits[3] = {};
    for (int i = 0; i < count; ++i) {
        if (!p[i]) return false;
        digits[i] = p[i];
    }
    int32_t value = 0;
    if (base_to_number(digits, &value, base) != 0) return false;
    *out = value;
    return true;
}

// The condition digit of "*CC[d]": the fourth character after the "*".
bool readCondition(const char* star, int* condition) {
    // Only the presence of the three characters after the '*' is checked, not what they are; for
    // "*CC[3]" the digit read is '3'.
    for (int i = 1; i <= 3; ++i)
        if (!star[i]) return false;
    int c = 0;
    if (!readNumber(star + 4, 1, 16, &c) || c < 0 || c > 15) return false;
    *condition = c;
    return true;
}

// Comment text as the file holds it: line breaks as bare LF, every other
// byte as it is, as the reader stores it.
void appendComment(std::string& out, const char* text) { out += withoutCrBeforeLf(text); }

void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
    char buf[128];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length it needed, so longer output is cut to 127 bytes, and a result
    // of 0 or below appends nothing.
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n > 0) out.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

void writeEntry(std::string& out, ibsig& e, unsigned opcode, unsigned state) {
    // An entry with no signals and no comment writes nothing at all.
    if ((e.sig[0] | e.sig[1]) == 0 && !e.comment[0]) return;
    if (e.comment[0] && e.commentPending) {
        // For opcode 0x2A and state 5 the record is ":I2AQ5|text|", with CR LF before and after
        // it.
        appendf(out, "\r\n:I%2.2XQ%1.1X|", opcode, state);
        appendComment(out, e.comment);
        out += "|\r\n";
        e.commentPending = 0;
    }
    for (const signaldef* s = signals; s->name; ++s) {
        if (!((e.sig[0] & s->mask0) || (e.sig[1] & s->mask1))) continue;
        // Shared states are written as "%NAME\t=Q2" and the others as "%NAME\t=I2A*Q5".
        if (state <= 3)
            appendf(out, "\r\n%%%s\t=Q%1.1X", s->name, state);
        else
            appendf(out, "\r\n%%%s\t=I%2.2X*Q%1.1X", s->name, opcode, state);
        const bool gated = (e.cc[0] & s->mask0) || (e.cc[1] & s->mask1);
        // "*CC[3]" is added only for a signal that is in `cc` while the entry's condition is not
        // 0.
        if (e.cond != 0 && gated) appendf(out, "*CC[%1.1X]", e.cond & 15u);
    }
}

enum class LineEnd { CrLf, Lf, None };

struct Line {
    std::string text;
    LineEnd end;
};

// "a\r\nb\nc" splits into ("a", CrLf), ("b", Lf) and ("c", None); text that ends in '\n' gives no
// empty last line.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back({text.substr(start), LineEnd::None});
            break;
        }
        size_t stop = nl;
        LineEnd end = LineEnd::Lf;
        if (stop > start && text[stop - 1] == '\r') {
            --stop;
            end = LineEnd::CrLf;
        }
        lines.push_back({text.substr(start, stop - start), end});
        start = nl + 1;
    }
    return lines;
}

struct Reader {
    explicit Reader(const std::vector<Line>& lines) : lines(lines) {}

    const std::vector<Line>& lines;
    int opcode = 0;
    int state = 0;
    std::string freeText;
    bool pending = false;

    // Uses the opcode and state left by the last line that parsed, so a line with only a Q field
    // keeps the previous opcode.
    ibsig& entry() { return entryFor(unsigned(opcode), unsigned(state)); }

    void takePending(ibsig& e) {
        // Free text is applied only when pending, and is always dropped afterwards.
        if (pending) setComment(e, freeText);
        pending = false;
        freeText.clear();
    }

    void addFreeText(const std::string& text) {
        if (!pending) freeText.clear();
        pending = true;
        // More than a comment holds is never stored.
        if (freeText.size() < 2 * kCommentSize) freeText += text + "\n";
    }

    void signalLine(const char* p) {
        char name[kNameMax + 1];
        int condition = 0;
        const char* rest = signalExtract(p, name);
        unsigned m0 = 0, m1 = 0;
        if (rest) signalToBm(name, &m0, &m1);
        // An unknown name, a state that does not parse, or a name with no bits drops the pending
        // free text, so it cannot attach to a later entry.
        if (!rest || !stateExtract(rest, &opcode, &state, &condition) || (m0 | m1) == 0) {
            pending = false;
            freeText.clear();
            return;
        }
        ibsig& e = entry();
        e.sig[0] |= m0;
        e.sig[1] |= m1;
        // A nonzero condition gates the signal and sets the entry's condition; condition 0 leaves
        // `cc` and `cond` as they were.
        if (condition != 0) {
            e.cc[0] |= m0;
            e.cc[1] |= m1;
            e.cond = static_cast<uint8_t>(condition);
        }
        takePending(e);
    }

    void directiveLine(const char* p) {
        p = skipBlanks(p);
        // Any other directive is ignored, and pending free text stays pending.
        if (std::strncmp(p, "MergeState", 10) != 0) return;
        while (*p && !isblanc(*p)) ++p;
        char name[kNameMax + 1];
        int condition = 0;
        const char* rest = signalExtract(p, name);
        if (!rest || !stateExtract(rest, &opcode, &state, &condition)) return;
        ibsig& e = entry();
        unsigned m0 = 0, m1 = 0;
        signalToBm(name, &m0, &m1);
        if (m0 | m1) {
            e.sig[0] |= m0;
            e.sig[1] |= m1;
            // A known signal sets its bits and resets the condition to 0, leaving `cc` as it was.
            e.cond = 0;
        }
        takePending(e);
    }

    // A comment record starting at line i; returns the next line to read, or
    // -1 when the fixed fields do not parse (the line is then free text).
    long commentLine(size_t i) {
        const char* p = lines[i].text.c_str();
        int op = 0, q = 0;
        // Fixed layout ":IhhQh|": the opcode is at offsets 2 and 3, the state at 5, and the bar at
        // 6.
        if (p[1] != 'I') return -1;
        if (!readNumber(p + 2, 2, 16, &op)) return -1;
        if (op < 0 || op > 255) return long(i + 1);  // outside the store: skipped
        opcode = op;
        if (p[4] != 'Q') return -1;
        if (!readNumber(p + 5, 1, 16, &q)) return -1;
        if (q < 0 || q > 15) return long(i + 1);
        state = q;
        if (p[6] != '|') return -1;

        // A comment's own text is never taken for free text.
        pending = false;
        freeText.clear();
        // Files that end every line with CR LF write comment line breaks as
        // bare LF; in LF-only files a line break ends a comment line.
        const LineEnd fileEnd = i > 0 ? lines[i - 1].end : lines[i].end;
        const bool crlfFile = fileEnd == LineEnd::CrLf;
        auto endsRecord = [crlfFile](LineEnd e) { return e == LineEnd::CrLf || !crlfFile; };

        // entry(): a shared state's comment goes to row FF whatever opcode
        // the line names, as its signal lines do.
        std::string collected;
        std::string piece = lines[i].text.substr(7);
        size_t j = i;
        for (;;) {
            const LineEnd end = lines[j].end;
            // A piece that ends in '|' closes the record at the file's last line, or at a record
            // ending: CR LF in CR LF files, any ending in LF files. In a CR LF file, "text|"
            // followed by a bare LF goes on.
            if (!piece.empty() && piece.back() == '|' && (end == LineEnd::None || endsRecord(end))) {
                piece.pop_back();
                collected += piece;
                setComment(entry(), collected);
                return long(j + 1);
            }
            if (end == LineEnd::None) return long(j + 1);  // ends inside the comment: dropped
            // Text past twice kCommentSize is not collected.
            if (collected.size() < 2 * kCommentSize) collected += piece + "\n";
            ++j;
            // Running out of lines drops what was collected.
            if (j >= lines.size()) return long(j);
            // A '%' line after a record ending closes the comment without its bar and keeps what
            // was collected; that line is then read as a signal line.
            if (!lines[j].text.empty() && lines[j].text[0] == '%' && endsRecord(lines[j - 1].end)) {
                setComment(entry(), collected);
                return long(j);
            }
            piece = lines[j].text;
        }
    }

    void run() {
        size_t i = 0;
        while (i < lines.size()) {
            const std::string& t = lines[i].text;
            // Blank lines are skipped and leave pending free text as it is.
            if (t.empty()) {
                ++i;
                continue;
            }
            switch (t[0]) {
                case ':': {
                    const long next = commentLine(i);
                    if (next >= 0) {
                        i = size_t(next);
                        continue;
                    }
                    // A ':' line that does not parse is kept as free text.
                    addFreeText(t);
                    break;
                }
                case '%': signalLine(t.c_str() + 1); break;
                case '#': directiveLine(t.c_str() + 1); break;
                default: addFreeText(t); break;
            }
            ++i;
        }
    }
};

bool hasQcsExtension(const std::string& path) {
    // Only '/' splits folders, and the extension is compared without case: "Store.QCS" passes,
    // while "qcs" with no dot does not.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "qcs";
}

}  // namespace

const char* signalExtract(const char* text, char* name) {
    const char* p = skipBlanks(text);
    if (!*p) return nullptr;
    size_t n = 0;
    // A name ends at a blank, at '=' or at the end of the text; a name longer than 64 characters
    // gives nullptr.
    while (*p && !isblanc(*p) && *p != '=') {
        if (n == kNameMax) return nullptr;
        name[n++] = *p++;
    }
    name[n] = '\0';
    return p;
}

int stateExtract(const char* text, int* opcode, int* state, int* condition) {
    const char* p = skipBlanks(text);
    if (!*p) return 0;
    // An '=' and then a '(' are each optional.
    if (*p == '=') p = skipBlanks(p + 1);
    if (*p == '(') p = skipBlanks(p + 1);
    for (;;) {
        if (*p == 'I') {
            int op = 0;
            if (!readNumber(p + 1, 2, 16, &op) || p[3] != '*' || op < 0 || op > 255) return 0;
            *opcode = op;
            p += 4;
            continue;
        }
        if (*p == 'Q') {
            // Two decimal digits are read when the second character after Q is a digit: "Q12"
            // gives 12, while "QF" is read as hex and gives 15.
            const bool decimal = p[1] && std::isdigit(static_cast<unsigned char>(p[2]));
            int q = 0;
            if (!readNumber(p + 1, decimal ? 2 : 1, decimal ? 10 : 16, &q) || q < 0 || q > 15) return 0;
            *state = q;
            p += decimal ? 3 : 2;
            if (*p == '*' && !readCondition(p, condition)) return 0;
            return 1;
        }
        if (*p == '*') return readCondition(p, condition) ? 1 : 0;
        // Text with no I, Q or '*' still returns 1, with opcode and state unchanged.
        return 1;
    }
}

std::string qcsText() {
    std::string out;
    // Every entry is marked first so that each comment can be written, and all marks are cleared
    // afterwards.
    for (auto& row : cop)
        for (auto& e : row) e.commentPending = 1;
    // The shared states are written from row kSharedRow, with that row's index as their opcode.
    for (unsigned q = 0; q <= 3; ++q) writeEntry(out, cop[kSharedRow][q], kSharedRow, q);
    for (unsigned op = 0; op < 256; ++op)
        for (unsigned q = 4; q < 16; ++q) writeEntry(out, cop[op][q], op, q);
    for (auto& row : cop)
        for (auto& e : row) e.commentPending = 0;
    return out;
}

int save_hwtavro(const char* path) {
    // A null or empty path returns 0 without writing.
    if (!path || !*path) return 0;
    return ReplaceFileContents(path, qcsText()) ? 1 : 0;
}

void mergeQcsText(const std::string& text) {
    const std::vector<Line> lines = splitLines(text);
    Reader reader(lines);
    reader.run();
}

QcsStatus mergeQcsFile(const std::string& path) {
    // The extension is checked before any read; the read is limited to kQcsFileLimit, and any read
    // failure is reported as CannotOpen.
    if (!hasQcsExtension(path)) return QcsStatus::UnknownExtension;
    std::string text;
    if (ReadRegularFile(path, kQcsFileLimit, &text) != ReadStatus::Ok) return QcsStatus::CannotOpen;
    mergeQcsText(text);
    return QcsStatus::Ok;
}

const char* qcsLoadMessage(QcsStatus status) {
    switch (status) {
        // Ok has no message, and nullptr is returned for it.
        case QcsStatus::Ok: return nullptr;
        case QcsStatus::UnknownExtension: return "Don't recognize this extension";
        case QcsStatus::CannotOpen: return "Error's during Control store init";
    }
    return nullptr;
}
