// The devices' banners: a picture of each device type's board, which the
// I/O setup dialog shows for the selected row.  The device windows'
// backgrounds and key faces are compiled in beside them
// ("embedded/iosim_devices_png.h"); each window decodes its own as it is
// made.
//
// The banners stay empty until InitIosimButtons() decodes them, together
// with the panel controls' shared pictures (InitPanelPictures,
// iosim/gui/iosimpictures.h); the main window calls it once, before any
// panel control or device window exists.
#pragma once

#include <wx/bitmap.h>

// Decodes the panel controls' shared pictures and the banners, replacing
// whatever they held.
void InitIosimButtons();

// Banner picture for a device type of the catalogue (1 bar graph, 2 DIL
// switch, 3 hex display, 4 seven-segment, 5 interrupt flip-flops,
// 6 terminal, 12 keypad, 14 stepper motor).  Any other type gives the null
// bitmap.  `variant` is accepted for the dialog's sake and ignored.
wxBitmap getDeviceBitmap(int type, int variant);

// The banners.
extern wxBitmap bm_iosim_bargraph8_klv_view;
extern wxBitmap bm_iosim_switch8_klv_view;
extern wxBitmap bm_iosim_hexdisplay_view;
extern wxBitmap bm_iosim_7seg_klv_view;
extern wxBitmap bm_iosim_flipflop_view;
extern wxBitmap bm_iosim_terminal_view;
extern wxBitmap bm_iosim_keypad_view;
extern wxBitmap bm_iosim_stepper_view;
