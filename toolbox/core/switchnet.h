// switchnet: the model of one gate-level circuit of a toolbox page.
//
// A net is 170 component slots; the slot number is the component's number
// and its name (u7, q12).  Components are wired by name: every input has a
// box whose text names its source (a constant, "u3:1", a switch name), and
// the parse turns the texts into `val`s.  The analysis then relaxes the net
// in at most ten passes in slot order; the clock step moves every clocked
// flip-flop at once.  Everything here is plain C++ without the toolkit.
//
// The boxes themselves belong to the window (text controls) or to a test
// (strings); the model reaches them through NetView.  The page's commands
// on a net, with all of their bookkeeping, are in commands.h.
//
//   InitTables / ClearComp / InstallComp / NewComp / RemComp / CleanSurface
//                          slots and remaining counts
//   ParseConnections       box texts -> inputs, switch names -> symbol table
//   AnalyzeSystem          parse, then at most 10 passes to compute every
//                          component and passes of their own (at most one
//                          per slot) until no output changes; 1 when every
//                          component was computed and the net settled
//   ClockSystem / ResetSystem  one pulse / back to Q = 1 for the flip-flops
//   DetVal / DetState      how a pin reads, and the lamp that shows it
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace switchnet {

constexpr int kSlots = 170;
constexpr int kMaxBoxes = 16;
constexpr int kMaxKind = 36;

// Value codes: the top seven bits (kClassMask) decide the class.
constexpr uint32_t kClassMask = 0xFE000000u;
constexpr uint32_t kConst0 = 0x40000000u;
constexpr uint32_t kConst1 = 0x80000000u;
constexpr uint32_t kOpen = 0x20000000u;       // unconnected input / high-impedance output
constexpr uint32_t kUndefined = 0x10000000u;  // a name that names no switch
constexpr uint32_t kRef = 0x08000000u;        // | n << 8 | p
constexpr uint32_t kSwitchRef = 0x04000000u;  // symbol index in val::sym
constexpr uint32_t kConflict = 0x02000000u;
constexpr uint32_t kNoValue = 0;

// What a pin reads as (DetVal); kUnknown when it cannot be read yet.
constexpr int kUnknown = -1;
constexpr int kReadOpen = 3;
constexpr int kReadConflict = 4;

// Lamp states (DetState).
enum Lamp { kLampLit = 0, kLampDark = 1, kLampOpen = 2, kLampConflict = 3 };

enum Placement { kNotShown = 0, kPlaced = 1, kFollowing = 2, kDeleting = 5 };
enum EditState { kIdle = 0, kMovedFollows = 1, kNewFollows = 2, kMoveChosen = 4 };

enum Kind : int {
    kNot = 1,
    kNand2 = 2,
    kAnd2 = 3,
    kNor2 = 4,
    kNand3 = 5,
    kXor = 6,
    kAdder = 7,
    kMux8 = 9,
    kJkSr = 10,
    kDSr = 11,
    kSevenSeg = 13,
    kAnd3 = 14,
    kOr2 = 15,
    kDff = 16,
    kTff = 17,
    kMux4 = 18,
    kMux2 = 19,
    kNxor = 20,
    kHexDigit = 21,
    kAnd4 = 22,
    kNand4 = 23,
    kOr4 = 24,
    kNor4 = 25,
    kDec2 = 26,
    kDec3 = 27,
    kDec4 = 28,
    kSwitch = 29,
    kJk = 30,
    kSrAsync = 31,
    kSrEdge = 32,
    kGate = 33,
    kDGate = 35,
    kBus = 36,
};

struct Point {
    int x, y;
};

// One row of the kinds table: the model's limits and the canvas geometry.
struct KindInfo {
    int kind;
    const char* name;                              // catalogue text without the counts
    char letter;                                   // first letter of the component names
    int inputs;                                    // input boxes (a Switch has one name box, inputs 0)
    int outputs;                                   // output values the rule writes
    int limit;                                     // starting remaining count
    int symW, symH;                                // symbol size: a drop anchors at half of it
    int hitX0, hitX1, hitY0, hitY1;                // hit box relative to X, Y, bounds included
    std::vector<int> boxTops;                      // top offsets of the input boxes
    int centreX, centreY;                          // drawn offset from the pointer while following it
    const char* picture;                           // its picture by name (ToolboxPicture, toolbox/tbpictures.h)
    std::vector<Point> inLamps, outLamps, labels;  // lamp centres, label corners
};

// The row of a kind, or null for numbers that are no kind (0, 8, 12, 34, >36).
const KindInfo* FindKind(int kind);
// Every kind, in kind-number order.
const std::vector<KindInfo>& Kinds();
// The eight flip-flop kinds: output 0 is Q, output 1 is Q-bar.
bool IsFlipFlop(int kind);
// The clocked ones: the flip-flops but the asynchronous SR.
bool IsClocked(int kind);
// Number of boxes of a kind: its inputs, or 1 for a Switch.
int BoxCount(int kind);

struct val {
    uint32_t code = kNoValue;
    uint8_t sym = 0;
};

struct comp {
    uint8_t kind = 0;
    uint8_t used = 0;
    uint8_t switchState = 0;  // Switch: 1 lever up
    int32_t placement = kNotShown;
    int32_t X = 0, Y = 0;              // top-left corner; the pointer while following it
    int32_t placedX = 0, placedY = 0;  // where it was last dropped or loaded
    std::string name;
    std::string loaded[kMaxBoxes];
    val inputs[kMaxBoxes];
    val outputs[kMaxBoxes];
    uint8_t obits[kMaxBoxes];
    uint8_t nbits[kMaxBoxes];
    uint8_t evaluated = 0;
};

struct Symbol {
    std::string name;  // at most five name characters
    int8_t value = 0;  // the Switch's state when the table was built
};

// The boxes of the components and the parse's messages.  Box texts are the
// bytes a drawing file holds, UTF-8 or not (boxtext.h); a box gives back
// the bytes it was given until it is edited.  Only the first line counts.
class NetView {
public:
    virtual ~NetView() = default;
    // Creates the boxes of component i: "0" each, or one empty name box.
    virtual void CreateBoxes(int i, int count, bool nameBox) = 0;
    virtual void DestroyBoxes(int i) = 0;
    virtual std::string BoxText(int i, int box) const = 0;
    virtual void SetBoxText(int i, int box, const std::string& text) = 0;
    // Keyboard focus to the box, its first ten characters selected.
    virtual void FocusBox(int i, int box) = 0;
    // A "Parse error" message box.
    virtual void ParseError(const std::string& message) = 0;
    // Draws the net now, as it stands (a component being deleted is not
    // drawn).
    virtual void RedrawNow() = 0;
};

struct SwitchNet {
    explicit SwitchNet(NetView* view);

    NetView* view;
    comp comps[kSlots];
    // One entry per slot, so no number of Switches overruns it.
    Symbol syms[kSlots];
    int symCount = 0;
    int sim = 0;    // 0 design mode, 1 simulation mode
    int count = 0;  // components placed by add and load
    int editState = kIdle;
    int selected = -1;
    int remaining[kMaxKind + 1] = {};
};

void InitTables(SwitchNet& net);
void ClearComp(SwitchNet& net, int i);
void InstallComp(SwitchNet& net, int i, int kind);
// The lowest free slot made a component of the kind, or -1 when all are used.
int NewComp(SwitchNet& net, int kind);
void RemComp(SwitchNet& net, int i);
void CleanSurface(SwitchNet& net);

// Parse (results of ParseOneConnection: 0 ok, 5 undefined name, 6 bad
// reference).
int issymchar(int c);
int SymLookup(const SwitchNet& net, const std::string& text);
int SymInstall(SwitchNet& net);
int ParseOneConnection(const SwitchNet& net, const std::string& text, val& v);
int ParseComponent(SwitchNet& net, int i);
int ParseConnections(SwitchNet& net);

// Evaluation.
int DetVal(const SwitchNet& net, int reader, const val& v);
bool DetVals(const SwitchNet& net, int i, int n, int* values);
bool DetOvals(const SwitchNet& net, int i, int n, int* values);
int DetState(const SwitchNet& net, int i, const val& v);
int ValidateComponent(SwitchNet& net, int i);
int AnalyzeSystem(SwitchNet& net);

void ClockSystem(SwitchNet& net);
void ResetSystem(SwitchNet& net);

}  // namespace switchnet
