// S-records of the load file and the matching memory-source lines.
#include <cstring>

#include "asm_state.h"
#include "outfiles.h"

namespace mornasm {

namespace {

const char hexDigits[] = "0123456789ABCDEF";

char *hex2(char *p, unsigned v) {
  *p++ = hexDigits[(v >> 4) & 0xF];
  *p++ = hexDigits[v & 0xF];
  return p;
}

int addrBytesFor(uint32_t a) { return a < 0x10000 ? 2 : a < 0x1000000 ? 3 : 4; }

void writeRecord(FILE *f, char type, uint32_t addr, int addrBytes, const unsigned char *data,
                 int n) {
  char line[2 + 2 + 8 + 64 + 2 + 2];
  char *p = line;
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
  of.recAddr = address;
  of.recAddrBytes = addrBytesFor(address);
  of.recCount = 0;
}

void putout() {
  if (g.Pass != 2 || of.recCount == 0) return;
  if (of.obj) {
    writeRecord(of.obj, static_cast<char>('0' + of.recAddrBytes - 1), of.recAddr,
                of.recAddrBytes, of.recData, of.recCount);
  }
  if (of.qmem) {
    char buf[32 * 20];
    char *p = buf;
    for (int i = 0; i < of.recCount; ++i) {
      std::memcpy(p, "\n #setMemory  ", 14);
      p += 14;
      p = hex2(p, (of.recAddr + static_cast<unsigned>(i)) & 0xFF);
      *p++ = '=';
      p = hex2(p, of.recData[i]);
    }
    std::fwrite(buf, 1, static_cast<size_t>(p - buf), of.qmem);
  }
  if ((of.obj && std::ferror(of.obj)) || (of.qmem && std::ferror(of.qmem))) of.writeFailed = true;
  of.recCount = 0;
}

void outcode(unsigned char byte) {
  if (g.Pass != 2) return;
  if (of.recAddrBytes + of.recCount >= 32) {
    putout();
    outrecinit(g.LC);
  }
  of.recData[of.recCount++] = byte;
  ++g.LC;
}

void writeEndRecord() {
  uint32_t a = g.entrySet ? g.entryAddr : g.orgSeen ? g.firstOrg : g.LC;
  int n = addrBytesFor(a);
  if (of.obj) writeRecord(of.obj, n == 2 ? '9' : n == 3 ? '8' : '7', a, n, nullptr, 0);
}

}  // namespace mornasm
