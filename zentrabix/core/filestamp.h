// What an editor page knows of the file on disk: which file it is, whatever
// name reached it, and how it looked when the page last read or wrote it.
//
//   StampFile(path)        the file `path` names now (links followed), or
//                          nothing when no file is there.  Only the folders
//                          must be searchable: a file the user may not read
//                          still has a stamp, so it is never taken for a
//                          missing one.
//   SameFile(a, b)         one file on disk: the same device and inode, as a
//                          symbolic or a hard link gives it under two names.
//   StampName(path)        what stands at the name itself (a link is not
//                          followed), or nothing.
//   CompareStamps(was, now) how the file differs from what was recorded:
//     Changed         another file took its name, or its size or its
//                     modification time (to the nanosecond) is not what was
//                     recorded;
//     ChangeTimeOnly  only its change time moved.  That time moves with every
//                     write and nobody can set it, but it also moves when the
//                     file's mode, owner, ACL or links change, which leave the
//                     text as it was;
//     None            as recorded.
//   Neither change tells whether the text changed (a program can put the
//   modification time back after a write of the same size, and a save that
//   changes nothing moves it): the bytes do (pagequestions.h).
//
// A stamp is taken before a read (a change during the read then shows as a
// change, never the other way round) and right after a write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zx {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;  // ctime
    long changedNanoseconds = 0;
    bool regular = true;  // a plain file, not a folder, a device or a FIFO
};

std::optional<FileStamp> StampFile(const std::string& path);
std::optional<FileStamp> StampName(const std::string& path);

bool SameFile(const FileStamp& a, const FileStamp& b);
// False when either name names no file.
bool SameFile(const std::string& a, const std::string& b);

enum class StampChange { None, ChangeTimeOnly, Changed };

StampChange CompareStamps(const FileStamp& recorded, const FileStamp& now);

}  // namespace zx
