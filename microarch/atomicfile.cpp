#include "microarch/atomicfile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Writes the contents to a new temporary file beside `path`; its name, or
// empty on failure (nothing left behind).
std::string writeTemporary(const std::string& path, const std::string& contents) {
    std::string name = folderOf(path) + "/.zxtmp-XXXXXX";
    const int fd = mkstemp(&name[0]);
    if (fd < 0) return std::string();
    // mkstemp makes the file private; a saved file gets the usual mode.
    const mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    const char* p = contents.data();
    size_t left = contents.size();
    while (ok && left > 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (close(fd) != 0) ok = false;
    if (!ok) {
        unlink(name.c_str());
        return std::string();
    }
    return name;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents) {
    return writeFilesAtomically({{path, contents}});
}

bool writeFilesAtomically(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> temps;
    for (const auto& f : files) {
        // A folder or a missing folder cannot be written into.
        struct stat st;
        if (f.first.empty() || (stat(f.first.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) break;
        const std::string t = writeTemporary(f.first, f.second);
        if (t.empty()) break;
        temps.push_back(t);
    }
    if (temps.size() != files.size()) {
        for (const auto& t : temps) unlink(t.c_str());
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < files.size(); ++i) {
        if (ok && std::rename(temps[i].c_str(), files[i].first.c_str()) == 0) continue;
        ok = false;
        unlink(temps[i].c_str());
    }
    return ok;
}
