/*
 * Loads a program into simulated memory from an S-record file (.s19) or a memory-source file
 * (.qmem), chosen by extension. Each file is read whole, within kProgramFileLimit, and parsed line
 * by line from a string stream. S1 records write their data bytes through setMemory. Memory-source
 * lines are first rewritten by convertTavroCommand into short commands and then applied: memory
 * writes are always applied, while register and clearing commands are applied only in the
 * AllCommands scope. loadMessage turns a status into the text shown to the user.
 */
#include "sim/programloader.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <vector>

#include "hwqlib/hwqlib.h"
#include "hwqlib/file/readfile.h"
#include "hwqlib/textlines.h"
#include "sim/memory.h"
#include "sim/memsource.h"

namespace {

// Two hex digits at pos, or -1.
int hexByte(const std::string& s, size_t pos) {
    // Two characters are needed, so a position at or past the last character gives -1.
    if (pos + 1 >= s.size()) return -1;
    const int hi = hexDigit(s[pos]), lo = hexDigit(s[pos + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Windows-made files end their lines with CR; editors leave blanks.
void trimRight(std::string& s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
}

bool isBlank(const std::string& s) {
    for (char c : s)
        if (!isAsciiSpace(c)) return false;
    return true;
}

// An S1 line: "S1" count(2) address(4) data(2 each) checksum(2), the count
// covering address, data and checksum.  false when it does not parse.
bool loadS1(const std::string& line, DATAPATH* dp) {
    // Every character after "S1" must be a hex digit, so a line with trailing text is rejected.
    for (size_t i = 2; i < line.size(); ++i)
        if (hexDigit(line[i]) < 0) return false;
    const int count = hexByte(line, 2);
    // The count covers the 2 address bytes, the data and the checksum. For example, "S1040010AB3F"
    // has count 4 and length 4 + 2 × 4 = 12, leaving 4 − 3 = 1 data byte.
    if (count < 0 || line.size() != 4 + 2 * size_t(count)) return false;
    if (count < 3) return true;          // no room for data
    // Only the low address byte is used, and addresses wrap. Three bytes starting at FE go to FE,
    // FF and 00.
    const int start = hexByte(line, 6);  // low byte of the address
    for (int i = 0; i < count - 3; ++i) {
        const int value = hexByte(line, 8 + 2 * size_t(i));
        setMemory(static_cast<unsigned char>((start + i) & 0xFF), static_cast<unsigned char>(value), dp);
    }
    return true;
}

}  // namespace

ProgramKind programKindOf(const std::string& path) {
    if (ExtensionIs(path, "s19")) return ProgramKind::SRecords;
    if (ExtensionIs(path, "qmem")) return ProgramKind::MemorySource;
    return ProgramKind::Unknown;
}

// S0 lines are skipped. S9 ends the load without reading further lines, and input that ends
// without an S9 still gives Ok.
LoadStatus loadSRecords(std::istream& in, DATAPATH* dp) {
    std::string line;
    while (ReadTextLine(in, line)) {
        trimRight(line);
        if (isBlank(line)) continue;
        if (line.size() < 2 || line[0] != 'S') return LoadStatus::BadRecord;
        switch (line[1]) {
            case '0': break;
            case '1':
                if (!loadS1(line, dp)) return LoadStatus::BadRecord;
                break;
            case '9': return LoadStatus::Ok;  // debug records may follow
            default: return LoadStatus::BadRecord;
        }
    }
    return LoadStatus::Ok;
}

LoadStatus loadMemorySource(std::istream& in, DATAPATH* dp, MemorySourceScope scope) {
    std::string line;
    std::vector<char> buffer;
    while (ReadTextLine(in, line)) {
        trimRight(line);
        buffer.assign(line.begin(), line.end());
        // Room for the command, which can be longer than a short line ("#s=42").
        buffer.resize(std::max(buffer.size() + 1, TAVRO_COMMAND_LINE), '\0');
        int length = 0;
        // A line the converter leaves alone is no command, whatever it says.
        if (convertTavroCommand(buffer.data(), &length, buffer.size()) != 1) continue;
        const auto* u = reinterpret_cast<const unsigned char*>(buffer.data());
        // The converted bytes are read as unsigned char, because std::tolower requires values
        // representable as unsigned char.
        const char c0 = static_cast<char>(std::tolower(u[0]));
        const char c1 = static_cast<char>(std::tolower(u[1]));
        const char c2 = static_cast<char>(std::tolower(u[2]));
        // A "wmAAVV" command: the address is read from the hex at offset 2 and the value from
        // offset 4. Memory writes are applied in every scope.
        if (c0 == 'w' && c1 == 'm') {
            setMemory(static_cast<unsigned char>(hexToBin(u + 2)), static_cast<unsigned char>(hexToBin(u + 4)), dp);
            continue;
        }
        if (scope != MemorySourceScope::AllCommands) continue;
        if (c0 == 'w') {
            static const struct {
                char letter;
                int number;
            } kRegisters[] = {{'a', TAVRO_REG_A},  {'c', TAVRO_REG_CC}, {'p', TAVRO_REG_PC},
                              {'s', TAVRO_REG_SP}, {'x', TAVRO_REG_X},  {'y', TAVRO_REG_Y}};
            // A letter that matches none of the six entries sets no register.
            for (const auto& r : kRegisters)
                if (c1 == r.letter) setRegVal(dp, r.number, static_cast<unsigned char>(hexToBin(u + 2)));
        } else if (c0 == 'c' && c1 == 'a' && c2 == 'm') {
            // Through setMemory, so both output ports receive 0 as well.
            for (int a = 0; a < 256; ++a) setMemory(static_cast<unsigned char>(a), 0, dp);
        } else if (c0 == 'c' && c1 == 'a' && c2 == 'r') {
            // Clears seven registers, including B, which no set-register command names.
            for (int r : {TAVRO_REG_A, TAVRO_REG_B, TAVRO_REG_X, TAVRO_REG_Y, TAVRO_REG_PC, TAVRO_REG_SP, TAVRO_REG_CC})
                setRegVal(dp, r, 0);
        }
    }
    return LoadStatus::Ok;
}

namespace {

bool readProgramText(const std::string& path, std::string* text) {
    // Any read status other than Ok, including a file over the size limit, counts as unreadable.
    return ReadRegularFile(path, kProgramFileLimit, text) == ReadStatus::Ok;
}

}  // namespace

// The extension is checked before the file is read, so an unknown extension is reported without
// opening anything.
LoadStatus loadProgramFile(const std::string& path, DATAPATH* dp) {
    const ProgramKind kind = programKindOf(path);
    if (kind == ProgramKind::Unknown) return LoadStatus::UnknownExtension;
    std::string text;
    if (!readProgramText(path, &text)) return LoadStatus::CannotOpen;
    std::istringstream in(text);
    return kind == ProgramKind::SRecords ? loadSRecords(in, dp) : loadMemorySource(in, dp);
}

// Accepts only .qmem paths and applies every command, including the register commands.
LoadStatus loadMemorySourceFile(const std::string& path, DATAPATH* dp) {
    if (programKindOf(path) != ProgramKind::MemorySource) return LoadStatus::UnknownExtension;
    std::string text;
    if (!readProgramText(path, &text)) return LoadStatus::CannotOpen;
    std::istringstream in(text);
    return loadMemorySource(in, dp, MemorySourceScope::AllCommands);
}

// CannotOpen and BadRecord share one message. Ok and any value outside the enumeration give
// nullptr.
const char* loadMessage(LoadStatus status) {
    switch (status) {
        case LoadStatus::Ok: return nullptr;
        case LoadStatus::UnknownExtension: return "Don't recognize this extension";
        case LoadStatus::CannotOpen:
        case LoadStatus::BadRecord: return "Error's during load";
    }
    return nullptr;
}
