/*
 * Turns the instruction at an address of tavro's memory into one line of assembler text in the
 * shared buffer disabuf. TavroDecode empties the buffer and checks the caller's length;
 * DisassembleTAVRO1 reads the opcode byte and the byte after it, looks up the opcode record and
 * lays the text out by its form. prmodeDisass adds an addressing mode's operand text. Every piece
 * goes through append, which writes after whatever the buffer already holds and truncates at its
 * end.
 */
#include "sim/disasm.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sim/datapath.h"
#include "sim/opcodes.h"

// Kept between calls; only TavroDecode empties it, so direct calls to DisassembleTAVRO1 keep
// appending.
char disabuf[TAVRO_DISABUF];

namespace {

// Operand texts by mode; index 0 unused (prints like mode 1).
const char* const kModeFormat[16] = {
    "#$%2.2X", "#$%2.2X", "$%2.2X",   "$%2.2X,SP", "$%2.2X,X", "A,X", ",X+", ",X-",
    ",+X",     ",-X",     "$%2.2X,Y", "A,Y",       ",Y+",      ",Y-", ",+Y", ",-Y",
};

void append(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void append(const char* fmt, ...) {
    // The buffer must already be terminated; once it holds 127 characters, vsnprintf gets one byte
    // and writes only the terminator.
    const size_t used = std::strlen(disabuf);
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(disabuf + used, sizeof disabuf - used, fmt, ap);
    va_end(ap);
}

}  // namespace

void prmodeDisass(uint8_t operand, int mode) {
    // Any out-of-range mode reads the mode-1 format, so the table index stays within 1..15.
    if (mode < 1 || mode > 15) mode = 1;
    // Every format takes the operand; those without a field ignore it.
    char text[16];
    std::snprintf(text, sizeof text, kModeFormat[mode], operand);
    append("%s", text);
}

unsigned DisassembleTAVRO1(uint8_t address) {
    const uint8_t op = getMemory(address, &tavro);
    // Read even for a one-byte instruction; at 0xFF the address wraps to 0x00.
    const uint8_t n = getMemory(static_cast<uint8_t>(address + 1), &tavro);
    const TavroOpcode& o = tavroOpcode(op);
    switch (o.form) {
        case FORM_NONE: append("FCB   $%2.2X", op); break;
        case FORM_INH: append("%s", o.mnemonic); break;
        case FORM_PAIR: append("%-6s%s", o.mnemonic, o.operand); break;
        // The target is taken modulo 256, e.g. at 0x10 with n = 0xF0: 0x10 + 2 + 0xF0 = 0x102,
        // shown as $02.
        case FORM_REL: append("%-6s$%2.2X", o.mnemonic, static_cast<uint8_t>(address + 2 + n)); break;
        // Any other form is an addressing mode number and is passed on as the mode.
        default:
            // ORCC alone keeps a single blank before its operand.
            append(std::strcmp(o.mnemonic, "ORCC") == 0 ? "%s " : "%-6s", o.mnemonic);
            prmodeDisass(n, o.form);
            break;
    }
    return o.length;
}

unsigned TavroDecode(uint8_t address, char* buffer, unsigned length, int dialect) {
    (void)dialect;
    disabuf[0] = 0;
    // disabuf is already emptied, so a refused call leaves an empty text behind.
    if (length > 0 && length < TAVRO_DISABUF) return 0;
    const unsigned n = DisassembleTAVRO1(address);
    // strncpy zero-fills up to `length`, and the text is always shorter than 128 bytes, so the
    // copy ends terminated.
    if (length >= TAVRO_DISABUF && buffer) std::strncpy(buffer, disabuf, length);
    return n;
}
