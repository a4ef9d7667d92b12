// Keypad: a 4 x 4 key matrix.  A program selects rows with bits 4 to 7 of
// the byte written to 0xFB (bit 4 row 1 ... bit 7 row 4) and reads the column
// code of the held keys of the selected rows at 0xFC (bit 0 the left column).
// A held key in a selected row requests an interrupt when option bit 0 is
// set.  The code and the request change only at a port access (a scan).
#pragma once

constexpr int kKeypadRows = 4;
constexpr int kKeypadColumns = 4;

// Legends of the keys, by row and column.
extern const char* const keypadLegends[kKeypadRows][kKeypadColumns];

class KeypadModel {
public:
    bool keys[kKeypadRows][kKeypadColumns] = {};  // key held down
    unsigned char rowSelect = 0;
    unsigned char columnCode = 0;
    bool keyDown = false;  // the request line
    int option = 0;        // bit 0: interrupt enable

    // Program write to 0xFB: selects rows (low bits ignored) and scans.
    void Output(unsigned char value, int offset);
    // Program read of 0xFC: scans, then the column code.
    unsigned char Input(int offset);
    int IsIrq() const { return (option & 1) && keyDown ? 1 : 0; }
    void SetOption(int value) { option = value; }
    void SetIrqEnable(bool enable) { option = enable ? (option | 1) : (option & ~1); }

private:
    void Scan();
};
