// Slots, installing and removing components, and the connection parse.
#include <cctype>

#include "toolbox/core/switchnet.h"

namespace switchnet {

// Binds the optional view and starts with every slot empty.
SwitchNet::SwitchNet(NetView* v) : view(v) { InitTables(*this); }

void InitTables(SwitchNet& net) {
    net.count = 0;
    net.editState = kIdle;
    net.selected = -1;
    // Each kind's remaining count starts at its limit. Numbers without a KindInfo get 0.
    for (int k = 0; k <= kMaxKind; ++k) {
        const KindInfo* info = FindKind(k);
        net.remaining[k] = info ? info->limit : 0;
    }
    for (int i = 0; i < kSlots; ++i) ClearComp(net, i);
}

// Resets the slot to defaults. 0xFF in obits and nbits marks a bit with no value yet.
void ClearComp(SwitchNet& net, int i) {
    comp& c = net.comps[i];
    c = comp{};
    for (int k = 0; k < kMaxBoxes; ++k) {
        c.obits[k] = 0xFF;
        c.nbits[k] = 0xFF;
    }
}

void InstallComp(SwitchNet& net, int i, int kind) {
    comp& c = net.comps[i];
    const KindInfo* info = FindKind(kind);
    c.kind = static_cast<uint8_t>(kind);
    c.used = 1;
    // The name is the kind's letter followed by the slot number, for example letter plus "12" for
    // slot 12. An unknown kind uses 'u'.
    c.name = std::string(1, info ? info->letter : 'u') + std::to_string(i);
    if (info) --net.remaining[kind];
    // Flip-flops start at Q=1, Q̄=0.
    if (IsFlipFlop(kind)) {
        c.outputs[0].code = kConst1;
        c.obits[0] = 1;
        c.outputs[1].code = kConst0;
        c.obits[1] = 0;
    }
    // Every input starts as constant 0 until parsed.
    for (val& v : c.inputs) v.code = kConst0;
    if (info && net.view) net.view->CreateBoxes(i, BoxCount(kind), kind == kSwitch);
}

// Uses the first free slot, or returns -1 when all kSlots are used. The remaining count is not
// checked here.
int NewComp(SwitchNet& net, int kind) {
    for (int i = 0; i < kSlots; ++i) {
        if (!net.comps[i].used) {
            ClearComp(net, i);
            InstallComp(net, i, kind);
            return i;
        }
    }
    return -1;
}

// Returns the kind's count and removes its boxes only for a known kind. Inputs and outputs stay
// until ClearComp reuses the slot.
void RemComp(SwitchNet& net, int i) {
    comp& c = net.comps[i];
    if (FindKind(c.kind)) {
        ++net.remaining[c.kind];
        if (net.view) net.view->DestroyBoxes(i);
    }
    c.placement = kNotShown;
    c.X = c.Y = 0;
    c.kind = 0;
    c.used = 0;
    c.evaluated = 0;
}

void CleanSurface(SwitchNet& net) {
    for (int i = 0; i < kSlots; ++i)
        if (net.comps[i].used) RemComp(net, i);
    net.sim = 0;
    net.count = 0;
    // Restores the remaining counts and clears every slot.
    InitTables(net);
    net.symCount = 0;
    for (Symbol& s : net.syms) s = Symbol{};
}

// --- parse ---------------------------------------------------------------

namespace {

// Where a reference or constant may end: the end of the text, a control
// character 1 to 13, or a byte outside 7-bit ASCII.  A blank is no end.
bool isEnd(const std::string& t, size_t pos) {
    if (pos >= t.size()) return true;
    const unsigned char c = static_cast<unsigned char>(t[pos]);
    return c == 0 || (c >= 1 && c <= 13) || c >= 0x80;
}

bool isDigit(const std::string& t, size_t pos) { return pos < t.size() && t[pos] >= '0' && t[pos] <= '9'; }

// Counts name characters from the start, stopping at max or at the first character that is not a
// name character.
size_t leadingNameChars(const std::string& t, size_t max) {
    size_t n = 0;
    while (n < t.size() && n < max && issymchar(static_cast<unsigned char>(t[n]))) ++n;
    return n;
}

bool sameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int issymchar(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Only the first five name characters count, compared without case. For example, "Alpha2" looks up
// "Alpha". No leading name character returns -1.
int SymLookup(const SwitchNet& net, const std::string& text) {
    const size_t n = leadingNameChars(text, 5);
    if (n == 0) return -1;
    const std::string name = text.substr(0, n);
    for (int k = 0; k < net.symCount; ++k)
        if (sameNoCase(net.syms[k].name, name)) return k;
    return -1;
}

// Turns each switch's first box into a symbol holding the switch state. A name must be all name
// characters, at most five long, start with a letter, and be new regardless of case. The box is
// focused before checking, so an error points at it.
int SymInstall(SwitchNet& net) {
    for (int i = 0; i < kSlots; ++i) {
        const comp& c = net.comps[i];
        if (!c.used || c.kind != kSwitch) continue;
        const std::string text = net.view ? net.view->BoxText(i, 0) : std::string();
        const size_t n = leadingNameChars(text, 5);
        if (net.view) net.view->FocusBox(i, 0);
        const char* error = nullptr;
        if (n == 0)
            error = "Missing name for switch";
        else if (text.size() > n || !std::isalpha(static_cast<unsigned char>(text[0])))
            error = "Illegal symbol name";
        else if (SymLookup(net, text) >= 0)
            error = "Multiple definition";
        if (error) {
            if (net.view) net.view->ParseError(error);
            return -1;
        }
        Symbol& s = net.syms[net.symCount++];
        s.name = text.substr(0, n);
        s.value = static_cast<int8_t>(c.switchState);
    }
    return 0;
}

// Returns 0 on success, 6 for a malformed or unused-slot reference, and 5 for an unknown name.
int ParseOneConnection(const SwitchNet& net, const std::string& t, val& v) {
    if (t.empty()) {
        v.code = kOpen;
        return 0;
    }
    // "0" or "1" counts as a constant only when the text ends right after it.
    if ((t[0] == '0' || t[0] == '1') && isEnd(t, 1)) {
        v.code = t[0] == '0' ? kConst0 : kConst1;
        return 0;
    }
    // "u" or "q", then one or two digits, then an optional ":" and one digit for the output. For
    // example, "u12:3" gives slot 12, output 3. Text starting with these letters never reaches the
    // symbol lookup.
    if (t[0] == 'u' || t[0] == 'q') {
        size_t pos = 1;
        int n = 0;
        int digits = 0;
        while (digits < 2 && isDigit(t, pos)) {
            n = n * 10 + (t[pos++] - '0');
            ++digits;
        }
        int p = 0;
        bool ok = digits > 0;
        if (ok && pos < t.size() && t[pos] == ':') {
            ok = isDigit(t, pos + 1);
            if (ok) {
                p = t[pos + 1] - '0';
                pos += 2;
            }
        }
        if (!ok || !isEnd(t, pos)) {
            v.code = kNoValue;
            return 6;
        }
        v.code = kRef | static_cast<uint32_t>(n) << 8 | static_cast<uint32_t>(p);
        return net.comps[n].used ? 0 : 6;
    }
    const int s = SymLookup(net, t);
    if (s >= 0) {
        v.code = kSwitchRef;
        v.sym = static_cast<uint8_t>(s);
        return 0;
    }
    v.code = kUndefined;
    return 5;
}

int ParseComponent(SwitchNet& net, int i) {
    comp& c = net.comps[i];
    const KindInfo* info = FindKind(c.kind);
    if (!info) return -1;
    // Switches take no connections to parse.
    if (c.kind == kSwitch) return 0;
    for (int k = 0; k < info->inputs; ++k) {
        const std::string text = net.view ? net.view->BoxText(i, k) : std::string();
        const int r = ParseOneConnection(net, text, c.inputs[k]);
        if (r == 0) continue;
        if (net.view) {
            // Stops at the first bad box, reporting it and focusing it.
            net.view->ParseError((r == 6 ? "Undefined input signal: '" : "Undefined variable: '") + text + "'");
            net.view->FocusBox(i, k);
        }
        return 1;
    }
    return 0;
}

int ParseConnections(SwitchNet& net) {
    // Symbols are rebuilt before any connection is parsed, so switch names resolve.
    net.symCount = 0;
    for (Symbol& s : net.syms) s = Symbol{};
    if (SymInstall(net) != 0) return 1;
    for (int i = 0; i < kSlots; ++i)
        if (net.comps[i].used && ParseComponent(net, i) != 0) return 1;
    return 0;
}

}  // namespace switchnet
