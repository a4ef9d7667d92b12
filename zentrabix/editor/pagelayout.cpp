/*
 * Turns a page setup given in millimetres into device-unit rectangles, and cuts a text into pages
 * by calling a layout callback until the text ends or the callback stops advancing.
 */
#include "pagelayout.h"

namespace zx {

namespace {
// Truncates: 210 mm at 96 ppi is 20160 / 25.4 = 793.7, giving 793.
int ToUnits(int mm, int ppi) { return static_cast<int>(mm * ppi / 25.4); }
}  // namespace

PageRects ComputePageRects(PageSetupMM s, int printerWidthMM, int printerHeightMM, int ppiX, int ppiY) {
    // Without a paper size, the printer's size is used, or 210 by 297 mm when that is unknown too.
    if (s.paperWidth <= 0 || s.paperHeight <= 0) {
        const bool printerKnown = printerWidthMM > 0 && printerHeightMM > 0;
        s.paperWidth = printerKnown ? printerWidthMM : 210;
        s.paperHeight = printerKnown ? printerHeightMM : 297;
    }
    PageRects r;
    const int w = ToUnits(s.paperWidth, ppiX), h = ToUnits(s.paperHeight, ppiY);
    r.page = {0, 0, w, h};
    const int left = ToUnits(s.marginLeft, ppiX), right = ToUnits(s.marginRight, ppiX);
    const int top = ToUnits(s.marginTop, ppiY), bottom = ToUnits(s.marginBottom, ppiY);
    r.print = {left, top, w - left - right, h - top - bottom};
    return r;
}

std::vector<int> PageStarts(int textLength, const std::function<int(int)>& layOutPage) {
    std::vector<int> starts;
    for (int pos = 0; pos < textLength;) {
        const int next = layOutPage(pos);
        // A callback that does not move forward ends the list, so it cannot loop forever; an empty
        // text gives no pages.
        if (next <= pos) break;
        starts.push_back(pos);
        pos = next;
    }
    return starts;
}

}  // namespace zx
