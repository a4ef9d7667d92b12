// A program assembled with mornasm runs in the core, reads the DIL switches
// and writes the bar graph, with both device windows open.
#include "tests/iosim/devices/device_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "iosim/devices/models/slotchoice.h"
#include "sim/tavro.h"
#include "tests/support/runin.h"
#include "tests/support/scratchfolder.h"
#include "iosim/devices/windows/bar8window.h"
#include "iosim/devices/windows/switch8window.h"

namespace {

// The program sets the stack pointer once, then loops forever loading the byte at $FC and storing
// it at $FB; FCB puts START in the byte at $FF, and END names START as the entry point.
const char* const kSource =
    "; copies the DIL switches at $FC to the bar graph at $FB\n"
    "START   LDSP    #$F0\n"
    "LOOP    LDA     $FC\n"
    "        STA     $FB\n"
    "        BRA     LOOP\n"
    "        ORG     $FF\n"
    "        FCB     START\n"
    "        END     START\n";

// Loads the S1 records of a load file into tavro's memory; the bytes loaded.
int LoadS19(const std::string& path) {
    // Only S1 lines of at least ten characters are used. A record's first byte is its count, which
    // covers the two address bytes, the data and one last byte, so count - 3 data bytes follow the
    // address: count 0x04 at address 0x00FF stores one byte at $FF.
    std::ifstream in(path);
    std::string line;
    int loaded = 0;
    while (std::getline(in, line)) {
        if (line.size() < 10 || line[0] != 'S' || line[1] != '1') continue;
        auto byteAt = [&line](size_t i) {
            // Byte i of a record is the hex pair after the two-character type, at offset 2 + 2i.
            return static_cast<int>(std::stoul(line.substr(2 + 2 * i, 2), nullptr, 16));
        };
        const int count = byteAt(0);
        const int address = (byteAt(1) << 8) | byteAt(2);
        for (int i = 0; i < count - 3; ++i) {
            // Only the low eight bits of the address index memory.
            tavro.mainmem.cont[(address + i) & 0xFF] = static_cast<unsigned char>(byteAt(3 + i));
            ++loaded;
        }
    }
    return loaded;
}

TEST_F(DeviceWindows, AssembledProgramCopiesTheSwitchesToTheBarGraph) {
    const ScratchFolder scratch("zx_e2e_");
    const std::string dir = scratch.dir.string();
    const std::string base = dir + "/copy";
    std::ofstream(base + ".stavro") << kSource;
    ASSERT_EQ(RunIn(dir, {MORNASM, "copy.stavro"}, dir + "/asm.out"), 0)
        << "mornasm failed: " << Slurp(dir + "/asm.out");

    // Memory is zeroed first so any byte the load file does not cover reads as 0.
    std::memset(&tavro, 0, sizeof tavro);
    ASSERT_GT(LoadS19(base + ".s19"), 0);

    ASSERT_NE(ConnectToSlot(3, IOSIM_SWITCH8), 0);  // inFC
    ASSERT_NE(ConnectToSlot(0, IOSIM_BAR8), 0);     // outFB
    cleanDirty();
    // Handles are one-based indices into iolinks, hence the - 1.
    auto* dil = dynamic_cast<IosimSwitch8*>(iolinks[HasConnection(0xFC, IOSIM_KIND_IN) - 1].window);
    auto* bar = dynamic_cast<IosimBar8*>(iolinks[HasConnection(0xFB, IOSIM_KIND_OUT) - 1].window);
    ASSERT_TRUE(dil && bar);
    dil->Move(10, 10);
    bar->Move(300, 10);
    // Both windows must be on screen before the switches are clicked.
    ASSERT_TRUE(WaitShown(dil));
    ASSERT_TRUE(WaitShown(bar));

    EXPECT_EQ(doTavroResetSequense(), 0x00);
    // Switches 6, 3 and 0 give 0x40 + 0x08 + 0x01 = 0x49; twelve steps cover LDSP and more than
    // three passes of the LDA, STA, BRA loop.
    for (int bit : {6, 3, 0}) ClickCentre(dil->canvas->switches[bit]);
    for (int i = 0; i < 12; ++i) doStepInstruction();
    EXPECT_EQ(bar->model.value, 0x49);
    EXPECT_EQ(getOutportValue(0xFB), 0x49);

    // Turning switch 3 off and 7 on gives 0x49 - 0x08 + 0x80 = 0xC1; the six steps below are two
    // full passes of the loop, so an LDA and its STA both follow the change.
    ClickCentre(dil->canvas->switches[3]);
    ClickCentre(dil->canvas->switches[7]);
    for (int i = 0; i < 6; ++i) doStepInstruction();
    EXPECT_EQ(bar->model.value, 0xC1);
    RunPending();
    const wxImage img = RenderCanvas(bar->canvas);
    const BARGRAPH& t = klvbar;
    // Lamp i on the canvas shows bit 7 - i, so for 0xC1 (bits 7, 6 and 0) lamps 0, 1 and 7 are
    // lit; each lamp is sampled at the centre of its klvbar rectangle.
    for (int i = 0; i < 8; ++i) {
        const int x = t.x + t.xoff[i] + t.w / 2, y = t.y + t.h / 2;
        EXPECT_EQ(IsLitRed(img, x, y), ((0xC1 << i) & 0x80) != 0) << "lamp " << i << " " << PixelText(img, x, y);
    }
}

}  // namespace
