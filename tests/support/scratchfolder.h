// The one way a test makes a folder of its own: a fresh folder under the
// temporary folder the runner gives (TMPDIR: ctest runs every test program
// with one of its own that must be left empty, see tests/with-tmpdir.sh),
// that every test user can reach (0755), removed with everything in it when
// the test is done, even where a case left a folder in it read-only; and the
// two looks at a folder that the file tests take after each step.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <sys/stat.h>

struct ScratchFolder {
    std::filesystem::path dir;
    explicit ScratchFolder(const char* stem = "zxscratch") {
        const std::filesystem::path parent = std::filesystem::temp_directory_path();
        std::string t = (parent / (std::string(stem) + "XXXXXX")).string();
        if (!::mkdtemp(&t[0]))
            throw std::system_error(errno, std::generic_category(), "no scratch folder in " + parent.string());
        dir = t;
        ::chmod(dir.c_str(), 0755);
    }
    ~ScratchFolder() {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory() && !it->is_symlink()) ::chmod(it->path().c_str(), 0755);
        std::filesystem::remove_all(dir, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
};

// The bytes of a file; empty when it cannot be read.
inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names in a folder, to see that nothing was left or taken.
inline std::set<std::string> NamesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}
