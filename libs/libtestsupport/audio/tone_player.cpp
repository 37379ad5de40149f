/*
 * Writes a sine tone to a temporary raw file in the constructor, lets a forked paplay play it, and
 * measures how strong one frequency is in given samples. start() refuses to run without that file
 * or while a process is already held. It builds the argument list, so stream properties have to be
 * set before it. kill() ends the process group and reaps the child, after which start() can run
 * again.
 */
#include "tone_player.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

TonePlayer::TonePlayer(double frequency, double amplitude, int seconds, std::string sink)
    : m_sink(std::move(sink))
{
    const char* tmp = std::getenv("CORVANE_TEST_TMP");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tone.XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return;
    m_file = name.data();
    // Two floats per frame at 48000 frames a second: 20 seconds take 1,920,000 floats, or
    // 7,680,000 bytes, all in memory at once.
    std::vector<float> samples(std::size_t(48000) * 2 * std::size_t(seconds));
    for (std::size_t i = 0; i < samples.size() / 2; ++i) {
        const float v = float(amplitude * std::sin(2 * M_PI * frequency * double(i) / 48000.0));
        samples[2 * i] = v;
        samples[2 * i + 1] = v;
    }
    const char* bytes = reinterpret_cast<const char*>(samples.data());
    std::size_t left = samples.size() * sizeof(float);
    // write() may take fewer bytes than it is given, so the rest is offered again.
    while (left > 0) {
        const ssize_t n = write(fd, bytes, left);
        if (n <= 0)
            break;
        bytes += n;
        left -= std::size_t(n);
    }
    close(fd);
}

TonePlayer::~TonePlayer()
{
    // The player goes first, as it reads the file that is removed next.
    kill();
    if (!m_file.empty())
        unlink(m_file.c_str());
}

void TonePlayer::setStreamProperty(const std::string& key, const std::string& value)
{
    m_properties.push_back("--property=" + key + "=" + value);
}

bool TonePlayer::start(bool underShell)
{
    if (m_file.empty() || m_pid > 0)
        return false;
    std::vector<std::string> args { "paplay", "--raw", "--format=float32le", "--rate=48000", "--channels=2" };
    if (!m_sink.empty())
        args.push_back("--device=" + m_sink);
    args.insert(args.end(), m_properties.begin(), m_properties.end());
    args.push_back(m_file);
    if (underShell) {
        std::string line;
        for (const auto& a : args)
            line += "'" + a + "' ";
        // "; exit" keeps the shell above paplay instead of replacing itself.
        args = { "/bin/sh", "-c", line + "; exit 0" };
    }
    m_pid = fork();
    if (m_pid < 0)
        return false;
    if (m_pid == 0) {
        // Its own process group, so that ending it ends what it started.
        setpgid(0, 0);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // Set on both sides of the fork, since either may run first and kill() signals the group by
    // this number.
    setpgid(m_pid, m_pid);
    return true;
}

void TonePlayer::kill()
{
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

double tonePower(const std::vector<float>& samples, int channels, double frequency, int rate)
{
    const std::size_t n = samples.size() / std::size_t(channels);
    if (n == 0)
        return 0;
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / rate);
    double s1 = 0;
    double s2 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double s0 = samples[i * std::size_t(channels)] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    // Dividing by n squared takes out the length: whole periods at amplitude 0.5 give about
    // 0.0625.
    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / double(n * n);
}
