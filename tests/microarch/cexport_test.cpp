// The C export: fragments of the generated text and the naming rules.  The
// generated unit compiled and linked against the core: export_link_test.cpp.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "microarch/core/cexport.h"
#include "microarch/core/controlstore.h"
#include "tests/microarch/storeedit.h"
#include "tests/support/scratchfolder.h"

namespace {

// The statement of one signal's assignment, from its line start to ";".
std::string assignment(const std::string& source, const char* expr) {
    const std::string head = std::string("\r\n\t") + expr + " = ";
    const size_t at = source.find(head);
    if (at == std::string::npos) return "";
    return source.substr(at + 2, source.find(';', at) - at - 1);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override { clearControl(); }
    const ScratchFolder scratch{"cexport"};
    const std::string dir = scratch.dir.string();
};

TEST_F(ExportTest, AssignmentsFollowTheStore) {
    const std::string whole = exportSource("cu", 1, 0);
    // The signal assignments run from after the last Cond line to the end
    // of the control function.
    const size_t from = whole.find("dp->Cond[15]"), to = whole.find("} /* END tavrocontrol */");
    ASSERT_LT(from, to);
    const std::string empty = whole.substr(from, to - from);
    EXPECT_NE(empty.find("\r\n\t dp->regA.ldenab = 0;"), std::string::npos);
    size_t zeros = 0;
    for (size_t at = 0; (at = empty.find(" = 0;", at)) != std::string::npos; ++at) ++zeros;
    EXPECT_EQ(zeros, 45u);

    assertSignal(cop[0xFF][3], "MR");
    assertSignal(cop[0x2A][12], "LDPC", true);
    cop[0x2A][12].cond = 13;
    for (unsigned op = 0; op < 9; ++op) assertSignal(cop[op][4], "OEX");
    // "Never": its ungated signal still counts, its gated one does not.
    assertSignal(cop[0x50][5], "LDT");
    assertSignal(cop[0x50][5], "LDY", true);
    cop[0x50][5].cond = 1;
    // Gated under condition 0 is unconditional.
    assertSignal(cop[0xFF][1], "LDR", true);

    const std::string s = exportSource("cu", 1, 0);
    EXPECT_EQ(assignment(s, "dp->mainmem.mr"), "\tdp->mainmem.mr = (dp->Qstate[0x3]);");
    EXPECT_EQ(assignment(s, "dp->regPC.ldenab"),
              "\tdp->regPC.ldenab = ( dp->Istate[0x2A] && dp->Qstate[0xC] && dp->Cond[0xD] );");
    EXPECT_EQ(assignment(s, "dp->regT.ldenab"), "\tdp->regT.ldenab = ( dp->Istate[0x50] && dp->Qstate[0x5] );");
    EXPECT_EQ(assignment(s, "dp->regY.ldenab"), "\tdp->regY.ldenab = 0;");
    EXPECT_EQ(assignment(s, "dp->regR.ldenab"), "\tdp->regR.ldenab = (dp->Qstate[0x1]);");
    std::string oex = "\tdp->regX.oeenab = ";
    for (unsigned op = 0; op < 9; ++op) {
        char term[64];
        std::snprintf(term, sizeof term, "( dp->Istate[0x%02X] && dp->Qstate[0x4] )", op);
        if (op) oex += "||";
        oex += term;
        if (op == 7) oex += "\\\r\n\t\t\t";
    }
    EXPECT_EQ(assignment(s, "dp->regX.oeenab"), oex + ";");

    EXPECT_EQ(s.substr(0, 40), "\r\n/*\r\n * \"cu.c\"\r\n * Tavro Control descri");
    EXPECT_NE(s.find("\r\n * -- Version info: 1,0\r\n */\r\n\r\n# include \"cu.h\"\r\n"), std::string::npos);
    // Two empty lines before each fixed function.
    EXPECT_NE(s.find("} /* END tavrocontrol */\r\n\r\n\r\nextern _C_ void asynchDatapath(  DATAPATH *dp ){\r\n"),
              std::string::npos);
    EXPECT_NE(s.find("} /* END asynchDatapath */\r\n\r\n\r\nextern _C_ void\tsynchDatapath(DATAPATH *dp){\r\n"),
              std::string::npos);
    const std::string sEnd = "} /* END synchDatapath */", hEnd = "#endif\t/* _TAVROCONTROL_H */";
    EXPECT_EQ(s.substr(s.size() - sEnd.size()), sEnd);
    const std::string h = exportHeader("cu");
    EXPECT_EQ(h.substr(h.size() - hEnd.size()), hEnd);
    EXPECT_NE(h.find("\r\n#ifndef\t_TAVROCONTROL_H\t\r\n#define\t_TAVROCONTROL_H\t\r\n"), std::string::npos);
}

TEST_F(ExportTest, NamesAndFiles) {
    for (const char* bad : {"", "with\"quote", "back\\slash", "line\nbreak", "cr\rx"})
        EXPECT_EQ(export_hwtavro(bad, 1, 0, dir), 0) << bad;
    EXPECT_EQ(export_hwtavro(nullptr, 1, 0, dir), 0);
    EXPECT_EQ(export_hwtavro(std::string(251, 'n').c_str(), 1, 0, dir), 0);
    EXPECT_EQ(export_hwtavro(std::string(250, 'n').c_str(), 1, 0, dir), 1);

    // The chosen file's name without its extension; ".c" has an empty one.
    const struct {
        const char* file;
        const char* name;
    } chosen[] = {{"mycu.h", "mycu"}, {".c", ""}, {"my.cu.c", "my.cu"}, {".cu.c", ".cu"}, {"cu", "cu"}};
    for (const auto& c : chosen) EXPECT_EQ(exportNameOf(c.file), c.name) << c.file;

    ASSERT_EQ(export_hwtavro("mycu", 1, 0, dir), 1);
    EXPECT_EQ(readFile(dir + "/mycu.c"), exportSource("mycu", 1, 0));
    EXPECT_EQ(readFile(dir + "/mycu.h"), exportHeader("mycu"));
    // When the second file cannot be written, the first is not replaced.
    mkdir((dir + "/half.h").c_str(), 0755);
    std::ofstream(dir + "/half.c") << "old";
    EXPECT_EQ(export_hwtavro("half", 1, 0, dir), 0);
    EXPECT_EQ(readFile(dir + "/half.c"), "old");
}

}  // namespace
