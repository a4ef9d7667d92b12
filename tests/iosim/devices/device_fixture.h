// A registry whose OpenSim makes the real device windows, with a stand-in
// main window holding the messages notebook for terminal pages.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

#include "tests/iosim/devices/gui_env.h"
#include "iosim/iolinks.h"
#include "iosim/devices/windows/devicefactory.h"

class DeviceWindows : public ::testing::Test {
protected:
    wxFrame* shell = nullptr;
    wxNotebook* messages = nullptr;

    void SetUp() override {
        shell = new wxFrame(nullptr, wxID_ANY, "shell", wxPoint(600, 500), wxSize(500, 300));
        messages = new wxNotebook(shell, wxID_ANY);
        messages->AddPage(new wxWindow(messages, wxID_ANY), "Output");
        shell->Show();
        wxNotebook* nb = messages;
        InstallIosimDeviceFactory(shell, [nb] { return nb; });
        InitIosimulator();
    }
    void TearDown() override {
        DestroyIosimulator();
        CloseAllTopLevels();
        SetIosimFactory(nullptr);
    }

    // The device window connected at a slot, as the dialog connects it.
    template <class Window>
    Window* ConnectWindow(int type, const char* name, uint64_t address, int mask, int option = 0) {
        const SimHandle h = IosimConnect(type, option, name, address, mask);
        if (h == 0) return nullptr;
        return dynamic_cast<Window*>(iolinks[h - 1].window);
    }

    static void Click(wxWindow* w, wxPoint at) {
        WaitSettled(w);  // the click goes where the toolkit has put it
        wxUIActionSimulator sim;
        sim.MouseMove(w->GetScreenPosition() + at);
        RunPending();  // the pointer is there before the press
        sim.MouseClick();
        RunPending();  // the program has had the click
    }
    static void ClickCentre(wxWindow* w) { Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2)); }

    // What the window manager sends when the user clicks a window's close
    // box (there is none on the test display): WM_DELETE_WINDOW.
    static void PressCloseBox(wxWindow* w) {
        using Fn = void* (*)(void*);
        const auto gtkWindow = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
        const auto xid = reinterpret_cast<unsigned long (*)(void*)>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
        const auto display = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
        const auto xdisplay = reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, "gdk_x11_display_get_xdisplay"));
        const auto atom =
            reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(RTLD_DEFAULT, "XInternAtom"));
        const auto send =
            reinterpret_cast<int (*)(void*, unsigned long, int, long, void*)>(dlsym(RTLD_DEFAULT, "XSendEvent"));
        const auto flush = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "XFlush"));
        ASSERT_TRUE(gtkWindow && xid && display && xdisplay && atom && send && flush);
        struct {  // Xlib's XClientMessageEvent
            int type;
            unsigned long serial;
            int send_event;
            void* display;
            unsigned long window;
            unsigned long message_type;
            int format;
            long l[5];
        } message = {};
        void* dpy = xdisplay(display());
        message.type = 33;  // ClientMessage
        message.display = dpy;
        message.window = xid(gtkWindow(w->GetHandle()));
        message.message_type = atom(dpy, "WM_PROTOCOLS", 0);
        message.format = 32;
        message.l[0] = static_cast<long>(atom(dpy, "WM_DELETE_WINDOW", 0));
        send(dpy, message.window, 0, 0, &message);
        flush(dpy);
        RunPending();  // the server has sent the message back, and it has run
    }
};

// The byte a program would read at a port of the given kind.
inline unsigned char Read(uint64_t port, int kind) {
    unsigned char v = 0;
    InputSim(HasConnection(port, static_cast<uint32_t>(kind)), 0, 1, &v);
    return v;
}
inline void Write(uint64_t port, int kind, unsigned char value) {
    OutputSim(HasConnection(port, static_cast<uint32_t>(kind)), value, 0, 1);
}
