#include "microarch/core/qcsfile.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "hwqlib/hwqlib.h"
#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "hwqlib/textlines.h"
#include "microarch/core/controlstore.h"

namespace {

constexpr size_t kNameMax = 64;

const char* skipBlanks(const char* p) {
    while (*p && isblanc(*p)) ++p;
    return p;
}

// Reads exactly `count` characters at p as a number; false when the line
// ends before them or they do not parse.
bool readNumber(const char* p, int count, int base, int* out) {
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
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n > 0) out.append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
}

void writeEntry(std::string& out, ibsig& e, unsigned opcode, unsigned state) {
    if ((e.sig[0] | e.sig[1]) == 0 && !e.comment[0]) return;
    if (e.comment[0] && e.commentPending) {
        appendf(out, "\r\n:I%2.2XQ%1.1X|", opcode, state);
        appendComment(out, e.comment);
        out += "|\r\n";
        e.commentPending = 0;
    }
    for (const signaldef* s = signals; s->name; ++s) {
        if (!((e.sig[0] & s->mask0) || (e.sig[1] & s->mask1))) continue;
        if (state <= 3)
            appendf(out, "\r\n%%%s\t=Q%1.1X", s->name, state);
        else
            appendf(out, "\r\n%%%s\t=I%2.2X*Q%1.1X", s->name, opcode, state);
        const bool gated = (e.cc[0] & s->mask0) || (e.cc[1] & s->mask1);
        if (e.cond != 0 && gated) appendf(out, "*CC[%1.1X]", e.cond & 15u);
    }
}

struct Reader {
    // A lone CR is a byte of its line: the writer keeps it in a comment.
    Reader(const char* text, size_t size) : lines(text, size, LoneCr::InLine) {}

    TextLines lines;
    bool have = false;  // the cursor is on a line still to handle
    // The current line with an end mark, for the parsers; reused, so a
    // line costs no allocation of its own.
    std::string line;
    std::string collected;
    int opcode = 0;
    int state = 0;
    std::string freeText;
    bool pending = false;

    ibsig& entry() { return entryFor(unsigned(opcode), unsigned(state)); }

    void takePending(ibsig& e) {
        if (pending) setComment(e, freeText);
        pending = false;
        freeText.clear();
    }

    void addFreeText(const char* text, size_t size) {
        if (!pending) freeText.clear();
        pending = true;
        // More than a comment holds is never stored.
        if (freeText.size() < 2 * kCommentSize) {
            freeText.append(text, size);
            freeText += '\n';
        }
    }

    void signalLine(const char* p) {
        char name[kNameMax + 1];
        int condition = 0;
        const char* rest = signalExtract(p, name);
        unsigned m0 = 0, m1 = 0;
        if (rest) signalToBm(name, &m0, &m1);
        if (!rest || !stateExtract(rest, &opcode, &state, &condition) || (m0 | m1) == 0) {
            pending = false;
            freeText.clear();
            return;
        }
        ibsig& e = entry();
        e.sig[0] |= m0;
        e.sig[1] |= m1;
        if (condition != 0) {
            e.cc[0] |= m0;
            e.cc[1] |= m1;
            e.cond = static_cast<uint8_t>(condition);
        }
        takePending(e);
    }

    void directiveLine(const char* p) {
        p = skipBlanks(p);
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
            e.cond = 0;
        }
        takePending(e);
    }

    // A comment record starting on the current line (also in `line`).
    // False when the fixed fields do not parse: the line is then free text.
    // Otherwise the cursor is left on the line to handle next.
    bool commentLine() {
        const char* p = line.c_str();
        int op = 0, q = 0;
        if (p[1] != 'I') return false;
        if (!readNumber(p + 2, 2, 16, &op)) return false;
        if (op < 0 || op > 255) return skipLine();  // outside the store
        opcode = op;
        if (p[4] != 'Q') return false;
        if (!readNumber(p + 5, 1, 16, &q)) return false;
        if (q < 0 || q > 15) return skipLine();
        state = q;
        if (p[6] != '|') return false;

        // A comment's own text is never taken for free text.
        pending = false;
        freeText.clear();
        // Files that end every line with CR LF write comment line breaks as
        // bare LF; in LF-only files a line break ends a comment line.
        const bool crlfFile = lines.before() == LineEnd::CrLf;
        auto endsRecord = [crlfFile](LineEnd e) { return e == LineEnd::CrLf || !crlfFile; };

        // entry(): a shared state's comment goes to row FF whatever opcode
        // the line names, as its signal lines do.
        collected.clear();
        const char* piece = lines.begin() + 7;
        size_t size = lines.size() - 7;
        for (;;) {
            const LineEnd end = lines.end();
            if (size > 0 && piece[size - 1] == '|' && (end == LineEnd::None || endsRecord(end))) {
                collected.append(piece, size - 1);
                setComment(entry(), collected);
                return skipLine();
            }
            if (end == LineEnd::None) return skipLine();  // ends inside the comment: dropped
            if (collected.size() < 2 * kCommentSize) {
                collected.append(piece, size);
                collected += '\n';
            }
            have = lines.Advance();
            if (!have) return true;
            if (lines.size() > 0 && lines.begin()[0] == '%' && endsRecord(lines.before())) {
                setComment(entry(), collected);
                return true;
            }
            piece = lines.begin();
            size = lines.size();
        }
    }

    bool skipLine() {
        have = lines.Advance();
        return true;
    }

    void run() {
        have = lines.Advance();
        while (have) {
            const size_t size = lines.size();
            if (size == 0) {
                have = lines.Advance();
                continue;
            }
            const char first = lines.begin()[0];
            if (first == ':' || first == '%' || first == '#') line.assign(lines.begin(), size);
            switch (first) {
                case ':':
                    if (commentLine()) continue;
                    addFreeText(lines.begin(), size);
                    break;
                case '%': signalLine(line.c_str() + 1); break;
                case '#': directiveLine(line.c_str() + 1); break;
                default: addFreeText(lines.begin(), size); break;
            }
            have = lines.Advance();
        }
    }
};

// A file named ".qcs" and nothing else has always loaded, though by the
// rule of every other name it is a hidden file without an extension; it
// stays loadable, so that no student's file is refused that was taken before.
bool hasQcsExtension(const std::string& path) {
    return ExtensionIs(path, "qcs") || strcasecmp(FilenameFromPath(path.c_str()), ".qcs") == 0;
}

}  // namespace

const char* signalExtract(const char* text, char* name) {
    const char* p = skipBlanks(text);
    if (!*p) return nullptr;
    size_t n = 0;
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
            const bool decimal = p[1] && std::isdigit(static_cast<unsigned char>(p[2]));
            int q = 0;
            if (!readNumber(p + 1, decimal ? 2 : 1, decimal ? 10 : 16, &q) || q < 0 || q > 15) return 0;
            *state = q;
            p += decimal ? 3 : 2;
            if (*p == '*' && !readCondition(p, condition)) return 0;
            return 1;
        }
        if (*p == '*') return readCondition(p, condition) ? 1 : 0;
        return 1;
    }
}

std::string qcsText() {
    std::string out;
    for (auto& row : cop)
        for (auto& e : row) e.commentPending = 1;
    for (unsigned q = 0; q <= 3; ++q) writeEntry(out, cop[kSharedRow][q], kSharedRow, q);
    for (unsigned op = 0; op < 256; ++op)
        for (unsigned q = 4; q < 16; ++q) writeEntry(out, cop[op][q], op, q);
    for (auto& row : cop)
        for (auto& e : row) e.commentPending = 0;
    return out;
}

int save_hwtavro(const char* path, SaveTo to, int* error) {
    if (!path || !*path) {
        if (error) *error = ENOENT;
        return 0;
    }
    return ReplaceFileContents(path, qcsText(), error, kNewFileMode, to) ? 1 : 0;
}

void mergeQcsText(const std::string& text) {
    Reader reader(text.data(), text.size());
    reader.run();
}

QcsStatus mergeQcsFile(const std::string& path) {
    if (!hasQcsExtension(path)) return QcsStatus::UnknownExtension;
    std::string text;
    if (ReadRegularFile(path, kQcsFileLimit, &text) != ReadStatus::Ok) return QcsStatus::CannotOpen;
    mergeQcsText(text);
    return QcsStatus::Ok;
}

const char* qcsLoadMessage(QcsStatus status) {
    switch (status) {
        case QcsStatus::Ok: return nullptr;
        case QcsStatus::UnknownExtension: return "Don't recognize this extension";
        case QcsStatus::CannotOpen: return "Error's during Control store init";
    }
    return nullptr;
}
