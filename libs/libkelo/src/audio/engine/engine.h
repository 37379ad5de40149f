// Inside the audio engine: channels, the handle table, devices and their
// threads. Only the engine's own sources include this.
#pragma once

#include "audio/engine/bass_compat.h"
#include "audio/engine/device_backend.h"
#include "audio/engine/resampler.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace audio_engine {

// A sync to call once no engine lock is held.
struct PendingSync {
    SYNCPROC* proc;
    HSYNC sync;
    DWORD channel;
    DWORD data;
    void* user;
};
using Events = std::vector<PendingSync>;
void fire(Events& events);

enum class Kind { Record, Stream, Push, Mixer, Splitter, SampleStream, Music };

struct Sync {
    HSYNC id;
    DWORD type;
    SYNCPROC* proc;
    void* user;
};

struct Dsp {
    HDSP id;
    DSPPROC* proc;
    void* user;
    int priority;
};

struct Slide {
    DWORD attrib;
    float from;
    float to; // -1 for a volume fade that stops the channel
    double elapsedMs;
    double durationMs;
};

class Channel;

// The ring that the splitters of one source read through.
struct SplitShared {
    std::mutex mutex;
    std::weak_ptr<Channel> source;
    std::vector<float> ring;
    std::size_t capacityFrames = 0;
    int channels = 0;
    std::uint64_t written = 0;
    bool sourceEnded = false;
    bool sourceGone = false;
};

class Channel : public std::enable_shared_from_this<Channel> {
public:
    Channel(Kind kind, DWORD handle, int device, int freq, int chans, DWORD flags);
    virtual ~Channel() = default;

    const Kind kind;
    const DWORD handle;
    const int device; // playback device index, or the recording device for Record
    const int freq;
    const int chans;
    std::atomic<DWORD> flags;
    std::atomic<bool> freed { false };
    std::atomic<bool> ended { false };
    std::atomic<DWORD> activity { BASS_ACTIVE_STOPPED };
    std::atomic<bool> inMixer { false };
    std::atomic<bool> stoppedBySlide { false };

    bool decoding() const { return (flags.load() & BASS_STREAM_DECODE) != 0; }

    // Reads |frames| frames: production in whole granules, DSP callbacks and the
    // DSP volume. Fewer frames only at the end or when a push stream ran dry.
    std::size_t read(float* out, std::size_t frames, Events& events);
    // Frames of own audio, without DSP; |end| once nothing more will come.
    virtual std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) = 0;
    // Buffered bytes for BASS_ChannelGetData's length 0.
    virtual DWORD available() { return 0; }
    // Called once when the channel is freed, outside every lock.
    virtual void onFree(Events& events) { }

    float attribute(DWORD attrib);
    bool setAttribute(DWORD attrib, float value);
    void slideAttribute(DWORD attrib, float to, DWORD ms);
    // Multiplies by a gain attribute, moving its slide along with the frames.
    void applyGain(DWORD attrib, float* buffer, std::size_t frames, int bufferChannels, int rate, Events& events);
    void collectSyncs(DWORD type, DWORD data, Events& events);

    std::mutex stateMutex;
    std::map<DWORD, float> attributes;
    std::vector<Slide> slides;
    std::vector<Sync> syncs;
    std::vector<Dsp> dsps;
    std::shared_ptr<SplitShared> split;

    std::mutex readMutex;

private:
    std::vector<float> m_pending;
    std::size_t m_pendingFrames = 0;
    std::vector<float> m_scratch;
};

// Marks the calling thread as inside a channel's read (so that a callback
// freeing or reading that channel does not wait for itself).
bool readingOnThisThread(const Channel* channel);

// One source of a mixer or one channel played on a device, converted to the
// consumer's rate and channel count.
class SourceSlot {
public:
    SourceSlot(std::shared_ptr<Channel> channel, DWORD flags)
        : channel(std::move(channel))
        , flags(flags)
    {
    }
    // Overwrites |frames| frames of |out|; sets |ended| when the source ended.
    std::size_t pull(float* out, std::size_t frames, int rate, int chans, float srcQuality, Events& events, bool& ended);

    std::shared_ptr<Channel> channel;
    DWORD flags;

private:
    std::unique_ptr<Resampler> m_resampler;
    std::vector<float> m_in;
    std::size_t m_inFrames = 0;
    std::vector<float> m_tmp;
};

// Sums sources into |out| (|chans| channels at |rate|), dropping ended and
// stopped ones and freeing those added with AUTOFREE.
void mixSlots(std::vector<std::shared_ptr<SourceSlot>>& sources, std::mutex& slotsMutex, float* out, std::size_t frames,
    int rate, int chans, float srcQuality, Events& events);

// Frees a channel: it leaves the handle table, waits for a read in progress on
// another thread, ends its splitters, and queues its FREE syncs.
void freeChannel(const std::shared_ptr<Channel>& channel, Events& events);

// Looks a live channel up; sets the thread's error when there is none.
std::shared_ptr<Channel> findChannel(DWORD handle);

void setError(int code);

// Names the calling thread (at most 15 characters).
void nameThread(const char* name);

} // namespace audio_engine

namespace audio_engine {
// A thread that could not be joined where it ended (it freed itself from its
// own callback); joined by the next free or by the engine's end.
void retireThread(std::thread&& thread);
// Engine threads running now.
extern std::atomic<int> runningEngineThreads;
} // namespace audio_engine
