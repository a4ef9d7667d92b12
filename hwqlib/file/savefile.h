// savefile: the one way this program writes over a file, so that no save can
// lose or corrupt what was there, nor change who may read it.
//
// ReplaceFileContents(path, bytes) makes `bytes` the contents of the file that
// `path` names:
//  - A symbolic link is followed, to any depth, and the file it names is
//    written; the link stays a link.  A link whose file does not exist yet
//    creates that file.
//  - In a shared folder (one with the sticky bit that others or its group
//    may write: 1777, 3770) anyone who may write it can plant a name, so no
//    save goes by another user's name there.  Refused with kOtherUsersName
//    before anything is written, as the kernel's guards of such folders
//    refuse it, for root too:
//     - every save: a link there that belongs to neither the effective uid
//       nor the folder's owner, wherever it stands in the chain;
//     - a save to a name chosen now (SaveTo::NewName: Save as, a tool's save
//       to a name that is not its document's file): the file it would write
//       standing there, of another user who does not own the folder.  The
//       user may not replace it, and writing into it would hand the text to
//       its owner.  The file a page or document holds (SaveTo::HeldFile, the
//       default: Save) is written whoever owns it: a shared group file
//       stays shared.
//  - Refused before anything is written, nothing changed: an existing target
//    that is not a regular file (EISDIR for a folder, ENODEV for a device, a
//    FIFO, a socket), one the user may not write (EACCES; EROFS on a
//    read-only file system), and a text longer than the process may write
//    under its file-size limit (EFBIG).  A write that crosses that limit all
//    the same fails with EFBIG; it never raises the signal that would end the
//    program.
//  - The file keeps its identity: what other names, owners and readers see
//    of it stays as it was.  So the new text goes to a temporary beside the
//    target that is then renamed over it only when that new file can carry
//    everything the old one had: the old file has a single link and is no
//    mount point, the temporary can be created in its folder and be given
//    the old owner and group, mode, ACL and extended attributes, and the
//    rename is allowed there.  The temporary is created exclusively under a
//    short unique name (no other file is ever touched, and a target name of
//    255 bytes still works), and from the very call that creates it grants
//    nobody anything the old file did not grant (a new file: `newFileMode`
//    less the umask).  Where the file system keeps no modes, a temporary that
//    grants no more than the old file still counts as carrying its mode.
//  - Otherwise the file is written in place: same inode, links, owner, mode,
//    ACL and attributes (the set-id bits, which the kernel clears on a
//    write by anyone but root, come back where the user may set them: for
//    the owner).  Its room is reserved first, so a full disk or an
//    exhausted quota fails (ENOSPC, EDQUOT) with the old file as it was.
//  - The bytes are written in full (an interrupted write is resumed, a write
//    of nothing is an error) and flushed to disk, and so is the folder after
//    a rename.  On any failure no temporary is left behind, and the old file
//    stays byte for byte as it was wherever the failure could be known
//    before its first byte changed.  A write in place that fails on its way
//    puts the old text back where the user may read it (should even that
//    fail, the old text is left in a new file beside it).
//
// ReplaceFilePair writes two files both or neither.  Two names of one file
// (a link of either to the other, a hard link, the same path spelt twice)
// are refused with EINVAL before anything is written.  Each file is saved by
// the rules above, both going where `to` says; everything that can fail in
// advance is done for both (the temporaries written, the room reserved)
// before either file changes.  A file of the pair that must be written in place is read first so that it
// can be put back (EACCES where the user may not read it).  The old first
// file is kept until the second file is in place and is put back when that
// step fails; should even that fail, it stays beside them under a temporary
// name: its contents are never thrown away.
//
// Both return true when every file is in place; on false, `*error` (when
// given) holds the errno of the step that failed: kOtherUsersName for a
// refusal of another user's name, which no other failure gives (a file that
// refuses every write, append-only or immutable, gives EACCES).
//
// CreateFreshFile(path, source, error) is for a file that a program makes
// anew each time from `source` (the assembler's outputs), not for the
// user's own file: a link at `path` is no way to the user's file but a name
// that anyone who may write the folder can plant, and so is a file of
// theirs.  It returns the output open for writing and empty, with the way it
// was made, and never writes into a file that is not the caller's:
//  - Made: a new regular file of the caller's, created exclusively beside
//    `path`, its owner's alone, then given the source's group where the
//    caller is one of it and the access that lets in nobody whom the source
//    or the folder's new files keep out (NoMoreOpenThan with NewFileAccess,
//    fileaccess.h), and only then renamed over it.  What stood at the name,
//    a regular file or a symbolic link, is replaced; a link is never
//    followed, and the file it names is never opened.
//  - InPlace: where the folder keeps the name from being replaced (a sticky
//    folder, a folder the caller may not write), a plain file of one name
//    that the caller owns (its owner is the effective uid) and may write is
//    emptied and written, as a program that writes its outputs in place
//    always did.  It takes the source's group as a made file does, and its
//    access is narrowed to let in nobody whom the source or the old file
//    kept out, and never widened.  Never a link, and never another user's
//    file, however writable: that would hand the caller's text to its owner.
//  - Device: a character device at the name, or links of the caller's own
//    (or of root's) to one (`/dev/null`), is written to: that writes over
//    no file.
//    Another user's link to a device (their terminal), also where the
//    caller's own link leads on through it, is no way the caller chose: it
//    is refused (EPERM) and stays, whoever may write the folder.
//  - Refused, with nothing changed (-1, `*error` set): a folder at `path`
//    (EISDIR) or a FIFO, socket or block device (ENODEV), which no output
//    replaces; a name the folder keeps from the caller that holds a link or
//    another user's file (the folder's refusal: EPERM in a sticky folder,
//    EACCES in one the caller may not write); a folder where no file can be
//    made.
#pragma once

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include "hwqlib/file/fileaccess.h"

constexpr mode_t kNewFileMode = 0666;

// Where a save goes: the file that its page or document holds, or a name
// chosen for it now.
enum class SaveTo { HeldFile, NewName };

// The errno of a save refused for another user's name in a shared folder.
constexpr int kOtherUsersName = EPERM;

bool ReplaceFileContents(const std::string& path, const std::string& bytes, int* error = nullptr,
                         mode_t newFileMode = kNewFileMode, SaveTo to = SaveTo::HeldFile);

bool ReplaceFilePair(const std::string& firstPath, const std::string& firstBytes, const std::string& secondPath,
                     const std::string& secondBytes, int* error = nullptr, SaveTo to = SaveTo::HeldFile);

struct FreshFile {
    int fd = -1;  // -1: refused, `*error` set
    enum Way { Made, InPlace, Device } way = Made;
};

FreshFile CreateFreshFile(const std::string& path, const FileAccess& source, int* error = nullptr);

// EmptyInPlace(path, was, oneName): the caller's own regular file `was` (an
// lstat of `path`) emptied and open for writing, or -1.  Opened without
// following a link and checked to be that very file and owned by the
// effective uid, so a link, another file put at the name in between or
// another user's file is left as it is; with `oneName`, also refused where
// the file has a second name, whose file would change with it.
int EmptyInPlace(const std::string& path, const struct stat& was, bool oneName);
