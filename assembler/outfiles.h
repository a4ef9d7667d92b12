// Output files: load file (S-records), memory-source file, listing, C array
// and debug records.  Files are created at the start of pass 1 and written
// only in pass 2.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/types.h>

namespace mornasm {

struct OutFiles {
    FILE *obj = nullptr, *lst = nullptr, *cout = nullptr, *qmem = nullptr, *dbg = nullptr;
    std::string File_name, FileTitle, Object_name, List_name, tavrofilename, coutName;
    // S-record being built.
    uint32_t recAddr = 0;
    int recAddrBytes = 2;
    int recCount = 0;  // data bytes
    unsigned char recData[32] = {};
    int coutRow = 0;
    bool fileLineWritten = false;  // "---- File:" line of the listing
    bool writeFailed = false;      // an output stream failed: stop formatting bytes
    std::string dbgTempName;       // with -g: where the debug records' file was made
    // Why the listing or C array asked for was left out; empty where it was not.
    std::string lstLeftOut, coutLeftOut;
    // The files this run made, so that only those are ever deleted.
    struct Made {
        bool made = false;
        dev_t dev = 0;
        ino_t ino = 0;
    };
    Made objMade, lstMade, coutMade;
};

// Start of pass 1: opens the source and creates the output files.  1 on
// success, 0 when the source cannot be opened, -1 after a fatal error.
int openfiles(const std::string& path);

// Pass 2, before its first line: what openfiles could not create.  The debug
// records' temporary file counts as an error; a listing or C array left out
// is a warning shown with or without -w.
void reportCreateErrors();

// Deletes the load file this run made (after errors), or empties it where
// the folder keeps its name; anything else that stands there by then stays.
void removeLoadFile();

void outrecinit(uint32_t address);
void outcode(unsigned char byte);
void putout();
// Writes the end record (S9, S8 or S7).
void writeEndRecord();
// Emits one code byte (passes 0 and 1 only count it).
void ebyte(unsigned char byte);
// Emits count zero bytes; the listing shows one.
void emitZeros(uint32_t count);

void writeListingHeader();
void writeQmemHeader();
void as_write_listline();
void debugInstructionLine();
// Finishes and closes every file after pass 2.
void CloseDown();
// Closes whatever is still open (any way out of a run).
void closeAll();
void carrayByte(unsigned char byte);
void carrayFinish();

}  // namespace mornasm
