// The component catalogue: its items, their command identifiers and
// submenus, and the item texts with the live counts; and the items of the
// pop-up on a component.
#pragma once

#include <string>
#include <vector>

#include "toolbox/core/switchnet.h"

namespace switchnet {

enum class Group { Top, Gates, Decoders, Flipflops, Miscellaneous };

struct CatalogueItem {
    Group group;
    int id;  // command identifier
    int kind;
};

// In menu order: the Switch, then each submenu's items.
const std::vector<CatalogueItem>& Catalogue();
// The kind an add command places, 0 for an identifier that places none.
int KindOfCommand(int id);
// "NOT (10 of 10)"; counts may be negative.
std::string CatalogueText(const SwitchNet& net, int kind);
// Submenu titles, untranslated.
const char* GroupTitle(Group g);

// An item of the canvas's pop-up on a component.
struct ComponentMenuItem {
    int id;             // command identifier
    const char* label;  // untranslated
};
// Move, then Delete.
const std::vector<ComponentMenuItem>& ComponentMenu();

}  // namespace switchnet
