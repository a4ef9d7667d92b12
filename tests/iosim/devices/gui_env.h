// Device test support: drawing a canvas into a memory
// context, and pixel checks that sample centres with a tolerance (edges
// are antialiased).
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/window.h>

#include "tests/support/wxtest.h"

// What a canvas's Render draws, as an image.
template <class Canvas>
wxImage RenderCanvas(Canvas* canvas) {
    const wxSize size = canvas->GetClientSize();
    wxBitmap bmp(size.x, size.y, 24);
    {
        wxMemoryDC dc(bmp);
        canvas->Render(dc);
    }
    return bmp.ConvertToImage();
}

inline bool Near(const wxImage& img, int x, int y, const wxColour& want, int tolerance = 40) {
    return std::abs(img.GetRed(x, y) - want.Red()) <= tolerance &&
           std::abs(img.GetGreen(x, y) - want.Green()) <= tolerance &&
           std::abs(img.GetBlue(x, y) - want.Blue()) <= tolerance;
}

inline std::string PixelText(const wxImage& img, int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = rgb(" + std::to_string(img.GetRed(x, y)) + "," +
           std::to_string(img.GetGreen(x, y)) + "," + std::to_string(img.GetBlue(x, y)) + ")";
}

// A red lamp or segment: strong red, little green and blue.
inline bool IsLitRed(const wxImage& img, int x, int y) {
    return img.GetRed(x, y) > 200 && img.GetGreen(x, y) < 90 && img.GetBlue(x, y) < 90;
}
