#include "appface/actingwindow.h"

namespace {

// Everything runs on the one user-interface thread.
wxWindow* g_acting = nullptr;

}  // namespace

ActingWindow::ActingWindow(wxWindow* window) : m_outer(g_acting) {
    if (window) g_acting = window;
}

ActingWindow::~ActingWindow() { g_acting = m_outer; }

wxWindow* BoxParent(wxWindow* own) { return g_acting ? g_acting : own; }
