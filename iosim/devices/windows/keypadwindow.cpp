/*
 * Shows a keypad of sixteen latching key controls over a background picture, with a lamp for the
 * model's key-down state. The frame owns the model. Each port read or write first copies every
 * key's on state into model.keys through ReadKeys, then hands off to the model. Output repaints
 * only the lamp box. The Interrupts menu sets the model's interrupt enable, and its check marks
 * follow bit 0 of model.option.
 */
#include "iosim/devices/windows/keypadwindow.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

#include "appface/embeddedpicture.h"
#include "embedded/iosim_devices_png.h"
#include "iosim/gui/iosimdraw.h"
#include "iosim/devices/windows/canvasdraw.h"

namespace {

// Left edges of the key columns in canvas pixels, indexed by column in KeypadKeyPosition.
const int kKeyX[kKeypadColumns] = {60, 94, 128, 163};
const int kKeyY[kKeypadRows] = {116, 148, 179, 212};
constexpr int kTitleCentre = 120;
constexpr int kLampX = 178, kLampY = 74;
// Box around the lamp centre (178, 74), from 172 to 184 each way. The size-0 lamp spans 173 to
// 183, so refreshing this box alone redraws all of it.
const wxRect kLampArea(172, 68, 12, 12);

struct KeyPicture {
    const unsigned char* data;
    const std::size_t* size;
};
// By row and column, as the legends.
const KeyPicture kKeyPictures[kKeypadRows][kKeypadColumns] = {
    {{keypad_1_png, &keypad_1_png_size},
     {keypad_2_png, &keypad_2_png_size},
     {keypad_3_png, &keypad_3_png_size},
     {keypad_a_png, &keypad_a_png_size}},
    {{keypad_4_png, &keypad_4_png_size},
     {keypad_5_png, &keypad_5_png_size},
     {keypad_6_png, &keypad_6_png_size},
     {keypad_b_png, &keypad_b_png_size}},
    {{keypad_7_png, &keypad_7_png_size},
     {keypad_8_png, &keypad_8_png_size},
     {keypad_9_png, &keypad_9_png_size},
     {keypad_c_png, &keypad_c_png_size}},
    {{keypad_star_png, &keypad_star_png_size},
     {keypad_0_png, &keypad_0_png_size},
     {keypad_hash_png, &keypad_hash_png_size},
     {keypad_d_png, &keypad_d_png_size}},
};

// Decoded at file scope and replaced by each canvas constructor; each key gets its pictures by
// value.
wxBitmap bm_keypad[kKeypadRows][kKeypadColumns];
wxBitmap bm_keypad_pressed;

// A held key shows the pressed mark over its own face, centred, so the key
// keeps its legend's place and no strip of the control stays undrawn.
wxBitmap HeldKey(const wxBitmap& face, const wxBitmap& pressed) {
    // If either picture failed to decode, the held face is the pressed mark alone.
    if (!face.IsOk() || !pressed.IsOk()) return pressed;
    // 20 x 17 is the key control's own size, so the composite covers the whole control.
    wxBitmap held(20, 17, 24);
    wxMemoryDC dc(held);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.DrawBitmap(face, 0, 0, false);
    // A 12 x 9 mark, for example, lands at ((20 - 12) / 2, (17 - 9) / 2) = (4, 4).
    dc.DrawBitmap(pressed, (20 - pressed.GetWidth()) / 2, (17 - pressed.GetHeight()) / 2, false);
    // Released from the memory context before the bitmap is returned for use elsewhere.
    dc.SelectObject(wxNullBitmap);
    return held;
}

}  // namespace

// Not bounds-checked: row and column must be valid indexes. For example, (1, 2) gives (128, 148).
wxPoint KeypadKeyPosition(int row, int column) { return wxPoint(kKeyX[column], kKeyY[row]); }

IosimKeypadCanvas::IosimKeypadCanvas(IosimKeypad* owner_, const wxString& title_)
    : IosimSingleCanvas(owner_, {iosim_keypad_png, iosim_keypad_png_size}) {
    title = title_;
    // Decoded before the loop, because HeldKey lays it over every face.
    bm_keypad_pressed = EmbeddedPicture(keypad_pressed_png, keypad_pressed_png_size);
    for (int r = 0; r < kKeypadRows; ++r) {
        for (int c = 0; c < kKeypadColumns; ++c) {
            bm_keypad[r][c] = EmbeddedPicture(kKeyPictures[r][c].data, *kKeyPictures[r][c].size);
            // The composite is the key's on picture and the plain face its off picture.
            keys[r][c] = new wxKpadPushButton(this, HeldKey(bm_keypad[r][c], bm_keypad_pressed), bm_keypad[r][c],
                                              KeypadKeyPosition(r, c));
        }
    }
}

void IosimKeypadCanvas::Render(wxDC& dc) {
    DrawDeviceBackground(dc, this, picture);
    DrawDeviceTitle(dc, this, title, IosimTitleX6(kTitleCentre, static_cast<int>(title.length())));
    // Painting does not scan: the lamp shows the last scan.
    paintDiode(&dc, kLampX, kLampY, 0, owner->model.keyDown);
}

IosimKeypad::IosimKeypad(const wxString& title, const wxPoint& pos, const wxSize& size)
    : IosimDeviceFrame(title, pos, size) {
    auto* bar = new wxMenuBar;
    bar->Append(NewInterruptsMenu(), _("Interrupts"));
    SetMenuBar(bar);
    // Bit 0 clear, so the menu shows interrupts disabled until SetOption or a menu choice changes
    // it.
    model.option = 0;
    SetDeviceClientSize(size);
    canvas = new IosimKeypadCanvas(this, title);
    // Both bindings cover every ID from ID_IRQ_ENABLE to ID_IRQ_DISABLE.
    Bind(wxEVT_MENU, &IosimKeypad::OnIrqControl, this, ID_IRQ_ENABLE, ID_IRQ_DISABLE);
    Bind(wxEVT_UPDATE_UI, &IosimKeypad::OnUpdateMenu, this, ID_IRQ_ENABLE, ID_IRQ_DISABLE);
}

void IosimKeypad::ReadKeys() {
    for (int r = 0; r < kKeypadRows; ++r)
        for (int c = 0; c < kKeypadColumns; ++c) model.keys[r][c] = canvas->keys[r][c]->on;
}

void IosimKeypad::Output(unsigned char value, int offset) {
    // The keys are read at each write so the model works on them as they stand now.
    ReadKeys();
    model.Output(value, offset);
    // false keeps the background, and only the lamp box is invalidated.
    canvas->Refresh(false, &kLampArea);
}

unsigned char IosimKeypad::Input(int offset) {
    ReadKeys();
    return model.Input(offset);
}

// Any bound ID other than ID_IRQ_ENABLE disables.
void IosimKeypad::OnIrqControl(wxCommandEvent& event) { model.SetIrqEnable(event.GetId() == ID_IRQ_ENABLE); }

void IosimKeypad::OnUpdateMenu(wxUpdateUIEvent& event) {
    const bool enabled = (model.option & 1) != 0;
    // Exactly one of the two items is checked at a time.
    event.Check(event.GetId() == ID_IRQ_ENABLE ? enabled : !enabled);
}
