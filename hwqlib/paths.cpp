/*
 * Splits, rewrites and resolves "/"-separated paths as plain text. Only getMyDirectory asks the
 * system anything, and makePathAbsoluteUX chains winfilename, the working directory and
 * PathCanonicalizeA.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "hwqlib/hwqlib.h"

const char* StringHasPath(const char* path) { return std::strrchr(path, '/'); }

const char* FilenameFromPath(const char* path) {
    const char* sep = StringHasPath(path);
    return sep ? sep + 1 : path;
}

std::string::size_type ExtensionDot(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
    const std::string::size_type dot = path.rfind('.');
    // The dot must stand after the file name's first character. "a.tb" gives 1. In ".hidden" the
    // dot is at the name start, so the result is npos. In "dir.d/notes" the last dot lies before
    // the name, so the result is also npos.
    return dot != std::string::npos && dot > name ? dot : std::string::npos;
}

std::string FileExtension(const std::string& path) {
    const std::string::size_type dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

bool ExtensionIs(const std::string& path, const char* extension) {
    // ASCII only: whatever the locale, "QCS" is "qcs" and no other byte
    // stands for another.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const std::string ext = FileExtension(path);
    size_t i = 0;
    for (; i < ext.size() && extension[i]; ++i)
        if (lower(ext[i]) != lower(extension[i])) return false;
    // True only when both texts end at the same index. "x.QCS" matches "qcs", while "x.qcsx" stops
    // with i = 3 against a size of 4.
    return i == ext.size() && !extension[i];
}

void RemoveExtension(std::string& name) {
    const std::string::size_type dot = ExtensionDot(name);
    if (dot != std::string::npos) name.erase(dot);
}

std::string PathFromPathName(const std::string& path) {
    std::string::size_type sep = path.rfind('/');
    if (sep == std::string::npos) return std::string();
    // A file in the root, such as "/a", gives "/" rather than an empty folder.
    if (sep == 0) return "/";
    return path.substr(0, sep);
}

std::string winfilename(const std::string& src) {
    std::string out;
    out.reserve(src.size());
    for (char c : src) {
        // Drops a "/" only when the last character kept was also "/", so "a//b///c" becomes
        // "a/b/c".
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

std::string getMyDirectory() {
    // The working directory may be longer than any fixed buffer: grow until it fits.
    std::vector<char> buf(256);
    for (;;) {
        if (getcwd(buf.data(), buf.size()) != nullptr) return std::string(buf.data());
        if (errno != ERANGE) return std::string();
        // Doubles the buffer from 256 bytes until getcwd fits. Any error other than ERANGE ends
        // with the empty text.
        buf.resize(buf.size() * 2);
    }
}

int PathHasRoot(const char* path) { return path[0] == '/' ? 1 : 0; }

std::string PathCanonicalizeA(const std::string& src) {
    bool rooted = !src.empty() && src[0] == '/';
    std::vector<std::string> parts;
    std::string::size_type i = 0;
    // The loop runs once past the last "/", so the final component is read as well.
    while (i <= src.size()) {
        std::string::size_type j = src.find('/', i);
        if (j == std::string::npos) j = src.size();
        std::string comp = src.substr(i, j - i);
        if (comp.empty() || comp == ".") {
            // nothing
        } else if (comp == "..") {
            // A ".." cancels the previous real component. A leading ".." of a relative path is
            // kept, and one above the root is dropped: "/.." gives "/" and "../x/.." gives "..".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(comp);  // a relative path keeps leading ".."
        } else {
            parts.push_back(comp);
        }
        i = j + 1;
    }
    std::string out = rooted ? "/" : "";
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k) out += '/';
        out += parts[k];
    }
    // An empty relative result, such as from "" or "a/..", becomes "." instead of the empty text.
    if (out.empty()) out = ".";
    return out;
}

std::string makePathAbsoluteUX(const std::string& src, const std::string& cwd) {
    std::string path = winfilename(src);
    // Collapsing first makes "//x" rooted as "/x". With cwd "/w", "a/../b" becomes "/w/a/../b" and
    // then "/w/b".
    if (!PathHasRoot(path.c_str()) && !cwd.empty()) path = cwd + "/" + path;
    return PathCanonicalizeA(path);
}

std::string makePathAbsoluteUX(const std::string& src) { return makePathAbsoluteUX(src, getMyDirectory()); }
