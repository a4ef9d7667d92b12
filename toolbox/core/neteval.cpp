// Reading pins, the rule of every kind, the bounded analysis, clock and
// reset.
#include "toolbox/core/switchnet.h"

namespace switchnet {
namespace {

// Reads an output code: constants, high impedance and conflict; anything
// else (no value yet) is unknown.
int readOutputCode(uint32_t code) {
    switch (code & kClassMask) {
        case kConst0: return 0;
        case kConst1: return 1;
        case kOpen: return kReadOpen;
        case kConflict: return kReadConflict;
        default: return kUnknown;
    }
}

// Turns a read into a logic level: an open line reads as 1 and a conflict as 0. Any other value
// passes through unchanged, including kUnknown, so callers check for kUnknown before calling this.
int asLogic(int r) {
    if (r == kReadOpen) return 1;
    if (r == kReadConflict) return 0;
    return r;
}

// Keeps the output code and obits in step. ClockSystem and DetOvals take a flip-flop's held state
// from these.
void setOut(comp& c, int k, int bit) {
    c.outputs[k].code = bit ? kConst1 : kConst0;
    c.obits[k] = static_cast<uint8_t>(bit ? 1 : 0);
}
// An open output stores bit 1, the same level asLogic gives an open read.
void setOpen(comp& c, int k) {
    c.outputs[k].code = kOpen;
    c.obits[k] = 1;
}
// A conflict stores bit 0, the same level asLogic gives a conflict read.
void setConflict(comp& c, int k) {
    c.outputs[k].code = kConflict;
    c.obits[k] = 0;
}

// Set and reset inputs (active low) of the kinds 10 and 11, with the
// flip-flop's own state.
void setReset(comp& c, int notSet, int notReset, int q, int qb) {
    // A 0 means active. Both active drives both outputs to 1. With neither active the state q, qb
    // is held. If q equals qb (for example both 1, left from both being active), it falls back to
    // Q=1, Q̄=0.
    if (notSet == 0 && notReset == 1) {
        setOut(c, 0, 1);
        setOut(c, 1, 0);
    } else if (notSet == 1 && notReset == 0) {
        setOut(c, 0, 0);
        setOut(c, 1, 1);
    } else if (notSet == 0 && notReset == 0) {
        setOut(c, 0, 1);
        setOut(c, 1, 1);
    } else if (q == qb) {
        setOut(c, 0, 1);
        setOut(c, 1, 0);
    } else {
        setOut(c, 0, q);
        setOut(c, 1, qb);
    }
}

// Segment rows a..g as bits 0..6.
constexpr uint8_t kA = 1, kB = 2, kC = 4, kD = 8, kE = 16, kF = 32, kG = 64;
// Indexed by a 4-bit value from 0 to 15, each entry holding the segment bits kA..kG. Entry 8
// lights all seven.
constexpr uint8_t kSegments[16] = {
    kA | kB | kC | kD | kE | kF,
    kB | kC,
    kA | kB | kD | kE | kG,
    kA | kB | kC | kD | kG,
    kB | kC | kF | kG,
    kA | kC | kD | kF | kG,
    kA | kC | kD | kE | kF | kG,
    kA | kB | kC,
    0x7F,
    kA | kB | kC | kF | kG,
    kA | kB | kC | kE | kF | kG,
    kC | kD | kE | kF | kG,
    kA | kD | kE | kF,
    kB | kC | kD | kE | kG,
    kA | kD | kE | kF | kG,
    kA | kE | kF | kG,
};
// Outputs 0..6 carry the segments in this order.
constexpr uint8_t kOutputSegment[7] = {kA, kF, kB, kG, kE, kC, kD};

}  // namespace

// Reads one input or output value as 0, 1, kReadOpen, kReadConflict or kUnknown. A reference packs
// the source slot in bits 8..15 and the output number in bits 0..7. For example, slot 3 output 1
// reads comps[3].outputs[1]. A reference to the reader itself, or one out of range, is unknown.
int DetVal(const SwitchNet& net, int reader, const val& v) {
    switch (v.code & kClassMask) {
        case kConst0: return 0;
        case kConst1: return 1;
        case kOpen: return kReadOpen;
        case kConflict: return kReadConflict;
        // Undefined reads as unknown while simulating and as 0 otherwise.
        case kUndefined: return net.sim ? kUnknown : 0;
        case kSwitchRef: return v.sym < kSlots ? net.syms[v.sym].value : kUnknown;
        case kRef: {
            const int n = (v.code >> 8) & 0xFF;
            const int p = v.code & 0xFF;
            if (n == reader || n >= kSlots || p >= kMaxBoxes) return kUnknown;
            const comp& src = net.comps[n];
            // A flip-flop can be read before it is computed, because its outputs hold stored
            // state. Other kinds can only be read once they are evaluated in the current analysis.
            if (!src.used || !(IsFlipFlop(src.kind) || src.evaluated)) return kUnknown;
            return readOutputCode(src.outputs[p].code);
        }
        default: return kUnknown;
    }
}

// Stops at the first unknown input and returns false, so the caller defers the component. Values
// before that point are already written.
bool DetVals(const SwitchNet& net, int i, int n, int* values) {
    for (int k = 0; k < n; ++k) {
        const int r = DetVal(net, i, net.comps[i].inputs[k]);
        if (r == kUnknown) return false;
        values[k] = asLogic(r);
    }
    return true;
}

// Reads component i's own outputs as logic levels. The SR kinds use this as their held state.
bool DetOvals(const SwitchNet& net, int i, int n, int* values) {
    for (int k = 0; k < n; ++k) {
        const int r = DetVal(net, i, net.comps[i].outputs[k]);
        if (r == kUnknown) return false;
        values[k] = asLogic(r);
    }
    return true;
}

// Maps a value to a lamp state. An unknown value shows as open while simulating and as dark
// otherwise.
int DetState(const SwitchNet& net, int i, const val& v) {
    switch (DetVal(net, i, v)) {
        case 1: return kLampLit;
        case 0: return kLampDark;
        case kReadOpen: return kLampOpen;
        case kReadConflict: return kLampConflict;
        default: return net.sim ? kLampOpen : kLampDark;
    }
}

// Returns 0 and sets evaluated once the outputs are computed. Returns 1, with outputs untouched,
// for an unknown kind or when an input is still unknown, and AnalyzeSystem then retries the
// component.
int ValidateComponent(SwitchNet& net, int i) {
    comp& c = net.comps[i];
    const KindInfo* info = FindKind(c.kind);
    if (!info) return 1;
    // Zero-filled, so inputs beyond info->inputs read as 0.
    int in[kMaxBoxes] = {};
    auto readAll = [&] { return DetVals(net, i, info->inputs, in); };
    auto done = [&] {
        c.evaluated = 1;
        return 0;
    };

    switch (c.kind) {
        case kNot:
            if (!readAll()) return 1;
            setOut(c, 0, !in[0]);
            return done();
        case kAnd2:
        case kAnd3:
        case kAnd4:
        case kNand2:
        case kNand3:
        case kNand4: {
            if (!readAll()) return 1;
            int all = 1;
            for (int k = 0; k < info->inputs; ++k) all &= in[k];
            const bool nand = c.kind == kNand2 || c.kind == kNand3 || c.kind == kNand4;
            setOut(c, 0, nand ? !all : all);
            return done();
        }
        case kOr2:
        case kOr4:
        case kNor2:
        case kNor4: {
            if (!readAll()) return 1;
            int any = 0;
            for (int k = 0; k < info->inputs; ++k) any |= in[k];
            setOut(c, 0, (c.kind == kNor2 || c.kind == kNor4) ? !any : any);
            return done();
        }
        case kXor:
        case kNxor:
            if (!readAll()) return 1;
            setOut(c, 0, c.kind == kXor ? (in[0] ^ in[1]) : !(in[0] ^ in[1]));
            return done();
        case kAdder: {
            if (!readAll()) return 1;
            // Inputs 0..3 and 4..7 are two 4-bit numbers with the low bit first, and input 8 is
            // the carry in. For example, p=15, q=1 and carry 1 give sum 17, so outputs 0..4 are
            // 1,0,0,0,1.
            const int p = in[0] + 2 * in[1] + 4 * in[2] + 8 * in[3];
            const int q = in[4] + 2 * in[5] + 4 * in[6] + 8 * in[7];
            const int sum = p + q + in[8];
            for (int k = 0; k < 5; ++k) setOut(c, k, (sum >> k) & 1);
            return done();
        }
        case kMux2:
            if (!readAll()) return 1;
            // in[2] selects in[0] or in[1].
            setOut(c, 0, in[in[2]]);
            return done();
        case kMux4:
            if (!readAll()) return 1;
            // in[4] is the high select bit. For example, in[4]=1 and in[5]=0 pass in[2].
            setOut(c, 0, in[2 * in[4] + in[5]]);
            return done();
        case kMux8:
            if (!readAll()) return 1;
            // Selects in[8]..in[10] pick one of in[0]..in[7].
            setOut(c, 0, in[4 * in[8] + 2 * in[9] + in[10]]);
            return done();
        case kDec2:
        case kDec3:
        case kDec4: {
            if (!readAll()) return 1;
            int index = 0;
            // The index is built with input 0 as the low bit. For example, two inputs 1,1 give
            // index 3, so only output 3 is 1.
            for (int k = 0; k < info->inputs; ++k) index |= in[k] << k;
            for (int k = 0; k < info->outputs; ++k) setOut(c, k, k == index);
            return done();
        }
        case kSevenSeg:
        case kHexDigit: {
            if (!readAll()) return 1;
            int digit = in[0] + 2 * in[1] + 4 * in[2] + 8 * in[3];
            // A kSevenSeg value above 9 shows table entry 14. Output 7 is always 1.
            if (c.kind == kSevenSeg && digit > 9) digit = 14;
            for (int k = 0; k < 7; ++k) setOut(c, k, (kSegments[digit] & kOutputSegment[k]) != 0);
            setOut(c, 7, 1);
            return done();
        }
        case kSwitch: setOut(c, 0, c.switchState ? 1 : 0); return done();
        case kGate: {
            // Raw reads, without asLogic: an open or conflicting enable is not 1, so the output
            // goes open.
            const int data = DetVal(net, i, c.inputs[0]);
            const int enable = DetVal(net, i, c.inputs[1]);
            if (data == kUnknown || enable == kUnknown) return 1;
            if (enable != 1 || data == kReadOpen)
                setOpen(c, 0);
            else if (data == kReadConflict)
                setConflict(c, 0);  // an enabled gate passes the conflict on
            else
                setOut(c, 0, data);
            return done();
        }
        case kBus: {
            // Counts driven 0s and 1s over eight inputs, while open and conflict inputs count as
            // neither. For example, 1, open, 0 gives a conflict, and all open gives an open
            // output.
            int ones = 0, zeros = 0;
            for (int k = 0; k < 8; ++k) {
                const int r = DetVal(net, i, c.inputs[k]);
                if (r == kUnknown) return 1;
                ones += r == 1;
                zeros += r == 0;
            }
            if (ones && zeros)
                setConflict(c, 0);
            else if (ones)
                setOut(c, 0, 1);
            else if (zeros)
                setOut(c, 0, 0);
            else
                setOpen(c, 0);
            return done();
        }
        case kDff:
        case kTff:
        case kJk:
        case kSrEdge:
        // These change only in ClockSystem. Analysis just marks them computed, keeping their
        // stored outputs.
        case kDGate: return done();
        case kSrAsync: {
            int q[2];
            // Set and reset are active high here, and the held state comes from the component's
            // own outputs.
            if (!readAll() || !DetOvals(net, i, 2, q)) return 1;
            const int s = in[0], r = in[1];
            if (s && r) {
                setOut(c, 0, 1);
                setOut(c, 1, 1);
            } else if (s) {
                setOut(c, 0, 1);
                setOut(c, 1, 0);
            } else if (r) {
                setOut(c, 0, 0);
                setOut(c, 1, 1);
            } else if (q[0] == q[1]) {
                setOut(c, 0, 1);
                setOut(c, 1, 0);
            } else {
                setOut(c, 0, q[0]);
                setOut(c, 1, q[1]);
            }
            return done();
        }
        case kJkSr:
        case kDSr: {
            // Only set and reset act here; J, K and D act at the clock, so a
            // toggle wired back from the flip-flop's own output analyses.
            const int resetBox = c.kind == kJkSr ? 3 : 2;
            const int ns = DetVal(net, i, c.inputs[0]);
            const int nr = DetVal(net, i, c.inputs[resetBox]);
            int q[2];
            if (ns == kUnknown || nr == kUnknown || !DetOvals(net, i, 2, q)) return 1;
            setReset(c, asLogic(ns), asLogic(nr), q[0], q[1]);
            return done();
        }
        default: return 1;
    }
}

namespace {

// A snapshot of every output, taken before a recompute, to detect whether it changed.
struct Outputs {
    uint32_t code[kMaxBoxes];
    uint8_t bits[kMaxBoxes];
};

Outputs outputsOf(const comp& c) {
    Outputs o;
    for (int k = 0; k < kMaxBoxes; ++k) {
        o.code[k] = c.outputs[k].code;
        o.bits[k] = c.obits[k];
    }
    return o;
}

bool sameOutputs(const Outputs& o, const comp& c) {
    for (int k = 0; k < kMaxBoxes; ++k)
        if (o.code[k] != c.outputs[k].code || o.bits[k] != c.obits[k]) return false;
    return true;
}

// Every computed component but n itself that has an input naming n.
void markReaders(const SwitchNet& net, int n, bool* stale) {
    for (int r = 0; r < kSlots; ++r) {
        const comp& c = net.comps[r];
        if (r == n || !c.used || !c.evaluated) continue;
        for (const val& v : c.inputs)
            if ((v.code & kClassMask) == kRef && int((v.code >> 8) & 0xFF) == n) {
                stale[r] = true;
                break;
            }
    }
}

}  // namespace

// Returns 1 when the net settles. Returns 0 when parsing fails or when either pass bound runs out.
int AnalyzeSystem(SwitchNet& net) {
    for (comp& c : net.comps) {
        c.evaluated = 0;
        // Clears symbol indices left from the last parse.
        for (val& v : c.inputs) v.sym = 0;
    }
    if (ParseConnections(net) != 0) return 0;
    // Flip-flops are read before they are computed, and some change when
    // they are (the asynchronous SR, set and reset): whoever read the old
    // state is computed again, so that a success always shows a settled
    // net.  A pass counts towards the ten while a component is still to be
    // computed for the first time: they bound how long a chain may be, as
    // without settling.  Passes after that only settle and have their own
    // bound, one pass per slot: where readers form no loop a change moves
    // at least one reader down the longest chain per pass, and no chain is
    // longer than the slots, so a net still changing after that many passes
    // loops through a set or reset and is taken as one that never settles.
    constexpr int kComputingPasses = 10;
    constexpr int kSettlingPasses = kSlots;
    bool stale[kSlots] = {};
    int computing = 0, settling = 0;
    for (;;) {
        bool pending = false, unsettled = false;
        for (int i = 0; i < kSlots; ++i) {
            comp& c = net.comps[i];
            if (!c.used || (c.evaluated && !stale[i])) continue;
            // Only a component that was already computed, or a flip-flop, can have been read with
            // its old outputs, so only these notify readers of a change.
            const bool readBefore = c.evaluated || IsFlipFlop(c.kind);
            const Outputs before = outputsOf(c);
            stale[i] = false;
            if (ValidateComponent(net, i) != 0) {
                // A failing component that was computed before stays stale to be retried. Only
                // never-computed ones make the pass pending.
                stale[i] = c.evaluated;
                pending = pending || !c.evaluated;
                unsettled = true;
                continue;
            }
            if (readBefore && !sameOutputs(before, c)) markReaders(net, i, stale);
        }
        // Readers marked stale by a later component in this pass also keep the loop going.
        for (int i = 0; i < kSlots && !unsettled; ++i) unsettled = stale[i];
        if (!unsettled) return 1;
        // A pending pass counts towards kComputingPasses, and every other pass towards
        // kSettlingPasses. For example, ten passes that still leave an uncomputed component return
        // 0.
        if (pending ? ++computing >= kComputingPasses : ++settling >= kSettlingPasses) return 0;
    }
}

namespace {

// An unknown clock-time input reads as 1, which for active-low set and reset means inactive.
int clockInput(const SwitchNet& net, int i, int k) {
    const int r = DetVal(net, i, net.comps[i].inputs[k]);
    return r == kUnknown ? 1 : asLogic(r);
}

}  // namespace

void ClockSystem(SwitchNet& net) {
    for (int i = 0; i < kSlots; ++i) {
        comp& c = net.comps[i];
        if (!c.used || !IsClocked(c.kind)) continue;
        // obits hold the flip-flop state.
        const int q = c.obits[0] ? 1 : 0, qb = c.obits[1] ? 1 : 0;
        auto in = [&](int k) { return clockInput(net, i, k); };
        int next = -1;  // -1 unchanged, 2 both bits set
        switch (c.kind) {
            case kDff: next = in(0); break;
            case kTff: next = in(0) ? !q : -1; break;
            case kJk: {
                const int j = in(0), k = in(1);
                // J and K both 1 toggles: for example, q=0 gives 1. J alone sets, K alone clears,
                // and neither holds.
                next = j && k ? !q : j ? 1 : k ? 0 : -1;
                break;
            }
            case kSrEdge: {
                const int s = in(0), r = in(1);
                // S and R both 1 gives 2, which sets both bits.
                next = s && r ? 2 : s ? 1 : r ? 0 : -1;
                break;
            }
            // Input 1 enables and input 0 is the data.
            case kDGate: next = in(1) ? in(0) : -1; break;
            case kJkSr: {
                // Clocks only while set and reset are both inactive (1).
                if (!in(0) || !in(3)) break;
                const int j = in(1), k = in(2);
                next = j && k ? !q : j ? 1 : k ? 0 : -1;
                break;
            }
            case kDSr:
                // D is input 1, taken only while set (0) and reset (2) are inactive.
                if (in(0) && in(2)) next = in(1);
                break;
        }
        if (next == -1) {
            c.nbits[0] = static_cast<uint8_t>(q);
            c.nbits[1] = static_cast<uint8_t>(qb);
        } else if (next == 2) {
            c.nbits[0] = c.nbits[1] = 1;
        } else {
            c.nbits[0] = static_cast<uint8_t>(next);
            c.nbits[1] = static_cast<uint8_t>(!next);
        }
    }
    // Committed in a second loop, so each flip-flop in the first loop reads the others' pre-clock
    // outputs.
    for (comp& c : net.comps) {
        if (!c.used || !IsClocked(c.kind)) continue;
        c.obits[0] = c.nbits[0];
        c.obits[1] = c.nbits[1];
        c.outputs[0].code = c.nbits[0] ? kConst1 : kConst0;
        c.outputs[1].code = c.nbits[0] ? kConst0 : kConst1;
    }
}

// Puts every clocked flip-flop at Q=1, Q̄=0, the state InstallComp gives a new one.
void ResetSystem(SwitchNet& net) {
    for (comp& c : net.comps) {
        if (!c.used || !IsClocked(c.kind)) continue;
        setOut(c, 0, 1);
        setOut(c, 1, 0);
    }
}

}  // namespace switchnet
