// Drawing files: the writer byte for byte, round trips, and hostile files.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/toolbox/netfixture.h"
#include "tests/support/hostilefiles.h"
#include "tests/support/scratchfolder.h"
#include "hwqlib/file/savename.h"
#include "toolbox/core/drawingfile.h"

using namespace switchnet;

namespace {

// Serialises the fixture's whole net through WriteDrawing into a string, so the tests compare file
// text byte for byte without touching the disk.
std::string write(const NetFixture& f) {
    std::ostringstream out;
    WriteDrawing(f.net, out);
    return out.str();
}

// Feeds text to ReadDrawing on the fixture's net and passes its return through; the tests treat
// that return as the number of components taken in (3 in the round trip, 0 for a header-only
// file).
int read(NetFixture& f, const std::string& text) {
    std::istringstream in(text);
    return ReadDrawing(f.net, in);
}

// Sums the used flag of every slot. The reader cases compare this with both the returned count and
// net.count, so a slot marked used but not counted, or counted but not marked, fails there.
int usedSlots(const SwitchNet& net) {
    int n = 0;
    for (const comp& c : net.comps) n += c.used;
    return n;
}

// Sets both the live and the placed position. The writer saves the placed one for a component that
// follows the pointer, so setting only X and Y would not pin down the written text.
void place(NetFixture& f, int i, int x, int y) {
    f.net.comps[i].X = f.net.comps[i].placedX = x;
    f.net.comps[i].Y = f.net.comps[i].placedY = y;
}

// Expected output for a switch, a NOT and a D flip-flop: the header line, then per component a
// NUM/TYPE/X/Y line, one IV[box]text line per filled box and a closing "<", then the "##<" end
// line.
const char* const kExample =
    "## Zentrabix - Switchnet Tool, Version 3\n"
    ">NUM:0,TYPE:29,X=60,Y=30\n"
    "IV[0]A\n"
    "<\n"
    ">NUM:1,TYPE:1,X=204,Y=24\n"
    "IV[0]A\n"
    "<\n"
    ">NUM:2,TYPE:16,X=360,Y=30\n"
    "IV[0]u1\n"
    "<\n"
    "##<\n";

// Checked against literal text, so any change in order, spacing or line ends of the format fails
// here.
TEST(DrawingFile, WriterIsExact) {
    NetFixture f;
    place(f, f.add(kSwitch, {"A"}), 60, 30);
    place(f, f.add(kNot, {"A"}), 204, 24);
    place(f, f.add(kDff, {"u1"}), 360, 30);
    EXPECT_EQ(write(f), kExample);

    NetFixture g;
    const int a = g.add(kAnd2, {"", "u1 x"});  // empty boxes are left out, texts written whole
    place(g, a, -6, 12);
    // Only box 1 of the AND2 is written, and the negative X appears as -6 with no other sign
    // handling.
    EXPECT_EQ(write(g), std::string(kDrawingHeader) + "\n>NUM:0,TYPE:3,X=-6,Y=12\nIV[1]u1 x\n<\n##<\n");

    NetFixture empty;
    // An empty net still gets the header line and the end line, with nothing between them.
    EXPECT_EQ(write(empty), std::string(kDrawingHeader) + "\n##<\n");
}

TEST(DrawingFile, RoundTripKeepsTheCircuit) {
    NetFixture f;
    place(f, f.add(kSwitch, {"Go"}), 6, 6);
    const int and2 = f.add(kAnd2, {"", "Go"});  // box 0 empty: unconnected
    place(f, and2, 100, 100);
    place(f, f.add(kMux8, {"1", "0", "", "u1", "", "", "", "", "1", "", "0"}), 300, 12);
    DeleteComp(f.net, 0);  // a gap in the numbers
    place(f, f.add(kSwitch, {"Go"}), 12, 18);
    // Switch 0 is turned on before writing, so the read-back net can show that switch states are
    // not part of the file.
    f.setSwitch(0, 1);
    ASSERT_EQ(AnalyzeSystem(f.net), 1);
    const std::string text = write(f);

    NetFixture g;
    // Reading gives back 3 components, and writing the read net reproduces the text exactly, so
    // reader and writer agree on every field the writer emits.
    EXPECT_EQ(read(g, text), 3);
    EXPECT_EQ(g.net.count, 3);
    EXPECT_EQ(write(g), text);
    EXPECT_EQ(g.view.BoxText(and2, 0), "");    // stays unconnected, not "0"
    EXPECT_EQ(g.net.comps[0].switchState, 0);  // states are not stored
    EXPECT_EQ(g.net.comps[and2].placement, kPlaced);
    EXPECT_EQ(g.net.comps[and2].X, 100);
    // Checked after the read, so loading must charge each switch it creates to the same per-kind
    // count that adding does.
    EXPECT_EQ(g.net.remaining[kSwitch], 15);
    ASSERT_EQ(AnalyzeSystem(g.net), 1);
    // With the switch back at 0 after loading, box 1 reads 0, and the empty box 0 (which reads 1)
    // cannot lift the AND2 above 0.
    EXPECT_EQ(g.out(and2), 0);
}

// Each case is read into a fresh fixture. The cases show that any header line is accepted, CR and
// CRLF both end lines, a blank ends a box text, and a missing end line at end of file is not an
// error.
TEST(DrawingFile, ReaderForms) {
    struct Case {
        const char* name;
        std::string text;
        int components;
        const char* box0;  // text of box 0 of slot 5 when it is used
    };
    const std::string h = std::string(kDrawingHeader) + "\n";
    const Case cases[] = {
        {"header only", h + "##<\n", 0, nullptr},
        {"other header", "# my circuit\n>NUM:5,TYPE:1,X=1,Y=2\nIV[0]u3\n<\n", 1, "u3"},
        {"crlf", h + ">NUM:5,TYPE:1,X=1,Y=2\r\nIV[0]1\r\n<\r\n##<\r\n", 1, "1"},
        {"lone cr", h + ">NUM:5,TYPE:1,X=1,Y=2\rIV[0]1\r<\r##<\r", 1, "1"},
        {"blank cuts the text", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[0]u1 x\n<\n", 1, "u1"},
        {"missing end at eof", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[0]1", 1, "1"},
        {"blank-only box is empty", h + ">NUM:5,TYPE:3,X=1,Y=2\nIV[0]   \nIV[1]1\n<\n", 1, ""},
        {"slot 170", h + ">NUM:170,TYPE:1,X=1,Y=2\nIV[0]1\n<\n", 0, nullptr},
        {"slot -1", h + ">NUM:-1,TYPE:1,X=1,Y=2\n<\n", 0, nullptr},
        {"kind 0", h + ">NUM:5,TYPE:0,X=1,Y=2\n<\n", 0, nullptr},
        {"kind 8", h + ">NUM:5,TYPE:8,X=1,Y=2\n<\n", 0, nullptr},
        {"kind 34", h + ">NUM:5,TYPE:34,X=1,Y=2\n<\n", 0, nullptr},
        {"kind 99", h + ">NUM:5,TYPE:99,X=1,Y=2\n<\n", 0, nullptr},
        {"huge number", h + ">NUM:5,TYPE:1,X=99999999999,Y=2\n<\n", 0, nullptr},
        {"box 16", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[16]1\nIV[-1]1\n<\n", 1, ""},
        {"box 5 on a NOT", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[5]1\nIV[0]0\n<\n", 1, "0"},
        {"long text kept whole", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[0]" + std::string(250, 'x') + "\n<\n", 1, nullptr},
        {"bad box line skipped", h + ">NUM:5,TYPE:1,X=1,Y=2\nIV[x]1\nIvy\nIV[0]1\n<\n", 1, "1"},
        {"component inside component", h + ">NUM:5,TYPE:1,X=1,Y=2\n>NUM:6,TYPE:1,X=1,Y=2\nIV[0]1\n<\n", 1, "1"},
    };
    // The four counts must agree in every case, so a rejected component leaves no slot, count or
    // view box behind; "slot 170" or "kind 8" ends with all four at 0, while bad box lines cost
    // only the box.
    for (const Case& c : cases) {
        NetFixture f;
        EXPECT_EQ(read(f, c.text), c.components) << c.name;
        EXPECT_EQ(f.net.count, c.components) << c.name;
        EXPECT_EQ(usedSlots(f.net), c.components) << c.name;
        EXPECT_EQ(static_cast<int>(f.view.boxes.size()), c.components) << c.name;
        // Box 0 is checked only when given; the long-text case leaves it null because its
        // 250-character text is checked separately below.
        if (c.box0) {
            EXPECT_EQ(f.view.BoxText(5, 0), c.box0) << c.name;
        }
    }
    // Reads the long-text case again on its own to show a 250-character box text is stored whole,
    // not cut short.
    NetFixture big;
    for (const Case& c : cases)
        if (std::string(c.name) == "long text kept whole") read(big, c.text);
    EXPECT_EQ(big.view.BoxText(5, 0), std::string(250, 'x'));
}

// Two components claim slot 2: the first, a NOT with box "1", is kept and the switch is dropped.
// The switch in slot 3 is still read, giving count 2, and the stock checks show the dropped
// duplicate used up nothing.
TEST(DrawingFile, DuplicateSlotKeepsTheFirst) {
    NetFixture f;
    read(f, std::string(kDrawingHeader) +
                "\n>NUM:2,TYPE:1,X=1,Y=2\nIV[0]1\n<\n>NUM:2,TYPE:29,X=9,Y=9\nIV[0]S\n<\n>NUM:3,TYPE:29,X=9,Y=9\n<\n");
    EXPECT_EQ(f.net.count, 2);
    EXPECT_EQ(f.net.comps[2].kind, kNot);
    EXPECT_EQ(f.view.BoxText(2, 0), "1");
    EXPECT_EQ(f.net.remaining[kNot], 9);
    EXPECT_EQ(f.net.remaining[kSwitch], 15);
}

TEST(DrawingFile, FollowingComponentIsSavedWhereItWasPlaced) {
    NetFixture f;
    const int n = f.add(kNot, {"1"});
    place(f, n, 30, 40);
    const int added = f.add(kNot);
    // Selecting n in kMovedFollows stands for a component being dragged: its X is moved to 500,
    // yet the file must still show the placed 30,40.
    f.net.selected = n;
    f.net.editState = kMovedFollows;
    f.net.comps[n].X = 500;  // the pointer
    EXPECT_NE(write(f).find(">NUM:0,TYPE:1,X=30,Y=40\n"), std::string::npos);
    // A new component that follows the pointer has never been placed, so it is left out of the
    // file altogether.
    f.net.selected = added;
    f.net.editState = kNewFollows;
    EXPECT_EQ(write(f).find(">NUM:1,"), std::string::npos);  // never placed
}

// Gives each test its own scratch folder named "tbfile"; dir holds its path as a string for
// building file names.
class DrawingFiles : public ::testing::Test {
protected:
    const ScratchFolder scratch{"tbfile"};
    const std::string dir = scratch.dir.string();
};

TEST_F(DrawingFiles, SaveReplacesAtomicallyAndFailsCleanly) {
    NetFixture f;
    place(f, f.add(kNot, {"1"}), 6, 6);
    const std::string path = dir + "/c.tb";
    { std::ofstream(path) << "old contents\n"; }
    ASSERT_TRUE(SaveDrawingFile(f.net, path));
    std::ifstream in(path);
    std::stringstream back;
    back << in.rdbuf();
    EXPECT_EQ(back.str(), write(f));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The umask can only be read by setting it, so it is set to 0 and restored at once; the saved
    // file must carry 0666 minus that mask, e.g. 0644 under a mask of 022.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // an ordinary file, not a private temporary

    NetFixture g;
    EXPECT_TRUE(LoadDrawingFile(g.net, path));
    EXPECT_EQ(g.net.count, 1);
    // A missing file fails to load, and a save into a folder that does not exist returns false.
    EXPECT_FALSE(LoadDrawingFile(g.net, dir + "/missing.tb"));
    EXPECT_FALSE(SaveDrawingFile(f.net, dir + "/no/such/dir/c.tb"));
    // Nothing but the drawing is left in the folder.
    EXPECT_EQ(NamesIn(dir), std::set<std::string>{"c.tb"});
}

// Whatever is picked in the dialog, the load returns (silently) and the
// drawing stays empty.
TEST(DrawingFile, FilesThatAreNoDrawingCannotBeOpened) {
    // Builds the hostile set with the "tb" extension and the drawing size limit; every one of them
    // must fail to load and leave the net with no components.
    HostileFiles hostile("tb", kDrawingFileLimit);
    for (const HostileFile& f : hostile.files()) {
        NetFixture g;
        EXPECT_FALSE(LoadDrawingFile(g.net, f.path)) << f.name;
        EXPECT_EQ(g.net.count, 0) << f.name;
    }
}

// The extension is added only when the last path part has no dot. A dot in a folder name ("b.c")
// does not count, any existing extension (".txt") is kept, and a name that only starts with a dot
// (".hidden") still gets one.
TEST(DrawingFile, ExtensionIsAddedOnlyWhenMissing) {
    EXPECT_EQ(WithExtensionIfNone("/a/b/circuit", kDrawingExtension), "/a/b/circuit.tb");
    EXPECT_EQ(WithExtensionIfNone("/a/b.c/circuit", kDrawingExtension), "/a/b.c/circuit.tb");
    EXPECT_EQ(WithExtensionIfNone("/a/circuit.tb", kDrawingExtension), "/a/circuit.tb");
    EXPECT_EQ(WithExtensionIfNone("/a/circuit.txt", kDrawingExtension), "/a/circuit.txt");
    EXPECT_EQ(WithExtensionIfNone("/a/.hidden", kDrawingExtension), "/a/.hidden.tb");
}

}  // namespace
