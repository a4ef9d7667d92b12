// The driver: command line, the three passes, totals and exit status.
#pragma once

#include <string>

namespace mornasm {

// Finds and opens a source path (working directory, the directory of the
// file found before, the include directories); 1 on success.
int push_source(const std::string& path);

}  // namespace mornasm
