/*
 * Picks the control unit before each evaluation. asynchControlBuilder turns Q and the opcode in
 * regI into one-hot state and opcode arrays. The computer record then runs the built-in unit; any
 * other record goes to the installed store hook or to asynchControl. cIcode and cQstate hand the
 * current entry to the hook before sigToDp reads it.
 */
#include "sim/selector.h"

#include <cstring>

#include "sim/machine.h"
#include "sim/microcode.h"
#include "sim/opcodes.h"

unsigned cIcode = 0;
unsigned cQstate = 0;

namespace {

ControlStoreHook g_hook = {nullptr, nullptr, nullptr};

void oneHot(DATAPATH* dp, uint8_t q, uint8_t op) {
    std::memset(dp->Qstate, 0, sizeof dp->Qstate);
    // A Q above TAVRO_STATE_LAST leaves every state line at 0.
    if (q <= TAVRO_STATE_LAST) dp->Qstate[q] = 1;
    // In 32-byte pieces: a single 256-byte clear compiles to a slow string
    // store, and this runs twice per clock.
    for (size_t i = 0; i < sizeof dp->Istate; i += 32) std::memset(dp->Istate + i, 0, 32);
    dp->Istate[op] = 1;
}

}  // namespace

void SetControlStoreHook(const ControlStoreHook* hook) {
    if (hook)
        g_hook = *hook;
    else
        g_hook = {nullptr, nullptr, nullptr};
}

extern "C" void asynchControlBuilder(DATAPATH* dp) {
    const uint8_t q = static_cast<uint8_t>(dp->Q);
    if (dp->type == TAVRO_TYPE_COMPUTER) {
        const uint8_t op = static_cast<uint8_t>(dp->regI.cval);
        oneHot(dp, q, op);
        if (q <= TAVRO_STATE_LAST)
            applyBuiltinControl(dp, op, q);
        else
            asynchControl(dp);  // no state is hot: only Cond, all signals 0
        return;
    }

    if (g_hook.leaveEditMode) g_hook.leaveEditMode();
    cQstate = q;
    uint8_t op = 0;
    // In fetch states the opcode is forced to 0 and also written back to regI, so the store entry
    // used is (0, q).
    if (q <= TAVRO_STATE_FETCH)
        dp->regI.cval = 0;
    else
        op = static_cast<uint8_t>(dp->regI.cval);
    cIcode = op;
    oneHot(dp, q, op);
    if (g_hook.sigToDp && (isTrapOpcode(op) || (dp->type & 1) == 0))
        g_hook.sigToDp(dp, 1);
    else
        asynchControl(dp);
    if (g_hook.updateIB) g_hook.updateIB();
}
