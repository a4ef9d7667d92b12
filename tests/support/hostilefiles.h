// Files a student can pick by mistake in a file dialog or the file tree, each
// of which once froze or ended the program in some reader: a FIFO (its open
// waits for a writer), devices that never end, a folder, and a file just over
// the reader's limit.  Made in a fresh folder, every name with the reader's
// extension so that the extension check lets it through.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/scratchfolder.h"

struct HostileFile {
    std::string name;  // what the case is, for the failure message
    std::string path;
};

class HostileFiles {
public:
    // `limit` is the reader's limit; the large file holds one byte more (a
    // sparse file, so it costs no disk).
    HostileFiles(const std::string& extension, std::size_t limit) {
        const auto at = [&](const char* stem) {
            return (m_scratch.dir / (std::string(stem) + "." + extension)).string();
        };
        ::mkfifo(at("fifo").c_str(), 0644);
        std::filesystem::create_symlink("/dev/zero", at("zero"));
        std::filesystem::create_symlink("/dev/urandom", at("urandom"));
        std::filesystem::create_directory(at("folder"));
        const std::string large = at("large");
        if (FILE* f = std::fopen(large.c_str(), "wb")) {
            if (::ftruncate(::fileno(f), static_cast<off_t>(limit) + 1) != 0) std::perror("ftruncate");
            std::fclose(f);
        }
        m_files = {{"a FIFO", at("fifo")},
                   {"a link to /dev/zero", at("zero")},
                   {"a link to /dev/urandom", at("urandom")},
                   {"a folder", at("folder")},
                   {"a file one byte over the limit", large}};
    }
    HostileFiles(const HostileFiles&) = delete;
    HostileFiles& operator=(const HostileFiles&) = delete;

    const std::vector<HostileFile>& files() const { return m_files; }

private:
    ScratchFolder m_scratch{"zxhostile"};
    std::vector<HostileFile> m_files;
};
