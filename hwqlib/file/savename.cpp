/*
 * Decides which path a save writes and whether the user must be asked first. WithExtensionIfNone
 * adds the extension by ExtensionDot's rule, PlanSaveOf flags a file the dialog never confirmed,
 * and PlanSave chains the two.
 */
#include "hwqlib/file/savename.h"

#include <sys/stat.h>

#include "hwqlib/hwqlib.h"

namespace {

std::string::size_type fileNameStart(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool NameHasExtension(const std::string& path) { return ExtensionDot(path) != std::string::npos; }

std::string WithExtensionIfNone(const std::string& path, const std::string& extension) {
    if (extension.empty() || fileNameStart(path) == path.size() || NameHasExtension(path)) return path;
    return path + "." + extension;
}

bool RegularFileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

SavePlan PlanSaveOf(const std::string& chosen, const std::string& target, const FileExistsCheck& exists) {
    // With chosen "run" and target "run.vq2", askFirst is set when that file exists. When the
    // target equals the chosen name, the dialog already asked, so exists is never called.
    return {target, target != chosen && exists(target)};
}

SavePlan PlanSave(const std::string& chosen, const std::string& extension, const FileExistsCheck& exists) {
    return PlanSaveOf(chosen, WithExtensionIfNone(chosen, extension), exists);
}
