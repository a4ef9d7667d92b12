// A registry whose OpenSim makes the real device windows, with a stand-in
// main window holding the messages notebook for terminal pages.
#pragma once

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "gui_env.h"
#include "iosim/iolinks.h"
#include "windows/devicefactory.h"

class DeviceWindows : public ::testing::Test {
protected:
    wxFrame* shell = nullptr;
    wxNotebook* messages = nullptr;

    void SetUp() override
    {
        shell = new wxFrame(nullptr, wxID_ANY, "shell", wxPoint(600, 500), wxSize(500, 300));
        messages = new wxNotebook(shell, wxID_ANY);
        messages->AddPage(new wxWindow(messages, wxID_ANY), "Output");
        shell->Show();
        wxNotebook* nb = messages;
        InstallIosimDeviceFactory([nb] { return nb; });
        InitIosimulator();
    }
    void TearDown() override
    {
        DestroyIosimulator();
        CloseAllTopLevels();
        SetIosimFactory(nullptr);
    }

    // The device window connected at a slot, as the dialog connects it.
    template <class Window>
    Window* ConnectWindow(int type, const char* name, uint64_t address, int mask, int option = 0)
    {
        const SimHandle h = IosimConnect(type, option, name, address, mask);
        if (h == 0)
            return nullptr;
        return dynamic_cast<Window*>(iolinks[h - 1].window);
    }

    static void Click(wxWindow* w, wxPoint at)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(w->GetScreenPosition() + at);
        Pump(30);
        sim.MouseClick();
        Pump(80);
    }
    static void ClickCentre(wxWindow* w) { Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)); }
};

// The byte a program would read at a port of the given kind.
inline unsigned char Read(uint64_t port, int kind)
{
    unsigned char v = 0;
    InputSim(HasConnection(port, static_cast<uint32_t>(kind)), 0, 1, &v);
    return v;
}
inline void Write(uint64_t port, int kind, unsigned char value)
{
    OutputSim(HasConnection(port, static_cast<uint32_t>(kind)), value, 0, 1);
}
