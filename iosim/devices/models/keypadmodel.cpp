/*
 * Scans the matrix only at port accesses: a write latches the row select and rescans, and a read
 * rescans before returning the code.
 */
#include "iosim/devices/models/keypadmodel.h"

const char* const keypadLegends[kKeypadRows][kKeypadColumns] = {
    {"1", "2", "3", "A"},
    {"4", "5", "6", "B"},
    {"7", "8", "9", "C"},
    {"*", "0", "#", "D"},
};

void KeypadModel::Scan() {
    columnCode = 0;
    for (int row = kKeypadRows - 1; row >= 0; --row) {
        // Row r is selected by bit 4 + r; rowSelect 0x30 ORs the held columns of rows 0 and 1.
        if (!(rowSelect & (0x10 << row))) continue;
        for (int col = 0; col < kKeypadColumns; ++col)
            if (keys[row][col]) columnCode |= static_cast<unsigned char>(1u << col);
    }
    keyDown = columnCode != 0;
}

void KeypadModel::Output(unsigned char value, int /*offset*/) {
    rowSelect = value & 0xF0;
    Scan();
}

unsigned char KeypadModel::Input(int /*offset*/) {
    Scan();
    return columnCode;
}
