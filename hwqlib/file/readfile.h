// readfile: the one way this program reads a file the user picked, so that
// a reader always returns.
//
// ReadRegularFile(path, limit, &bytes) opens the file without blocking (a
// FIFO cannot hold the window), reads it only when it is a regular file, and
// reads at most `limit` bytes.  A link to /dev/zero, a FIFO, a folder or a
// file that is larger than the limit (or grows past it while being read)
// comes back as a failure with nothing read; the caller then takes its own
// failure path.  Each reader passes a limit well above anything its writer
// produces.
//
// OpenRegularFile(path) opens the same way for a reader that reads as it
// goes (mornasm's sources, however long): a stream at the file's start with
// ordinary blocking reads, or nullptr with the reason.  A read that fails
// later sets ferror() on the stream: check it before taking the end of the
// input for the end of the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

enum class ReadStatus {
    Ok,
    CannotOpen,  // missing, unreadable, or a read failed
    NotRegular,  // a folder, a device, a FIFO, a socket
    TooLarge,    // more than the reader's limit
};

// Fills `*bytes` only on Ok.
ReadStatus ReadRegularFile(const std::string& path, std::size_t limit, std::string* bytes);

// Never TooLarge; `status` may be null.  The caller closes the stream.
std::FILE* OpenRegularFile(const std::string& path, ReadStatus* status = nullptr);

constexpr std::size_t kMiB = std::size_t(1) << 20;
