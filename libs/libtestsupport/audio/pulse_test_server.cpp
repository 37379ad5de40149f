/*
 * Runs a PulseAudio daemon as a child process in a fresh folder and lets a test control its
 * devices through pactl. start() forks the daemon, points PULSE_SERVER at its socket and polls
 * until pactl gets an answer; stop() ends the threads, the pipes and then the daemon, and the
 * destructor calls it too. Sound bypasses pactl through FIFOs: one thread writes microphone blocks
 * every 10 ms, another collects the loudspeaker's bytes under m_sinkMutex. There is one pipe of
 * each kind at a time, and its descriptor is closed or replaced only after its thread has been
 * joined.
 */
#include "pulse_test_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

bool executable(const char* path)
{
    return access(path, X_OK) == 0;
}

// Searches PATH in order and returns the first executable match, or an empty string. Empty entries
// are skipped rather than read as the current directory.
std::string findProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // The "<=" is fine for a trailing colon: start then equals the size, and substr gives an empty
    // entry. With "/a:/b" the entries are "/a" (start 0, end 2) and "/b" (start 3, no further
    // colon), after which the loop breaks.
    while (start <= dirs.size()) {
        const size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && executable(candidate.c_str()))
            return candidate;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return {};
}

} // namespace

PulseTestServer::PulseTestServer() = default;

PulseTestServer::~PulseTestServer()
{
    stop();
}

bool PulseTestServer::available(std::string* reason)
{
    // Tested first, so a machine with PipeWire's sound server is refused even if pulseaudio is
    // installed as well.
    if (executable("/usr/bin/pipewire-pulse") || std::filesystem::exists("/usr/share/doc/pipewire-pulse")) {
        if (reason)
            *reason = "pipewire-pulse is installed: this machine's sound server is left alone";
        return false;
    }
    if (findProgram("pulseaudio").empty() || findProgram("pactl").empty()) {
        if (reason)
            *reason = "pulseaudio or pactl is not installed";
        return false;
    }
    return true;
}

bool PulseTestServer::start(std::string* error)
{
    // Each failure passes through here, so a half-started daemon is killed and reaped. Before the
    // fork m_pid is still -1, and stop() then signals nobody.
    const auto failWith = [&](const std::string& text) {
        if (error)
            *error = text;
        stop(true);
        return false;
    };
    // A pipe whose module was unloaded must not end the test program.
    signal(SIGPIPE, SIG_IGN);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime && *runtime ? runtime : "/tmp";
    std::string pattern = base + "/pa.XXXXXX";
    // mkdtemp overwrites the six X in place, so it needs a writable buffer with a closing zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return failWith("cannot make the daemon's folder");
    m_folder = buffer.data();
    m_socket = m_folder + "/native";
    // A Unix socket address on Linux holds 108 bytes including the closing zero; a longer path
    // could not be bound.
    if (m_socket.size() >= 100)
        return failWith("socket path too long: " + m_socket);

    const std::string program = findProgram("pulseaudio");
    const std::string log = m_folder + "/daemon.log";
    // With -n the daemon skips its default script, so it starts with just the two modules loaded
    // here. Loading more has to stay allowed for loadModule(), and the idle time of -1 keeps the
    // daemon alive while no client is connected.
    std::vector<std::string> args = { program, "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
        "--system=no", "-n", "--realtime=no", "--high-priority=no", "--disallow-module-loading=no",
        "--log-target=stderr", "--load=module-native-protocol-unix auth-anonymous=1 socket=" + m_socket,
        "--load=module-null-sink sink_name=null rate=48000 sink_properties=device.description=Null" };
    m_pid = fork();
    if (m_pid < 0)
        return failWith("fork failed");
    if (m_pid == 0) {
        // Sends the daemon's output to the log that the error texts name. If the file can't be
        // opened, the output stays with the test program's.
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        setenv("XDG_RUNTIME_DIR", m_folder.c_str(), 1);
        // Under Xvfb the daemon would try to start a session bus through the
        // X server (D-Bus autolaunch), which can hold it up for seconds before
        // it answers the first clients; it needs no bus here.
        unsetenv("DISPLAY");
        // The pointers lead into the strings of args, which must therefore live until execv; the
        // list has to end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and output buffers copied
        // from the test program; the parent notices the end through waitpid.
        _exit(127);
    }
    // Kept so that stop() can put the caller's server address back.
    if (const char* previous = std::getenv("PULSE_SERVER")) {
        m_hadServer = true;
        m_previousServer = previous;
    }
    setenv("PULSE_SERVER", serverAddress().c_str(), 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG reports a daemon that died at once instead of after the full 20 seconds. The
        // child is reaped by this call and its id may be reused, so m_pid is cleared before
        // anything could signal it.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return failWith("the daemon ended at start; see " + log);
        }
        // The socket file can exist before the daemon answers, so only a successful "pactl info"
        // counts as started.
        if (std::filesystem::exists(m_socket)) {
            bool ok = false;
            pactl({ "info" }, &ok);
            if (ok)
                return true;
        }
        usleep(20000);
    }
    return failWith("the daemon did not answer; see " + log);
}

// Can be called repeatedly: joined threads, closed descriptors and an ended daemon are each
// recognised and passed over, as when the destructor follows an explicit call.
void PulseTestServer::stop(bool kill)
{
    stopFeeding();
    // The feeder has been joined by now; closing earlier could let it write to a descriptor number
    // already in use for something else.
    if (m_sourceFd >= 0) {
        close(m_sourceFd);
        m_sourceFd = -1;
    }
    // The drainer polls for at most 20 ms at a time, so it sees the flag soon and the join is
    // short.
    m_draining = false;
    if (m_drainer.joinable())
        m_drainer.join();
    if (m_sinkFd >= 0) {
        close(m_sinkFd);
        m_sinkFd = -1;
    }
    // The waitpid blocks until the process is really gone, which also keeps it from staying behind
    // as a zombie.
    if (m_pid > 0) {
        ::kill(m_pid, kill ? SIGKILL : SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        if (m_hadServer)
            setenv("PULSE_SERVER", m_previousServer.c_str(), 1);
        else
            unsetenv("PULSE_SERVER");
    }
}

// Each argument is wrapped in single quotes for the shell. A quote inside closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string PulseTestServer::pactl(const std::vector<std::string>& arguments, bool* ok)
{
    std::string command = "PULSE_SERVER='" + serverAddress() + "' pactl";
    for (const auto& a : arguments) {
        command += " '";
        for (char c : a) {
            if (c == '\'')
                command += "'\\''";
            else
                command += c;
        }
        command += "'";
    }
    command += " 2>/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (ok)
            *ok = false;
        return {};
    }
    char chunk[512];
    size_t n = 0;
    // Reads to the end of the output before pclose, so pactl isn't cut off while still writing.
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, n);
    const int status = pclose(pipe);
    // A pactl ended by a signal counts as failed, just like one with a non-zero exit code.
    const bool succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ok)
        *ok = succeeded;
    return succeeded ? output : std::string();
}

int PulseTestServer::loadModule(const std::string& name, const std::string& arguments)
{
    bool ok = false;
    const std::string out = pactl({ "load-module", name, arguments }, &ok);
    if (!ok)
        return -1;
    // pactl prints the new module's index on a line; "23\n" gives 23, since atoi stops at the line
    // break.
    return std::atoi(out.c_str());
}

bool PulseTestServer::unloadModule(int index)
{
    bool ok = false;
    pactl({ "unload-module", std::to_string(index) }, &ok);
    return ok;
}

bool PulseTestServer::setDefaultSink(const std::string& name)
{
    bool ok = false;
    pactl({ "set-default-sink", name }, &ok);
    return ok;
}

bool PulseTestServer::setDefaultSource(const std::string& name)
{
    bool ok = false;
    pactl({ "set-default-source", name }, &ok);
    return ok;
}

// A pipe device's FIFO holds seconds rather than the default 64 KiB (a third
// of a second of the microphone, a sixth of the loudspeaker): on a loaded
// machine the daemon or the test's own reader thread may not run for longer
// than that, and what does not fit is lost (a gap in the sound that no part of
// the client made).
void PulseTestServer::widenPipe(int fd) { fcntl(fd, F_SETPIPE_SZ, 1 << 20); }

// Replaces the current microphone pipe. The earlier module stays loaded until unloadModule(); only
// this program's end of its FIFO is closed. Feeding has to be started again afterwards.
int PulseTestServer::addPipeSource(const std::string& name, int rate, int channels)
{
    stopFeeding();
    if (m_sourceFd >= 0) {
        close(m_sourceFd);
        m_sourceFd = -1;
    }
    const std::string fifo = m_folder + "/" + name + ".in";
    const int index = loadModule("module-pipe-source",
        "source_name=" + name + " file=" + fifo + " format=float32le rate=" + std::to_string(rate) + " channels="
            + std::to_string(channels));
    if (index < 0)
        return -1;
    // Opening a FIFO for writing without blocking fails as long as nobody reads it, so this waits
    // for the daemon's end: up to 100 tries 10 ms apart, about one second.
    for (int i = 0; i < 100 && m_sourceFd < 0; ++i) {
        m_sourceFd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (m_sourceFd < 0)
            usleep(10000);
    }
    if (m_sourceFd >= 0)
        widenPipe(m_sourceFd);
    // feedLoop() reads these without a lock, which works because they change only while no feeder
    // runs.
    m_sourceRate = rate;
    m_sourceChannels = channels;
    return m_sourceFd >= 0 ? index : -1;
}

void PulseTestServer::feedSine(double frequency, double amplitude)
{
    stopFeeding();
    m_frequency = frequency;
    m_amplitude = amplitude;
    // An empty m_samples is what makes feedLoop() compute the sine.
    m_samples.clear();
    m_onBlock = nullptr;
    m_feeding = true;
    m_feeder = std::thread([this] { feedLoop(); });
}

void PulseTestServer::feedSamples(std::vector<float> samples, std::function<void(unsigned long long)> onBlock)
{
    stopFeeding();
    m_samples = std::move(samples);
    m_onBlock = std::move(onBlock);
    // If samples is empty, feedLoop() falls back to the sine, and an amplitude of 0 turns that
    // into silence.
    m_amplitude = 0;
    // Must be set before the thread starts, or its loop could end before the first block.
    m_feeding = true;
    m_feeder = std::thread([this] { feedLoop(); });
}

// Waits for the block in progress, so on return the feeder touches nothing any more. Must not be
// called from onBlock, which runs on the feeder: a thread can't join itself.
void PulseTestServer::stopFeeding()
{
    m_feeding = false;
    if (m_feeder.joinable())
        m_feeder.join();
}

void PulseTestServer::feedLoop()
{
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // At 48000 Hz a block has 480 frames; in mono that is 1920 bytes.
    const int block = m_sourceRate / 100; // 10 ms, like a microphone
    std::vector<float> samples(static_cast<size_t>(block * m_sourceChannels));
    unsigned long long position = 0;
    const size_t channels = static_cast<size_t>(m_sourceChannels);
    // An incomplete last frame is left out: 7 samples in 2 channels make 3 frames.
    const size_t frames = m_samples.size() / channels;
    for (unsigned long long n = 0; m_feeding.load(); ++n) {
        if (m_onBlock)
            m_onBlock(position);
        // The position runs on across blocks, so the sine has no jump at block borders and the
        // samples repeat seamlessly through the modulo.
        for (int f = 0; f < block; ++f, ++position) {
            for (size_t c = 0; c < channels; ++c) {
                float v = 0.0f;
                if (frames > 0)
                    v = m_samples[static_cast<size_t>(position % frames) * channels + c];
                else
                    v = static_cast<float>(m_amplitude
                        * std::sin(2.0 * M_PI * m_frequency * static_cast<double>(position) / m_sourceRate));
                samples[static_cast<size_t>(f) * channels + c] = v;
            }
        }
        // Non-blocking: a full pipe drops the block as a real device would.
        const ssize_t written = write(m_sourceFd, samples.data(), samples.size() * sizeof(float));
        // A partial write is counted as a dropped block too.
        if (written != static_cast<ssize_t>(samples.size() * sizeof(float)))
            m_droppedFeedBlocks.fetch_add(1);
        // Each wake-up time is computed from the start, so delays don't add up. After a late
        // wake-up the sleeps return at once until the pace is regained.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (n + 1)));
    }
}

int PulseTestServer::addPipeSink(const std::string& name, int rate, int channels)
{
    // The old drainer has to end before its descriptor is closed and replaced.
    m_draining = false;
    if (m_drainer.joinable())
        m_drainer.join();
    if (m_sinkFd >= 0) {
        close(m_sinkFd);
        m_sinkFd = -1;
    }
    const std::string fifo = m_folder + "/" + name + ".out";
    const int index = loadModule("module-pipe-sink",
        "sink_name=" + name + " file=" + fifo + " format=float32le rate=" + std::to_string(rate)
            + " channels=" + std::to_string(channels) + " use_system_clock_for_timing=yes");
    if (index < 0)
        return -1;
    // Opening for reading without blocking succeeds even with no writer yet, so no retry loop is
    // needed as for the microphone.
    m_sinkFd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (m_sinkFd < 0)
        return -1;
    widenPipe(m_sinkFd);
    {
        // Starts the counts at zero for the new sink. The drainer is stopped, but the lock still
        // guards against another thread in one of the take methods.
        std::lock_guard lock(m_sinkMutex);
        m_sinkData.clear();
        m_sinkArrivals.clear();
        m_sinkFloats = 0;
        m_sinkChannels = channels;
    }
    m_draining = true;
    m_drainer = std::thread([this] { drainLoop(); });
    return index;
}

std::vector<PulseTestServer::SinkArrival> PulseTestServer::takePipeSinkArrivals()
{
    std::lock_guard lock(m_sinkMutex);
    std::vector<SinkArrival> out;
    // The swap hands over the list without copying under the lock. m_sinkFloats is left alone, so
    // later arrivals keep counting from when the sink was added.
    out.swap(m_sinkArrivals);
    return out;
}

std::vector<float> PulseTestServer::takePipeSinkOutput()
{
    std::lock_guard lock(m_sinkMutex);
    std::vector<float> out;
    // Empties only the samples; the arrivals stay until they are taken themselves.
    out.swap(m_sinkData);
    return out;
}

void PulseTestServer::drainLoop()
{
    // Carries the bytes of an incomplete float over to the next read.
    std::vector<char> pending;
    char chunk[8192];
    while (m_draining.load()) {
        pollfd p { m_sinkFd, POLLIN, 0 };
        // The 20 ms limit brings the loop back to its m_draining check even when no sound arrives.
        if (poll(&p, 1, 20) <= 0)
            continue;
        const ssize_t n = read(m_sinkFd, chunk, sizeof chunk);
        // Without a writer poll returns at once and read gives 0, so the short sleep prevents a
        // busy loop.
        if (n <= 0) {
            usleep(5000);
            continue;
        }
        pending.insert(pending.end(), chunk, chunk + n);
        // Rounds down to whole floats: of 4098 pending bytes 4096 are taken and 2 stay.
        const size_t whole = pending.size() / sizeof(float) * sizeof(float);
        // Locked only after poll and read, so the take methods never wait for sound to arrive.
        std::lock_guard lock(m_sinkMutex);
        const size_t at = m_sinkData.size();
        m_sinkData.resize(at + whole / sizeof(float));
        std::memcpy(m_sinkData.data() + at, pending.data(), whole);
        m_sinkFloats += whole / sizeof(float);
        // Turns the running float count into frames: 960 floats in stereo are 480 frames. The max
        // keeps a channel count of 0 from dividing by zero.
        if (whole > 0)
            m_sinkArrivals.push_back({ std::chrono::steady_clock::now(),
                m_sinkFloats / static_cast<size_t>(std::max(1, m_sinkChannels)) });
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(whole));
    }
}
