// Text bytes from files that may predate UTF-8: what is valid UTF-8 is taken
// as UTF-8, anything else as Latin-1 (every byte one character), so no text
// is ever shown empty or changed by reading it.
#pragma once

#include <string>

// Well-formed UTF-8: no overlong forms, surrogates or values past U+10FFFF.
bool IsValidUtf8(const std::string& bytes);
// Every byte as the Latin-1 character of that code, written as UTF-8.
std::string Latin1ToUtf8(const std::string& bytes);
// The bytes as UTF-8 text: as they are when valid UTF-8, else read as
// Latin-1.
std::string TextAsUtf8(const std::string& bytes);
