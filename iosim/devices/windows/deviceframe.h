// What every simulated device window shares: a frame floating on the window
// of whoever opens it (the main window, through the factory it installs)
// that the registry holds as an IosimDevice, leaves the registry when it
// closes or is destroyed, and takes mouse input even while the modal I/O
// setup dialog that opened it is running.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>

#include "iosim/iolinks.h"

// Frame styles of every device window.
constexpr long kIosimDeviceStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxCLIP_CHILDREN;

// The window that device windows built while it lives float on.  Their
// constructors take no parent, so whoever opens one names it around the
// construction; a device window built outside such a scope has no parent.
class DeviceWindowOwner {
public:
    explicit DeviceWindowOwner(wxWindow* owner);
    ~DeviceWindowOwner();
    DeviceWindowOwner(const DeviceWindowOwner&) = delete;
    DeviceWindowOwner& operator=(const DeviceWindowOwner&) = delete;
    // The window a device window built now floats on, or null.
    static wxWindow* Current();

private:
    wxWindow* m_previous;
};

class IosimDeviceFrame : public wxFrame, public IosimDevice {
public:
    IosimDeviceFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    // Leaves the registry (nothing when already out), so it never holds a
    // dangling pointer whatever way the window goes.
    ~IosimDeviceFrame() override;

    // CloseSim: the toolkit's close without force.
    void RequestClose() override { Close(false); }
    // The bus's repaint after a write: whole window, background erased.
    void Repaint() override { Refresh(true); }

    // Sets the client size and holds it there: device windows are not
    // resizable, and GTK would otherwise shrink a window without a menu bar
    // to what its canvas asks for.
    void SetDeviceClientSize(const wxSize& size);

    // Also makes the menus work while a modal dialog runs (see the .cpp).
    void SetMenuBar(wxMenuBar* bar) override;

    // The close handler: out of the registry, then destroyed.
    void OnClose(wxCloseEvent& event);

protected:
    // A size set before the window was shown is applied again once it is:
    // GTK sizes a new non-resizable window from its contents.
    void OnShow(wxShowEvent& event);
    wxSize deviceClient;

    // Called by OnClose before the window leaves the registry.
    virtual void OnClosing() {}
};

// A frame's Variant menu: "KLV", "PQ4", "HWQ" as check items 23473..23475.
wxMenu* NewVariantMenu();
// Checks the item of `variant` and unchecks the other two.
void CheckVariantMenu(wxMenu* menu, int variant);

// Menu identifiers of the Interrupts menu (flip-flops and keypad).
constexpr int ID_IRQ_ENABLE = 23462;
constexpr int ID_IRQ_DISABLE = 23463;
// An "Interrupts" menu with the check items "Enable" and "Disable".
wxMenu* NewInterruptsMenu();

// The toolkit text of a title from the registry (ASCII slot names).
wxString IosimTitleText(const char* title);
