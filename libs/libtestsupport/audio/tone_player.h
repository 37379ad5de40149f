// Another program playing a sine tone on the PulseAudio server the test
// started: paplay reading a raw float file the test writes, run directly or
// under a shell (so that it is a descendant of the process the test names).
// Ended by its process id.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class TonePlayer {
public:
    // A stereo tone of |frequency| Hz at |amplitude| lasting |seconds|, on
    // sink |sink| (the server's default when empty).
    TonePlayer(double frequency, double amplitude = 0.5, int seconds = 20, std::string sink = "null");
    ~TonePlayer();
    TonePlayer(const TonePlayer&) = delete;
    TonePlayer& operator=(const TonePlayer&) = delete;

    // A property of the playback stream the server lists, as a program sets
    // it (before start).
    void setStreamProperty(const std::string& key, const std::string& value);
    // Starts paplay itself, or a shell that runs paplay as its child.
    bool start(bool underShell = false);
    // The started process: paplay, or the shell above it.
    pid_t pid() const { return m_pid; }
    void kill();

private:
    std::string m_file;
    std::string m_sink;
    std::vector<std::string> m_properties;
    pid_t m_pid = -1;
};

// The power of |frequency| in |samples| of |channels| interleaved channels
// (the first channel) at |rate|, by the Goertzel algorithm, per sample.
double tonePower(const std::vector<float>& samples, int channels, double frequency, int rate = 48000);
