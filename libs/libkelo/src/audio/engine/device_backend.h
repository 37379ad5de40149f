// What the engine needs of a sound system: device lists kept current, and
// playback and capture streams of interleaved float audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace audio_engine {

struct DeviceDesc {
    std::string driver; // stable identifier
    std::string name;   // what a user reads
    std::uint32_t flags = 0; // ENABLED, DEFAULT, LOOPBACK and the type byte
};

// Failure reasons of an open, as engine error codes.
struct OpenError {
    int code = 0;
};

class PlaybackOutput {
public:
    virtual ~PlaybackOutput() = default;
    // Queues |frames| interleaved frames; blocks while the device has no room
    // (that paces the caller). False once the device failed or was stopped.
    virtual bool write(const float* data, std::size_t frames) = 0;
    // Blocks until |frames| frames fit into the device's queue at once, so
    // that what is rendered next is queued as soon as it is made instead of
    // waiting inside a full queue. False once the device failed or was
    // stopped. Devices without a queue of their own return at once.
    virtual bool waitForRoom(std::size_t) { return true; }
    // Wakes a blocked write; later writes fail.
    virtual void stop() = 0;
    // The device has nothing to play: the output asks for no audio and keeps
    // no sound server stream running until resume(), which comes before the
    // next write. |wake| may be called on any thread when the output fails
    // meanwhile, so that the failure is noticed while nothing is written.
    virtual void suspend(std::function<void()> wake) { }
    virtual void resume() { }
    // False once the output failed or was stopped.
    virtual bool healthy() { return true; }
};

class CaptureInput {
public:
    virtual ~CaptureInput() = default;
    // Fills |frames| interleaved frames; blocks until they were captured. False
    // once the device failed or was stopped.
    virtual bool read(float* data, std::size_t frames) = 0;
    virtual void stop() = 0;
};

struct StreamFormat {
    int rate = 48000;
    int channels = 2;
    int bufferMs = 60;
    int periodMs = 20;
};

class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual const char* name() const = 0;
    // Changes whenever a device list may have changed.
    virtual std::uint64_t generation() const = 0;
    virtual std::vector<DeviceDesc> devices(bool output) const = 0;
    // Whether the "Default" entry of a direction has a device to open. For
    // recording that is a microphone: a monitor of a playback device never
    // stands in for the system default.
    virtual bool hasDefault(bool output) const { return true; }
    // Called at the start of an enumeration: a lost connection is retried here.
    virtual void refresh() { }
    // An empty |driver| opens the system default and follows it; for
    // recording the system default microphone (never a monitor), and the
    // recording fails once the sound system moves it onto a monitor.
    virtual std::unique_ptr<PlaybackOutput> openPlayback(const std::string& driver, const StreamFormat& format,
        OpenError& error)
        = 0;
    virtual std::unique_ptr<CaptureInput> openCapture(const std::string& driver, const StreamFormat& format,
        OpenError& error)
        = 0;
    virtual int nativeRate(bool output, const std::string& driver) const = 0;
};

// UTF-8 text with every invalid byte sequence replaced by U+FFFD.
std::string sanitizeUtf8(const std::string& text);

} // namespace audio_engine
