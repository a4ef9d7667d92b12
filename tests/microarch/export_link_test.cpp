// The C export as a student uses it: the build exports a random store
// (export_gen), compiles the .c with the C compiler and again as C++, and
// links both into this program beside the core, whose getMemory and
// setMemory they call.  Their three functions are renamed for the link
// (exp_ for the C build, cxx_ for the C++ one).  On many random states
// each must equal SigToDp of the same store and the core's datapath.
#include <cstddef>
#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "microarch/core/controlstore.h"
#include "sim/datapath.h"
#include "sim/selector.h"
#include "tests/microarch/randomstore.h"

extern "C" {
void exp_asynchControl(DATAPATH* dp);
void exp_asynchDatapath(DATAPATH* dp);
void exp_synchDatapath(DATAPATH* dp);
void cxx_asynchControl(DATAPATH* dp);
void cxx_asynchDatapath(DATAPATH* dp);
void cxx_synchDatapath(DATAPATH* dp);
extern const size_t exp_layout[];
}

namespace {

struct Unit {
    const char* name;
    void (*control)(DATAPATH*);
    void (*asynch)(DATAPATH*);
    void (*synch)(DATAPATH*);
};

const Unit kUnits[] = {
    {"C", exp_asynchControl, exp_asynchDatapath, exp_synchDatapath},
    {"C++", cxx_asynchControl, cxx_asynchDatapath, cxx_synchDatapath},
};

TEST(ExportLinkTest, TheHeaderDeclaresTheCoresRecord) {
    const size_t layout[] = {sizeof(DATAPATH),         offsetof(DATAPATH, Qstate),      offsetof(DATAPATH, Istate),
                             offsetof(DATAPATH, regA), offsetof(DATAPATH, regTA),       offsetof(DATAPATH, alu),
                             offsetof(DATAPATH, mux),  offsetof(DATAPATH, mainmem.cont)};
    for (size_t i = 0; i < sizeof layout / sizeof *layout; ++i) EXPECT_EQ(exp_layout[i], layout[i]) << i;
}

TEST(ExportLinkTest, LinkedExportEqualsTheStoreAndTheCore) {
    fillRandomStore(kExportStoreSeed);
    std::mt19937 rng(77);
    for (const Unit& unit : kUnits) {
        // Every entry of the store, each twice under random records (and so
        // random flags).
        for (unsigned n = 0; n < 2 * 256 * 16; ++n) {
            DATAPATH ref, exp;
            auto* bytes = reinterpret_cast<unsigned char*>(&ref);
            for (size_t i = 0; i < sizeof ref; ++i) bytes[i] = static_cast<unsigned char>(rng());
            const unsigned q = n % 16, op = (n / 16) % 256;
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
            ASSERT_EQ(getSignals(&exp), getSignals(&ref)) << unit.name << " opcode " << op << " state " << q;
            ASSERT_EQ(std::memcmp(exp.Cond, ref.Cond, sizeof ref.Cond), 0) << unit.name;

            // No device is connected: the ports read 0 and writes to them
            // only set the output latches, so the records cover everything.
            asynchDatapath(&ref);
            unit.asynch(&exp);
            ASSERT_EQ(std::memcmp(&exp, &ref, sizeof ref), 0) << unit.name << " asynch " << n;
            synchDatapath(&ref);
            unit.synch(&exp);
            ASSERT_EQ(std::memcmp(&exp, &ref, sizeof ref), 0) << unit.name << " synch " << n;
        }
    }
}

}  // namespace
