/*
 * Supplies the audio behind Channel::read(): each produce() fills a buffer with interleaved floats
 * and sets its end flag when no more will come. Sources are a user procedure, a queue fed by
 * put(), a mix of other channels, a ring shared by splitters, sample data or a music module.
 * Record channels work the other way round: a thread calls runOnce(), which reads the capture
 * input and hands whole blocks to the user's procedure. onFree() releases what a mixer or record
 * channel holds.
 */
#include "audio/engine/channel_kinds.h"

#include "audio/engine/module_decoder.h"
#include "flog.h"

#include <algorithm>
#include <cstring>

namespace audio_engine {

StreamChannel::StreamChannel(DWORD handle, int device, int freq, int chans, DWORD flags, STREAMPROC* proc, void* user)
    : Channel(Kind::Stream, handle, device, freq, chans, flags)
    , m_proc(proc)
    , m_user(user)
{
}

// Stereo frames take 8 bytes, so an answer of 1920 bytes with the end bit set gives 240 frames and
// then ends the stream. The request is capped at 0x7fffffff bytes to keep the top bit free for
// that flag.
std::size_t StreamChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    const std::size_t frameBytes = static_cast<std::size_t>(chans) * sizeof(float);
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(frames * frameBytes, 0x7fffffffu));
    const DWORD answer = m_proc(handle, out, asked, m_user);
    // The end bit (a negative count read as signed) ends the stream after the data.
    if (answer & BASS_STREAMPROC_END)
        end = true;
    // An answer above the request is cut to it, and the division drops an incomplete frame.
    const DWORD bytes = std::min<DWORD>(answer & ~BASS_STREAMPROC_END, asked);
    return bytes / frameBytes;
}

PushChannel::PushChannel(DWORD handle, int device, int freq, int chans, DWORD flags)
    : Channel(Kind::Push, handle, device, freq, chans, flags)
{
}

// Appends samples, counted per channel value and not per frame, and returns the bytes now queued.
// A call with null data can still mark the end.
DWORD PushChannel::put(const float* data, std::size_t samples, bool end)
{
    std::lock_guard lock(stateMutex);
    if (data && samples > 0)
        m_queue.insert(m_queue.end(), data, data + samples);
    if (end)
        m_endMarked = true;
    // The queue holds about one second; beyond that the oldest audio goes, in whole frames so that
    // the channels stay in step. In 48000 Hz stereo the bound is 96000 samples, and with 96101
    // queued 100 are dropped.
    const std::size_t bound = static_cast<std::size_t>(freq) * static_cast<std::size_t>(chans);
    const std::size_t queued = m_queue.size() - m_head;
    if (queued > bound) {
        const std::size_t drop = (queued - bound) / static_cast<std::size_t>(chans) * static_cast<std::size_t>(chans);
        m_head += drop;
        m_dropped += drop;
    }
    // Consumed samples are erased only when they make up at least half of the vector, so the
    // remainder is not moved on every call.
    if (m_head > 0 && m_head * 2 >= m_queue.size()) {
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }
    return static_cast<DWORD>((m_queue.size() - m_head) * sizeof(float));
}

DWORD PushChannel::available()
{
    std::lock_guard lock(stateMutex);
    return static_cast<DWORD>((m_queue.size() - m_head) * sizeof(float));
}

// An empty queue ends the channel only if put() marked the end. Otherwise the short count makes
// read() stop early, and later data continues the stream.
std::size_t PushChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    std::lock_guard lock(stateMutex);
    const std::size_t c = static_cast<std::size_t>(chans);
    const std::size_t n = std::min(frames, (m_queue.size() - m_head) / c);
    if (n > 0)
        std::memcpy(out, m_queue.data() + m_head, n * c * sizeof(float));
    m_head += n * c;
    if (m_head == m_queue.size()) {
        m_queue.clear();
        m_head = 0;
        end = m_endMarked;
    }
    return n;
}

MixerChannel::MixerChannel(DWORD handle, int device, int freq, int chans, DWORD flags)
    : Channel(Kind::Mixer, handle, device, freq, chans, flags)
{
}

// The exchange claims the source, so a channel sits in one mixer at a time and a second add fails.
// It is set to playing because mixSlots removes stopped sources.
bool MixerChannel::add(const std::shared_ptr<Channel>& source, DWORD addFlags)
{
    if (source->inMixer.exchange(true))
        return false;
    source->activity = BASS_ACTIVE_PLAYING;
    std::lock_guard lock(sourceSlotsMutex);
    sourceSlots.push_back(std::make_shared<SourceSlot>(source, addFlags));
    return true;
}

// Always fills the whole block, with silence if there are no sources, and never sets the end flag.
// The mixer's own DSPs run afterwards, in read(), on the scaled mix.
std::size_t MixerChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    mixSlots(sourceSlots, sourceSlotsMutex, out, frames, freq, chans, attribute(BASS_ATTRIB_SRC), events);
    applyGain(BASS_ATTRIB_MIXER_VOL, out, frames, chans, freq, events);
    return frames;
}

void MixerChannel::onFree(Events& events)
{
    // Emptying the list under the lock lets freeChannel run without it. Sources without the
    // autofree flag live on and can join another mixer.
    std::vector<std::shared_ptr<SourceSlot>> taken;
    {
        std::lock_guard lock(sourceSlotsMutex);
        taken.swap(sourceSlots);
    }
    for (auto& slot : taken) {
        slot->channel->inMixer = false;
        if (slot->flags & BASS_MIXER_CHAN_AUTOFREE)
            freeChannel(slot->channel, events);
    }
}

SplitterChannel::SplitterChannel(DWORD handle, int device, DWORD flags, std::shared_ptr<SplitShared> shared, int freq,
    int chans)
    : Channel(Kind::Splitter, handle, device, freq, chans, flags)
    , m_shared(std::move(shared))
{
    // A new splitter joins at the newest frame and does not hear what the ring already holds.
    std::lock_guard lock(m_shared->mutex);
    m_position = m_shared->written;
}

// Positions count frames since the start, and the remainder by the capacity gives the place in the
// ring. The first consumer to need new audio reads it from the source for all: if two ask for 480
// frames, the first reads 480 and the second finds them buffered. The shared mutex stays held
// during that read, so no stretch is fetched twice.
std::size_t SplitterChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    auto& s = *m_shared;
    std::lock_guard lock(s.mutex);
    const std::size_t c = static_cast<std::size_t>(s.channels);
    if (s.capacityFrames < frames * 2) {
        // Keep what is buffered in order while the ring grows.
        std::vector<float> grown(frames * 2 * c);
        // With no ring yet keep is 0, so the loop is skipped and never divides by the zero
        // capacity.
        const std::uint64_t keep = std::min<std::uint64_t>(s.written, s.capacityFrames);
        for (std::uint64_t i = s.written - keep; i < s.written; ++i) {
            const std::size_t from = static_cast<std::size_t>(i % s.capacityFrames);
            const std::size_t to = static_cast<std::size_t>(i % (frames * 2));
            std::memcpy(grown.data() + to * c, s.ring.data() + from * c, c * sizeof(float));
        }
        s.ring.swap(grown);
        s.capacityFrames = frames * 2;
    }
    if (!s.sourceGone && !s.sourceEnded && m_position + frames > s.written) {
        // The source is held weakly, so splitters do not keep it alive.
        auto source = s.source.lock();
        if (!source || source->freed.load()) {
            s.sourceGone = true;
        } else {
            // Fetches just what is missing beyond the frames another consumer already brought in.
            const std::size_t need = static_cast<std::size_t>(m_position + frames - s.written);
            std::vector<float> fresh(need * c);
            const std::size_t got = source->read(fresh.data(), need, events);
            for (std::size_t i = 0; i < got; ++i) {
                const std::size_t at = static_cast<std::size_t>((s.written + i) % s.capacityFrames);
                std::memcpy(s.ring.data() + at * c, fresh.data() + i * c, c * sizeof(float));
            }
            s.written += got;
            if (source->ended.load())
                s.sourceEnded = true;
        }
    }
    // A source that is gone ends every consumer at once, buffered audio included. One that merely
    // ended lets each consumer drain the ring first, as the check at the bottom shows.
    if (s.sourceGone) {
        end = true;
        return 0;
    }
    // A consumer that fell behind by more than the ring loses the oldest audio.
    if (s.written > s.capacityFrames && m_position < s.written - s.capacityFrames)
        m_position = s.written - s.capacityFrames;
    if (m_position > s.written)
        m_position = s.written;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(frames, s.written - m_position));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>((m_position + i) % s.capacityFrames);
        std::memcpy(out + i * c, s.ring.data() + at * c, c * sizeof(float));
    }
    m_position += n;
    if (s.sourceEnded && m_position == s.written)
        end = true;
    return n;
}

SampleChannel::SampleChannel(DWORD handle, int device, DWORD flags, const Sample& s)
    : Channel(Kind::SampleStream, handle, device, s.freq, s.chans, flags)
    , sample(s.handle)
    , m_data(s.data)
{
}

// A looping sample of 100 frames fills a request for 250 with 100, 100 and 50. Without looping, a
// read that stops exactly at the last frame does not report the end; the next one does, with 0
// frames.
std::size_t SampleChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    const std::size_t c = static_cast<std::size_t>(chans);
    const std::size_t total = m_data->size() / c;
    std::size_t done = 0;
    while (done < frames) {
        if (m_position >= total) {
            // The total check keeps an empty looping sample from spinning here forever.
            if ((flags.load() & BASS_SAMPLE_LOOP) && total > 0) {
                m_position = 0;
            } else {
                end = true;
                break;
            }
        }
        const std::size_t n = std::min(frames - done, total - m_position);
        std::memcpy(out + done * c, m_data->data() + m_position * c, n * c * sizeof(float));
        m_position += n;
        done += n;
    }
    return done;
}

// The channel count is fixed at 2 because the decoder is read in stereo. The module belongs to
// this channel from here on, and the destructor destroys it.
MusicChannel::MusicChannel(
    DWORD handle, int device, int freq, DWORD flags, const ModuleDecoderFunctions& decoder, openmpt_module* module)
    : Channel(Kind::Music, handle, device, freq, 2, flags)
    , m_decoder(decoder)
    , m_module(module)
{
}

MusicChannel::~MusicChannel() { m_decoder.destroy(m_module); }

std::size_t MusicChannel::produce(float* out, std::size_t frames, bool& end, Events& events)
{
    // The loop flag can change during playback, so it is compared on each call and passed on when
    // it differs. A repeat count of -1 plays endlessly, 0 plays once.
    const bool loop = (flags.load() & BASS_SAMPLE_LOOP) != 0;
    if (loop != m_loopApplied) {
        m_decoder.setRepeatCount(m_module, loop ? -1 : 0);
        m_loopApplied = loop;
    }
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t n = m_decoder.readStereo(m_module, freq, frames - done, out + done * 2);
        if (n == 0) {
            end = true;
            break;
        }
        done += n;
    }
    return done;
}

RecordChannel::RecordChannel(DWORD handle, int device, int freq, int chans, DWORD flags, RECORDPROC* proc, void* user,
    std::unique_ptr<CaptureInput> input, int periodMs)
    : Channel(Kind::Record, handle, device, freq, chans, flags)
    , m_proc(proc)
    , m_user(user)
    , m_input(std::move(input))
    , m_periodFrames(static_cast<std::size_t>(freq) * static_cast<std::size_t>(periodMs) / 1000u)
{
    // A period of 0 ms would give 0 frames and reads that ask for nothing. A 10 ms period at 48000
    // Hz gives 480.
    if (m_periodFrames == 0)
        m_periodFrames = 1;
}

// The record thread holds a reference to its channel, so the last one may be released on that very
// thread. A thread cannot join itself, hence the detach.
RecordChannel::~RecordChannel()
{
    m_stop = true;
    if (m_input)
        m_input->stop();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

// Handles one capture period; false tells the thread loop to finish. New audio is appended behind
// frames left over from earlier periods.
bool RecordChannel::runOnce()
{
    if (m_done.load())
        return false;
    const std::size_t c = static_cast<std::size_t>(chans);
    if (m_buffer.size() < (m_buffered + m_periodFrames) * c)
        m_buffer.resize((m_buffered + m_periodFrames) * c);
    if (!m_input->read(m_buffer.data() + m_buffered * c, m_periodFrames)) {
        m_done = true;
        // A failed read counts as a lost device only if nobody asked for the stop.
        if (!m_stop.load() && !freed.load()) {
            activity = BASS_ACTIVE_STOPPED;
            Events events;
            collectSyncs(BASS_SYNC_DEV_FAIL, 0, events);
            fire(events);
        }
        return false;
    }
    if (activity.load() != BASS_ACTIVE_PLAYING) {
        m_buffered = 0; // paused: the captured audio is dropped
        return true;
    }
    m_buffered += m_periodFrames;
    // Delivers whole granules and keeps the rest. With periods of 480 and granule 1024, two passes
    // deliver nothing; the third has 1440, delivers 1024 and keeps 416.
    const auto granule = static_cast<std::size_t>(std::max(0.0f, attribute(BASS_ATTRIB_GRANULE)));
    const std::size_t deliver = granule > 0 ? m_buffered / granule * granule : m_buffered;
    if (deliver == 0)
        return true;
    std::vector<Dsp> dspList;
    {
        std::lock_guard lock(stateMutex);
        dspList = dsps;
    }
    for (const auto& d : dspList)
        d.proc(d.id, handle, m_buffer.data(), static_cast<DWORD>(deliver * c * sizeof(float)), d.user);
    // A DSP procedure may have freed the channel, in which case the record procedure must not be
    // called any more.
    if (freed.load() || m_stop.load())
        return false;
    const BOOL keep = m_proc ? m_proc(handle, m_buffer.data(), static_cast<DWORD>(deliver * c * sizeof(float)), m_user)
                             : 1;
    std::memmove(m_buffer.data(), m_buffer.data() + deliver * c, (m_buffered - deliver) * c * sizeof(float));
    m_buffered -= deliver;
    // A zero answer from the procedure ends the recording for good, without a device failure sync.
    if (!keep) {
        activity = BASS_ACTIVE_STOPPED;
        m_done = true;
        return false;
    }
    return !freed.load();
}

// Needs a channel already owned by a shared_ptr, so it cannot be called from the constructor.
void RecordChannel::startThread()
{
    // The thread keeps its channel alive: a procedure may free it from inside.
    auto self = std::static_pointer_cast<RecordChannel>(shared_from_this());
    ++runningEngineThreads;
    m_thread = std::thread([self] {
        nameThread("audio record");
        self->threadId = std::this_thread::get_id();
        while (!self->m_stop.load() && self->runOnce()) {
        }
        --runningEngineThreads;
    });
}

// The input is stopped before the join because the thread may be waiting in its read. When a
// procedure frees the channel from the record thread itself, the thread is handed to retireThread
// instead of being joined.
void RecordChannel::onFree(Events& events)
{
    m_stop = true;
    m_input->stop();
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            retireThread(std::move(m_thread));
        else
            m_thread.join();
    }
}

} // namespace audio_engine
