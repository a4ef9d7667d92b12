// OpenWatch: whether anyone opened a file (a device node too) since the
// last look, as the kernel saw it.  The tests use it to tell that a serial
// line was, or was not, touched; opening a USB serial line raises DTR, which
// resets many boards, so an open is what matters, not what came of it.
#pragma once

#include <string>
#include <sys/inotify.h>
#include <unistd.h>

class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0 && inotify_add_watch(m_fd, path.c_str(), IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~OpenWatch() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Ok() const { return m_fd >= 0; }
    // True when the file was opened since the watch began or the last call.
    // The kernel queues the event within the open itself, so nothing needs
    // waiting for.
    bool Opened() { return Opens() > 0; }
    // How often it was opened since the watch began or the last look.
    int Opens() {
        int opens = 0;
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; m_fd >= 0 && (n = ::read(m_fd, buf, sizeof buf)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->mask & IN_OPEN) ++opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        return opens;
    }

private:
    int m_fd;
};
