// A producer of coloured bars (pipewire_test_session.h) in a program of its
// own, for the tests whose program must not load PipeWire itself: it connects
// to the test's PipeWire, writes its node's id as one line to its output once
// the stream has one, and streams until its input ends. Also ends when the
// program that started it does.
//   corvane_test_bars_producer <width> <height>
#include "pipewire_test_session.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <width> <height>\n", argv[0]);
        return 2;
    }
    pipewiretest::Producer::Options options;
    options.size = QSize(std::atoi(argv[1]), std::atoi(argv[2]));
    if (!options.size.isValid() || options.size.isEmpty()) {
        std::fprintf(stderr, "bad size %s × %s\n", argv[1], argv[2]);
        return 2;
    }
    pipewiretest::Producer producer(options);
    QString error;
    if (!producer.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%u\n", producer.nodeId());
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof(buffer)) > 0) { }
    producer.stop();
    return 0;
}
