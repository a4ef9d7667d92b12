// panellayout: where everything sits on the front panel (870 x 600 client
// pixels).  The background picture (art/computer/tavro_processor.svg) carries
// the labels for exactly these positions; change both together.
#pragma once

struct PanelPoint {
    int x, y;
};

struct PanelRect {
    int x, y, width, height;
    bool operator==(const PanelRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

namespace panel {

constexpr int kWidth = 870;
constexpr int kHeight = 600;

// Lever centres (each lever is 15 x 28).
constexpr PanelPoint kAddressSource{760, 76};   // up: auto (PC), down: manual
constexpr PanelPoint kAddressHigh{760, 122};    // A7..A4, up +, down -
constexpr PanelPoint kAddressLow{805, 122};     // A3..A0
constexpr PanelPoint kDisplayModify{760, 212};  // up: display, down: modify
constexpr PanelPoint kDeposit{805, 212};
constexpr PanelPoint kDataHigh{760, 256};  // D7..D4
constexpr PanelPoint kDataLow{805, 256};   // D3..D0
constexpr PanelPoint kReset{760, 316};
constexpr PanelPoint kRunStop{760, 362};  // up: stop, down: run
constexpr PanelPoint kStep{805, 362};

// Two-digit displays (57 x 38), by their top-left corner.
constexpr PanelPoint kAddressDisplay{456, 270};
constexpr PanelPoint kDataDisplay{543, 270};
constexpr PanelPoint kRegA{275, 60};
constexpr PanelPoint kRegX{368, 60};
constexpr PanelPoint kRegY{455, 60};
constexpr PanelPoint kRegSP{542, 60};
constexpr PanelPoint kRegPC{629, 60};
constexpr int kHexDisplayWidth = 57;
constexpr int kHexDisplayHeight = 38;

// Condition-code lamps I N Z V C (10 px), centred at y 121.
constexpr int kFlagLampX[5] = {273, 288, 302, 316, 330};
constexpr int kFlagLampY = 121;
constexpr unsigned char kFlagBits[5] = {0x10, 0x08, 0x04, 0x02, 0x01};

// Interrupt lamps (10 px), centred.
constexpr PanelPoint kAcknowledgeLamp{704, 341};  // green
constexpr PanelPoint kRequestLamp{704, 370};      // red

// Port lamp bars, by their top-left corner: eight 7 x 17 lamps.
constexpr int kBarY = 468;
constexpr int kInFCx = 312;
constexpr int kInFBx = 59;
constexpr int kOutFCx = 422;
constexpr int kOutFBx = 171;
constexpr int kBarLampOffset[8] = {0, 9, 18, 27, 55, 64, 73, 82};  // bit 7 first
constexpr int kBarLampWidth = 7;
constexpr int kBarLampHeight = 17;

}  // namespace panel
