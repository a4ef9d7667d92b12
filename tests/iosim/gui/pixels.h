// Drawing into a memory context and reading pixels back.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

// Draws into a white width x height bitmap and returns the result.
inline wxImage DrawToImage(int width, int height, const std::function<void(wxDC&)>& draw) {
    wxBitmap bmp(width, height, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bmp.ConvertToImage();
}

// Edges are antialiased, so tests sample centres and allow some slack.
inline bool Near(const wxImage& img, int x, int y, const wxColour& want, int tolerance = 40) {
    const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
    return std::abs(r - want.Red()) <= tolerance && std::abs(g - want.Green()) <= tolerance &&
           std::abs(b - want.Blue()) <= tolerance;
}

inline std::string PixelText(const wxImage& img, int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ") = rgb(" + std::to_string(img.GetRed(x, y)) + "," +
           std::to_string(img.GetGreen(x, y)) + "," + std::to_string(img.GetBlue(x, y)) + ")";
}
