// The datapath exercise pages (ALU; ALU and memory; ALU, flags and memory):
// eleven rows of levers drive a private DATAPATH record one row at a time
// through the core's asynchDatapath and synchDatapath.
//
// A DpPage is the constant description of one page (sizes, positions, which
// record field each lever column drives, the lamps and values it shows); a
// DpModel is the state of one open page: the record and the current row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercises/core/controlfile.h"
#include "exercises/core/gatepages.h"
#include "exercises/core/marks.h"
#include "sim/datapath.h"

// A one-byte field of DATAPATH, by its offset.
using DpField = size_t;
#define DP_FIELD(member) offsetof(DATAPATH, member)

struct DpFieldAt {
    DpField field;
    int x, y;
};

struct DpPage {
    ControlKind kind;
    const char* title;
    int width, height;   // page and canvas client size
    int unitsX, unitsY;  // page scroll units of 10 px
    int rowY0;           // y of row 0; rows 30 px apart
    int rowLampX;
    int sourceX, sourceW, sourceH;  // Source field at (sourceX, rowY - 10)
    LeverPos clear, reset, clock;
    bool memory;
    int cellX, cellY, cellW, cellH;  // memory pages: cell field
    int barX, barY;                  // memory pages: address bar, 20 x 100
    std::vector<int> columnX;        // column c centred at (columnX[c], row y)
    std::vector<DpField> columnField;
    std::vector<DpField> clearSet;
    std::vector<DpFieldAt> lamps;     // control lamps, lit when the field is non-zero
    std::vector<LeverPos> flagLamps;  // N, Z, V, C; empty for none
    std::vector<DpFieldAt> values;    // bytes drawn as "%2.2X"

    int rowY(int row) const { return rowY0 + 30 * row; }
    int columns() const { return static_cast<int>(columnX.size()); }
};

const DpPage& dpPage(ControlKind kind);

struct DpLatches {
    bool reset = false, clock = false, clear = false;
};

struct DpView {
    Marks lamps;  // row lamps, control lamps, flag lamps
    std::vector<ValueText> values;
    uint8_t cell = 0;  // memory pages: cont[add] for the cell field
};

enum class ViewerScroll { Top, Bottom, LineUp, LineDown, PageUp, PageDown, ThumbTrack, ThumbRelease, Changed };

struct DpModel {
    DATAPATH dp{};
    int row = 0;

    // One step of the page: the latches in the order reset, clock, clear;
    // then the current row of `rows` (its levers and Source field text)
    // applied and the record evaluated.
    DpView paint(const DpPage& page, const ControlRows& rows, DpLatches latches);

    // The memory viewer's address bar; true when the address may have changed
    // (the caller refreshes the cell field and repaints).
    bool scroll(ViewerScroll kind, int thumb);

    // The cell field's text changed: a whole hex number stores its low byte
    // at the viewer's address and gives the field's new text.
    std::optional<std::string> cellText(const std::string& text);
};

inline uint8_t dpByte(const DATAPATH& dp, DpField f) { return reinterpret_cast<const uint8_t*>(&dp)[f]; }
inline void setDpByte(DATAPATH& dp, DpField f, uint8_t v) { reinterpret_cast<uint8_t*>(&dp)[f] = v; }
