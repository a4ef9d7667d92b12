#include "zentrabix/core/pagelayout.h"

namespace zx {

namespace {
int ToUnits(int mm, int ppi) { return static_cast<int>(mm * ppi / 25.4); }
}  // namespace

PageRects ComputePageRects(PageSetupMM s, int printerWidthMM, int printerHeightMM, int ppiX, int ppiY) {
    if (s.paperWidth <= 0 || s.paperHeight <= 0) {
        const bool printerKnown = printerWidthMM > 0 && printerHeightMM > 0;
        s.paperWidth = printerKnown ? printerWidthMM : 210;
        s.paperHeight = printerKnown ? printerHeightMM : 297;
    }
    // GTK's page setup has no margin fields, so all four at 0 is the usual
    // case; printing from the paper's edge would be clipped by the printer.
    if (s.marginLeft == 0 && s.marginTop == 0 && s.marginRight == 0 && s.marginBottom == 0)
        s.marginLeft = s.marginTop = s.marginRight = s.marginBottom = kDefaultMarginMM;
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
        if (next <= pos) break;
        starts.push_back(pos);
        pos = next;
    }
    return starts;
}

}  // namespace zx
