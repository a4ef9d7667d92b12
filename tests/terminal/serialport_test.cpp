// The serial layer over a pseudo-terminal driven by the simulated board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include "tests/support/scratchfolder.h"
#include "tests/terminal/simboard.h"
#include "terminal/core/serialport.h"

namespace {

// Reads until `n` bytes came or the board's patience ran out.
std::string readSome(SerialPort& port, size_t n) {
    // Reads up to 256 bytes at a time and sleeps 2 ms only after an empty read. It stops on an
    // error, once n bytes have come, or at the deadline, and it can return more than n bytes.
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(SimBoard::kPatienceMs);
    char buf[256];
    while (got.size() < n && std::chrono::steady_clock::now() < end) {
        const int r = port.Read(buf, sizeof buf);
        if (r < 0) break;
        got.append(buf, static_cast<size_t>(r));
        if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return got;
}

TEST(SerialPort, TalksToTheBoardAndReadsNothingWhenIdle) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    SerialPort port;
    ASSERT_EQ(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0) << port.ErrorText();
    EXPECT_TRUE(port.IsOpen());

    char buf[16];
    // The port does not block, so an idle read returns 0 at once instead of waiting.
    EXPECT_EQ(port.Read(buf, sizeof buf), 0);  // nothing waits: returns at once
    EXPECT_EQ(port.Write("hi\r", 3), 3);
    ASSERT_TRUE(board.WaitForReceived(3));
    EXPECT_EQ(board.Received(), "hi\r");
    EXPECT_EQ(readSome(port, 4), "hi\r\n");  // the board's echo, CR as CR LF

    // Closing twice returns 0 both times, and afterwards read and write return a negative result.
    EXPECT_EQ(port.CloseDevice(), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.CloseDevice(), 0);  // harmless twice
    EXPECT_LT(port.Read(buf, sizeof buf), 0);
    EXPECT_LT(port.Write("x", 1), 0);
}

TEST(SerialPort, IsExclusiveWhileOpenAndFreeAfterClose) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    SerialPort first, second;
    ASSERT_EQ(first.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    EXPECT_TRUE(board.LineIsExclusive());  // TIOCEXCL for other programs
    // While the first port holds the line, a second open fails with EBUSY.
    EXPECT_LT(second.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(second.LastError(), EBUSY);
    // The listing probes by opening, so the connected port is not offered.
    EXPECT_TRUE(ListSerialPorts({board.Path()}).empty());

    // Closing clears the exclusive mode, so the second port can open; once it closes, the listing
    // offers the path again.
    first.CloseDevice();
    EXPECT_FALSE(board.LineIsExclusive());
    EXPECT_EQ(second.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    second.CloseDevice();
    EXPECT_EQ(ListSerialPorts({board.Path()}), std::vector<std::string>{board.Path()});
}

// Listing probes a line without changing it: a line in use by a program
// that takes no lock keeps its settings.
TEST(SerialPort, ListingLeavesTheLineSettingsAlone) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    // A raw descriptor with no lock stands in for another program and sets canonical mode, echo
    // and 9600 baud.
    const int fd = ::open(board.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(fd, &before), 0);
    before.c_lflag |= ICANON | ECHO;
    cfsetospeed(&before, B9600);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &before), 0);
    EXPECT_EQ(ListSerialPorts({board.Path()}), std::vector<std::string>{board.Path()});
    termios after{};
    ASSERT_EQ(tcgetattr(fd, &after), 0);
    // The probe in the listing leaves the flags and the speed exactly as they were.
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO), before.c_lflag & (ICANON | ECHO));
    EXPECT_EQ(cfgetospeed(&after), B9600);
    ::close(fd);
}

TEST(SerialPort, RefusesALineAnotherProgramHoldsExclusively) {
    // Another program's TIOCEXCL (without a lock) keeps out everyone but
    // root; the tests may run as root, and root is refused as well.
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    // The board side takes exclusive mode itself; the open must fail with EBUSY and leave that
    // mode in place.
    board.HoldExclusive(true);
    SerialPort port;
    EXPECT_LT(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    EXPECT_EQ(port.LastError(), EBUSY);
    EXPECT_TRUE(board.LineIsExclusive());  // the other program's mode stays
    EXPECT_TRUE(ListSerialPorts({board.Path()}).empty());
    board.HoldExclusive(false);
    EXPECT_EQ(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
}

// The descriptors of this process that lead to `path`.
std::vector<int> descriptorsOf(const std::string& path) {
    // Each entry in /proc/self/fd is a link to its target. readlink does not terminate the text,
    // so the buffer starts zeroed and one byte is kept spare; "." and ".." are skipped.
    std::vector<int> fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(dir)) {
            char target[256] = {};
            const std::string link = std::string("/proc/self/fd/") + e->d_name;
            if (e->d_name[0] != '.' && readlink(link.c_str(), target, sizeof target - 1) > 0 && path == target)
                fds.push_back(std::atoi(e->d_name));
        }
        closedir(dir);
    }
    return fds;
}

TEST(SerialPort, OpensNonBlockingAndNotInheritedByChildren) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    // Descriptors the board already has on the path are recorded first, so only the port's own
    // descriptor is counted.
    const std::vector<int> before = descriptorsOf(board.Path());
    SerialPort port;
    ASSERT_EQ(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    std::vector<int> ours;
    for (int fd : descriptorsOf(board.Path()))
        if (std::find(before.begin(), before.end(), fd) == before.end()) ours.push_back(fd);
    // Exactly one new descriptor is expected, and it must be non-blocking and close-on-exec.
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_TRUE(fcntl(ours[0], F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(fcntl(ours[0], F_GETFD) & FD_CLOEXEC);
    port.CloseDevice();
    // Closing releases that descriptor and leaves the set as it was before.
    EXPECT_EQ(descriptorsOf(board.Path()), before);
}

TEST(SerialPort, RefusesWhatIsNoTerminalWithTheSystemsReason) {
    const ScratchFolder scratch("zx_serial_");
    const std::string file = (scratch.dir / "plain").string();
    std::ofstream(file).put('x');

    struct Case {
        std::string device;
        int error;
        const char* text;
    } const cases[] = {
        {file, ENOTTY, "Inappropriate ioctl for device"},
        {"/dev/zx-no-such-port", ENOENT, "No such file or directory"},
        {"", ENOENT, "No such file or directory"},
    };
    // A plain file gives ENOTTY, while a missing path or an empty one gives ENOENT, each with the
    // system's message text.
    for (const Case& c : cases) {
        SerialPort port;
        EXPECT_LT(port.Open(c.device.c_str(), 115200, "8N1", 0), 0) << c.device;
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.LastError(), c.error) << c.device;
        EXPECT_EQ(port.ErrorText(), c.text) << c.device;
    }
    SimBoard board;
    // The listing drops paths that fail to open as a terminal and keeps only the board.
    EXPECT_EQ(ListSerialPorts({file, "/dev/zx-no-such-port", board.Path()}), std::vector<std::string>{board.Path()});
}

TEST(SerialPort, WriteGivesUpAtItsDeadlineWhenTheBoardDoesNotRead) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    // Because the board does not read, the 1 MiB write cannot finish; it must fail with ETIMEDOUT
    // after at least 200 ms.
    board.SetListening(false);
    SerialPort port;
    ASSERT_EQ(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    port.SetWriteTimeout(200);
    const std::string block(1 << 20, 'x');  // far more than the line holds
    const auto start = std::chrono::steady_clock::now();
    EXPECT_LT(port.Write(block.data(), block.size()), 0);
    EXPECT_EQ(port.LastError(), ETIMEDOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

    // Once the board reads again, a write of a few KiB completes.
    board.SetListening(true);
    port.SetWriteTimeout(SimBoard::kPatienceMs);
    const std::string chunk(8192, 'y');
    EXPECT_EQ(port.Write(chunk.data(), chunk.size()), 8192) << port.ErrorText();
}

TEST(SerialPort, HangUpIsAReadErrorThatNamesALostDevice) {
    SimBoard board;
    ASSERT_TRUE(board.Ok());
    SerialPort port;
    ASSERT_EQ(port.Open(board.Path().c_str(), 115200, "8N1", 0), 0);
    // After a hang-up, a read fails, and LostDevice reports the device as gone.
    ASSERT_TRUE(board.HangUp());
    char buf[16];
    EXPECT_LT(port.Read(buf, sizeof buf), 0);
    EXPECT_TRUE(port.LostDevice()) << port.ErrorText();
}

TEST(SerialPort, RejectsFramingAndRatesItCannotSet) {
    SimBoard board;
    // Nine data bits, parity "X", three stop bits, an empty framing string and a rate of 12345 are
    // each rejected with EINVAL.
    for (auto [baud, proto] :
         {std::pair<int, const char*>{115200, "9N1"}, {115200, "8X1"}, {115200, "8N3"}, {115200, ""}, {12345, "8N1"}}) {
        SerialPort port;
        EXPECT_LT(port.Open(board.Path().c_str(), baud, proto, 0), 0) << baud << proto;
        EXPECT_EQ(port.LastError(), EINVAL);
    }
    SerialPort port;
    // A different valid framing and rate, 9600 7E2, opens.
    EXPECT_EQ(port.Open(board.Path().c_str(), 9600, "7E2", 0), 0);
}

}  // namespace
