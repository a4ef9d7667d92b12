// fileparts: the small steps that the save and the backup copies share.
// Internal to the file layer, where callers use savefile.h and
// backupfile.h; mornasm, which writes its outputs as it goes, takes its
// temporary file and its hold on SIGXFSZ from here too.
//
//  - SetError stores an errno where the caller asked for one.
//  - FolderOf / BaseOf split a path at its last slash ("." for no folder).
//  - UniqueName(folder, prefix) is folder + "/" + prefix + eight random
//    letters and digits: short, so that a target of 255 bytes still has room
//    beside it, and unique enough that a handful of O_EXCL tries finds a free
//    one.
//  - CreateUnique makes a new, empty file under such a name through `open`
//    (the system's, or a test's stand-in) with O_EXCL and O_NOFOLLOW: never
//    through a link, never over a file.  Its descriptor (open for reading
//    and writing: a temporary may be read back), or -1 (errno in
//    *error) when the folder refuses or no free name turns up.
//  - WriteAll writes every byte through `write` (the system's, or a test's
//    stand-in): an interrupted write is resumed, a short one continued, and
//    a write of nothing is an error (EIO) instead of a loop for ever.
//  - SyncAndClose flushes and closes; false (errno kept) when `ok` was
//    already false or either step fails.
//  - SyncFolder flushes the folder that holds `path`: a rename is only on
//    disk once its folder is.
//  - FileSizeSignalHeld, for the length of its scope, keeps SIGXFSZ from
//    ending the program: a write past the file-size limit then only fails
//    with EFBIG.
#pragma once

#include <csignal>
#include <string>
#include <sys/types.h>

namespace fileparts {

inline void SetError(int* error, int value) {
    if (error) *error = value;
}

std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);
std::string UniqueName(const std::string& folder, const char* prefix);

using OpenCall = int (*)(const char* path, int flags, mode_t mode);
int CreateUnique(const std::string& folder, const char* prefix, mode_t mode, OpenCall open, std::string* name,
                 int* error);

using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
bool WriteAll(int fd, const std::string& bytes, WriteCall write, int* error);
bool SyncAndClose(int fd, bool ok, int* error);
void SyncFolder(const std::string& path);

// A write past the file-size limit raises SIGXFSZ, which would end the
// program and every unsaved page with it.  Held back for the length of a
// write, the signal only makes that write fail with EFBIG; the one the write
// raised is then taken back before the mask is restored.  The kernel sends
// it to the thread that wrote, so no other thread is affected.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld();
    ~FileSizeSignalHeld();
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t only_;
    sigset_t previous_;
    bool wasPending_ = false;
};

}  // namespace fileparts
