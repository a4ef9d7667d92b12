// The table of component kinds: limits, symbol sizes, hit boxes, box places,
// lamp and label positions.
#include "toolbox/core/switchnet.h"

namespace switchnet {
namespace {

std::vector<Point> column(int x, int y0, int step, int n) {
    std::vector<Point> v;
    for (int k = 0; k < n; ++k) v.push_back({x, y0 + step * k});
    return v;
}

std::vector<Point> join(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

KindInfo gate2(int kind, const char* name, int limit, int w, const char* pic) {
    return {kind,       name,       'u', 2, 1, limit, w, 54, 25, 77, 0, 53, {3, 30}, 49, 27, pic, {{12, 13}, {12, 40}},
            {{96, 27}}, {{106, 19}}};
}
KindInfo gate3(int kind, const char* name, const char* pic) {
    return {kind,
            name,
            'u',
            3,
            1,
            4,
            100,
            78,
            25,
            77,
            0,
            76,
            {3, 28, 52},
            50,
            39,
            pic,
            {{12, 13}, {12, 38}, {12, 62}},
            {{98, 39}},
            {{108, 31}}};
}
KindInfo gate4(int kind, const char* name, const char* pic) {
    return {kind,
            name,
            'u',
            4,
            1,
            4,
            100,
            102,
            25,
            77,
            0,
            100,
            {4, 28, 52, 74},
            50,
            51,
            pic,
            {{12, 14}, {12, 38}, {12, 62}, {12, 86}},
            {{98, 51}},
            {{108, 43}}};
}
KindInfo sr(int kind, const char* name, char letter, const char* pic) {
    return {kind,
            name,
            letter,
            2,
            2,
            4,
            110,
            88,
            29,
            69,
            7,
            47,
            {8, 56},
            55,
            44,
            pic,
            {{7, 18}, {7, 66}},
            {{110, 18}, {110, 66}},
            {{120, 16}, {120, 64}}};
}
KindInfo dff(int kind, const char* name, const char* pic) {
    return {kind,
            name,
            'q',
            1,
            2,
            4,
            110,
            60,
            22,
            87,
            0,
            60,
            {4},
            55,
            30,
            pic,
            {{7, 15}},
            {{110, 14}, {110, 38}},
            {{120, 14}, {120, 38}}};
}
KindInfo display(int kind, const char* name) {
    return {
        kind, name, 'u', 4, 8, 2, 100, 126, 28, 94, 4, 119, {16, 40, 64, 88}, 50, 63, "display", column(4, 26, 24, 4),
        {},   {}};
}
KindInfo decoder(int kind, const char* name, int in, int out, int w, int h, int hy0, int hy1, int hx1,
                 std::vector<int> boxes, int cx, int cy, const char* pic, std::vector<Point> inl, int labelX) {
    return {kind,
            name,
            'u',
            in,
            out,
            6,
            w,
            h,
            24,
            hx1,
            hy0,
            hy1,
            std::move(boxes),
            cx,
            cy,
            pic,
            std::move(inl),
            column(110, 14, 24, out),
            column(labelX, 9, 24, out)};
}

std::vector<KindInfo> buildKinds() {
    std::vector<KindInfo> k;
    k.push_back({kNot,
                 "NOT",
                 'u',
                 1,
                 1,
                 10,
                 98,
                 52,
                 25,
                 77,
                 0,
                 53,
                 {16},
                 49,
                 26,
                 "inverter",
                 {{12, 26}},
                 {{96, 26}},
                 {{106, 18}}});
    k.push_back(gate2(kNand2, "2-input NAND", 8, 98, "nand2"));
    k.push_back(gate2(kAnd2, "2-input AND", 12, 98, "and2"));
    k.push_back(gate2(kNor2, "2-input NOR", 4, 100, "nor2"));
    k.push_back(gate3(kNand3, "3-input NAND", "nand3"));
    k.push_back(gate2(kXor, "XOR", 8, 100, "xor"));
    k.push_back({kAdder,
                 "Full adder",
                 'u',
                 9,
                 5,
                 1,
                 122,
                 256,
                 30,
                 92,
                 7,
                 250,
                 {16, 40, 64, 88, 124, 148, 172, 196, 232},
                 61,
                 128,
                 "adder",
                 join(join(column(12, 26, 24, 4), column(12, 134, 24, 4)), {{12, 242}}),
                 join(column(122, 74, 24, 4), {{122, 242}}),
                 join(column(132, 74, 24, 4), {{132, 242}})});
    k.push_back({kMux8,
                 "Multiplexer 1/8",
                 'u',
                 11,
                 1,
                 6,
                 134,
                 306,
                 36,
                 100,
                 8,
                 214,
                 {16, 40, 64, 88, 113, 137, 161, 185, 233, 257, 281},
                 67,
                 153,
                 "8mux",
                 join(column(10, 27, 24, 8), {{10, 243}, {10, 267}, {10, 291}}),
                 {{134, 111}},
                 {{142, 106}}});
    k.push_back({kJkSr,
                 "JK-flipflop with set and reset",
                 'q',
                 4,
                 2,
                 4,
                 110,
                 126,
                 29,
                 83,
                 7,
                 119,
                 {6, 29, 77, 100},
                 55,
                 63,
                 "jkflipflop_sr",
                 {{7, 15}, {7, 38}, {7, 86}, {7, 109}},
                 {{110, 27}, {110, 98}},
                 {{120, 27}, {120, 98}}});
    k.push_back({kDSr,
                 "D-flipflop with set and reset",
                 'q',
                 3,
                 2,
                 2,
                 110,
                 114,
                 25,
                 77,
                 0,
                 110,
                 {3, 28, 78},
                 55,
                 57,
                 "dflipflop_sr",
                 {{7, 13}, {7, 38}, {7, 86}},
                 {{110, 26}, {110, 75}},
                 {{120, 26}, {120, 75}}});
    k.push_back(display(kSevenSeg, "7-segment display"));
    k.push_back(gate3(kAnd3, "3-input AND", "and3"));
    k.push_back(gate2(kOr2, "2-input OR", 4, 100, "or2"));
    k.push_back(dff(kDff, "D-flipflop", "dflipflop"));
    k.push_back(dff(kTff, "T-flipflop", "tflipflop"));
    k.push_back({kMux4,
                 "Multiplexer 1/4",
                 'u',
                 6,
                 1,
                 6,
                 112,
                 184,
                 32,
                 77,
                 17,
                 105,
                 {16, 40, 64, 88, 137, 161},
                 56,
                 92,
                 "4mux",
                 join(column(10, 26, 24, 4), {{10, 146}, {10, 171}}),
                 {{111, 62}},
                 {{118, 57}}});
    k.push_back({kMux2,
                 "Multiplexer 1/2",
                 'u',
                 3,
                 1,
                 6,
                 112,
                 108,
                 32,
                 77,
                 17,
                 59,
                 {16, 40, 88},
                 56,
                 54,
                 "2mux",
                 {{10, 26}, {10, 50}, {10, 98}},
                 {{111, 38}},
                 {{118, 33}}});
    k.push_back(gate2(kNxor, "NOT XOR", 4, 100, "nxor"));
    k.push_back(display(kHexDigit, "Hexadecimal digit display"));
    k.push_back(gate4(kAnd4, "4-input AND", "and4"));
    k.push_back(gate4(kNand4, "4-input NAND", "nand4"));
    k.push_back(gate4(kOr4, "4-input OR", "or4"));
    k.push_back(gate4(kNor4, "4-input NOR", "nor4"));
    k.push_back(decoder(kDec2, "Decoder 2/4", 2, 4, 112, 102, 24, 74, 86, {28, 52}, 56, 51, "demux2",
                        {{10, 38}, {10, 62}}, 118));
    k.push_back(decoder(kDec3, "Decoder 3/8", 3, 8, 112, 198, 36, 160, 86, {52, 88, 124}, 56, 99, "demux3",
                        {{10, 62}, {10, 98}, {10, 134}}, 118));
    k.push_back(decoder(kDec4, "Decoder 4/16", 4, 16, 122, 390, 70, 316, 96, {94, 154, 214, 274}, 61, 195, "demux4",
                        {{10, 105}, {10, 165}, {10, 224}, {10, 284}}, 127));
    k.push_back(
        {kSwitch, "Switch", 'u', 0, 1, 16, 40, 52, 0, 40, 0, 52, {}, 20, 26, "tb_switch_up", {}, {{25, 16}}, {}});
    k.push_back(sr(kJk, "JK-flipflop", 'q', "jkflipflop"));
    k.push_back(sr(kSrAsync, "SR-flipflop, async.", 'u', "srflipflop"));
    k.push_back(sr(kSrEdge, "SR-flipflop, edge triggered", 'u', "srflipflop_pos"));
    k.push_back({kGate,
                 "Transmission gate",
                 'u',
                 2,
                 1,
                 4,
                 100,
                 54,
                 29,
                 69,
                 7,
                 47,
                 {3, 30},
                 50,
                 27,
                 "oe_gate",
                 {{7, 14}, {7, 38}},
                 {{100, 26}},
                 {{105, 26}}});
    k.push_back({kDGate,
                 "D-flipflop with gate",
                 'u',
                 2,
                 2,
                 4,
                 110,
                 88,
                 29,
                 83,
                 7,
                 80,
                 {8, 60},
                 55,
                 44,
                 "dflipflop_gate",
                 {{7, 18}, {7, 70}},
                 {{110, 23}, {110, 57}},
                 {{120, 19}, {120, 53}}});
    k.push_back({kBus,
                 "Bus component",
                 'u',
                 8,
                 1,
                 2,
                 134,
                 306,
                 30,
                 45,
                 8,
                 214,
                 {16, 40, 64, 88, 113, 137, 161, 185},
                 67,
                 153,
                 "bus",
                 column(10, 27, 24, 8),
                 {{71, 111}},
                 {{78, 109}}});
    return k;
}

}  // namespace

const std::vector<KindInfo>& Kinds() {
    static const std::vector<KindInfo> kinds = buildKinds();
    return kinds;
}

const KindInfo* FindKind(int kind) {
    static const std::vector<const KindInfo*> byNumber = [] {
        std::vector<const KindInfo*> v(kMaxKind + 1, nullptr);
        for (const KindInfo& k : Kinds()) v[k.kind] = &k;
        return v;
    }();
    if (kind < 0 || kind > kMaxKind) return nullptr;
    return byNumber[kind];
}

bool IsFlipFlop(int kind) {
    switch (kind) {
        case kJkSr:
        case kDSr:
        case kDff:
        case kTff:
        case kJk:
        case kSrAsync:
        case kSrEdge:
        case kDGate: return true;
        default: return false;
    }
}

bool IsClocked(int kind) { return IsFlipFlop(kind) && kind != kSrAsync; }

int BoxCount(int kind) {
    const KindInfo* k = FindKind(kind);
    if (!k) return 0;
    return kind == kSwitch ? 1 : k->inputs;
}

}  // namespace switchnet
