// The TAVRO mnemonic table.
#pragma once

#include <cstdint>

namespace mornasm {

struct OpEntry {
  const char *name;  // lower case
  uint8_t base;
  uint32_t mask;     // allowed addressing forms
  int cls;           // encoder class 0..7
};

// Entries of the table, in table order; count in optabSize.
extern const OpEntry optab[];
extern const int optabSize;

}  // namespace mornasm
