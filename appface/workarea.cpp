/*
 * Keeps top-level windows inside a display's work area. RectInArea computes the clamped rectangle
 * and KeepInArea applies it to a window. ShowInArea does the same, shows the window, and clamps
 * once more after the window manager's first resize adds its frame.
 */
#include "appface/workarea.h"

#include <algorithm>
#include <memory>

#include <wx/display.h>
#include <wx/toplevel.h>

wxRect RectInArea(const wxRect& rect, const wxRect& area) {
    wxRect r(rect.GetPosition(), wxSize(std::min(rect.width, area.width), std::min(rect.height, area.height)));
    // The right edge is kept inside and the left edge never goes left of the area; e.g. an area x
    // 0..1919 and width 800 at x 1500 give min(1500, 1120) = 1120.
    r.x = std::max(area.x, std::min(r.x, area.GetRight() - r.width + 1));
    r.y = std::max(area.y, std::min(r.y, area.GetBottom() - r.height + 1));
    return r;
}

wxRect WorkAreaOf(const wxWindow* window) {
    const int index = window ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
}

void KeepInArea(wxTopLevelWindow* window, const wxRect& area) {
    const wxRect now = window->GetRect();
    const wxRect inside = RectInArea(now, area);
    // Through the client size: a window that cannot be resized keeps the
    // size of its contents, which then have to shrink with it.
    if (inside.GetSize() != now.GetSize())
        window->SetClientSize(window->GetClientSize() - (now.GetSize() - inside.GetSize()));
    if (inside.GetPosition() != now.GetPosition()) window->Move(inside.GetPosition());
}

void ShowInArea(wxTopLevelWindow* window, const wxRect& area) {
    KeepInArea(window, area);
    const wxSize placed = window->GetSize();
    window->Show();
    // The shared flag lets the correction run only on the first size change that differs from the
    // placed size, so later resizes are left alone.
    auto framed = std::make_shared<bool>(false);
    window->Bind(wxEVT_SIZE, [window, area, placed, framed](wxSizeEvent& event) {
        event.Skip();
        if (*framed || window->GetSize() == placed) return;
        *framed = true;
        window->CallAfter([window, area] { KeepInArea(window, area); });
    });
}
