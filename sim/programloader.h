// programloader: puts a program into a machine's memory from an S-record
// load file (".s19") or a memory-source file (".qmem").
//
// Loading only writes bytes, through setMemory, so bytes that fall on the
// ports 0xFB/0xFC reach the devices.  It never clears memory, never resets
// and never touches a register: the reset key starts the program.
//
// S-records: S0 is skipped, S1 writes its data bytes at (address + i) mod
// 256, S9 ends the file, any other type is an error.  A record is checked
// whole before any of its bytes is written: every character after "S1" must
// be a hex digit and the line must hold exactly the bytes its count
// announces.  Blank lines are skipped; the checksum is not checked.
//
// Memory-source files: the computer applies only the memory commands;
// register settings and the clearing commands mean nothing to it.  The
// datapath window applies all four kinds, in file order.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

#include "sim/datapath.h"

enum class ProgramKind { Unknown, SRecords, MemorySource };
enum class LoadStatus { Ok, UnknownExtension, CannotOpen, BadRecord };

// By the name's extension ("s19", "qmem"), case ignored.
ProgramKind programKindOf(const std::string& path);

LoadStatus loadSRecords(std::istream& in, DATAPATH* dp);
enum class MemorySourceScope { MemoryOnly, AllCommands };
LoadStatus loadMemorySource(std::istream& in, DATAPATH* dp, MemorySourceScope scope = MemorySourceScope::MemoryOnly);

// Checks the extension, reads the file and loads it.  A file that is not
// regular (a FIFO, a device, a folder) or is larger than kProgramFileLimit
// cannot be opened: a program of 256 bytes, even with debug records, is far
// smaller, and a file picked by mistake must neither hang nor fill memory.
constexpr std::size_t kProgramFileLimit = std::size_t(16) << 20;
LoadStatus loadProgramFile(const std::string& path, DATAPATH* dp);

// A ".qmem" file (extension case ignored) with all its commands, for the
// datapath window.
LoadStatus loadMemorySourceFile(const std::string& path, DATAPATH* dp);

// What the user is told: caption "Cannot load" and this text, or null for Ok.
constexpr const char* kLoadCaption = "Cannot load";
const char* loadMessage(LoadStatus status);
