// Test control of the audio engine: choosing the device backend, scripting the
// null device (device tables, recorded sources, kept playback, failures) and
// stepping its clock by hand for exact results.
#pragma once

#include "audio/engine/bass_compat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace audio_engine::testing {

enum class Backend {
    Automatic, // PulseAudio when a server answers, else the null device
    Null,
    Pulse,
};

// Frees every device, channel and sample, forgets the device tables and the
// options, and selects |backend| (Automatic: as the client does at start).
void resetEngine(Backend backend);
// The backend in use: "null" or "pulse".
std::string backendName();

struct NullDevice {
    std::string name;
    std::string driver;
    DWORD flags = BASS_DEVICE_ENABLED;
};
// Replaces one direction's scripted device table; the engine sees it at its next scan.
void setNullDevices(bool output, const std::vector<NullDevice>& devices);

struct NullSource {
    enum class Kind { Silence, Sine, Samples, WavFile };
    Kind kind = Kind::Silence;
    double frequency = 1000.0;
    double amplitude = 0.5;
    std::vector<float> samples; // at the recording rate, interleaved as recorded
    std::string path;           // a WAV file
    bool loop = true;
};
// What a recording device (by driver id; "" for the "Default" entry) captures.
void setNullSource(const std::string& driver, const NullSource& source);
// What the playback device with |driver| received so far (interleaved stereo at
// 48000 Hz), emptied by the call.
std::vector<float> takeNullOutput(const std::string& driver);
// The next write to the playback device (or read from the recording device) fails.
void failNullDevice(bool output, const std::string& driver);
// The next |count| openings of the recording device |driver| ("" for the
// "Default" entry, "*" for any device) are refused as access denied
// (BASS_ERROR_DENIED); a count of 0 lifts the refusal.
void denyNullRecording(const std::string& driver, int count);

// Manual clock: device and recording periods run only inside advanceClock, on
// the calling thread, in time order (recording before playback on a tie).
void setManualClock(bool manual);
void advanceClock(int milliseconds);

// The next |count| mixer creations fail (BASS_ERROR_MEM).
void failMixerCreation(int count);

// Samples dropped from a push stream because it held more than one second.
std::uint64_t pushStreamDropped(HSTREAM handle);
// Engine threads running now (device, recording).
int runningThreads();
// Times a PulseAudio playback stream of this process ran empty while playing.
std::uint64_t playbackUnderruns();

} // namespace audio_engine::testing
