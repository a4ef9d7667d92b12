// cexport: the control store as C.  `NAME.c` defines asynchControl,
// generated from `cop` (one expression per signal over Qstate, Istate and
// Cond), followed by fixed C texts of asynchDatapath and synchDatapath that
// behave as the core's; `NAME.h` declares the DATAPATH record and the five
// functions with C linkage.  An exported unit so compiles and links against
// the simulation core in place of its built-in control unit.
//
// An entry whose condition is "never" drives its ungated signals and none of
// its gated ones, exactly as SigToDp does, so the export equals the store.
// Lines end with CR LF.
#pragma once

#include <string>

// What export_hwtavro refuses as a name: null, empty, over 250 characters,
// or not quotable.
bool exportNameOk(const char* name);
// False when the name holds a quote, a backslash or a line break: it goes
// into the generated #include.
bool exportNameQuotable(const char* name);
// The export name of a chosen file (a name without folder): the part before
// its last ".", so ".c" gives an empty name and not the hidden ".c.c".
std::string exportNameOf(const std::string& fileName);

// Writes `folder`/NAME.c and `folder`/NAME.h (the working directory for an
// empty folder), both completely or neither, as names chosen now
// (SaveTo::NewName, hwqlib/file/savefile.h); 1 on success, else 0 with the
// errno in `*error`.
int export_hwtavro(const char* name, int major, int minor, const std::string& folder = std::string(),
                   int* error = nullptr);

// The texts the export writes.
std::string exportSource(const std::string& name, int major, int minor);
std::string exportHeader(const std::string& name);
void emitAsynch(std::string& out);
void emitSynch(std::string& out);
void emitHeader(std::string& out, const std::string& name);
