// Which question an editor page asks before its text goes over its file or
// is dropped, and what each answer leads to.  The windows ask and carry out;
// the rules live here.
//
// A file is changed on disk only where its bytes differ from what the page
// last read or wrote there.  A save that changes nothing (a classmate's, the
// one before an assembly, a tool's rewrite) or a touch moves the file's
// times or puts another file at its name, and a chmod, setfacl or ln moves
// its change time: none of them changes the text.  So wherever anything
// moved (another file at the name, its size or any of its times), the file
// is read through the bounded reader, no further than the page's own bytes,
// and compared with them.  A file that cannot be read counts as changed:
// nothing shows that its text is still the page's.  Where nothing moved,
// nothing is read.
//
// Before a write (Save, Save all, the save at a close, before an assembly):
//   - a file is there whose text the page never held (its load failed):
//     ask before replacing it;
//   - the file is changed on disk: another program changed it, ask before
//     saving over that change (not when something that is no plain file
//     took its place: the write refuses that anyway);
//   - otherwise (also when no file is there any more) write.
//   Anything but Yes writes nothing.
//
// When a page becomes current (and before an assembly), the reload question
// is asked for a plain file that the page does not hold (its load failed)
// or that is changed on disk.
//
// The page keeps the bytes themselves, not a digest: they are exact, need no
// hash of our own, and a source is small beside the text the editor holds.
//
// At a close with unsaved changes ("save before closing?"):
//   Yes saves and closes; No closes and drops the backup copy.  Any other
//   end of the question (Escape, Cancel, its close box) never drops text:
//   where the close can be refused the page stays as it is, and where it
//   cannot the page goes and its text stays in the backup copy.  A Yes whose
//   save did not happen (declined or failed) ends the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zentrabix/core/filestamp.h"

namespace zx {

// What a page holds of its file.
struct PageFile {
    bool heldText = false;              // it read the file, or wrote it since
    std::optional<FileStamp> recorded;  // the file as it last read or wrote it
    std::string_view bytes;             // what it last read or wrote there
};

enum class SaveQuestion {
    None,              // write
    ReplaceUnread,     // "could not be read when it was opened"
    OverwriteChanged,  // "has been changed by another program"
};

// `onDisk`: the file the page's name `path` names now, if any; the file is
// read only where its stamp moved.
SaveQuestion QuestionBeforeSave(const PageFile& page, const std::optional<FileStamp>& onDisk, const std::string& path);
bool AsksToReload(const PageFile& page, const std::optional<FileStamp>& onDisk, const std::string& path);

// A write over the page's file failed with `error` because the file may not
// be written (its mode, its owner, a read-only file system), which the user
// is told.  `onDisk`: the file at the name now; with none there, a refusal
// is the folder's, which this does not name.
bool RefusedAsReadOnly(int error, const std::optional<FileStamp>& onDisk);

enum class Answer { Yes, No, None };  // None: Escape, Cancel, the close box

enum class CloseStep {
    Save,        // save, then see AfterCloseSave
    Close,       // the page goes and its backup copy with it
    StayOpen,    // the close is cancelled: page, text and backup copy stay
    KeepBackup,  // the page goes; the backup copy, holding its text, stays
};

CloseStep AfterCloseQuestion(Answer answer, bool closeCanBeRefused);
CloseStep AfterCloseSave(bool saved, bool closeCanBeRefused);

}  // namespace zx
