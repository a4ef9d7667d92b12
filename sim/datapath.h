// datapath: the TAVRO machine record and its hardware behaviour.
//
// DATAPATH is the whole state of one simulated TAVRO at register-transfer
// level: bus, memory address, control state with its one-hot vectors, the
// condition vector, eleven registers with their enables, the ALU, the fifteen
// select signals and 256 bytes of memory.  The instruction builder's C export
// prints this same declaration and an exported control unit links against the
// functions below, so member names, order and types are an external format:
// plain C, no C++ members, every member a single byte.
//
// Members are plain `char`.  Wherever one is used as an address or an index
// the core takes it as unsigned (uint8_t), whatever the platform's char.
//
//   asynchDatapath(dp)  combinational: bus, address mux, memory read, ALU.
//   synchDatapath(dp)   the clock edge: counts, loads, CC update, write.
//   asynchControl(dp)   the built-in control unit: Cond and the 45 signals
//                       from Qstate, Istate and CC.
//   getMemory/setMemory memory with the I/O ports at 0xFB and 0xFC.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct regtype {
    char cval;   /* value */
    char ldenab; /* load from the bus (R: from the ALU) at the edge */
    char oeenab; /* drive the bus */
    char incenab;
    char decenab;
    char clrenab;
} REGTYPE;

typedef struct aluhandle {
    unsigned char Dval; /* D input: the bus */
    unsigned char Eval; /* E input: register T */
    unsigned char Uval; /* result */
    char func;          /* 0..15 = 8*f3 + 4*f2 + 2*f1 + f0 */
    char f3;
    char f2;
    char f1;
    char f0;
    char flags; /* N Z V C of the result, at their CC positions */
    char cin;
} ALUHANDLE;

typedef struct muxhandle {
    char g14, g13, g12, g11, g10, g9, g8, g7, g6, g5, g4, g3, g2, g1, g0;
} MUXHANDLE;

typedef struct memhandle {
    char mw;
    char mr;
    unsigned char add; /* not used by the core */
    unsigned char cont[256];
} MEMHANDLE;

typedef struct datapath {
    char type; /* 2: the simulated computer; else bit 0 picks the control source */
    char busval;
    char memadd;
    char nf;
    char irq; /* unused */
    char Q;   /* control state 0..15 */
    char Qstate[16];
    char Cond[16];
    char Istate[256];
    REGTYPE regA;
    REGTYPE regB;
    REGTYPE regT;
    REGTYPE regR;
    REGTYPE regCC;
    REGTYPE regI;
    REGTYPE regX;
    REGTYPE regY;
    REGTYPE regSP;
    REGTYPE regPC;
    REGTYPE regTA;
    ALUHANDLE alu;
    MUXHANDLE mux;
    MEMHANDLE mainmem;
} DATAPATH;

/* Condition-code bits of regCC.cval. */
#define I_FLAG 0x10
#define N_FLAG 0x08
#define Z_FLAG 0x04
#define V_FLAG 0x02
#define C_FLAG 0x01

void asynchDatapath(DATAPATH* dp);
void synchDatapath(DATAPATH* dp);
void asynchControl(DATAPATH* dp);
void asynchControlBuilder(DATAPATH* dp);
unsigned char getMemory(unsigned char add, DATAPATH* dp);
void setMemory(unsigned char add, unsigned char data, DATAPATH* dp);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus

// The records of the simulated computer and of the datapath window's
// machine (sim/machine.h); zero at start.
extern DATAPATH& tavro;
extern DATAPATH& tavrodp;

// The 45 control signals, in the order of the builder's signal table.
enum TavroSignal {
    SIG_LDA,
    SIG_LDB,
    SIG_LDY,
    SIG_LDT,
    SIG_LDR,
    SIG_LDX,
    SIG_LDCC,
    SIG_LDPC,
    SIG_LDSP,
    SIG_LDTA,
    SIG_LDI,
    SIG_OEA,
    SIG_OEB,
    SIG_OER,
    SIG_OEY,
    SIG_OEX,
    SIG_OECC,
    SIG_OEPC,
    SIG_OESP,
    SIG_CLRT,
    SIG_INCPC,
    SIG_INCSP,
    SIG_DECSP,
    SIG_MR,
    SIG_MW,
    SIG_F3,
    SIG_F2,
    SIG_F1,
    SIG_F0,
    SIG_NF,
    SIG_G14,
    SIG_G13,
    SIG_G12,
    SIG_G11,
    SIG_G10,
    SIG_G9,
    SIG_G8,
    SIG_G7,
    SIG_G6,
    SIG_G5,
    SIG_G4,
    SIG_G3,
    SIG_G2,
    SIG_G1,
    SIG_G0,
    SIG_COUNT
};

// Signal names as written in the signal table ("LDA" ... "G0").
extern const char* const tavroSignalNames[SIG_COUNT];

// The member that signal `s` (0..44) names, or null outside 0..44.
char* signalMember(DATAPATH* dp, int s);

// Signal set as a bit mask (bit s = signal s).
uint64_t getSignals(const DATAPATH* dp);
// Writes all 45 signals as 0 or 1 from a bit mask.
void setSignals(DATAPATH* dp, uint64_t mask);

#endif
