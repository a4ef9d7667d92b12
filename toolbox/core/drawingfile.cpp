/*
 * Writes and reads the line-based drawing format. WriteDrawing emits the header, one block per
 * used slot (component line, non-empty box lines, a closing "<"), then the trailer. ReadDrawing
 * runs two states: outside a block it looks for a component line and lets LoadComp place it.
 * Inside a block it collects box texts into the component's loaded strings until "<", when
 * finishComponent hands them to the view. SaveDrawingFile and LoadDrawingFile wrap these two with
 * the file helpers.
 */
#include "toolbox/core/drawingfile.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "hwqlib/hwqlib.h"
#include "hwqlib/file/readfile.h"
#include "hwqlib/file/savefile.h"
#include "hwqlib/textlines.h"
#include "toolbox/core/commands.h"

namespace switchnet {

const char* const kDrawingHeader = "## Zentrabix - Switchnet Tool, Version 3";

namespace {

// %d of scanf: blanks, an optional sign, at least one digit; refuses
// numbers that do not fit an int.
bool scanInt(const std::string& s, size_t& pos, int& out) {
    while (pos < s.size() && isAsciiSpace(s[pos])) ++pos;
    bool neg = false;
    // The sign is consumed even when no digit follows, and the digit check below then fails.
    if (pos < s.size() && (s[pos] == '-' || s[pos] == '+')) neg = s[pos++] == '-';
    if (pos >= s.size() || !std::isdigit(static_cast<unsigned char>(s[pos]))) return false;
    long long v = 0;
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
        v = v * 10 + (s[pos++] - '0');
        // Checked after every digit, so v never grows far past INT_MAX; this also refuses
        // -2147483648, whose magnitude is INT_MAX + 1.
        if (v > INT_MAX) return false;
    }
    out = static_cast<int>(neg ? -v : v);
    return true;
}

// Advances pos over lit; on a mismatch pos is left part-way, and every caller then gives up on the
// line.
bool literal(const std::string& s, size_t& pos, const char* lit) {
    for (; *lit; ++lit, ++pos)
        if (pos >= s.size() || s[pos] != *lit) return false;
    return true;
}

bool componentLine(const std::string& s, int& n, int& k, int& x, int& y) {
    size_t pos = 0;
    // Example: ">NUM:0,TYPE:29,X=60,Y=30" gives n 0, k 29, x 60, y 30; anything after the Y number
    // is ignored.
    return literal(s, pos, ">NUM:") && scanInt(s, pos, n) && literal(s, pos, ",TYPE:") && scanInt(s, pos, k) &&
           literal(s, pos, ",X=") && scanInt(s, pos, x) && literal(s, pos, ",Y=") && scanInt(s, pos, y);
}

// "IV[i]text": false when no index; the text is the first run of non-blank
// characters after "]", empty when there is none.
bool boxLine(const std::string& s, int& index, std::string& text) {
    size_t pos = 0;
    if (!literal(s, pos, "IV[") || !scanInt(s, pos, index) || !literal(s, pos, "]")) return false;
    while (pos < s.size() && isAsciiSpace(s[pos])) ++pos;
    const size_t start = pos;
    while (pos < s.size() && !isAsciiSpace(s[pos])) ++pos;
    // Example: "IV[1]  A B" gives index 1 and text "A"; whatever follows the first blank after the
    // text is dropped.
    text = s.substr(start, pos - start);
    return true;
}

// Positions far outside any canvas would only overflow the box arithmetic.
int clampPosition(int v) {
    constexpr int kLimit = 1000000;
    // Example: 5000000 becomes 1000000 and -5000000 becomes -1000000.
    return v < -kLimit ? -kLimit : v > kLimit ? kLimit : v;
}

void finishComponent(SwitchNet& net, int i) {
    const comp& c = net.comps[i];
    // The texts reach the view only when the block ends, so a box named twice in one block keeps
    // its last text.
    if (net.view)
        for (int b = 0; b < BoxCount(c.kind); ++b) net.view->SetBoxText(i, b, c.loaded[b]);
}

}  // namespace

void WriteDrawing(const SwitchNet& net, std::ostream& out) {
    out << kDrawingHeader << '\n';
    for (int i = 0; i < kSlots; ++i) {
        const comp& c = net.comps[i];
        if (!c.used) continue;
        // Under kMoveChosen the component has not been picked up yet, so it is saved at X, Y like
        // any placed one.
        const bool following = i == net.selected && net.editState != kIdle && net.editState != kMoveChosen;
        if (following && net.editState == kNewFollows) continue;
        const int x = following ? c.placedX : c.X;
        const int y = following ? c.placedY : c.Y;
        out << ">NUM:" << i << ",TYPE:" << int(c.kind) << ",X=" << x << ",Y=" << y << '\n';
        for (int b = 0; b < BoxCount(c.kind); ++b) {
            const std::string text = net.view ? net.view->BoxText(i, b) : std::string();
            // Empty boxes are not written, which is why a box the file names no text for reads
            // back empty.
            if (!text.empty()) out << "IV[" << b << ']' << text << '\n';
        }
        out << "<\n";
    }
    out << "##<\n";
}

int ReadDrawing(SwitchNet& net, std::istream& in) {
    int current = -1;
    int read = 0;
    std::string line;
    while (ReadTextLine(in, line)) {
        // While current is -1, lines that are no component line or that LoadComp refuses are
        // skipped, and so are the box lines that follow a refused component.
        if (current < 0) {
            int n, k, x, y;
            if (line.empty() || line[0] != '>' || !componentLine(line, n, k, x, y)) continue;
            if (!LoadComp(net, n, k, clampPosition(x), clampPosition(y))) continue;
            current = n;
            continue;
        }
        // "<" ends the block; the "##<" trailer starts with '#' and is ignored outside a block.
        if (!line.empty() && line[0] == '<') {
            finishComponent(net, current);
            ++read;
            current = -1;
            continue;
        }
        int index;
        std::string text;
        // The index is kept within the kind's box count before loaded is written.
        if (!line.empty() && line[0] == 'I' && boxLine(line, index, text) && index >= 0 &&
            index < BoxCount(net.comps[current].kind))
            net.comps[current].loaded[index] = text;
    }
    // A block cut off by the end of the file is still finished and counted.
    if (current >= 0) {
        finishComponent(net, current);
        ++read;
    }
    return read;
}

bool SaveDrawingFile(const SwitchNet& net, const std::string& path, SaveTo to, int* error) {
    std::ostringstream text;
    WriteDrawing(net, text);
    // The whole text is built in memory first and handed to the save in one call.
    return ReplaceFileContents(path, text.str(), error, kNewFileMode, to);
}

bool LoadDrawingFile(SwitchNet& net, const std::string& path) {
    std::string text;
    // Every status other than Ok returns before the net is touched.
    if (ReadRegularFile(path, kDrawingFileLimit, &text) != ReadStatus::Ok) return false;
    std::istringstream in(text);
    // The count is dropped: a readable file with no valid component still loads, as an empty
    // drawing.
    ReadDrawing(net, in);
    return true;
}

}  // namespace switchnet
