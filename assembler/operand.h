// Operand record: what an expression or an instruction operand evaluates to.
#pragma once

#include <cstdint>
#include <string>

namespace mornasm {

// Addressing forms: one bit each in an instruction's allowed-forms mask.
enum Form : uint32_t {
    F_INH = 0x1,
    F_IMM = 0x2,
    F_ABS = 0x4,
    F_NSP = 0x10,
    F_NX = 0x20,
    F_AX = 0x40,
    F_XINC = 0x80,
    F_XDEC = 0x100,
    F_INCX = 0x200,
    F_DECX = 0x400,
    F_NY = 0x800,
    F_AY = 0x1000,
    F_YINC = 0x2000,
    F_YDEC = 0x4000,
    F_INCY = 0x8000,
    F_DECY = 0x10000,
};

struct Operand {
    int32_t value = 0;
    std::string firstSymbol;  // first symbol referenced
    int symbolCount = 0;
    int forwardRefs = 0;
    uint32_t form = 0;
};

}  // namespace mornasm
