// Lamps, lamp rows, two-digit hex displays and thick signal lines that the
// simulation windows paint over their background pictures.
//
// Every helper draws one element at the given position of any drawing
// context (paint, buffered or memory), keeps no state and leaves the pen and
// brush it used selected.  Nothing is invalidated: callers refresh the area
// and call the helper again from their paint handler.
#pragma once

#include <wx/dc.h>

// Round red/grey lamp centred on (x, y): size 1 is 16 px across, size 0 is
// 10 px, anything else 6 px.
void paintDiode(wxDC* dc, int x, int y, int size, int on);

// 10 px lamp centred on (x, y): colour 0 green, 1 orange, 2 red when on,
// grey when off.
void colourDiode(wxDC* dc, int x, int y, int colour, int on);

// How paintExtDiode marks an undriven line (kind 2): the switch-net toolbox
// crosses the white lamp, the other panels leave it plain.
enum class UndrivenMark { Plain, Cross };

// Four-state lamp centred on (x, y), 16 px when big, else 10 px.  kind: 0
// red (logic 1), 1 grey (logic 0), 2 white (undriven), 3 black (conflict).
void paintExtDiode(wxDC* dc, int x, int y, int big, int kind, UndrivenMark mark);

// One byte as a row of eight 6 px lamps in a 61 x 15 grey box at (x, y);
// bit 7 is the leftmost lamp.
void DrawDiode8Ramp(wxDC* dc, int x, int y, unsigned char value);

// Two slanted hex digits on bm_lcd_hexdisplay_back (57 x 38) at (x, y): the
// high nibble at (x + 2, y + 2), the low nibble at (x + 30, y + 2).
void DrawHexDisplay(wxDC* dc, int x, int y, unsigned char value);

// One slanted seven-segment hex digit with its origin at (x, y); values
// above 15 leave all segments grey.
void DrawHexDigit(wxDC* dc, int x, int y, unsigned char value);

// 3 px line, red when on, grey when off.
void DrawThickLine(wxDC* dc, int on, int x1, int y1, int x2, int y2);

// Segment bits of the hex font (bit 0 a ... bit 6 g) for values 0 to 15,
// 0 for anything larger.
unsigned char HexDigitSegments(unsigned char value);
