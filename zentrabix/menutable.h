// The main window's menus and tool bar as data.
//
// The window builds its menu bar and tool bar from these tables, and the
// tests read them, so labels, order and pictures live in one place.
#pragma once

#include <cstddef>
#include <string>

struct MenuPicture {
    const unsigned char* data;  // embedded PNG, null for none
    std::size_t size;
};

struct MenuEntry {
    int id;               // 0 marks a separator
    const char* label;    // English text; the translation lookup takes it as key
    const char* help;     // empty for none
    MenuPicture picture;  // 16 x 16
    bool enabledAtStart;
};

struct MenuTable {
    const char* title;
    const MenuEntry* entries;
    std::size_t count;
};

struct ToolEntry {
    int id;  // 0 marks a separator
    const char* label;
    const char* tooltip;
    MenuPicture picture;  // 24 x 24
    bool enabledAtStart;
};

// File, Edit, View and Help, in menu-bar order.
const MenuTable* mainMenus();
std::size_t mainMenuCount();

const ToolEntry* mainTools();
std::size_t mainToolCount();

// The label as it is given to the toolkit.  GTK turns every shortcut after
// the tab into a window-wide accelerator; "Tab", "Bksp" and "Del" must not be
// one (a frame-wide Delete would edit the hidden source while a tree has the
// focus, and GTK refuses Tab), so those three lose their shortcut text and
// the editor handles the keys itself.
std::string installedMenuLabel(const std::string& label);
