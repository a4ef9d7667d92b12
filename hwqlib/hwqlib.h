// hwqlib: the string and number helpers that mornasm and zentrabix share:
// number parsing, word and line scanning, path handling.  Beside this
// header: reading text line by line (textlines.h), text of any encoding as
// UTF-8 (utf8.h), the memory-source tokenizer (memsourcereader.h).  None of
// them opens a file; the file layer (the save, backup copies, the bounded
// reader) is hwqlib/file/.
//
// A character is "blank" when its code, read as a signed byte, is at most 32:
// control characters and bytes with the high bit set count as blank too.
// The copy functions take the size of the destination buffer and never write
// past it (the copy is cut, always terminated).  Path functions work on
// std::string; "/" is the only separator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---- numbers (numbers.cpp) ----

// Parses text in `base` (16 with optional "0x"/"0X"/"$" prefix, 10, anything
// else binary) with an optional leading "-".  Stops at the end, a blank or
// ":".  Returns 0 and stores the value (wrapping at 32 bits), or -1 for an
// empty text or a bad digit, storing nothing.
int base_to_number(const char* text, int32_t* value, int base);

// "$..." and "0x..." are hexadecimal, a leading "0", "-" or 1-9 decimal;
// anything else gives -1.
int ascii_to_number(const char* text, int32_t* value);

// 0..15 for "0"-"9", "a"-"f" and "A"-"F"; -1 for any other character.
int hexDigit(char c);

// The memory-source rule: 0..15 for a hex digit, 0 for any other character.
int asciiToBin(unsigned char ch);
// The first character's value (by asciiToBin), times 16 plus the second
// when there is one; further characters are ignored, empty text gives 0.
int hexToBin(const unsigned char* text);

// ---- scanning (scanning.cpp) ----

// 1 when ch is blank (signed byte value <= 32).
int isblanc(char ch);
// The blanks that scanf skips before a number: space, \t, \n, \v, \f and
// \r, in every locale.  The readers of the tools' own files read numbers
// as scanf does; other bytes, the high-bit ones too, are no blanks there.
bool isAsciiSpace(char ch);
// First character that is not blank (may be the terminator).
const char* skipblanc(const char* s);
// First blank character or the terminator.
const char* skipnonblanc(const char* s);
// Case-insensitive word compare, "/" and "\" equal; the word in a ends at a
// blank, the word in b at a control character.  1 when both end together.
int namecomparei(const char* a, const char* b);
// 1 when s is at least two characters long and ends with "+\n".
int line_divided(const char* s);
// Copies up to the end, a CR or a LF.  Returns the number of characters copied.
size_t nlstrcpy(char* dst, size_t size, const char* src);
// Copies the leading run of letters, digits and "_" (at most max characters;
// dst holds max + 1).  Returns the position after the run.
const char* extractsizedname(char* dst, const char* src, size_t max);
// Copies up to the first blank (at most max characters; dst holds max + 1).
// Returns the position after the copy.
const char* extractsizedtoblanc(char* dst, const char* src, size_t max);
// Copies up to ch or the end; returns the position of ch (or of the end).
const char* extracttoskip(char* dst, size_t size, const char* src, char ch);
// A quoted string (without its quotes; returns the position after the closing
// quote) or a word up to the first blank (returns the position of the blank).
const char* copyquotedopt(char* dst, size_t size, const char* src);
// Copies up to ":" or the first blank; returns the position after the copy.
const char* copyLabel(char* dst, size_t size, const char* src);

// ---- paths (paths.cpp) ----

// Position of the last "/", or nullptr.
const char* StringHasPath(const char* path);
// The text after the last "/", or the whole path.
const char* FilenameFromPath(const char* path);
// File name extensions, one rule for every caller: the extension of a path
// is what follows the last "." of its file name (the text after its last
// "/"), without the dot.  A "." that is the file name's first character
// starts none: ".profile" is a hidden file's whole name.  "a." has an empty
// extension; "dir.d/notes" has none.
//
// One name follows another rule, because its format asks for it: the C
// export (microarch/core/cexport, exportNameOf) cuts a chosen name at its
// last "." even in first place.  It writes the name with ".c" and ".h"
// appended, so a chosen ".c" must give the empty name it refuses, not the
// hidden files ".c.c" and ".c.h".  And the control-store loader
// (microarch/core/qcsfile) takes a file named ".qcs" and nothing else,
// which this rule calls a hidden file without an extension: such a file
// has always loaded, and a student's file stays loadable.
//
// Where the extension's "." stands in `path`, or npos for none.
std::string::size_type ExtensionDot(const std::string& path);
// The extension; empty for none.
std::string FileExtension(const std::string& path);
// True when the extension is `extension` (given without its dot), compared
// without regard to case (ASCII letters only).
bool ExtensionIs(const std::string& path, const char* extension);
// Cuts name at the "." of its extension; a name without one stays.
void RemoveExtension(std::string& name);
// The part before the last "/" ("/" alone for a file in the root); empty for
// a bare name.
std::string PathFromPathName(const std::string& path);
// The path with every run of "/" collapsed into one.
std::string winfilename(const std::string& src);
// The working directory, or an empty text when it cannot be queried.
std::string getMyDirectory();
// 1 when the path begins with "/".
int PathHasRoot(const char* path);
// Lexical canonical form: "." components removed, ".." removes itself and the
// component before it (never above the root), "//" collapsed.
std::string PathCanonicalizeA(const std::string& src);
// A rooted src as it stands, else cwd + "/" + src; then canonicalised.  With
// an empty cwd a relative src stays relative (canonicalised).
std::string makePathAbsoluteUX(const std::string& src, const std::string& cwd);
std::string makePathAbsoluteUX(const std::string& src);
