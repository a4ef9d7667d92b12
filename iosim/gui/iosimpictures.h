// Pictures of the panel controls: the jumper's two faces and the hex
// display's face, shared by the controls and DrawHexDisplay.  The levers
// decode their own pictures (levers.cpp); the devices' pictures and
// banners are the device windows' (iosim/devices/windows/devicepictures.h).
//
// Every picture is a PNG compiled into the program.  The shared ones below
// stay empty until InitPanelPictures() decodes them; InitIosimButtons()
// does, once, before any panel control or device window exists.  Controls
// that copy a shared bitmap before that keep an empty copy and draw nothing.
#pragma once

#include <wx/bitmap.h>

// Decodes the shared bitmaps, replacing whatever they held.
void InitPanelPictures();

// The shared bitmaps.
extern wxBitmap bm_jumper_on;
extern wxBitmap bm_jumper_off;
extern wxBitmap bm_lcd_hexdisplay_back;
