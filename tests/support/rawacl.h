// ACLs for the file tests, written and read as the kernel keeps them in the
// extended attributes system.posix_acl_access (a file's) and
// system.posix_acl_default (what a folder gives the files made in it), so
// that no ACL tool is needed.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <sys/xattr.h>

// A version, then (tag, permissions, id) entries in the order of tag and id.
struct AclEntry {
    uint16_t tag;  // 1 owner, 2 a user, 4 owning group, 8 a group, 0x10 mask, 0x20 others
    uint16_t perm;
    uint32_t id;
};
constexpr uint32_t kNoId = 0xFFFFFFFF;

inline std::string RawAcl(std::initializer_list<AclEntry> entries) {
    std::string raw;
    const auto little = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) raw += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    little(2, 4);
    for (const AclEntry& e : entries) {
        little(e.tag, 2);
        little(e.perm, 2);
        little(e.id, 4);
    }
    return raw;
}

// The value of an attribute, or "(none: errno N)".
inline std::string AttributeOf(const std::filesystem::path& p, const char* name) {
    char buf[1024];
    const ssize_t n = ::getxattr(p.c_str(), name, buf, sizeof buf);
    return n < 0 ? "(none: errno " + std::to_string(errno) + ")" : std::string(buf, static_cast<size_t>(n));
}
