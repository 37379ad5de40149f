// The null device backend: scripted device tables, recorded sources made up
// from silence, a sine, samples or a WAV file, playback kept for tests to read,
// injectable failures; paced by the real clock unless the engine steps it.
#pragma once

#include "audio/engine/device_backend.h"
#include "audio/engine/null_device_script.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>

namespace audio_engine {

class NullBackend : public DeviceBackend {
public:
    NullBackend();

    const char* name() const override { return "null"; }
    std::uint64_t generation() const override { return m_generation.load(); }
    std::vector<DeviceDesc> devices(bool output) const override;
    std::unique_ptr<PlaybackOutput> openPlayback(const std::string& driver, const StreamFormat& format,
        OpenError& error) override;
    std::unique_ptr<CaptureInput> openCapture(const std::string& driver, const StreamFormat& format,
        OpenError& error) override;
    int nativeRate(bool output, const std::string& driver) const override { return 48000; }

    void setDevices(bool output, const std::vector<testing::NullDevice>& devices);
    void setSource(const std::string& driver, const testing::NullSource& source);
    std::vector<float> takeOutput(const std::string& driver);
    void fail(bool output, const std::string& driver);
    // The next |count| openings of the recording device |driver| are refused as access denied.
    void denyRecording(const std::string& driver, int count);
    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }

    // Kept playback per device, bounded to this many seconds.
    static constexpr int keptSeconds = 30;

    struct Shared;

private:
    std::string resolve(bool output, const std::string& driver) const;

    std::shared_ptr<Shared> m_shared;
    std::atomic<std::uint64_t> m_generation { 1 };
    std::atomic<bool> m_paced { true };
    std::vector<testing::NullDevice> m_outputs;
    std::vector<testing::NullDevice> m_inputs;
};

// Playback on device 0: discarded, paced like the null device.
std::unique_ptr<PlaybackOutput> makeSilentOutput(const StreamFormat& format, bool paced);

} // namespace audio_engine
