// disasm: one line of TAVRO assembler text for the instruction at an address
// of tavro's memory.  Bytes are read through getMemory, so the ports show
// what their devices answer and every call runs the interrupt poll.
#pragma once

#include <cstdint>

constexpr unsigned TAVRO_DISABUF = 128;

// The text of the last decode.
extern char disabuf[TAVRO_DISABUF];

// Decodes the instruction at `address` into disabuf and returns its length
// (1 or 2).  `length` 0: no copy.  `length` 1..127: returns 0, decodes
// nothing, leaves buffer alone.  `length` 128 or more: copies the text into
// buffer and zero-fills the rest of the `length` bytes.  A null buffer is
// never written.  `dialect` is always the one instruction set.
unsigned TavroDecode(uint8_t address, char* buffer, unsigned length, int dialect);
// Appends the text of the instruction at `address` to disabuf; its length.
unsigned DisassembleTAVRO1(uint8_t address);
// Appends the operand text of `mode` (1..15; others like 1) to disabuf.
void prmodeDisass(uint8_t operand, int mode);
