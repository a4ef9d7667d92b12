#include "zentrabix/core/pagequestions.h"

#include <cerrno>

#include "hwqlib/file/readfile.h"

namespace zx {

SaveQuestion QuestionBeforeSave(const PageFile& page, const std::optional<FileStamp>& onDisk, const std::string& path) {
    if (!onDisk) return SaveQuestion::None;
    if (!page.heldText) return SaveQuestion::ReplaceUnread;
    // What took the place of the file is no file to save over: the write
    // refuses it and says so.
    if (!onDisk->regular) return SaveQuestion::None;
    // No record of a file the page held: it went away right after the read
    // or write, so whatever is there now came from someone else.
    if (!page.recorded) return SaveQuestion::OverwriteChanged;
    switch (CompareStamps(*page.recorded, *onDisk)) {
        case StampChange::None: return SaveQuestion::None;
        case StampChange::Changed: return SaveQuestion::OverwriteChanged;
        case StampChange::ChangeTimeOnly: break;
    }
    // The size is as recorded: a file that holds more is another text.
    std::string now;
    if (ReadRegularFile(path, page.bytes.size(), &now) != ReadStatus::Ok) return SaveQuestion::OverwriteChanged;
    return now == page.bytes ? SaveQuestion::None : SaveQuestion::OverwriteChanged;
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
