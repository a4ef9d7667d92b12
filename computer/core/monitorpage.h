// monitorpage: the monitor window's views of tavro as plain data: the
// twelve-row disassembly page that follows the PC, the row colours, the
// scroll rules and how typed cell text becomes a byte.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr int kProgramRows = 12;
constexpr int kScrollMax = 255 - kProgramRows;  // 243
constexpr int kResyncBase = 0x20;               // where the page restarts when the PC lies before it
constexpr int kLastShownAddress = 0xFA;         // rows beyond it stay empty

enum class RowColour { Plain, Pc, Breakpoint, BreakpointPc, StopAt };

struct ProgramRow {
    bool blank = true;
    int address = 0;
    std::string bytes;  // "86 05 "
    std::string text;   // "LDA   #$05"
    RowColour colour = RowColour::Plain;
};

using ProgramPage = std::array<ProgramRow, kProgramRows>;

// How UpdateDecodeWindow chooses its first row.
enum DecodeHow { DECODE_FOLLOW_PC = 0, DECODE_FROM_SCROLL = 1, DECODE_SAME_PAGE = 2 };

struct DecodePager {
    int pageFirst = 0;
    int pageLast = 0;  // address of the twelfth row
    int scrollPos = 0;

    // Fills the rows from tavro's memory; false (rows untouched) for an
    // unknown `how`.  stopAddress >= 0 while "Stop at" is armed.
    bool Fill(int how, uint8_t pc, int stopAddress, ProgramPage& rows);
};

// Breakpoint and PC beat Stop-at.
RowColour ProgramRowColour(bool breakpoint, bool isPc, bool stopAtHere);

enum class ScrollStep { LineUp, LineDown, PageUp, PageDown, Thumb, Other };
// The scroll position after a scroll-bar event, within 0..243.
int ScrollAfter(int position, ScrollStep step, int thumbPosition);

// A grid cell's text read as C's strtol does in base 16, low byte kept:
// "1FF" -> 0xFF, "zz" -> 0, " -1" -> 0xFF.
uint8_t ParseCellByte(const std::string& text);

// Register grid rows: PC, SP, X, Y, A, CC (register numbers of the core).
extern const int kRegisterRowNumbers[6];
extern const char* const kRegisterRowLabels[6];
