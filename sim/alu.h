// alu: the TAVRO's eight-bit ALU as a pure function.
//
//   AluResult r = aluEval(func, d, e, cin);
//
// func is the function code 0..15 (8*f3 + 4*f2 + 2*f1 + f0; higher bits are
// ignored), d the D input (the bus), e the E input (register T), cin the
// carry input (any non-zero value is 1).  The result holds U, the flags N Z V
// C at their condition-code positions (N_FLAG ... C_FLAG of sim/datapath.h)
// and the E input as the datapath shows it afterwards: function 10 forces it
// to 0xFF, every other function leaves it as given.
//
// The datapath's evaluation and the 8-bit ALU exercise use this one function,
// so the exercise cannot drift from the processor.  Deliberate quirks of the
// processor's ALU are kept: function 5's C and V depend on D alone, function
// 9's V looks at E although E is not added, function 10 ignores cin.
#pragma once

#include <stdint.h>

struct AluResult {
    uint8_t u;      // result
    uint8_t flags;  // N Z V C at their CC bit positions
    uint8_t e;      // E input afterwards (0xFF for function 10)
};

AluResult aluEval(int func, uint8_t d, uint8_t e, int cin);
