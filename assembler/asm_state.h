// The assembler's run state.  mornasm is a single-threaded program whose
// state is one record, `g` (with the symbol table, the evaluator, the output
// files and the source reader); mornasm_run() resets it at its start so that
// repeated in-process runs behave like fresh processes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assembler/expr.h"
#include "assembler/operand.h"
#include "assembler/optab.h"
#include "assembler/outfiles.h"
#include "assembler/symtab.h"

namespace mornasm {

constexpr int kCodeKept = 120;  // code bytes of one line kept for the listing
constexpr int kMaxIncludeDirs = 20;
constexpr int kMaxCondDepth = 20;  // depths 1..19 have a state

struct SourceFile {
    std::string name;      // file-name part of pathname (listing)
    std::string pathname;  // as reported in messages
    std::string opened;    // the path actually opened
    FILE* fp = nullptr;
};

struct AsmGlobals {
    FILE* out = stdout;  // standard output of the run

    // Option flags.
    int O_list = 0, O_warn = 0, O_symtab = 0, O_symdebug = 0, O_cout = 0, O_oflag = 0;
    int O_symbol_case_sensitive = 1, O_directive_style_pure = 1;
    int32_t record_type = 2;
    std::string OutputTitle, DebugDirectory;
    std::vector<std::string> includeDirs;
    std::vector<std::string> cmdDefines;

    // Pass state.
    int Pass = 0, Pass2 = 0;
    int Errors = 0;  // wider than the message count needs; the exit status is capped
    int32_t Warnings = 0;
    int Line_no = 0, realline = 0, listline = 0;
    int LineError = 0, Line_Done = 0;
    int phase_error = 0, Phase_Error_Written = 0;
    int abortStatus = -1;  // >= 0: stop the run with this exit status
    std::string AsmStartDirectory, AsmCurrentDirectory;

    // Sources.
    SourceFile src;
    bool atSourceStart = true;  // a byte-order mark may come first
    bool haveSource = false;
    std::string lastSourceDir;  // directory of the file found in the previous pass
    int endFlag = 0;            // END seen

    // Current line.
    std::string Line;  // the line as read, with its line end
    const char* Line_Ptr = nullptr;
    const char* Col_Ptr = nullptr;
    std::string labelName;  // label of the line, as scanned
    std::string labelText;  // label of the line up to ":" or a blank
    int stabContinue = 0;   // the previous .stab line ended with "+"
    int stabCopy = 0;       // ... and its continuations go to the debug records
    int label = 0, IsEqu = 0, IsEquDirective = 0, pending_listLC = 0;
    InsnClass instrClass = CL_NONE;  // class of the line's instruction
    int forceList = 0;               // a conditional directive lists its own line
    int32_t equValue = 0;
    int code_i = 0;
    unsigned char Code[kCodeKept] = {};
    bool lineIsInstruction = false;

    // Location counters.
    uint32_t LC = 0;      // location counter (wraps at 32 bits)
    uint32_t listLC = 0;  // listing address of the line
    uint32_t lineStartLC = 0;

    // last_seen_label: label of the data being defined (sizes only).
    std::string last_seen_label;
    int32_t lastLabelSize = 0;

    // Entry state.
    int entrySet = 0, orgSeen = 0;
    uint32_t entryAddr = 0, firstOrg = 0;
    std::string startSymbol = "start";

    // Conditional assembly.
    int ifdepth = 0, skipping = 0;
    int ifsatisfied[kMaxCondDepth] = {};

    SymbolTable symtab;
    ExprState expr;
    OutFiles of;
    std::string stabDir, stabFile;  // ".stab" dir and file values (no record uses them)
};

extern AsmGlobals g;

void resetGlobals();

inline const char* lineStart() { return g.Line_Ptr; }
inline int column(const char* p) { return static_cast<int>(p - g.Line_Ptr); }

}  // namespace mornasm
