// The kinds of channel: procedure streams, push streams, mixers, splitters,
// sample streams, music modules and the recording channel.
#pragma once

#include "audio/engine/engine.h"

struct openmpt_module;
struct ModuleDecoderFunctions;

namespace audio_engine {

class StreamChannel : public Channel {
public:
    StreamChannel(DWORD handle, int device, int freq, int chans, DWORD flags, STREAMPROC* proc, void* user);
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;

private:
    STREAMPROC* m_proc;
    void* m_user;
};

class PushChannel : public Channel {
public:
    PushChannel(DWORD handle, int device, int freq, int chans, DWORD flags);
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;
    DWORD available() override;
    // Queued bytes after the data, or -1 (as DWORD) for a length that is not whole frames.
    DWORD put(const float* data, std::size_t samples, bool end);
    // The count is atomic, so it can be read without taking the channel's locks.
    std::uint64_t dropped() const { return m_dropped.load(); }

private:
    std::vector<float> m_queue;
    std::size_t m_head = 0;
    bool m_endMarked = false;
    std::atomic<std::uint64_t> m_dropped { 0 };
};

class MixerChannel : public Channel {
public:
    MixerChannel(DWORD handle, int device, int freq, int chans, DWORD flags);
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;
    void onFree(Events& events) override;
    bool add(const std::shared_ptr<Channel>& source, DWORD flags);

    // Guards sourceSlots. audible() in engine.cpp copies the list under it and lets go before it
    // looks into the sources, so nested mixers don't hold each other's mutex there.
    std::mutex sourceSlotsMutex;
    std::vector<std::shared_ptr<SourceSlot>> sourceSlots;
};

class SplitterChannel : public Channel {
public:
    SplitterChannel(DWORD handle, int device, DWORD flags, std::shared_ptr<SplitShared> shared, int freq, int chans);
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;

private:
    // The same object for each splitter of one source. BASS_Split_StreamCreate makes it at the
    // first split and keeps it on the source; freeing the source sets sourceGone in it.
    std::shared_ptr<SplitShared> m_shared;
    std::uint64_t m_position;
};

struct Sample {
    HSAMPLE handle;
    int device;
    int freq;
    int chans;
    DWORD flags;
    // Replaced as a whole, not written into: BASS_SampleSetData puts a new vector of equal size
    // here, so holders of the old pointer keep the old data.
    std::shared_ptr<std::vector<float>> data;
    // Handles of the channels made from this sample, so that BASS_SampleFree can free them.
    // freeChannel takes a channel's own handle out again.
    std::vector<DWORD> channels;
};

class SampleChannel : public Channel {
public:
    SampleChannel(DWORD handle, int device, DWORD flags, const Sample& sample);
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;

    // A handle and not a pointer: freeChannel looks it up and copes with a sample that is already
    // gone.
    const HSAMPLE sample;

private:
    std::shared_ptr<const std::vector<float>> m_data;
    std::size_t m_position = 0;
};

class MusicChannel : public Channel {
public:
    // |module| is |decoder|'s, which reads and destroys it.
    MusicChannel(
        DWORD handle, int device, int freq, DWORD flags, const ModuleDecoderFunctions& decoder, openmpt_module* module);
    ~MusicChannel() override;
    std::size_t produce(float* out, std::size_t frames, bool& end, Events& events) override;

private:
    // Held by reference, so the function table must outlive the channel.
    const ModuleDecoderFunctions& m_decoder;
    openmpt_module* m_module;
    bool m_loopApplied = false;
};

class RecordChannel : public Channel {
public:
    RecordChannel(DWORD handle, int device, int freq, int chans, DWORD flags, RECORDPROC* proc, void* user,
        std::unique_ptr<CaptureInput> input, int periodMs);
    ~RecordChannel() override;
    // Recordings are not pulled like other channels; runOnce() does their work, so a read ends at
    // once with no frames.
    std::size_t produce(float*, std::size_t, bool& end, Events&) override
    {
        end = true;
        return 0;
    }
    void onFree(Events& events) override;

    // One period: capture, then hand whole granules to the procedure. False when
    // the channel has ended (failure, a procedure that said stop, a free).
    bool runOnce();
    void startThread();
    // advanceClock turns this back into milliseconds: 960 frames at 48000 Hz make 20.
    std::size_t periodFrames() const { return m_periodFrames; }

    // Compared with the caller in BASS_RecordFree, which refuses a call from the channel's own
    // callback.
    std::atomic<std::thread::id> threadId;
    long long dueMs = 0; // manual clock

private:
    RECORDPROC* m_proc;
    void* m_user;
    std::unique_ptr<CaptureInput> m_input;
    std::size_t m_periodFrames;
    std::vector<float> m_buffer;
    std::size_t m_buffered = 0;
    std::thread m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<bool> m_done { false };
};

} // namespace audio_engine
