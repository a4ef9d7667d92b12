// The C export: fragments of the generated text, the naming rules, and the
// generated unit compiled with the C compiler, loaded next to the core (its
// getMemory/setMemory bind to the core's) and run against SigToDp and the
// core's datapath on random states.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "microarch/cexport.h"
#include "microarch/controlstore.h"
#include "sim/memory.h"
#include "sim/selector.h"

namespace {

void assertSignal(ibsig& e, const char* name, bool gated = false) {
    unsigned m0, m1;
    signalToBm(name, &m0, &m1);
    e.sig[0] |= m0;
    e.sig[1] |= m1;
    if (gated) {
        e.cc[0] |= m0;
        e.cc[1] |= m1;
    }
}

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
    void SetUp() override {
        clearControl();
        char tmpl[] = "/tmp/cexportXXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override { (void)!std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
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

    ASSERT_EQ(export_hwtavro("mycu", 1, 0, dir), 1);
    EXPECT_EQ(readFile(dir + "/mycu.c"), exportSource("mycu", 1, 0));
    EXPECT_EQ(readFile(dir + "/mycu.h"), exportHeader("mycu"));
    // When the second file cannot be written, the first is not replaced.
    mkdir((dir + "/half.h").c_str(), 0755);
    std::ofstream(dir + "/half.c") << "old";
    EXPECT_EQ(export_hwtavro("half", 1, 0, dir), 0);
    EXPECT_EQ(readFile(dir + "/half.c"), "old");
}

// The exported functions, renamed so they sit beside the core's own.
struct ExportedUnit {
    void* handle = nullptr;
    void (*control)(DATAPATH*) = nullptr;
    void (*asynch)(DATAPATH*) = nullptr;
    void (*synch)(DATAPATH*) = nullptr;
    const size_t* layout = nullptr;
    std::string error;

    ~ExportedUnit() {
        if (handle) dlclose(handle);
    }
};

int run(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

// Exports the current store into dir and builds it as a shared object.
void buildExport(const std::string& dir, ExportedUnit& unit) {
    ASSERT_EQ(export_hwtavro("cu", 1, 0, dir), 1);
    std::ofstream(dir + "/layout.c") << "#include <stddef.h>\n#include \"cu.h\"\n"
                                        "const size_t exp_layout[] = {sizeof(DATAPATH), offsetof(DATAPATH, Qstate),\n"
                                        "  offsetof(DATAPATH, regA), offsetof(DATAPATH, regTA), offsetof(DATAPATH, alu),\n"
                                        "  offsetof(DATAPATH, mux), offsetof(DATAPATH, mainmem.cont)};\n";
    const std::string renames =
        " -DasynchControl=exp_asynchControl -DasynchDatapath=exp_asynchDatapath -DsynchDatapath=exp_synchDatapath";
    // As C, warnings as errors, and as C++ (the header's _C_ linkage).
    ASSERT_EQ(run(std::string(ZX_CC) + " -std=c99 -Wall -Wextra -Werror -fsyntax-only " + dir + "/cu.c"), 0);
    ASSERT_EQ(run(std::string(ZX_CXX) + " -x c++ -Wall -Werror -fsyntax-only " + dir + "/cu.c"), 0);
    ASSERT_EQ(run(std::string(ZX_CC) + " -std=c99 -O0 -shared -fPIC" + renames + " -o " + dir + "/cu.so " + dir +
                  "/cu.c " + dir + "/layout.c"),
              0);
    // RTLD_NOW: getMemory and setMemory must resolve, to the core's.
    unit.handle = dlopen((dir + "/cu.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(unit.handle, nullptr) << dlerror();
    unit.control = reinterpret_cast<void (*)(DATAPATH*)>(dlsym(unit.handle, "exp_asynchControl"));
    unit.asynch = reinterpret_cast<void (*)(DATAPATH*)>(dlsym(unit.handle, "exp_asynchDatapath"));
    unit.synch = reinterpret_cast<void (*)(DATAPATH*)>(dlsym(unit.handle, "exp_synchDatapath"));
    unit.layout = static_cast<const size_t*>(dlsym(unit.handle, "exp_layout"));
    ASSERT_TRUE(unit.control && unit.asynch && unit.synch && unit.layout);
}

void randomRecord(std::mt19937& rng, DATAPATH& dp) {
    auto* bytes = reinterpret_cast<unsigned char*>(&dp);
    for (size_t i = 0; i < sizeof dp; ++i) bytes[i] = static_cast<unsigned char>(rng());
}

TEST_F(ExportTest, CompiledExportEqualsTheStoreAndTheCore) {
    std::mt19937 rng(1103);
    for (int n = 0; n < 400; ++n) {
        ibsig& e = entryFor(rng() % 256, rng() % 16);
        e.sig[0] |= rng() & 0xFFFFFF80u;
        e.sig[1] |= rng() & 0xFFFFF000u;
        e.cc[0] |= rng() & rng();  // also bits outside sig
        e.cc[1] |= rng() & rng();
        e.cond = static_cast<uint8_t>(rng() % 16);
    }
    ExportedUnit unit;
    buildExport(dir, unit);
    if (HasFatalFailure()) return;

    const size_t layout[] = {sizeof(DATAPATH), offsetof(DATAPATH, Qstate), offsetof(DATAPATH, regA),
                             offsetof(DATAPATH, regTA), offsetof(DATAPATH, alu), offsetof(DATAPATH, mux),
                             offsetof(DATAPATH, mainmem.cont)};
    for (size_t i = 0; i < sizeof layout / sizeof *layout; ++i) EXPECT_EQ(unit.layout[i], layout[i]) << i;

    for (int n = 0; n < 20000; ++n) {
        DATAPATH ref, exp;
        randomRecord(rng, ref);
        const unsigned q = rng() % 16, op = rng() % 256;
        std::memset(ref.Qstate, 0, sizeof ref.Qstate);
        std::memset(ref.Istate, 0, sizeof ref.Istate);
        ref.Qstate[q] = 1;
        ref.Istate[op] = 1;
        ref.regI.cval = static_cast<char>(op);
        ref.Q = static_cast<char>(q);
        std::memcpy(&exp, &ref, sizeof ref);

        cIcode = op;
        cQstate = q;
        SigToDp(&ref, 1);
        unit.control(&exp);
        ASSERT_EQ(getSignals(&exp), getSignals(&ref)) << "opcode " << op << " state " << q;
        ASSERT_EQ(std::memcmp(exp.Cond, ref.Cond, sizeof ref.Cond), 0);

        // The datapath texts: the ports read 0 and writes to them only set
        // the output latches, so memory equality covers everything.
        asynchDatapath(&ref);
        unit.asynch(&exp);
        ASSERT_EQ(std::memcmp(&exp, &ref, sizeof ref), 0) << "asynch " << n;
        synchDatapath(&ref);
        unit.synch(&exp);
        ASSERT_EQ(std::memcmp(&exp, &ref, sizeof ref), 0) << "synch " << n;
    }
}

}  // namespace
