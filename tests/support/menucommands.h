// What a menu offers and what a window takes, for the checks that a pop-up
// offers exactly the commands its window binds: a command that nobody there
// takes goes on to the windows around it (for a window inside the main
// window, to the main window's own command of that number), and one bound
// but never offered is a leftover.
#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/menu.h>

namespace zxtest {

// The commands of a menu and of its submenus, one per item, in order.
inline std::vector<int> CommandsOffered(const wxMenu& menu) {
    std::vector<int> ids;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            const std::vector<int> inside = CommandsOffered(*item->GetSubMenu());
            ids.insert(ids.end(), inside.begin(), inside.end());
        } else if (!item->IsSeparator()) {
            ids.push_back(item->GetId());
        }
    }
    return ids;
}

// The menu commands a handler takes, one per number, from its class's event
// tables (its bases' too) and from its Bind calls.  A binding of every
// command counts as wxID_ANY, which no menu offers.
inline std::vector<int> MenuCommandsTakenBy(const wxEvtHandler& handler) {
    std::vector<int> ids;
    auto add = [&](const wxEventTableEntryBase& e) {
        if (e.m_id == wxID_ANY || e.m_lastId == wxID_ANY)
            ids.push_back(e.m_id);
        else
            for (int id = e.m_id; id <= e.m_lastId; ++id) ids.push_back(id);
    };
    // The table a class declares is a protected member; its address, taken
    // through a derived class, reads it on any handler.
    struct Tables : wxEvtHandler {
        static const wxEventTable* Of(const wxEvtHandler& h) { return (h.*(&Tables::GetEventTable))(); }
    };
    for (const wxEventTable* t = Tables::Of(handler); t; t = t->baseTable)
        for (const wxEventTableEntry* e = t->entries; e->m_fn; ++e)
            if (e->m_eventType == wxEVT_MENU) add(*e);
    size_t cookie = 0;
    for (const wxDynamicEventTableEntry* e = handler.GetFirstDynamicEntry(cookie); e;
         e = handler.GetNextDynamicEntry(cookie))
        if (e->m_eventType == wxEVT_MENU) add(*e);
    return ids;
}

}  // namespace zxtest
