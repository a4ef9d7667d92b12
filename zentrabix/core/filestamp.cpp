/*
 * Records a file's identity, size and times from stat or lstat and compares two such records.
 * StampFile follows links; StampName does not. Both give nullopt when the call fails.
 * CompareStamps ranks a different file, size or modification time above a difference in change
 * time only.
 */
#include "zentrabix/core/filestamp.h"

#include <sys/stat.h>

namespace zx {

namespace {

FileStamp stampOf(const struct stat& st) {
    FileStamp s;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::int64_t>(st.st_size);
    // st_mtim and st_ctim carry nanoseconds, so two writes within the same second still give
    // different stamps.
    s.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    s.modifiedNanoseconds = st.st_mtim.tv_nsec;
    s.changedSeconds = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    s.changedNanoseconds = st.st_ctim.tv_nsec;
    s.regular = S_ISREG(st.st_mode);
    return s;
}

}  // namespace

std::optional<FileStamp> StampFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

std::optional<FileStamp> StampName(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return stampOf(st);
}

bool SameFile(const FileStamp& a, const FileStamp& b) { return a.device == b.device && a.inode == b.inode; }

bool SameFile(const std::string& a, const std::string& b) {
    const std::optional<FileStamp> sa = StampFile(a);
    // The second name is stat'ed only when the first succeeded; a failure on either side gives
    // false.
    if (!sa) return false;
    const std::optional<FileStamp> sb = StampFile(b);
    return sb && SameFile(*sa, *sb);
}

StampChange CompareStamps(const FileStamp& recorded, const FileStamp& now) {
    // Identity is tested first, so a different file put at the name counts as Changed even when
    // its size and times are equal.
    if (!SameFile(recorded, now) || recorded.size != now.size || recorded.modifiedSeconds != now.modifiedSeconds ||
        recorded.modifiedNanoseconds != now.modifiedNanoseconds)
        return StampChange::Changed;
    if (recorded.changedSeconds != now.changedSeconds || recorded.changedNanoseconds != now.changedNanoseconds)
        return StampChange::ChangeTimeOnly;
    return StampChange::None;
}

}  // namespace zx
