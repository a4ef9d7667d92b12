/*
 * Holds the fixed catalogue of add commands and the component pop-up items. Each catalogue entry
 * ties a command identifier to a group and a kind. Both lists are built once as function-local
 * statics and returned by reference. KindOfCommand searches the catalogue to turn a menu command
 * into the kind to place. CatalogueText joins the kind table's name and limit with the net's
 * remaining count for that kind.
 */
#include "toolbox/core/catalogue.h"

#include "toolbox/core/toolboxids.h"

namespace switchnet {

const std::vector<CatalogueItem>& Catalogue() {
    using G = Group;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid; the Top entry comes first, then each group's entries in menu order.
    static const std::vector<CatalogueItem> items = {
        {G::Top, ID_TB_ADD_SWITCH, kSwitch},
        {G::Gates, ID_TB_ADD_NOT, kNot},
        {G::Gates, ID_TB_ADD_AND2, kAnd2},
        {G::Gates, ID_TB_ADD_NAND2, kNand2},
        {G::Gates, ID_TB_ADD_OR2, kOr2},
        {G::Gates, ID_TB_ADD_NOR2, kNor2},
        {G::Gates, ID_TB_ADD_AND3, kAnd3},
        {G::Gates, ID_TB_ADD_NAND3, kNand3},
        {G::Gates, ID_TB_ADD_AND4, kAnd4},
        {G::Gates, ID_TB_ADD_NAND4, kNand4},
        {G::Gates, ID_TB_ADD_OR4, kOr4},
        {G::Gates, ID_TB_ADD_NOR4, kNor4},
        {G::Gates, ID_TB_ADD_XOR, kXor},
        {G::Gates, ID_TB_ADD_NXOR, kNxor},
        {G::Gates, ID_TB_ADD_GATE, kGate},
        {G::Decoders, ID_TB_ADD_MUX2, kMux2},
        {G::Decoders, ID_TB_ADD_MUX4, kMux4},
        {G::Decoders, ID_TB_ADD_MUX8, kMux8},
        {G::Decoders, ID_TB_ADD_DEC2, kDec2},
        {G::Decoders, ID_TB_ADD_DEC3, kDec3},
        {G::Decoders, ID_TB_ADD_DEC4, kDec4},
        {G::Flipflops, ID_TB_ADD_SR_ASYNC, kSrAsync},
        {G::Flipflops, ID_TB_ADD_SR_EDGE, kSrEdge},
        {G::Flipflops, ID_TB_ADD_D_GATE, kDGate},
        {G::Flipflops, ID_TB_ADD_DFF, kDff},
        {G::Flipflops, ID_TB_ADD_TFF, kTff},
        {G::Flipflops, ID_TB_ADD_JK, kJk},
        {G::Miscellaneous, ID_TB_ADD_ADDER, kAdder},
        {G::Miscellaneous, ID_TB_ADD_SEVENSEG, kSevenSeg},
        {G::Miscellaneous, ID_TB_ADD_HEXDIGIT, kHexDigit},
        {G::Miscellaneous, ID_TB_ADD_BUS, kBus},
    };
    return items;
}

// Linear search over the catalogue; an identifier that is no add command, such as Move or Delete,
// falls through to 0.
int KindOfCommand(int id) {
    for (const CatalogueItem& item : Catalogue())
        if (item.id == id) return item.kind;
    return 0;
}

std::string CatalogueText(const SwitchNet& net, int kind) {
    const KindInfo* k = FindKind(kind);
    if (!k) return std::string();
    // net.remaining is only read once FindKind has accepted the kind; example: NOT with limit 10
    // and 7 remaining gives "NOT (7 of 10)", and overplacing to -1 gives "NOT (-1 of 10)".
    return std::string(k->name) + " (" + std::to_string(net.remaining[kind]) + " of " + std::to_string(k->limit) + ")";
}

const std::vector<ComponentMenuItem>& ComponentMenu() {
    static const std::vector<ComponentMenuItem> items = {
        {ID_TB_MOVE, "Move"},
        {ID_TB_DELETE, "Delete"},
    };
    return items;
}

const char* GroupTitle(Group g) {
    switch (g) {
        case Group::Gates: return "Gates";
        case Group::Decoders: return "Decoders";
        case Group::Flipflops: return "Flipflops";
        case Group::Miscellaneous: return "Miscellaneous";
        // Group::Top has no submenu of its own and gets the empty title.
        default: return "";
    }
}

}  // namespace switchnet
