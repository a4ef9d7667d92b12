// The factory through which OpenSim creates the device windows.
//
// The main window calls InstallIosimDeviceFactory once at start-up, before
// the first device can be connected, with itself, on which the device
// windows float, and a function that returns its messages notebook (the
// terminal device is a page of it):
//
//   InstallIosimDeviceFactory(this, [this] { return m_outputNotebook; });
//
// It also makes destroySHWindowHandle tell an open I/O setup dialog that a
// device closed.
#pragma once

#include <functional>

#include <wx/notebook.h>

#include "iosim/iolinks.h"

void InstallIosimDeviceFactory(wxWindow* owner, std::function<wxNotebook*()> messagesNotebook);

// What the installed factory does: creates and shows the device of `type`
// (a new selected page of the messages notebook for the terminal); null for
// an unsupported type or, for the terminal, when there is no notebook.
IosimDevice* CreateIosimDevice(int type, const char* title, int width, int height);
