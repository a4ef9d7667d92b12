// Symbol table: labels, EQU symbols, #define symbols and -D symbols.
// 256 buckets by the sum of the name's character codes; the -S print walks
// them in order.  A second, hashed index makes lookups independent of how
// evenly the names spread over the buckets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mornasm {

constexpr int kMaxSymLen = 128;
constexpr int kSymBlock = 200;
constexpr int kSymBlocks = 199;  // 39,800 symbols

enum SymFlag : uint32_t {
    S_DEFINED = 0x1,
    S_MULTIPLE = 0x2,
    S_UNDEFINED = 0x20,
    S_EQU = 0x40,
    S_PREPROC = 0x400,
    S_REDEFINABLE = 0x1000,
    S_FORWARD = 0x2000,
};

struct Symbol {
    std::string name;
    int line = 0;
    int32_t value = 0;
    int fwdLine = 0;
    const char* segment = "";
    uint32_t flags = 0;
    int32_t size = 0, elemSize = 0;
    Symbol* next = nullptr;  // bucket chain
    // Pass 2: the value that lines above this EQU used, to catch phase errors.
    bool usedEarly = false;
    int32_t usedValue = 0;
};

// The records live in blocks of kSymBlock, chained per bucket in the order
// of their creation.
struct SymbolTable {
    Symbol* bucketHead[256] = {};
    Symbol* bucketTail[256] = {};
    std::vector<std::unique_ptr<Symbol[]>> blocks;
    int used = 0;                // records used in the last block
    std::vector<Symbol*> index;  // open addressing, size a power of two
    size_t count = 0;
};

bool isSymStart(char c);
bool isSymChar(char c);

// Scans a symbol name at p into name (kMaxSymLen + 1 chars); advances p.
int valid_sym(const char*& p, char* name);
// valid_sym at p, then one ":" directly behind the name.
int IsLabel(const char*& p, char* name);

Symbol* getsym(const char* name);
// Creates a record; nullptr on "(F1024)" or table overflow (run aborted).
Symbol* putsym(const char* name, int32_t value, int line, uint32_t flags, int32_t size);
// Scans a name at p and returns its record, created undefined when missing.
Symbol* lookup(const char*& p);
void defsym(const char* name, int32_t value, int checked);
// A symbol read in an expression; returns its record (nullptr on overflow).
Symbol* refsym(const char* name, bool& forward);
int IsDefinedSymbol(const char* name);
void prep_undefine();
void symwrite();

}  // namespace mornasm
