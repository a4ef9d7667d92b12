#include "zentrabix/core/pagequestions.h"

#include <cerrno>
#include <cstdint>

#include "hwqlib/file/readfile.h"

namespace zx {

namespace {

// The plain file at the page's name holds other bytes than the page last
// read or wrote there, or cannot be read to tell.
bool ChangedOnDisk(const PageFile& page, const FileStamp& onDisk, const std::string& path) {
    if (page.recorded && CompareStamps(*page.recorded, onDisk) == StampChange::None) return false;
    // Anything else, also a file where none was recorded (it went away
    // right after the read or write), is told by its bytes; another size
    // is other bytes.
    if (onDisk.size < 0 || static_cast<std::uint64_t>(onDisk.size) != page.bytes.size()) return true;
    std::string now;
    return ReadRegularFile(path, page.bytes.size(), &now) != ReadStatus::Ok || now != page.bytes;
}

}  // namespace

SaveQuestion QuestionBeforeSave(const PageFile& page, const std::optional<FileStamp>& onDisk, const std::string& path) {
    if (!onDisk) return SaveQuestion::None;
    if (!page.heldText) return SaveQuestion::ReplaceUnread;
    // What took the place of the file is no file to save over: the write
    // refuses it and says so.
    if (!onDisk->regular) return SaveQuestion::None;
    return ChangedOnDisk(page, *onDisk, path) ? SaveQuestion::OverwriteChanged : SaveQuestion::None;
}

bool AsksToReload(const PageFile& page, const std::optional<FileStamp>& onDisk, const std::string& path) {
    // Nothing at the name, or nothing a page could show.
    if (!onDisk || !onDisk->regular) return false;
    return !page.heldText || ChangedOnDisk(page, *onDisk, path);
}

bool RefusedAsReadOnly(int error, const std::optional<FileStamp>& onDisk) {
    return onDisk && onDisk->regular && (error == EACCES || error == EROFS);
}

CloseStep AfterCloseQuestion(Answer answer, bool closeCanBeRefused) {
    switch (answer) {
        case Answer::Yes: return CloseStep::Save;
        case Answer::No: return CloseStep::Close;
        case Answer::None: break;
    }
    return closeCanBeRefused ? CloseStep::StayOpen : CloseStep::KeepBackup;
}

CloseStep AfterCloseSave(bool saved, bool closeCanBeRefused) {
    if (saved) return CloseStep::Close;
    return closeCanBeRefused ? CloseStep::StayOpen : CloseStep::KeepBackup;
}

}  // namespace zx
