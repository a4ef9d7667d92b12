/*
 * Holds static tables that describe the main menus and the tool bar. Each entry has a command id,
 * a label with an optional tab-separated shortcut, a help text, an embedded picture and a flag for
 * whether it starts enabled. An entry with id 0 marks a separator. The accessors return the arrays
 * together with counts taken from their sizes, so adding an entry needs no other change.
 * installedMenuLabel removes the Tab, Bksp and Del shortcut suffixes from labels before they are
 * installed.
 */
#include "zentrabix/menutable.h"

#include "zentrabix/commandids.h"
#include "embedded/shellpictures.h"

namespace {

// Marks an entry without a picture; buildMenu skips any picture whose data pointer is null.
constexpr MenuPicture none{nullptr, 0};
// Pastes the suffixes onto the name: PIC(filenew_16x16) yields filenew_16x16_png and
// filenew_16x16_png_size.
#define PIC(name) \
    MenuPicture { name##_png, name##_png_size }

// Entries that start disabled are later enabled by the frame's update-UI handler when the current
// page is an editor.
const MenuEntry fileMenu[] = {
    {zx::CMD_NEW, "&New\tCtrl+N", "Create a new document", PIC(filenew_16x16), true},
    {zx::CMD_OPEN, "&Open\tCtrl+O", "Open existing document", PIC(fileopen_16x16), true},
    {zx::CMD_CLOSE, "&Close", "Close current document", PIC(fileclose_16x16), false},
    {zx::CMD_CLOSE_ALL, "Close All", "", none, false},
    {0, "", "", none, true},
    {zx::CMD_SAVE, "&Save\tCtrl+S", "Save current document", PIC(filesave_16x16), false},
    {zx::CMD_SAVEAS, "Save as", "Save current document with a new name", PIC(filesave_as_16x16), false},
    {ID_SAVEALL, "Save all\tAlt+S", "Save all open documents", PIC(filesave_all_16x16), false},
    {0, "", "", none, true},
    {ID_ASSEMBLE, "Assemble", "Run assembler", none, true},
    {0, "", "", none, true},
    {zx::CMD_PRINT_SETUP, "Page Setup", "Select Paper size, margins and printer", PIC(pagesetup_16x16), true},
    {zx::CMD_PRINT, "Print", "Print file", PIC(print_16x16), false},
    {0, "", "", none, true},
    {zx::CMD_EXIT, "Exit", "", none, true},
};

// Each entry starts enabled; the frame's edit update handler then enables or disables all of them
// together.
const MenuEntry editMenu[] = {
    {zx::CMD_UNDO, "&Undo\tCtrl+Z", "", none, true},
    {zx::CMD_REDO, "&Redo\tCtrl+Shift+Z", "", none, true},
    {0, "", "", none, true},
    {zx::CMD_CUT, "Cu&t\tCtrl+X", "", none, true},
    {zx::CMD_COPY, "&Copy\tCtrl+C", "", none, true},
    {zx::CMD_PASTE, "&Paste\tCtrl+V", "", none, true},
    {zx::CMD_CLEAR, "&Delete\tDel", "", none, true},
    {0, "", "", none, true},
    {zx::CMD_FIND, "&Find/Replace\tCtrl+F", "", none, true},
    {0, "", "", none, true},
    {ID_GOTO, "&Goto\tCtrl+G", "", none, true},
    {0, "", "", none, true},
    {ID_INDENTINC, "&Indent increase\tTab", "", none, true},
    {ID_INDENTRED, "I&ndent reduce\tBksp", "", none, true},
    {0, "", "", none, true},
    {zx::CMD_SELECTALL, "&Select all\tCtrl+A", "", none, true},
};

const MenuEntry viewMenu[] = {
    {ID_VIEW_STARTPAGE, "Start Page", "", none, true},
    {ID_VIEW_NAVIGATOR, "Navigator", "", none, true},
    {ID_VIEW_MESSAGES, "Output/Console", "", none, true},
};

const MenuEntry helpMenu[] = {
    {zx::CMD_ABOUT, "About...", "", none, true},
};

// Counts entries from the array size. For example, viewMenu gives 3.
#define TABLE(title, t) \
    MenuTable { title, t, sizeof(t) / sizeof(t[0]) }
// The order matters: CreateMenues maps the first three tables to the File, Edit and View members
// and uses at most four.
const MenuTable menus[] = {
    TABLE("File", fileMenu),
    TABLE("Edit", editMenu),
    TABLE("View", viewMenu),
    TABLE("Help", helpMenu),
};

// CreateToolbars loads a picture for every entry with a nonzero id without checking for null, so
// each such tool entry needs a real picture.
const ToolEntry tools[] = {
    {zx::CMD_NEW, "New", "Create a new document", PIC(filenew_24x24), true},
    {zx::CMD_OPEN, "Open", "Open existing document", PIC(fileopen_24x24), true},
    {0, "", "", none, true},
    {zx::CMD_SAVE, "Save", "Save current document", PIC(filesave_24x24), false},
    {zx::CMD_SAVEAS, "Save As", "Save current document with a new name", PIC(filesave_as_24x24), false},
    {ID_SAVEALL, "Save All", "Save all open documents", PIC(filesave_all_24x24), false},
    {0, "", "", none, true},
    {zx::CMD_PRINT_SETUP, "Page setup", "Select Paper size, margins and printer", PIC(pagesetup_24x24), true},
    {zx::CMD_PRINT, "Print", "Print current file", PIC(print_24x24), false},
};

}  // namespace

const MenuTable* mainMenus() { return menus; }
std::size_t mainMenuCount() { return sizeof(menus) / sizeof(menus[0]); }
const ToolEntry* mainTools() { return tools; }
std::size_t mainToolCount() { return sizeof(tools) / sizeof(tools[0]); }

// Drops the suffix only when the text after the tab matches a listed key exactly. For example,
// "&Indent increase\tTab" becomes "&Indent increase", while "&Undo\tCtrl+Z" and any label without
// a tab come back unchanged.
std::string installedMenuLabel(const std::string& label) {
    static const char* const notAccelerators[] = {"Tab", "Bksp", "Del"};
    const auto tab = label.find('\t');
    if (tab == std::string::npos) return label;
    const std::string keys = label.substr(tab + 1);
    for (const char* k : notAccelerators)
        if (keys == k) return label.substr(0, tab);
    return label;
}
