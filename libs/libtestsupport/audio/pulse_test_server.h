// A PulseAudio daemon of the test's own: started per test program in the
// test's runtime folder, with a 48 kHz null sink, module load and unload for
// hot-plug, a scripted microphone (pipe source) and a recording loudspeaker
// (pipe sink). PULSE_SERVER points at it while it runs.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class PulseTestServer {
public:
    PulseTestServer();
    ~PulseTestServer();
    PulseTestServer(const PulseTestServer&) = delete;
    PulseTestServer& operator=(const PulseTestServer&) = delete;

    // Whether a PulseAudio daemon may run here; |reason| tells why not. A
    // machine whose desktop sound comes from pipewire-pulse keeps it.
    static bool available(std::string* reason = nullptr);

    // Starts the daemon and waits for its socket; false with |error| filled.
    bool start(std::string* error = nullptr);
    // Ends the daemon by its process id (SIGTERM, or SIGKILL for |kill|).
    void stop(bool kill = false);
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    const std::string& folder() const { return m_folder; }
    std::string serverAddress() const { return "unix:" + m_socket; }

    // A module by name with arguments; its index, or -1.
    int loadModule(const std::string& name, const std::string& arguments);
    bool unloadModule(int index);
    bool setDefaultSink(const std::string& name);
    bool setDefaultSource(const std::string& name);
    // A pactl command's standard output; empty on failure.
    std::string pactl(const std::vector<std::string>& arguments, bool* ok = nullptr);

    // A microphone: a pipe source fed with float samples, paced like a device.
    int addPipeSource(const std::string& name, int rate = 48000, int channels = 1);
    void feedSine(double frequency, double amplitude);
    // Feeds |samples| (interleaved, at the source's rate and channel count)
    // over and over, paced like a device. |onBlock|, when given, is called on
    // the feeding thread with the position (in frames since this call) of
    // each 10 ms block just before it is written.
    void feedSamples(std::vector<float> samples, std::function<void(unsigned long long)> onBlock = {});
    void stopFeeding();
    // The microphone's blocks dropped so far because its pipe was full.
    unsigned droppedFeedBlocks() const { return m_droppedFeedBlocks.load(); }

    // A loudspeaker whose output the test reads (interleaved float).
    int addPipeSink(const std::string& name, int rate = 48000, int channels = 2);
    std::vector<float> takePipeSinkOutput();
    // When the reader got the sink's output: after each read, the time and
    // the frames received since the sink was added (a pipe sink writes as it
    // plays, so this is when those frames were heard). Emptied by the call.
    struct SinkArrival {
        std::chrono::steady_clock::time_point at;
        std::size_t frames = 0;
    };
    std::vector<SinkArrival> takePipeSinkArrivals();

private:
    void feedLoop();
    static void widenPipe(int fd);
    void drainLoop();

    std::string m_folder;
    std::string m_socket;
    std::string m_previousServer;
    bool m_hadServer = false;
    pid_t m_pid = -1;

    int m_sourceFd = -1;
    int m_sourceRate = 48000;
    int m_sourceChannels = 1;
    std::thread m_feeder;
    std::atomic<bool> m_feeding { false };
    std::atomic<unsigned> m_droppedFeedBlocks { 0 };
    double m_frequency = 0;
    double m_amplitude = 0;
    std::vector<float> m_samples;
    std::function<void(unsigned long long)> m_onBlock;

    int m_sinkFd = -1;
    std::thread m_drainer;
    std::atomic<bool> m_draining { false };
    std::mutex m_sinkMutex;
    std::vector<float> m_sinkData;
    int m_sinkChannels = 2;
    std::size_t m_sinkFloats = 0;
    std::vector<SinkArrival> m_sinkArrivals;
};
