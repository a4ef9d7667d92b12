// The I/O setup dialog: the five port slots, the device types that fit the
// chosen slot and a picture of the chosen type.  Connect opens the device at
// once; OK (also Escape and the close box) keeps what was connected while
// the dialog was open, Cancel closes it again.  Shown modally.
#pragma once

#include <wx/bannerwindow.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

// Button and list identifiers.
constexpr int ID_IODIALOG_PORTS = 1;
constexpr int ID_IODIALOG_DEVICES = 2;
constexpr int ID_IODIALOG_OK = 5001;
constexpr int ID_IODIALOG_CANCEL = 5101;
constexpr int ID_IODIALOG_CONNECT = 5102;

class ioDialog : public wxDialog {
public:
    ioDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    ~ioDialog() override;

    // Fills the catalogue and both lists; call once before ShowModal.
    void Init();

    wxButton* okButton;
    wxButton* cancelButton;
    wxButton* connectButton;
    wxListBox* portList;
    wxListBox* deviceList;
    wxBannerWindow* banner;
    wxFlexGridSizer* grid;

    void OnListBoxClick(wxCommandEvent& event);
    void OnListBoxDClick(wxCommandEvent& event);
    void OnConnect(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    // Drops the device selection and picture (a connected device closed).
    void DropDeviceChoice();
    // The device type whose picture the banner shows; -1 for none.
    int BannerType() const { return bannerType; }

private:
    int bannerType = -1;
    void ShowDevicePicture(int type);
    wxDECLARE_EVENT_TABLE();
};

// When a dialog is open, clears its device selection and picture.
void ioDialogUpdate();
// The dialog that is open, or null.
ioDialog* OpenIoDialog();
