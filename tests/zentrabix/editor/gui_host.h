// A stand-in for the main window in editor tests: the text font and a
// status line that records what was shown.
#pragma once

#include <wx/font.h>
#include <wx/frame.h>

#include "zentrabix/editor/editorhost.h"
#include "tests/support/wxtest.h"

class TestHost : public EditorHost {
public:
    TestHost();
    const wxFont& EditorFont() const override { return font; }
    void ShowStatus(const wxString& text) override { status = text; }

    wxFont font;
    wxString status;
};
