/*
 * Derives a tool window's outer size from clamped system metrics.
 */
#include "zentrabix/toolsizes.h"

#include <algorithm>

SysMetrics clampedMetrics(int borderX, int borderY, int captionY, int menuY) {
    return {std::max(0, 4 * borderX), std::max(0, 4 * borderY), std::max(0, captionY), std::max(0, menuY)};
}

PixelSize toolOuterSize(PixelSize client, const SysMetrics& m) {
    // For example, client 200 x 100 with borders 4, caption 20 and menu 18 gives 208 x 146.
    return {client.width + 2 * m.borderX, client.height + m.captionY + 2 * m.borderY + m.menuY};
}
