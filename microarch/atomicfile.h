// atomicfile: writes a file so that it is replaced only once the new
// contents are complete.  The text goes to a temporary file beside the
// target, is flushed and closed with every step checked, and is then renamed
// over the target; on any failure the temporary file is removed and the old
// file stays as it was.
#pragma once

#include <string>
#include <vector>

// Writes `contents` to `path`; false when any step failed.
bool writeFileAtomically(const std::string& path, const std::string& contents);

// Writes several files: all are written to temporaries first, and only when
// every one of them is complete are they renamed over their targets.
bool writeFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files);
