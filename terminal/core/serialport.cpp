#include "terminal/core/serialport.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <glob.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t speedFor(int baud) {
    switch (baud) {
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        case 230400: return B230400;
        default: return B0;
    }
}

// "8N1" -> the c_cflag bits; false for anything else.
bool framing(const char* protocol, tcflag_t* flags) {
    if (!protocol || std::strlen(protocol) != 3) return false;
    tcflag_t f = 0;
    switch (protocol[0]) {
        case '5': f |= CS5; break;
        case '6': f |= CS6; break;
        case '7': f |= CS7; break;
        case '8': f |= CS8; break;
        default: return false;
    }
    switch (std::toupper(static_cast<unsigned char>(protocol[1]))) {
        case 'N': break;
        case 'E': f |= PARENB; break;
        case 'O': f |= PARENB | PARODD; break;
        default: return false;
    }
    switch (protocol[2]) {
        case '1': break;
        case '2': f |= CSTOPB; break;
        default: return false;
    }
    *flags = f;
    return true;
}

}  // namespace

SerialPort::~SerialPort() { CloseDevice(); }

int SerialPort::fail(int err) {
    m_errno = err;
    return -1;
}

int SerialPort::Open(const char* device, int baud, const char* protocol, int flow) {
    CloseDevice();
    tcflag_t frame = 0;
    const speed_t speed = speedFor(baud);
    if (!device) return fail(ENOENT);
    if (speed == B0 || !framing(protocol, &frame) || flow != 0) return fail(EINVAL);

    // Non-blocking, so that a modem line cannot hold the open; no controlling
    // terminal; not inherited by programs we start.
    const int fd = ::open(device, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    auto refuse = [&](int err) {
        ::close(fd);
        return fail(err);
    };
    if (!isatty(fd)) return refuse(ENOTTY);
    // flock keeps out our own second open (and root, whom TIOCEXCL lets in).
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return refuse(errno == EWOULDBLOCK ? EBUSY : errno);
    // A program that holds the line with TIOCEXCL alone lets root in: refuse
    // it too, or our close would also lift its exclusive mode.
    int exclusive = 0;
    if (ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive) return refuse(EBUSY);
    if (ioctl(fd, TIOCEXCL) != 0) return refuse(errno);

    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        const int err = errno;
        ioctl(fd, TIOCNXCL);
        return refuse(err);
    }
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= frame | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int err = errno;
        ioctl(fd, TIOCNXCL);
        return refuse(err);
    }
    m_fd = fd;
    m_errno = 0;
    return 0;
}

int SerialPort::Read(char* buf, size_t n) {
    if (m_fd < 0) return fail(EBADF);
    if (n == 0) return 0;
    for (;;) {
        const ssize_t got = ::read(m_fd, buf, n);
        if (got > 0) return static_cast<int>(got);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return fail(errno);
        break;
    }
    // Nothing read: tell a quiet line from one whose other end is gone (a
    // hung-up terminal reads as end of file, which raw mode cannot tell from
    // an empty line).
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return fail(EIO);
    return 0;
}

int SerialPort::Write(const char* buf, size_t n) {
    if (m_fd < 0) return fail(EBADF);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(m_writeTimeoutMs);
    size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(m_fd, buf + done, n - done);
        if (put > 0) {
            done += static_cast<size_t>(put);
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return fail(errno);
        const auto now = Clock::now();
        if (now >= deadline) return fail(ETIMEDOUT);
        // Rounded up, so the wait never ends short of the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        pollfd p{m_fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno != EINTR) return fail(errno);
        if (r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) return fail(EIO);
    }
    return static_cast<int>(n);
}

int SerialPort::CloseDevice() {
    if (m_fd < 0) return 0;
    // Drop what the line could not take, so that close does not wait on it.
    tcflush(m_fd, TCOFLUSH);
    ioctl(m_fd, TIOCNXCL);
    ::close(m_fd);  // releases the lock too
    m_fd = -1;
    return 0;
}

std::string SerialPort::ErrorText() const { return std::strerror(m_errno); }

bool SerialPort::LostDevice() const { return m_errno == EIO || m_errno == ENXIO || m_errno == ENODEV; }

namespace {

// "ttyS10" after "ttyS9": compare the digit runs as numbers.
bool naturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            const std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

}  // namespace

std::vector<std::string> SerialPortCandidates() {
    std::vector<std::string> names;
    for (const char* pattern : {"/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*", "/dev/ttyAMA*", "/dev/rfcomm*"}) {
        glob_t g{};
        if (glob(pattern, 0, nullptr, &g) == 0) {
            std::vector<std::string> group(g.gl_pathv, g.gl_pathv + g.gl_pathc);
            std::sort(group.begin(), group.end(), naturalLess);
            names.insert(names.end(), group.begin(), group.end());
        }
        globfree(&g);
    }
    return names;
}

namespace {

// Whether Open would take the line, asked without changing it: the same
// checks, but no line settings and no exclusive mode are set, so a line
// that another program uses without a lock (a getty) is left as it is.
bool wouldOpen(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int exclusive = 0;
    const bool ok =
        isatty(fd) && flock(fd, LOCK_EX | LOCK_NB) == 0 && !(ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive);
    ::close(fd);  // also drops the lock
    return ok;
}

}  // namespace

std::vector<std::string> ListSerialPorts(const std::vector<std::string>& candidates) {
    std::vector<std::string> open;
    for (const std::string& name : candidates)
        if (wouldOpen(name)) open.push_back(name);
    return open;
}
