// S-records of the load file and the matching memory-source lines.
#include <cstring>

#include "assembler/asm_state.h"
#include "assembler/outfiles.h"

namespace mornasm {

namespace {

const char hexDigits[] = "0123456789ABCDEF";

// Writes two uppercase hex digits for the low byte of v without a terminator, and returns the
// position after them; 0x3C gives "3C".
char* hex2(char* p, unsigned v) {
    *p++ = hexDigits[(v >> 4) & 0xF];
    *p++ = hexDigits[v & 0xF];
    return p;
}

// The address width picks S1/S2/S3 data records and S9/S8/S7 end records; 0xFFFF needs 2 bytes,
// 0x12345 needs 3.
int addrBytesFor(uint32_t a) { return a < 0x10000 ? 2 : a < 0x1000000 ? 3 : 4; }

// The count field covers the address, the data and the checksum byte. The checksum is the ones'
// complement of the low byte of the sum of count, address and data. With address 0x0010 and one
// data byte 0xAB: count 4, sum 0x04+0x00+0x10+0xAB = 0xBF, checksum 0x40.
void writeRecord(FILE* f, char type, uint32_t addr, int addrBytes, const unsigned char* data, int n) {
    // Room for "S" and type, count, up to 4 address bytes, up to 32 data bytes, checksum and
    // newline.
    char line[2 + 2 + 8 + 64 + 2 + 2];
    char* p = line;
    *p++ = 'S';
    *p++ = type;
    unsigned count = static_cast<unsigned>(addrBytes + n + 1);
    unsigned sum = count;
    p = hex2(p, count);
    for (int i = addrBytes - 1; i >= 0; --i) {
        unsigned b = (addr >> (8 * i)) & 0xFF;
        sum += b;
        p = hex2(p, b);
    }
    for (int i = 0; i < n; ++i) {
        sum += data[i];
        p = hex2(p, data[i]);
    }
    p = hex2(p, ~sum & 0xFF);
    *p++ = '\n';
    std::fwrite(line, 1, static_cast<size_t>(p - line), f);
}

}  // namespace

void outrecinit(uint32_t address) {
    g.of.recAddr = address;
    g.of.recAddrBytes = addrBytesFor(address);
    g.of.recCount = 0;
}

void putout() {
    if (g.Pass != 2 || g.of.recCount == 0) return;
    if (g.of.obj) {
        // '0' + addrBytes - 1 gives type 1, 2 or 3 for 2, 3 or 4 address bytes.
        writeRecord(g.of.obj, static_cast<char>('0' + g.of.recAddrBytes - 1), g.of.recAddr, g.of.recAddrBytes,
                    g.of.recData, g.of.recCount);
    }
    if (g.of.qmem) {
        char buf[32 * 20];
        char* p = buf;
        for (int i = 0; i < g.of.recCount; ++i) {
            std::memcpy(p, "\n #setMemory  ", 14);
            p += 14;
            // Only the low byte of each address appears in the memory-source line.
            p = hex2(p, (g.of.recAddr + static_cast<unsigned>(i)) & 0xFF);
            *p++ = '=';
            p = hex2(p, g.of.recData[i]);
        }
        std::fwrite(buf, 1, static_cast<size_t>(p - buf), g.of.qmem);
    }
    // writeFailed is only ever set here, never cleared.
    if ((g.of.obj && std::ferror(g.of.obj)) || (g.of.qmem && std::ferror(g.of.qmem))) g.of.writeFailed = true;
    g.of.recCount = 0;
}

void outcode(unsigned char byte) {
    if (g.Pass != 2) return;
    // Address and data bytes together stay under 32; with 2 address bytes, a record holds 30 data
    // bytes before the next record starts at the current LC.
    if (g.of.recAddrBytes + g.of.recCount >= 32) {
        putout();
        outrecinit(g.LC);
    }
    g.of.recData[g.of.recCount++] = byte;
    ++g.LC;
}

void writeEndRecord() {
    // The end address is the entry point if one was set, otherwise the first ORG, otherwise the
    // final LC.
    uint32_t a = g.entrySet ? g.entryAddr : g.orgSeen ? g.firstOrg : g.LC;
    int n = addrBytesFor(a);
    if (g.of.obj) writeRecord(g.of.obj, n == 2 ? '9' : n == 3 ? '8' : '7', a, n, nullptr, 0);
}

}  // namespace mornasm
