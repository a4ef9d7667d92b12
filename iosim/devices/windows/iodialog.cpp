/*
 * Builds and runs the I/O setup dialog: a port list, a device list filtered by the chosen slot, a
 * banner picture of the chosen device type, and Connect, OK and Cancel buttons. Init must run
 * before the dialog is shown; it rebuilds the catalogue, fills both lists and records the dialog
 * in a file-level pointer that OpenIoDialog and ioDialogUpdate read and the destructor clears. A
 * click in either list works out again whether Connect is allowed. Connect attaches the chosen
 * type to the chosen slot, and OK or Cancel end the modal loop after cleanDirty or removeDirty.
 */
#include "iosim/devices/windows/iodialog.h"

#include <algorithm>

#include <wx/statbox.h>

#include "hwqlib/hwqlib.h"
#include "iosim/iocatalogue.h"
#include "iosim/iolinks.h"
#include "iosim/devices/windows/devicepictures.h"
#include "iosim/devices/models/slotchoice.h"
#include "iosim/devices/windows/listrows.h"

// Both list events are bound with wxID_ANY, so clicks in the port list and in the device list
// reach the same handlers, which tell the two lists apart by event ID.
wxBEGIN_EVENT_TABLE(ioDialog, wxDialog)
    EVT_LISTBOX(wxID_ANY, ioDialog::OnListBoxClick)
    EVT_LISTBOX_DCLICK(wxID_ANY, ioDialog::OnListBoxDClick)
    EVT_BUTTON(ID_IODIALOG_CONNECT, ioDialog::OnConnect)
    EVT_BUTTON(ID_IODIALOG_OK, ioDialog::OnOK)
    EVT_BUTTON(ID_IODIALOG_CANCEL, ioDialog::OnCancel)
wxEND_EVENT_TABLE()

namespace {
// Set by Init and not by the constructor, so a dialog that was built but never initialised is not
// reported as open.
ioDialog* ioDialogPtr = nullptr;

// `width` wide and 140 high, and tall enough to show `rows`
// entries without scrolling: GTK's rows are taller than the 140 allow for.
wxSize ListMinSize(wxListBox* list, int width, int rows) {
    // Example: if the rows need 175 pixels the list is 175 high; if they need 120, it stays at
    // 140.
    return wxSize(width, std::max(140, ListHeightForRows(list, rows)));
}
}  // namespace

ioDialog::ioDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style) {
    // Two rows of three cells: the port box, the device box and the banner fill the first row, and
    // the button row takes the first cell of the second row.
    grid = new wxFlexGridSizer(2, 3, 0, 0);

    auto* portBox = new wxStaticBoxSizer(wxVERTICAL, this, "IO-ports");
    portList = new wxListBox(portBox->GetStaticBox(), ID_IODIALOG_PORTS, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxLB_SINGLE);
    portList->SetMinSize(ListMinSize(portList, 280, IOSIM_PORT_SLOTS));
    portBox->Add(portList, 0, wxALIGN_RIGHT | wxALL, 5);

    auto* deviceBox = new wxStaticBoxSizer(wxVERTICAL, this, "IO-devices");
    deviceList = new wxListBox(deviceBox->GetStaticBox(), ID_IODIALOG_DEVICES, wxDefaultPosition, wxDefaultSize, 0,
                               nullptr, wxLB_SINGLE);
    deviceList->SetMinSize(ListMinSize(deviceList, 200, IOSIM_CATALOGUE));
    deviceBox->Add(deviceList, 0, wxALIGN_CENTER | wxALL, 5);

    banner = new wxBannerWindow(this, wxID_ANY, wxLEFT, wxDefaultPosition, wxDefaultSize, 0, "bannerwindow");
    banner->SetMinSize(wxSize(200, 200));
    // With no device chosen the banner shows nothing, not a gradient.
    banner->SetGradient(GetBackgroundColour(), GetBackgroundColour());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    connectButton = new wxButton(this, ID_IODIALOG_CONNECT, _("Connect"));
    okButton = new wxButton(this, ID_IODIALOG_OK, _("OK"));
    cancelButton = new wxButton(this, ID_IODIALOG_CANCEL, _("Cancel"));
    buttons->Add(connectButton, 0, wxALL, 5);
    buttons->Add(okButton, 0, wxALL, 5);
    buttons->Add(cancelButton, 0, wxALL, 5);
    // Connect starts disabled; only a list click that finds a free slot and a device row of a
    // known type turns it on.
    connectButton->Disable();
    connectButton->SetDefault();

    grid->Add(portBox, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(deviceBox, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(banner, 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(buttons, 1, wxEXPAND | wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    SetMinSize(wxSize(400, 300));
    SetSizerAndFit(grid);
    // Escape ends the dialog the OK way, so connected devices are kept.
    SetEscapeId(ID_IODIALOG_OK);
    // A focused list would select its first row by itself under GTK; the
    // dialog opens with nothing chosen.
    okButton->SetFocus();
    CentreOnScreen(wxBOTH);
}

ioDialog::~ioDialog() {
    // Cleared only while it still points at this dialog, so destroying an older dialog does not
    // forget a newer one.
    if (ioDialogPtr == this) ioDialogPtr = nullptr;
}

void ioDialog::Init() {
    // The catalogue is rebuilt on every Init, before DeviceRowsForSlot(-1) lists the rows for no
    // chosen slot.
    IosimRebuildCatalogue();
    portList->Clear();
    for (const IoPortSlot& slot : ports) portList->Append(wxString::FromUTF8(slot.label));
    deviceList->Clear();
    for (const std::string& row : DeviceRowsForSlot(-1)) deviceList->Append(wxString::FromUTF8(row));
    ioDialogPtr = this;
}

void ioDialog::ShowDevicePicture(int type) {
    const wxBitmap picture = getDeviceBitmap(type, -1);
    // A picture that is not valid means the type has no banner, which is recorded as -1.
    bannerType = picture.IsOk() ? type : -1;
    banner->SetBitmap(picture);
}

void ioDialog::OnListBoxClick(wxCommandEvent& event) {
    // Connect is disabled first so that every early return leaves it off.
    connectButton->Disable();
    const int slot = SlotForLabel(portList->GetStringSelection().utf8_string());
    // A selected label that matches no slot gives a negative number, and the handler stops there
    // with Connect off.
    if (slot < 0) return;
    const bool free = SlotIsFree(slot);
    connectButton->Enable(free);
    // Only a port-list click refills the device list with the rows that fit the slot; a
    // device-list click keeps the rows and their selection.
    if (event.GetId() != ID_IODIALOG_DEVICES) {
        deviceList->Clear();
        for (const std::string& row : DeviceRowsForSlot(slot)) deviceList->Append(wxString::FromUTF8(row));
    }
    const int type = DeviceRowType(deviceList->GetStringSelection().utf8_string());
    // Connect ends up enabled only when the slot is free and the selected row names a known type.
    if (type < 0) connectButton->Disable();
    ShowDevicePicture(type);
}

void ioDialog::OnListBoxDClick(wxCommandEvent&) {
    // Handled: a double-click does nothing more than its clicks did.
}

void ioDialog::OnConnect(wxCommandEvent&) {
    const int slot = portList->GetSelection();
    // Here the port row index is used directly as the slot number, so it must fall within the
    // IOSIM_PORT_SLOTS slots.
    if (slot < 0 || slot >= IOSIM_PORT_SLOTS) return;
    const int type = DeviceRowType(deviceList->GetStringSelection().utf8_string());
    if (type < 0) return;
    ConnectToSlot(slot, type);
    // The slot is taken once connected, so Connect stays off until a later click allows it again.
    connectButton->Disable();
}

void ioDialog::OnOK(wxCommandEvent&) {
    cleanDirty();
    // ShowModal hands the caller 1 for OK and 0 for Cancel.
    EndModal(1);
}

void ioDialog::OnCancel(wxCommandEvent&) {
    removeDirty();
    EndModal(0);
}

void ioDialog::DropDeviceChoice() {
    // Only the device side is reset; the port selection stays.
    deviceList->SetSelection(wxNOT_FOUND);
    connectButton->Disable();
    ShowDevicePicture(-1);
}

void ioDialogUpdate() {
    // Does nothing while no dialog is recorded.
    if (ioDialogPtr) ioDialogPtr->DropDeviceChoice();
}

// Non-null from Init until the dialog is destroyed, whether or not it is shown, so callers that
// need a visible dialog must check IsShown themselves.
ioDialog* OpenIoDialog() { return ioDialogPtr; }
