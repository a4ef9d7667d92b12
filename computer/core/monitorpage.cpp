/*
 * Builds the rows of a program view: decoded instructions starting at an address that DecodePager
 * chooses, with each row's address, bytes, text and a colour for breakpoint, PC and stop address.
 * DecodePager keeps the first and last row address of the page it last filled, plus a scroll
 * position, so that following the PC moves the page only when the PC leaves it. The remaining
 * functions turn a scroll step into a clamped position and parse a hex cell into a byte.
 */
#include "computer/core/monitorpage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "sim/breakpoints.h"
#include "sim/disasm.h"
#include "sim/memory.h"

const int kRegisterRowNumbers[6] = {TAVRO_REG_PC, TAVRO_REG_SP, TAVRO_REG_X, TAVRO_REG_Y, TAVRO_REG_A, TAVRO_REG_CC};
const char* const kRegisterRowLabels[6] = {"PC", "SP", "X", "Y", "A", "CC"};

namespace {

// A null buffer asks TavroDecode only for the instruction length.
unsigned lengthAt(int address) { return TavroDecode(static_cast<uint8_t>(address), nullptr, 0, 1); }

// From b, by instruction lengths, to the first address at or past pc.
int walk(int b, int pc) {
    while (pc > b) {
        const unsigned n = lengthAt(b);
        if (n == 0) break;
        b += int(n);
    }
    return b;
}

}  // namespace

bool DecodePager::Fill(int how, uint8_t pc, int stopAddress, ProgramPage& rows) {
    // Equal first and last addresses, as on a fresh pager, restart the page at pc.
    if (pageFirst == pageLast) pageFirst = pageLast = scrollPos = pc;
    int s;
    switch (how) {
        case DECODE_FOLLOW_PC:
            // A PC above the page is reached by re-walking from kResyncBase, a PC inside the page
            // keeps it, and a PC below the page is reached by walking on from the page's last row.
            if (pageFirst > pc)
                s = walk(kResyncBase, pc);
            else if (pageLast >= pc)
                s = pageFirst;
            else
                s = walk(pageLast, pc);
            break;
        case DECODE_FROM_SCROLL: s = scrollPos; break;
        case DECODE_SAME_PAGE: s = pageFirst; break;
        default: return false;
    }
    pageFirst = s;
    int a = s;
    for (int r = 0; r < kProgramRows; ++r) {
        ProgramRow& row = rows[size_t(r)];
        row = ProgramRow{};
        // Rows past kLastShownAddress stay blank but still count toward kProgramRows.
        if (a > kLastShownAddress) continue;
        char text[512];
        const unsigned n = TavroDecode(static_cast<uint8_t>(a), text, sizeof text, 1);
        row.blank = false;
        row.address = a;
        row.text = text;
        for (unsigned i = 0; i < n; ++i) {
            char b[4];
            std::snprintf(b, sizeof b, "%2.2X ", getMemory(static_cast<uint8_t>(a + int(i)), &tavro));
            row.bytes += b;
        }
        row.colour =
            ProgramRowColour(GetUserBreak(uint64_t(a)) != nullptr, a == pc, stopAddress >= 0 && stopAddress == a);
        // The address is not advanced after the last row, so pageLast is that row's start and a PC
        // on the last row still counts as inside the page.
        if (r < kProgramRows - 1) a += int(n);
    }
    pageLast = a;
    return true;
}

// When several conditions hold, breakpoint with PC wins, then breakpoint, then PC, then stop
// address.
RowColour ProgramRowColour(bool breakpoint, bool isPc, bool stopAtHere) {
    if (breakpoint && isPc) return RowColour::BreakpointPc;
    if (breakpoint) return RowColour::Breakpoint;
    if (isPc) return RowColour::Pc;
    if (stopAtHere) return RowColour::StopAt;
    return RowColour::Plain;
}

int ScrollAfter(int position, ScrollStep step, int thumbPosition) {
    switch (step) {
        case ScrollStep::LineUp: position -= 1; break;
        case ScrollStep::LineDown: position += 1; break;
        case ScrollStep::PageUp: position -= 16; break;
        case ScrollStep::PageDown: position += 16; break;
        case ScrollStep::Thumb: position = thumbPosition; break;
        case ScrollStep::Other: break;
    }
    // A page step is 16 positions; the result is kept within 0..kScrollMax.
    return std::clamp(position, 0, kScrollMax);
}

uint8_t ParseCellByte(const std::string& text) {
    // Text that is not hex gives 0, and only the low byte is kept, so "1FF" gives 0xFF.
    return static_cast<uint8_t>(std::strtol(text.c_str(), nullptr, 16) & 0xFF);
}
