// What an editor page needs of the window that holds it.  The main window
// implements this; tests give a small stand-in.
#pragma once

class wxFont;
class wxString;

class EditorHost {
public:
    virtual ~EditorHost() = default;
    // The text font of every source view (10 pt, fixed pitch, "COURIER").
    virtual const wxFont& EditorFont() const = 0;
    // Writes field 0 of the main window's status bar.
    virtual void ShowStatus(const wxString& text) = 0;
};
