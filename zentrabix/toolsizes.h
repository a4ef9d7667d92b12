// Outer sizes of the fixed-picture tool windows, from the system metrics.
#pragma once

struct SysMetrics {
    int borderX;   // 4 x wxSYS_BORDER_X
    int borderY;   // 4 x wxSYS_BORDER_Y
    int captionY;  // wxSYS_CAPTION_Y
    int menuY;     // wxSYS_MENU_Y
};

struct PixelSize {
    int width;
    int height;
};

// The metrics as the system reports them, each clamped to at least 0: GTK
// answers -1 for metrics asked without a window.
SysMetrics clampedMetrics(int borderX, int borderY, int captionY, int menuY);

// Outer size of a tool window with a menu bar around the given client size.
PixelSize toolOuterSize(PixelSize client, const SysMetrics& m);
