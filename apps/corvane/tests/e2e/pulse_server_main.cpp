// corvane-e2e-pulse: the end-to-end harness's sound server. Starts a PulseAudio
// daemon in the runtime folder with the 48 kHz null sink "null" and a pipe
// source "microphone" as the default source, fed with a sine or with the
// samples of a file, prints one line
//   pulse {"server": "unix:...", "daemon": PID}
// and runs until SIGTERM or SIGINT, when it ends the daemon by its process id.
//
//   corvane-e2e-pulse [--sine HZ] [--amplitude A] [--samples FILE]
// FILE holds raw mono 32-bit float samples at 48 kHz, played over and over.
// Where no PulseAudio daemon may run here it prints "skip: REASON" and exits 77.
#include "pulse_test_server.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: corvane-e2e-pulse [--sine HZ] [--amplitude A] [--samples FILE]\n");
    return 2;
}

bool readSamples(const std::string& path, std::vector<float>& samples)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes.size() % sizeof(float) != 0)
        return false;
    samples.resize(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    double frequency = 1000;
    double amplitude = 0.5;
    std::string samplesFile;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char* value = argv[++i];
        char* end = nullptr;
        if (option == "--sine") {
            frequency = std::strtod(value, &end);
            if (*end || frequency <= 0 || frequency >= 24000)
                return usage();
        } else if (option == "--amplitude") {
            amplitude = std::strtod(value, &end);
            if (*end || amplitude < 0 || amplitude > 1)
                return usage();
        } else if (option == "--samples") {
            samplesFile = value;
        } else {
            return usage();
        }
    }
    std::vector<float> samples;
    if (!samplesFile.empty() && !readSamples(samplesFile, samples)) {
        std::fprintf(stderr, "corvane-e2e-pulse: %s holds no 32-bit float samples\n", samplesFile.c_str());
        return 2;
    }

    std::string reason;
    if (!PulseTestServer::available(&reason)) {
        std::printf("skip: %s\n", reason.c_str());
        return 77;
    }

    // The harness ends this program; should the harness itself die, so does it
    // (and its daemon with it).
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 1;
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Blocked before the feeding thread starts, so that only sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    PulseTestServer server;
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "corvane-e2e-pulse: %s\n", error.c_str());
        return 1;
    }
    if (server.addPipeSource("microphone") < 0 || !server.setDefaultSource("microphone")
        || !server.setDefaultSink("null")) {
        std::fprintf(stderr, "corvane-e2e-pulse: cannot set up the microphone and the null sink\n");
        return 1;
    }
    if (samples.empty())
        server.feedSine(frequency, amplitude);
    else
        server.feedSamples(std::move(samples));
    std::printf("pulse {\"server\": \"%s\", \"daemon\": %d}\n", server.serverAddress().c_str(), int(server.pid()));
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
