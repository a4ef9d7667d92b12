// savename: the file a save writes, decided from the name its dialog gave.
//
// A save dialog asks by itself before the user picks a file that exists.
// It cannot see the extension a tool adds to a name typed without one
// ("run" saved as "run.vq2"), nor a file the save writes beside the chosen
// one (an export's second file); either may be a file the student keeps.
// PlanSave and PlanSaveOf say when such a file is there: the caller then
// asks, with its own words, before anything is written.
//
// Paths are bytes as the system takes them, "/" the only separator.  The
// empty path stays empty: it names nothing, and every helper refuses it.
#pragma once

#include <functional>
#include <string>

// True when the file name has an extension by the rule of hwqlib.h ("a.tb"
// and "a." have one, ".hidden" has none).
bool NameHasExtension(const std::string& path);

// `path` with "." and `extension` appended when its file name has none;
// `path` as it is when it has one, when `extension` is empty, and when there
// is no file name to extend (the empty path, a path ending in "/": a
// hidden ".tb" in that folder is not what anyone chose).
std::string WithExtensionIfNone(const std::string& path, const std::string& extension);

// What a save writes to, and whether the user must agree first.
struct SavePlan {
    std::string path;
    bool askFirst = false;  // a file is there that the dialog did not ask about
};

// True when `path` names a regular file, through any links: a file whose
// text a save would replace.  (A folder or a device is no such file: the
// save refuses it and says so, asking first would only add a question.)
bool RegularFileExists(const std::string& path);

using FileExistsCheck = std::function<bool(const std::string& path)>;

// A save that writes `target` after the dialog asked about `chosen`: ask
// first when `target` is another name and `exists(target)`.
SavePlan PlanSaveOf(const std::string& chosen, const std::string& target,
                    const FileExistsCheck& exists = RegularFileExists);

// A save under the chosen name with `extension` (without its dot, empty for
// none) added where the name has none.
SavePlan PlanSave(const std::string& chosen, const std::string& extension,
                  const FileExistsCheck& exists = RegularFileExists);
