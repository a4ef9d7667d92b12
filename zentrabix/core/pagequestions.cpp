#include "zentrabix/core/pagequestions.h"

namespace zx {

SaveQuestion QuestionBeforeSave(const PageFile& page, const std::optional<FileStamp>& onDisk) {
    if (!onDisk) return SaveQuestion::None;
    if (!page.heldText) return SaveQuestion::ReplaceUnread;
    // What took the place of the file is no file to save over: the write
    // refuses it and says so.
    if (!onDisk->regular) return SaveQuestion::None;
    // No record of a file the page held: it went away right after the read
    // or write, so whatever is there now came from someone else.
    if (!page.recorded || ChangedSince(*page.recorded, *onDisk)) return SaveQuestion::OverwriteChanged;
    return SaveQuestion::None;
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
