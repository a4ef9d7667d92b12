// The pictures compiled into the program (cmake/embed.cmake: PNG bytes in
// an array), decoded into bitmaps.  Every window takes its pictures here:
// icons, menu and tool-bar pictures, panel and device backgrounds, the
// exercise pages' and the toolbox's symbols.
#pragma once

#include <cstddef>

#include <wx/bitmap.h>

// The picture in `data`; the null bitmap for no data and for bytes that do
// not decode, without a message: a window then draws without it.  Registers
// the toolkit's PNG handler when it is missing, so that it works before the
// application has set up its handlers (a test's window) as after.
wxBitmap EmbeddedPicture(const unsigned char* data, std::size_t size);
