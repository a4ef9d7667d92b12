// zx_simboard: a simulated training board on a pseudo-terminal.  Prints the
// device to connect the Console page to, then serves until interrupted.
//   zx_simboard [--no-echo]
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "tests/terminal/simboard.h"

namespace {
volatile std::sig_atomic_t stop = 0;
void onSignal(int) { stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    SimBoard board;
    if (!board.Ok()) {
        std::perror("zx_simboard: openpty");
        return 1;
    }
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--no-echo")) board.SetEcho(false);
    // A recognisable pattern, so that the memory monitor shows something.
    for (int a = 0; a < 256; ++a) board.SetMemory(a, static_cast<unsigned char>(a));
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%s\n", board.Path().c_str());
    std::fflush(stdout);
    while (!stop) pause();
    return 0;
}
