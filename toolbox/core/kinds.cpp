// The table of component kinds: limits, symbol sizes, hit boxes, box places,
// lamp and label positions.
#include <utility>

#include "toolbox/core/switchnet.h"

namespace switchnet {
namespace {

// Points down a vertical line; column(12, 26, 24, 4) gives y 26, 50, 74, 98, all at x 12.
std::vector<Point> column(int x, int y0, int step, int n) {
    std::vector<Point> v;
    for (int k = 0; k < n; ++k) v.push_back({x, y0 + step * k});
    return v;
}

// a is taken by value, so the result is that copy with b appended.
std::vector<Point> join(std::vector<Point> a, const std::vector<Point>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table, column by column in KindInfo's order; each call
// names the columns it fills, so that a row can be read (and a new one
// written) without counting fields.
class Row {
public:
    // k{} value-initialises every other column, so a column a row never sets stays zero or empty,
    // as the Switch's boxTops and labels do.
    Row(int kind, const char* name, char letter) {
        k.kind = kind;
        k.name = name;
        k.letter = letter;
    }
    // inputs is also the box count of every kind but the Switch (BoxCount).
    Row& pins(int inputs, int outputs) {
        k.inputs = inputs;
        k.outputs = outputs;
        return *this;
    }
    Row& limit(int n) {
        k.limit = n;
        return *this;
    }
    Row& symbol(int w, int h) {
        k.symW = w;
        k.symH = h;
        return *this;
    }
    // Offsets from the component's X, Y, inclusive at both ends, as SelectedComp tests them.
    Row& hitBox(int x0, int x1, int y0, int y1) {
        k.hitX0 = x0;
        k.hitX1 = x1;
        k.hitY0 = y0;
        k.hitY1 = y1;
        return *this;
    }
    // Tops of the input boxes relative to Y, in input order; BoxPlace uses 0 for an index past
    // them.
    Row& boxTops(std::vector<int> tops) {
        k.boxTops = std::move(tops);
        return *this;
    }
    Row& centre(int x, int y) {
        k.centreX = x;
        k.centreY = y;
        return *this;
    }
    Row& picture(const char* name) {
        k.picture = name;
        return *this;
    }
    Row& inLamps(std::vector<Point> at) {
        k.inLamps = std::move(at);
        return *this;
    }
    Row& outLamps(std::vector<Point> at) {
        k.outLamps = std::move(at);
        return *this;
    }
    Row& labels(std::vector<Point> at) {
        k.labels = std::move(at);
        return *this;
    }
    // The conversion lets a finished chain be pushed straight into the vector of KindInfo.
    operator KindInfo() const { return k; }

private:
    KindInfo k{};
};

// Two-input gates differ only in kind, name, limit, width and picture; height 54 and every box,
// lamp and label place are shared.
KindInfo gate2(int kind, const char* name, int limit, int w, const char* pic) {
    return Row(kind, name, 'u')
        .pins(2, 1)
        .limit(limit)
        .symbol(w, 54)
        .hitBox(25, 77, 0, 53)
        .boxTops({3, 30})
        .centre(49, 27)
        .picture(pic)
        .inLamps({{12, 13}, {12, 40}})
        .outLamps({{96, 27}})
        .labels({{106, 19}});
}
// Three-input gates: limit 4, a 100x78 symbol, boxes at 3, 28 and 52.
KindInfo gate3(int kind, const char* name, const char* pic) {
    return Row(kind, name, 'u')
        .pins(3, 1)
        .limit(4)
        .symbol(100, 78)
        .hitBox(25, 77, 0, 76)
        .boxTops({3, 28, 52})
        .centre(50, 39)
        .picture(pic)
        .inLamps({{12, 13}, {12, 38}, {12, 62}})
        .outLamps({{98, 39}})
        .labels({{108, 31}});
}
// Four-input gates: limit 4, a 100x102 symbol, boxes at 4, 28, 52 and 74.
KindInfo gate4(int kind, const char* name, const char* pic) {
    return Row(kind, name, 'u')
        .pins(4, 1)
        .limit(4)
        .symbol(100, 102)
        .hitBox(25, 77, 0, 100)
        .boxTops({4, 28, 52, 74})
        .centre(50, 51)
        .picture(pic)
        .inLamps({{12, 14}, {12, 38}, {12, 62}, {12, 86}})
        .outLamps({{98, 51}})
        .labels({{108, 43}});
}
// The two-input, two-output shape shared by the JK and both SR kinds; the letter is a parameter
// because JK takes 'q' and the SR kinds 'u'.
KindInfo sr(int kind, const char* name, char letter, const char* pic) {
    return Row(kind, name, letter)
        .pins(2, 2)
        .limit(4)
        .symbol(110, 88)
        .hitBox(29, 69, 7, 47)
        .boxTops({8, 56})
        .centre(55, 44)
        .picture(pic)
        .inLamps({{7, 18}, {7, 66}})
        .outLamps({{110, 18}, {110, 66}})
        .labels({{120, 16}, {120, 64}});
}
// The one-input, two-output shape shared by the D and T flip-flops, both with letter 'q'.
KindInfo dff(int kind, const char* name, const char* pic) {
    return Row(kind, name, 'q')
        .pins(1, 2)
        .limit(4)
        .symbol(110, 60)
        .hitBox(22, 87, 0, 60)
        .boxTops({4})
        .centre(55, 30)
        .picture(pic)
        .inLamps({{7, 15}})
        .outLamps({{110, 14}, {110, 38}})
        .labels({{120, 14}, {120, 38}});
}
// Displays have four inputs and eight outputs but set no outLamps or labels, which therefore stay
// empty.
KindInfo display(int kind, const char* name) {
    return Row(kind, name, 'u')
        .pins(4, 8)
        .limit(2)
        .symbol(100, 126)
        .hitBox(28, 94, 4, 119)
        .boxTops({16, 40, 64, 88})
        .centre(50, 63)
        .picture("display")
        .inLamps(column(4, 26, 24, 4));
}
// What the decoders share; each row names its other columns (outputs at
// x 110 every 24 pixels from y 14, their labels every 24 from y 9).
Row decoder(int kind, const char* name, int in, int out) { return Row(kind, name, 'u').pins(in, out).limit(6); }

// In kind-number order (the check is in the toolbox tests).
std::vector<KindInfo> buildKinds() {
    // Pushed in kind-number order; FindKind indexes by each row's own kind and does not rely on
    // that order.
    std::vector<KindInfo> k;
    k.push_back(Row(kNot, "NOT", 'u')
                    .pins(1, 1)
                    .limit(10)
                    .symbol(98, 52)
                    .hitBox(25, 77, 0, 53)
                    .boxTops({16})
                    .centre(49, 26)
                    .picture("inverter")
                    .inLamps({{12, 26}})
                    .outLamps({{96, 26}})
                    .labels({{106, 18}}));
    // Among two-input gates only the width and limit vary: NAND 8 and AND 12 at width 98, NOR, OR
    // and NXOR 4 and XOR 8 at width 100.
    k.push_back(gate2(kNand2, "2-input NAND", 8, 98, "nand2"));
    k.push_back(gate2(kAnd2, "2-input AND", 12, 98, "and2"));
    k.push_back(gate2(kNor2, "2-input NOR", 4, 100, "nor2"));
    k.push_back(gate3(kNand3, "3-input NAND", "nand3"));
    k.push_back(gate2(kXor, "XOR", 8, 100, "xor"));
    // Nine inputs as two columns of four plus one: box tops 16..88 and 124..196 step 24, the ninth
    // at 232, each lamp 10 pixels below its box top (26, 134, 242).
    k.push_back(Row(kAdder, "Full adder", 'u')
                    .pins(9, 5)
                    .limit(1)
                    .symbol(122, 256)
                    .hitBox(30, 92, 7, 250)
                    .boxTops({16, 40, 64, 88, 124, 148, 172, 196, 232})
                    .centre(61, 128)
                    .picture("adder")
                    .inLamps(join(join(column(12, 26, 24, 4), column(12, 134, 24, 4)), {{12, 242}}))
                    .outLamps(join(column(122, 74, 24, 4), {{122, 242}}))
                    .labels(join(column(132, 74, 24, 4), {{132, 242}})));
    // Eleven inputs: eight data lamps at y 27 through 195 and three more at 243, 267 and 291; the
    // hit box stops at 214, well above the lower three boxes.
    k.push_back(Row(kMux8, "Multiplexer 1/8", 'u')
                    .pins(11, 1)
                    .limit(6)
                    .symbol(134, 306)
                    .hitBox(36, 100, 8, 214)
                    .boxTops({16, 40, 64, 88, 113, 137, 161, 185, 233, 257, 281})
                    .centre(67, 153)
                    .picture("8mux")
                    .inLamps(join(column(10, 27, 24, 8), {{10, 243}, {10, 267}, {10, 291}}))
                    .outLamps({{134, 111}})
                    .labels({{142, 106}}));
    k.push_back(Row(kJkSr, "JK-flipflop with set and reset", 'q')
                    .pins(4, 2)
                    .limit(4)
                    .symbol(110, 126)
                    .hitBox(29, 83, 7, 119)
                    .boxTops({6, 29, 77, 100})
                    .centre(55, 63)
                    .picture("jkflipflop_sr")
                    .inLamps({{7, 15}, {7, 38}, {7, 86}, {7, 109}})
                    .outLamps({{110, 27}, {110, 98}})
                    .labels({{120, 27}, {120, 98}}));
    // Limit 2, below the 4 of the other flip-flops.
    k.push_back(Row(kDSr, "D-flipflop with set and reset", 'q')
                    .pins(3, 2)
                    .limit(2)
                    .symbol(110, 114)
                    .hitBox(25, 77, 0, 110)
                    .boxTops({3, 28, 78})
                    .centre(55, 57)
                    .picture("dflipflop_sr")
                    .inLamps({{7, 13}, {7, 38}, {7, 86}})
                    .outLamps({{110, 26}, {110, 75}})
                    .labels({{120, 26}, {120, 75}}));
    // The 7-segment and hexadecimal displays share one row shape and differ in kind and name only.
    k.push_back(display(kSevenSeg, "7-segment display"));
    k.push_back(gate3(kAnd3, "3-input AND", "and3"));
    k.push_back(gate2(kOr2, "2-input OR", 4, 100, "or2"));
    k.push_back(dff(kDff, "D-flipflop", "dflipflop"));
    k.push_back(dff(kTff, "T-flipflop", "tflipflop"));
    // Six inputs: four at 24-pixel steps, then a wider gap before the two at 137 and 161.
    k.push_back(Row(kMux4, "Multiplexer 1/4", 'u')
                    .pins(6, 1)
                    .limit(6)
                    .symbol(112, 184)
                    .hitBox(32, 77, 17, 105)
                    .boxTops({16, 40, 64, 88, 137, 161})
                    .centre(56, 92)
                    .picture("4mux")
                    .inLamps(join(column(10, 26, 24, 4), {{10, 146}, {10, 171}}))
                    .outLamps({{111, 62}})
                    .labels({{118, 57}}));
    // Three inputs, the third box at 88 after a 48-pixel gap; the hit box 32..77, 17..59 covers
    // only part of the 112x108 symbol.
    k.push_back(Row(kMux2, "Multiplexer 1/2", 'u')
                    .pins(3, 1)
                    .limit(6)
                    .symbol(112, 108)
                    .hitBox(32, 77, 17, 59)
                    .boxTops({16, 40, 88})
                    .centre(56, 54)
                    .picture("2mux")
                    .inLamps({{10, 26}, {10, 50}, {10, 98}})
                    .outLamps({{111, 38}})
                    .labels({{118, 33}}));
    k.push_back(gate2(kNxor, "NOT XOR", 4, 100, "nxor"));
    k.push_back(display(kHexDigit, "Hexadecimal digit display"));
    k.push_back(gate4(kAnd4, "4-input AND", "and4"));
    k.push_back(gate4(kNand4, "4-input NAND", "nand4"));
    k.push_back(gate4(kOr4, "4-input OR", "or4"));
    k.push_back(gate4(kNor4, "4-input NOR", "nor4"));
    // Two boxes at 28 and 52; the hit box 24..86, 24..74 is shorter than the 102-pixel symbol.
    k.push_back(decoder(kDec2, "Decoder 2/4", 2, 4)
                    .symbol(112, 102)
                    .hitBox(24, 86, 24, 74)
                    .boxTops({28, 52})
                    .centre(56, 51)
                    .picture("demux2")
                    .inLamps({{10, 38}, {10, 62}})
                    .outLamps(column(110, 14, 24, 4))
                    .labels(column(118, 9, 24, 4)));
    k.push_back(decoder(kDec3, "Decoder 3/8", 3, 8)
                    .symbol(112, 198)
                    .hitBox(24, 86, 36, 160)
                    .boxTops({52, 88, 124})
                    .centre(56, 99)
                    .picture("demux3")
                    .inLamps({{10, 62}, {10, 98}, {10, 134}})
                    .outLamps(column(110, 14, 24, 8))
                    .labels(column(118, 9, 24, 8)));
    // Sixteen outputs run from y 14 to 374 (14 + 15 × 24); its labels sit at x 127 rather than 118
    // as on the smaller decoders.
    k.push_back(decoder(kDec4, "Decoder 4/16", 4, 16)
                    .symbol(122, 390)
                    .hitBox(24, 96, 70, 316)
                    .boxTops({94, 154, 214, 274})
                    .centre(61, 195)
                    .picture("demux4")
                    .inLamps({{10, 105}, {10, 165}, {10, 224}, {10, 284}})
                    .outLamps(column(110, 14, 24, 16))
                    .labels(column(127, 9, 24, 16)));
    // One name box, no input pins: BoxCount gives it its box.
    k.push_back(Row(kSwitch, "Switch", 'u')
                    .pins(0, 1)
                    .limit(16)
                    .symbol(40, 52)
                    .hitBox(0, 40, 0, 52)
                    .centre(20, 26)
                    .picture("tb_switch_up")
                    .outLamps({{25, 16}}));
    k.push_back(sr(kJk, "JK-flipflop", 'q', "jkflipflop"));
    k.push_back(sr(kSrAsync, "SR-flipflop, async.", 'u', "srflipflop"));
    k.push_back(sr(kSrEdge, "SR-flipflop, edge triggered", 'u', "srflipflop_pos"));
    // Two inputs, one output; the label sits level with the output lamp at y 26.
    k.push_back(Row(kGate, "Transmission gate", 'u')
                    .pins(2, 1)
                    .limit(4)
                    .symbol(100, 54)
                    .hitBox(29, 69, 7, 47)
                    .boxTops({3, 30})
                    .centre(50, 27)
                    .picture("oe_gate")
                    .inLamps({{7, 14}, {7, 38}})
                    .outLamps({{100, 26}})
                    .labels({{105, 26}}));
    k.push_back(Row(kDGate, "D-flipflop with gate", 'u')
                    .pins(2, 2)
                    .limit(4)
                    .symbol(110, 88)
                    .hitBox(29, 83, 7, 80)
                    .boxTops({8, 60})
                    .centre(55, 44)
                    .picture("dflipflop_gate")
                    .inLamps({{7, 18}, {7, 70}})
                    .outLamps({{110, 23}, {110, 57}})
                    .labels({{120, 19}, {120, 53}}));
    // The same 134x306 symbol and centre as the 1/8 multiplexer, with eight inputs and a narrow
    // hit box from x 30 to 45.
    k.push_back(Row(kBus, "Bus component", 'u')
                    .pins(8, 1)
                    .limit(2)
                    .symbol(134, 306)
                    .hitBox(30, 45, 8, 214)
                    .boxTops({16, 40, 64, 88, 113, 137, 161, 185})
                    .centre(67, 153)
                    .picture("bus")
                    .inLamps(column(10, 27, 24, 8))
                    .outLamps({{71, 111}})
                    .labels({{78, 109}}));
    return k;
}

}  // namespace

const std::vector<KindInfo>& Kinds() {
    // Built once on first use and never changed afterwards, so pointers into it stay valid.
    static const std::vector<KindInfo> kinds = buildKinds();
    return kinds;
}

const KindInfo* FindKind(int kind) {
    // Built once: each row is stored under its own kind number, and numbers no row uses stay null.
    static const std::vector<const KindInfo*> byNumber = [] {
        std::vector<const KindInfo*> v(kMaxKind + 1, nullptr);
        for (const KindInfo& k : Kinds()) v[k.kind] = &k;
        return v;
    }();
    // Negative numbers and numbers above kMaxKind give null before byNumber is indexed.
    if (kind < 0 || kind > kMaxKind) return nullptr;
    return byNumber[kind];
}

// All eight flip-flop kinds, the asynchronous SR among them.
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

// The asynchronous SR flip-flop is the only flip-flop without a clock.
bool IsClocked(int kind) { return IsFlipFlop(kind) && kind != kSrAsync; }

int BoxCount(int kind) {
    const KindInfo* k = FindKind(kind);
    if (!k) return 0;
    // The Switch has no input pins but one name box; an unknown kind gets 0, so loops over its
    // boxes do nothing.
    return kind == kSwitch ? 1 : k->inputs;
}

}  // namespace switchnet
