// What an editor page needs of the window that holds it.  The main window
// implements this; tests give a small stand-in.
#pragma once

class Edit;
class wxFont;
class wxString;

class EditorHost {
public:
    virtual ~EditorHost() = default;
    // The text font of every source view (10 pt, fixed pitch, "COURIER").
    virtual const wxFont& EditorFont() const = 0;
    // Writes field 0 of the main window's status bar.
    virtual void ShowStatus(const wxString& text) = 0;
    // An open page other than `page` holds the file `path`.
    virtual bool IsAnotherPagesFile(const Edit& page, const wxString& path) const {
        (void)page;
        (void)path;
        return false;
    }
    // Somebody's file stood at `backup` where a page was to write its
    // backup copy; it was kept aside as `kept` first.
    virtual void BackupKeptAside(const wxString& backup, const wxString& kept) {
        (void)backup;
        (void)kept;
    }
    // The name where a page was to write its backup copy, `notUsed`, holds
    // a file that is not the page's and stays as it is; the page's copy is
    // `copy` beside it from now on.
    virtual void BackupWrittenBeside(const wxString& notUsed, const wxString& copy) {
        (void)notUsed;
        (void)copy;
    }
    // No backup copy of the page's file `source` can be written anywhere;
    // a page says so once.
    virtual void NoBackupCopy(const wxString& source) { (void)source; }
};
