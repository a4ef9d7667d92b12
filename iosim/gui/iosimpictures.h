// Pictures of the I/O devices and panel controls.
//
// Every picture is a PNG compiled into the program.  The shared ones below
// stay empty until InitIosimButtons() decodes them; the main window calls it
// once, before any panel control or device window exists.  Controls that
// copy a shared bitmap before that keep an empty copy and draw nothing.
#pragma once

#include <cstddef>

#include <wx/bitmap.h>

// Decodes the shared bitmaps, replacing whatever they held.
void InitIosimButtons();

// Banner picture for a device type of the catalogue (1 bar graph, 2 DIL
// switch, 3 hex display, 4 seven-segment, 5 interrupt flip-flops,
// 6 terminal, 12 keypad, 14 stepper motor).  Any other type gives the null
// bitmap.  `variant` is accepted for the dialog's sake and ignored.
wxBitmap getDeviceBitmap(int type, int variant);

// The shared bitmaps.
extern wxBitmap bm_jumper_on;
extern wxBitmap bm_jumper_off;
extern wxBitmap bm_lcd_hexdisplay_back;
extern wxBitmap bm_iosim_bargraph8_klv_view;
extern wxBitmap bm_iosim_switch8_klv_view;
extern wxBitmap bm_iosim_hexdisplay_view;
extern wxBitmap bm_iosim_7seg_klv_view;
extern wxBitmap bm_iosim_flipflop_view;
extern wxBitmap bm_iosim_terminal_view;
extern wxBitmap bm_iosim_keypad_view;
extern wxBitmap bm_iosim_stepper_view;
