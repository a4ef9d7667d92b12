/*
 * Builds the text of a C translation of the control store and its header, then writes both files
 * as a pair. exportSource walks the signals table, and for each row emitSignal gathers every cop
 * entry that asserts the signal. It turns the shared row of states 0–3 and the per-opcode rows of
 * states 4–15 into OR-ed Qstate, Istate and Cond terms, with termOf deciding how each entry takes
 * part. Fixed texts for the condition flags and the two datapath functions follow, and emitHeader
 * builds the matching header. export_hwtavro checks the name and hands both texts to
 * ReplaceFilePair.
 */
#include "microarch/core/cexport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "hwqlib/file/savefile.h"
#include "microarch/core/controlstore.h"

namespace {

// Written before each line, not after, so every generated file begins with an empty line and ends
// without a line end unless one is added explicitly, as emitAsynch does.
constexpr const char* kEol = "\r\n";
// A fixed stamp written into both generated texts, so repeated exports of the same store give the
// same text.
constexpr const char* kDate = "Aug 18 2023";

// Every piece of text begins with a line end.
void lines(std::string& out, std::initializer_list<const char*> texts) {
    for (const char* t : texts) {
        out += kEol;
        out += t;
    }
}

// For text built at run time, such as lines holding the export name; lines takes only literals.
void line(std::string& out, const std::string& text) {
    out += kEol;
    out += text;
}

// Formats up to three unsigned values into a 96-byte buffer; the format may use fewer than three
// and the rest are ignored, and longer output is truncated by snprintf. Example:
// hex("(dp->Qstate[0x%1.1X])", 10) gives "(dp->Qstate[0xA])".
std::string hex(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

// Emits the start of asynchControl: the four flag bits of regCC become 0/1 values and fill
// Cond[0..15] in the same order as computeConditions in the control store, so index 0 is always 1,
// index 1 always 0, and each later test is followed by its negation.
void emitConditions(std::string& out) {
    lines(out, {
                   "\tint\tvout,cout,nout,zout;",
                   "\tcout = 0; vout = 0; zout = 0; nout = 0;",
                   "\tif( dp->regCC.cval & N_FLAG )\tnout = 1; ",
                   "\tif( dp->regCC.cval & Z_FLAG )\tzout = 1; ",
                   "\tif( dp->regCC.cval & V_FLAG )\tvout = 1; ",
                   "\tif( dp->regCC.cval & C_FLAG)\tcout = 1;",
                   "\tdp->Cond[0]=1;",
                   "\tdp->Cond[1]=0;",
                   "\tdp->Cond[2]= zout;",
                   "\tdp->Cond[3]= !(zout);",
                   "\tdp->Cond[4]= nout;",
                   "\tdp->Cond[5]= !(nout);",
                   "\tdp->Cond[6]= vout;",
                   "\tdp->Cond[7]= !(vout);",
                   "\tdp->Cond[8]= cout;",
                   "\tdp->Cond[9]= !(cout);",
                   "\tdp->Cond[10]= ((cout)||(zout) );",
                   "\tdp->Cond[11]= !((cout)||(zout) );",
                   "\tdp->Cond[12]= ((nout)^(vout));",
                   "\tdp->Cond[13]= !((nout)^(vout));",
                   "\tdp->Cond[14]= (((nout)^(vout))||(zout) );",
                   "\tdp->Cond[15]= !(((nout)^(vout))||(zout) );",
               });
}

// How an entry takes part in a signal's expression.
enum class Term { None, Plain, Conditional };

// Example: an entry with LDA set in sig and in cc and cond 2 gives Conditional; with cond 0 it
// gives Plain, since Cond[0] is always 1; with cond 1 it gives None. An entry whose sig words miss
// the signal's masks is None whatever its cc bits say. This is the same decision entrySignals
// makes.
Term termOf(const ibsig& e, const signaldef& s) {
    if (!((e.sig[0] & s.mask0) || (e.sig[1] & s.mask1))) return Term::None;
    const bool gated = (e.cc[0] & s.mask0) || (e.cc[1] & s.mask1);
    if (!gated || e.cond == 0) return Term::Plain;
    // Cond[1] is 0: a gated signal of a "never" entry is never driven.
    return e.cond == 1 ? Term::None : Term::Conditional;
}

// Writes one assignment "expr = term||term...;" for signal s. The shared row supplies Qstate-only
// terms, then every opcode's states 4–15 supply Istate-and-Qstate terms, and a conditional entry
// adds its Cond index. If no entry drives the signal, the assignment is "expr = 0;".
void emitSignal(std::string& out, const signaldef& s) {
    bool first = true;
    // Opens the assignment before the first term and puts || between later ones; first is still
    // true after both loops only when no term was written.
    auto separator = [&] {
        if (first) {
            out += kEol;
            out += '\t';
            out += s.expr;
            out += " = ";
            first = false;
        } else {
            out += "||";
        }
    };
    // The shared row holds states 0–3 for every opcode, which is why these terms test Qstate
    // alone; entryFor maps those states to the same row.
    for (unsigned q = 0; q <= 3; ++q) {
        const ibsig& e = cop[kSharedRow][q];
        const Term t = termOf(e, s);
        if (t == Term::None) continue;
        separator();
        out += t == Term::Conditional ? hex("(dp->Qstate[0x%1.1X] && dp->Cond[0x%1.1X])", q, e.cond)
                                      : hex("(dp->Qstate[0x%1.1X])", q);
    }
    // Counts opcode terms only. After every eighth one, the expression continues on a new line
    // after a backslash, which keeps generated lines short; shared-row terms never trigger a
    // break.
    int count = 0;
    for (unsigned op = 0; op < 256; ++op)
        for (unsigned q = 4; q < 16; ++q) {
            const ibsig& e = cop[op][q];
            const Term t = termOf(e, s);
            if (t == Term::None) continue;
            separator();
            // Example: opcode 0x3A, state 5 and condition 12 give "( dp->Istate[0x3A] &&
            // dp->Qstate[0x5] && dp->Cond[0xC] )".
            out += t == Term::Conditional
                       ? hex("( dp->Istate[0x%2.2X] && dp->Qstate[0x%1.1X] && dp->Cond[0x%1.1X] )", op, q, e.cond)
                       : hex("( dp->Istate[0x%2.2X] && dp->Qstate[0x%1.1X] )", op, q);
            if (++count % 8 == 0) {
                out += "\\";
                out += kEol;
                out += "\t\t\t";
            }
        }
    if (first) {
        out += kEol;
        out += '\t';
        out += s.expr;
        out += " = 0";
    }
    out += ';';
}

}  // namespace

// Example: a 250-character name is accepted and a 251-character one refused; "a\"b" is refused by
// the quotability test.
bool exportNameOk(const char* name) {
    if (!name || !*name) return false;
    const size_t n = std::strlen(name);
    if (n > 250) return false;
    return exportNameQuotable(name);
}

// A null name counts as quotable here; exportNameOk rejects null before it reaches this test.
bool exportNameQuotable(const char* name) { return !name || std::strpbrk(name, "\"\\\r\n") == nullptr; }

// Without any dot, rfind gives npos and the whole name is kept, so "prog" stays "prog"; "a.b.c"
// gives "a.b".
std::string exportNameOf(const std::string& fileName) { return fileName.substr(0, fileName.rfind('.')); }

// The two leading line ends, together with the one lines puts before the first text, leave two
// empty lines after asynchControl's closing brace. The emitted asynchDatapath ORs every enabled
// output onto the bus while counting drivers. It picks the memory address by the g14, g13, g12
// priority and lets a memory read join the bus. An undriven bus reads 0xFF. It then runs the ALU
// function chosen by f3..f0 and derives N, Z, C and V.
void emitAsynch(std::string& out) {
    out += kEol;
    out += kEol;
    lines(out,
          {
              "extern _C_ void asynchDatapath(  DATAPATH *dp ){",
              "\tunsigned char\tvalue, t, add, c, d, e, ne, u, flags;",
              "\tunsigned\ts, cin;",
              "\tint\tdrivers, carry, overflow;",
              "",
              "\t/* the bus: the OR of every enabled output */",
              "\tvalue = 0; drivers = 0;",
              "\tif( dp->regA.oeenab ){ value |= (unsigned char)dp->regA.cval; drivers++; }",
              "\tif( dp->regB.oeenab ){ value |= (unsigned char)dp->regB.cval; drivers++; }",
              "\tif( dp->regY.oeenab ){ value |= (unsigned char)dp->regY.cval; drivers++; }",
              "\tif( dp->regR.oeenab ){ value |= (unsigned char)dp->regR.cval; drivers++; }",
              "\tif( dp->regX.oeenab ){ value |= (unsigned char)dp->regX.cval; drivers++; }",
              "\tif( dp->regSP.oeenab ){ value |= (unsigned char)dp->regSP.cval; drivers++; }",
              "\tif( dp->regPC.oeenab ){ value |= (unsigned char)dp->regPC.cval; drivers++; }",
              "\tif( dp->regCC.oeenab ){ value |= (unsigned char)dp->regCC.cval; drivers++; }",
              "",
              "\t/* the address multiplexer */",
              "\tt = (unsigned char)dp->regT.cval;",
              "\tif( dp->mux.g14 ) add = (unsigned char)dp->regTA.cval;",
              "\telse if( dp->mux.g13 && dp->mux.g12 ) add = (unsigned char)((unsigned char)dp->regX.cval + t);",
              "\telse if( dp->mux.g13 ) add = (unsigned char)((unsigned char)dp->regY.cval + t);",
              "\telse if( dp->mux.g12 ) add = (unsigned char)((unsigned char)dp->regSP.cval + t);",
              "\telse add = (unsigned char)dp->regPC.cval;",
              "\tdp->memadd = (char)add;",
              "",
              "\t/* memory drives the bus too; an undriven bus reads 0xFF */",
              "\tif( dp->mainmem.mr ){ value |= getMemory( add, dp ); drivers++; }",
              "\tif( drivers == 0 ) value = 0xFF;",
              "\tdp->busval = (char)value;",
              "",
              "\t/* ALU inputs, carry in and function number */",
              "\tdp->alu.Dval = value;",
              "\tdp->alu.Eval = t;",
              "\tc = (unsigned char)((unsigned char)dp->regCC.cval & C_FLAG);",
              "\tif( !dp->mux.g1 ) dp->alu.cin = (char)(dp->mux.g0 ? 1 : 0);",
              "\telse dp->alu.cin = (char)(dp->mux.g0 ? !c : c);",
              "\tdp->alu.func = (char)((dp->alu.f0 ? 1 : 0) + (dp->alu.f1 ? 2 : 0) + (dp->alu.f2 ? 4 : 0) + "
              "(dp->alu.f3 ? 8 : 0));",
              "",
              "\t/* the sixteen operations with their carry and overflow */",
              "\td = dp->alu.Dval; e = dp->alu.Eval; cin = dp->alu.cin ? 1u : 0u;",
              "\tcarry = 0; overflow = 0; s = 0; ne = 0;",
              "\tswitch( dp->alu.func & 15 ){",
              "\tcase 0: u = 0x00; break;",
              "\tcase 1: u = 0xFD; break;",
              "\tcase 2: u = 0xFE; break;",
              "\tcase 3: u = 0xFF; break;",
              "\tcase 4: u = e; break;",
              "\tcase 5: u = (unsigned char)((unsigned char)~d + cin); carry = d != 0; overflow = d == 0x80; break;",
              "\tcase 6: u = (unsigned char)(d | e); break;",
              "\tcase 7: u = (unsigned char)(d & e); break;",
              "\tcase 8: u = (unsigned char)(d ^ e); break;",
              "\tcase 9: /* the overflow rule looks at T although T is not added */",
              "\t\ts = d + cin; u = (unsigned char)s; carry = (s & 0x100) != 0;",
              "\t\toverflow = ((d ^ e) & 0x80) == 0 && ((u ^ d) & 0x80) != 0; break;",
              "\tcase 10: dp->alu.Eval = 0xFF;",
              "\t\ts = d + 0xFFu; u = (unsigned char)s; carry = (s & 0x100) != 0;",
              "\t\toverflow = ((d ^ 0xFF) & 0x80) == 0 && ((u ^ d) & 0x80) != 0; break;",
              "\tcase 11: s = d + e + cin; u = (unsigned char)s; carry = (s & 0x100) != 0;",
              "\t\toverflow = ((d ^ e) & 0x80) == 0 && ((u ^ d) & 0x80) != 0; break;",
              "\tcase 12: /* subtract: the carry holds the borrow */",
              "\t\tne = (unsigned char)~e; s = d + ne + cin; u = (unsigned char)s; carry = s < 0x100;",
              "\t\toverflow = ((d ^ ne) & 0x80) == 0 && ((u ^ d) & 0x80) != 0; break;",
              "\tcase 13: u = (unsigned char)((d << 1) | cin); carry = (d & 0x80) != 0;",
              "\t\toverflow = ((d & 0x80) != 0) != ((u & 0x80) != 0); break;",
              "\tcase 14: u = (unsigned char)((d >> 1) | (cin << 7)); carry = (d & 1) != 0;",
              "\t\toverflow = (cin != 0) != ((d & 0x80) != 0); break;",
              "\tdefault: u = (unsigned char)((d >> 1) | (d & 0x80)); carry = (d & 1) != 0; break;",
              "\t}",
              "\tdp->alu.Uval = u;",
              "",
              "\t/* the flags N Z C V of the result */",
              "\tflags = 0;",
              "\tif( u & 0x80 ) flags |= N_FLAG;",
              "\tif( u == 0 ) flags |= Z_FLAG;",
              "\tif( carry ) flags |= C_FLAG;",
              "\tif( overflow ) flags |= V_FLAG;",
              "\tdp->alu.flags = (char)flags;",
              "} /* END asynchDatapath */",
          });
    // This final line end is what the leading "" of emitSynch builds its spacing on.
    out += kEol;
}

void emitSynch(std::string& out) {
    // After emitAsynch's own line end: two empty lines.
    lines(out, {
                   "",
                   "extern _C_ void\tsynchDatapath(DATAPATH *dp){",
                   "\tchar\tbus;",
                   "\tunsigned char\told, b, f, cc;",
                   "",
                   "\t/* SP counts up, or else down; PC counts up */",
                   "\tif( dp->regSP.incenab ) dp->regSP.cval = (char)((unsigned char)dp->regSP.cval + 1);",
                   "\telse if( dp->regSP.decenab ) dp->regSP.cval = (char)((unsigned char)dp->regSP.cval - 1);",
                   "\tif( dp->regPC.incenab ) dp->regPC.cval = (char)((unsigned char)dp->regPC.cval + 1);",
                   "",
                   "\t/* T loads from the bus, then its clear wins */",
                   "\tbus = dp->busval;",
                   "\tif( dp->regT.ldenab ) dp->regT.cval = bus;",
                   "\tif( dp->regT.clrenab ) dp->regT.cval = 0;",
                   "",
                   "\t/* the registers load from the bus, R from the ALU */",
                   "\tif( dp->regA.ldenab ) dp->regA.cval = bus;",
                   "\tif( dp->regB.ldenab ) dp->regB.cval = bus;",
                   "\tif( dp->regY.ldenab ) dp->regY.cval = bus;",
                   "\tif( dp->regX.ldenab ) dp->regX.cval = bus;",
                   "\tif( dp->regPC.ldenab ) dp->regPC.cval = bus;",
                   "\tif( dp->regSP.ldenab ) dp->regSP.cval = bus;",
                   "\tif( dp->regTA.ldenab ) dp->regTA.cval = bus;",
                   "\tif( dp->regI.ldenab ) dp->regI.cval = bus;",
                   "\tif( dp->regR.ldenab ) dp->regR.cval = (char)dp->alu.Uval;",
                   "",
                   "\t/* CC: I by g11 g10; N Z V C by their pairs: 00 ALU, 01 bus, 10 clear, 11 keep */",
                   "\tif( dp->regCC.ldenab ){",
                   "\t\told = (unsigned char)dp->regCC.cval; b = (unsigned char)bus; f = (unsigned char)dp->alu.flags;",
                   "\t\tcc = (unsigned char)(old & 0xE0);",
                   "\t\tif( !dp->mux.g11 && dp->mux.g10 ) cc |= b & I_FLAG;",
                   "\t\telse if( dp->mux.g11 && !dp->mux.g10 ) cc |= I_FLAG;",
                   "\t\telse cc |= old & I_FLAG;",
                   "\t\tif( !dp->mux.g9 && !dp->mux.g8 ) cc |= f & N_FLAG;",
                   "\t\telse if( !dp->mux.g9 ) cc |= b & N_FLAG;",
                   "\t\telse if( dp->mux.g8 ) cc |= old & N_FLAG;",
                   "\t\tif( !dp->mux.g7 && !dp->mux.g6 ) cc |= f & Z_FLAG;",
                   "\t\telse if( !dp->mux.g7 ) cc |= b & Z_FLAG;",
                   "\t\telse if( dp->mux.g6 ) cc |= old & Z_FLAG;",
                   "\t\tif( !dp->mux.g5 && !dp->mux.g4 ) cc |= f & V_FLAG;",
                   "\t\telse if( !dp->mux.g5 ) cc |= b & V_FLAG;",
                   "\t\telse if( dp->mux.g4 ) cc |= old & V_FLAG;",
                   "\t\tif( !dp->mux.g3 && !dp->mux.g2 ) cc |= f & C_FLAG;",
                   "\t\telse if( !dp->mux.g3 ) cc |= b & C_FLAG;",
                   "\t\telse if( dp->mux.g2 ) cc |= old & C_FLAG;",
                   "\t\tdp->regCC.cval = (char)cc;",
                   "\t}",
                   "\tdp->alu.Eval = (unsigned char)dp->regT.cval;",
                   "",
                   "\t/* memory write */",
                   "\tif( dp->mainmem.mw ) setMemory( (unsigned char)dp->memadd, (unsigned char)bus, dp );",
                   "} /* END synchDatapath */",
               });
}

// Builds the header text: the guard macros, the _C_ linkage macro, the flag values, the record
// types the generated functions share and their five declarations. The name appears only in the
// opening comment.
void emitHeader(std::string& out, const std::string& name) {
    lines(out, {"/*"});
    line(out, " * \"" + name + ".h\"");
    lines(out, {" * Header file for Tavro Control description"});
    line(out, std::string(" * Auto generated by TavroEngine on ") + kDate + " ");
    lines(out, {
                   " */",
                   "#ifndef\t_TAVROCONTROL_H\t",
                   "#define\t_TAVROCONTROL_H\t",
                   "",
                   "#ifdef __cplusplus",
                   "#define\t_C_ \"C\"",
                   "#else",
                   "#define\t_C_",
                   "#endif",
                   "",
                   "#define\tI_FLAG 0x10",
                   "#define\tN_FLAG 8",
                   "#define\tZ_FLAG 4",
                   "#define\tV_FLAG 2",
                   "#define\tC_FLAG 1",
                   "",
                   "typedef struct regtype {",
                   "\tchar\tcval;",
                   "\tchar\tldenab;",
                   "\tchar\toeenab;",
                   "\tchar\tincenab;",
                   "\tchar\tdecenab;",
                   "\tchar\tclrenab;",
                   "} REGTYPE;",
                   "",
                   "typedef struct aluhandle {",
                   "\tunsigned char\tDval;",
                   "\tunsigned char\tEval;",
                   "\tunsigned char\tUval;",
                   "\tchar\tfunc;",
                   "\tchar\tf3;",
                   "\tchar\tf2;",
                   "\tchar\tf1;",
                   "\tchar\tf0;",
                   "\tchar\tflags;",
                   "\tchar\tcin;",
                   "} ALUHANDLE;",
                   "",
                   "typedef struct muxhandle {",
               });
    // Writes the mux fields from g14 down to g0, fifteen char members in descending order.
    for (int g = 14; g >= 0; --g) line(out, "\tchar\tg" + std::to_string(g) + ";");
    lines(out, {
                   "} MUXHANDLE;",
                   "",
                   "typedef struct memhandle {",
                   "\tchar\tmw;",
                   "\tchar\tmr;",
                   "\tunsigned char\tadd;",
                   "\tunsigned char\tcont[256];",
                   "} MEMHANDLE;",
                   "",
                   "typedef struct datapath {",
                   "\tchar\ttype;",
                   "\tchar\tbusval;",
                   "\tchar\tmemadd;",
                   "\tchar\tnf;",
                   "\tchar\tirq;",
                   "\tchar\tQ;",
                   "\tchar\tQstate[16];",
                   "\tchar\tCond[16];",
                   "\tchar\tIstate[256];",
                   "\tREGTYPE\tregA;",
                   "\tREGTYPE\tregB;",
                   "\tREGTYPE\tregT;",
                   "\tREGTYPE\tregR;",
                   "\tREGTYPE\tregCC;",
                   "\tREGTYPE\tregI;",
                   "\tREGTYPE\tregX;",
                   "\tREGTYPE\tregY;",
                   "\tREGTYPE\tregSP;",
                   "\tREGTYPE\tregPC;",
                   "\tREGTYPE\tregTA;",
                   "\tALUHANDLE\talu;",
                   "\tMUXHANDLE\tmux;",
                   "\tMEMHANDLE\tmainmem;",
                   "} DATAPATH;",
                   "",
                   "extern _C_ void asynchControl( DATAPATH *dp );",
                   "extern _C_ void synchDatapath( DATAPATH *dp );",
                   "extern _C_ void asynchDatapath( DATAPATH *dp );",
                   "extern _C_ unsigned char getMemory( unsigned char add, DATAPATH *dp );",
                   "extern _C_ void setMemory( unsigned char add , unsigned char data, DATAPATH *dp);",
                   "#endif\t/* _TAVROCONTROL_H */",
               });
}

// Assembles the .c text in the order the compiler needs: the header include, then asynchControl,
// with the conditions first because every signal expression reads Cond, then asynchDatapath and
// synchDatapath. The signals loop stops at the row with a null name; major and minor appear only
// in the opening comment.
std::string exportSource(const std::string& name, int major, int minor) {
    std::string out;
    lines(out, {"/*"});
    line(out, " * \"" + name + ".c\"");
    lines(out, {" * Tavro Control description C-export"});
    line(out, std::string(" * Auto generated by TavroEngine on ") + kDate + " ");
    line(out, " * -- Version info: " + std::to_string(major) + "," + std::to_string(minor));
    lines(out, {" */", ""});
    line(out, "# include \"" + name + ".h\"");
    lines(out, {"", "extern _C_ void asynchControl( DATAPATH *dp )", "{"});
    emitConditions(out);
    for (const signaldef* s = signals; s->name; ++s) emitSignal(out, *s);
    lines(out, {"} /* END tavrocontrol */"});
    emitAsynch(out);
    emitSynch(out);
    return out;
}

std::string exportHeader(const std::string& name) {
    std::string out;
    emitHeader(out, name);
    return out;
}

// For a refused name it returns 0 with EINVAL in *error, writing nothing; error may be null.
// Otherwise both texts go to ReplaceFilePair with the same error pointer, and its success becomes
// 1.
int export_hwtavro(const char* name, int major, int minor, const std::string& folder, int* error) {
    if (!exportNameOk(name)) {
        if (error) *error = EINVAL;
        return 0;
    }
    // Example: name "prog" with an empty folder gives "./prog.c" and "./prog.h"; folder "out"
    // gives "out/prog.c". A "/" is appended even when the folder already ends with one.
    const std::string base = (folder.empty() ? std::string(".") : folder) + "/" + name;
    return ReplaceFilePair(base + ".c", exportSource(name, major, minor), base + ".h", exportHeader(name), error,
                           SaveTo::NewName)
               ? 1
               : 0;
}
