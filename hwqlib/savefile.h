// savefile: the one way this program writes over a file, so that no save can
// lose or corrupt what was there.
//
// ReplaceFileContents(path, bytes) makes `bytes` the contents of the file that
// `path` names:
//  - A symbolic link is followed, to any depth, and the file it names is
//    written; the link stays a link.  A link whose file does not exist yet
//    creates that file.
//  - An existing target that is not a regular file (a folder, a device, a
//    FIFO, a socket) or that the user may not write is refused before
//    anything is written; nothing changes.
//  - The bytes go to a new temporary file beside the target, created
//    exclusively under a short unique name (no other file is ever touched,
//    and a target name of 255 bytes still works).  They are written in full
//    (an interrupted write is resumed, a write of nothing is an error) and
//    flushed to disk; the temporary takes the old file's mode (a new file
//    `newFileMode` less the umask) and, where allowed, its owner, and is then
//    renamed over the target.  Where the file system keeps no modes, the save
//    goes on as long as the new file grants no more than the old one.
//  - On any failure the temporary is removed and the old file stays byte for
//    byte as it was.
//
// ReplaceFilePair writes two files both or neither: both temporaries are
// written first; the old first file is kept aside until the second file is in
// place and is put back when that step fails (should even that fail, it
// stays beside them under its temporary name: its contents are never
// thrown away).
//
// Both return true when every file is in place; on false, `*error` (when
// given) holds the errno of the step that failed (EISDIR for a folder,
// ENODEV for any other file that is not regular, EACCES for a file the user
// may not write).
#pragma once

#include <string>
#include <sys/types.h>

constexpr mode_t kNewFileMode = 0666;

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* error = nullptr,
                         mode_t newFileMode = kNewFileMode);

bool ReplaceFilePair(const std::string& firstPath, const std::string& firstBytes, const std::string& secondPath,
                     const std::string& secondBytes, int* error = nullptr);
