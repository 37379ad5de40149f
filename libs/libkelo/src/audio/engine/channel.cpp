/*
 * Pulls float audio through a graph of channels, one block at a time. read() takes audio from a
 * channel's produce(), runs the DSP procedures and the VOLDSP gain over it, and keeps surplus
 * frames for the next call. SourceSlot::pull converts a source's rate and channel count for its
 * mixer, and mixSlots sums the slots. Due syncs are gathered in an Events list on the way and run
 * later by fire(). readMutex serialises the reads of one channel, while stateMutex guards its
 * attributes, slides, syncs and DSP list.
 */
#include "audio/engine/engine.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>

namespace audio_engine {

namespace {

    // Channels being read on this thread, outermost first. Reads nest, since reading a mixer reads
    // its sources in turn.
    thread_local std::vector<const Channel*> tlsReading;

    class ReadingGuard {
    public:
        explicit ReadingGuard(const Channel* channel) { tlsReading.push_back(channel); }
        ~ReadingGuard() { tlsReading.pop_back(); }
    };

    // Value of an attribute that was never set: gains are neutral at 1, while BASS_ATTRIB_GRANULE
    // is 0, which read() takes as no rounding.
    float defaultAttribute(DWORD attrib)
    {
        switch (attrib) {
        case BASS_ATTRIB_VOL:
        case BASS_ATTRIB_VOLDSP:
        case BASS_ATTRIB_MIXER_VOL:
        case BASS_ATTRIB_SRC:
        case BASS_ATTRIB_MIXER_THREADS:
            return 1.0f;
        default:
            return 0.0f;
        }
    }

} // namespace

std::atomic<int> runningEngineThreads { 0 };

// Runs the gathered procedures in order and empties the list, so that reusing it repeats no call.
// Call it without stateMutex held, because a procedure may call back into the engine.
void fire(Events& events)
{
    for (const auto& e : events) {
        if (e.proc)
            e.proc(e.sync, e.channel, e.data, e.user);
    }
    events.clear();
}

// Linux accepts at most 15 characters here; a longer name fails and leaves the old one in place.
void nameThread(const char* name)
{
    pthread_setname_np(pthread_self(), name);
}

// True inside a procedure called during the channel's read(), also for channels further up the
// chain, such as the mixer whose source is being read.
bool readingOnThisThread(const Channel* channel)
{
    return std::find(tlsReading.begin(), tlsReading.end(), channel) != tlsReading.end();
}

Channel::Channel(Kind kind, DWORD handle, int device, int freq, int chans, DWORD flags)
    : kind(kind)
    , handle(handle)
    , device(device)
    , freq(freq)
    , chans(chans)
    , flags(flags)
{
}

// A running slide hides the stored value. Sliding from 1 to 0 over 200 ms, the answer after 50 ms
// is 1 + 0.25 * (0 - 1) = 0.75. A negative target counts as 0 and a zero duration as already
// finished.
float Channel::attribute(DWORD attrib)
{
    std::lock_guard lock(stateMutex);
    for (const auto& s : slides) {
        if (s.attrib == attrib) {
            const double t = s.durationMs > 0 ? std::min(1.0, s.elapsedMs / s.durationMs) : 1.0;
            const float to = s.to < 0 ? 0.0f : s.to;
            return s.from + static_cast<float>(t) * (to - s.from);
        }
    }
    auto it = attributes.find(attrib);
    return it == attributes.end() ? defaultAttribute(attrib) : it->second;
}

bool Channel::setAttribute(DWORD attrib, float value)
{
    std::lock_guard lock(stateMutex);
    // A slide left in place would keep hiding the new value and overwrite it on finishing. The
    // cancelled slide raises no sync.
    std::erase_if(slides, [attrib](const Slide& s) { return s.attrib == attrib; });
    attributes[attrib] = value;
    return true;
}

void Channel::slideAttribute(DWORD attrib, float to, DWORD ms)
{
    // Starting from the momentary value lets a new slide take over from a running one without a
    // jump. attribute() locks stateMutex itself, so it is called before the lock below.
    const float from = attribute(attrib);
    std::lock_guard lock(stateMutex);
    std::erase_if(slides, [attrib](const Slide& s) { return s.attrib == attrib; });
    slides.push_back({ attrib, from, to, 0.0, static_cast<double>(ms) });
}

void Channel::collectSyncs(DWORD type, DWORD data, Events& events)
{
    std::lock_guard lock(stateMutex);
    for (auto it = syncs.begin(); it != syncs.end();) {
        // The low 16 bits hold the sync type and the high bits its options: 0x80000002 matches
        // BASS_SYNC_END and is removed once collected.
        if ((it->type & 0xffffu) == type) {
            events.push_back({ it->proc, it->id, handle, data, it->user });
            if (it->type & BASS_SYNC_ONETIME) {
                it = syncs.erase(it);
                continue;
            }
        }
        ++it;
    }
}

// Scales the buffer by the attribute's value and, if a slide is running, moves its clock on by the
// frames processed. The gain is worked out per frame, so a slide has no steps at block borders.
void Channel::applyGain(DWORD attrib, float* buffer, std::size_t frames, int bufferChannels, int rate, Events& events)
{
    const std::size_t bc = static_cast<std::size_t>(bufferChannels);
    bool slideEnded = false;
    bool stopAfter = false;
    {
        std::lock_guard lock(stateMutex);
        auto slide = std::find_if(slides.begin(), slides.end(), [attrib](const Slide& s) { return s.attrib == attrib; });
        if (slide == slides.end()) {
            auto it = attributes.find(attrib);
            const float gain = it == attributes.end() ? defaultAttribute(attrib) : it->second;
            if (gain != 1.0f) {
                for (std::size_t i = 0; i < frames * bc; ++i)
                    buffer[i] *= gain;
            }
            return;
        }
        const double msPerFrame = 1000.0 / static_cast<double>(rate > 0 ? rate : 48000);
        const float to = slide->to < 0 ? 0.0f : slide->to;
        for (std::size_t f = 0; f < frames; ++f) {
            const double at = slide->elapsedMs + static_cast<double>(f) * msPerFrame;
            const double t = slide->durationMs > 0 ? std::min(1.0, at / slide->durationMs) : 1.0;
            const float gain = slide->from + static_cast<float>(t) * (to - slide->from);
            for (std::size_t c = 0; c < bc; ++c)
                buffer[f * bc + c] *= gain;
        }
        // 480 frames at 48000 Hz add 10 ms.
        slide->elapsedMs += static_cast<double>(frames) * msPerFrame;
        if (slide->elapsedMs >= slide->durationMs) {
            attributes[attrib] = to;
            // A negative target on the volume means fade to silence and then stop; mixSlots drops
            // the stopped source in the same pass.
            stopAfter = slide->to < 0 && attrib == BASS_ATTRIB_VOL;
            slides.erase(slide);
            slideEnded = true;
        }
    }
    // Done after the lock is released, because collectSyncs takes stateMutex again.
    if (slideEnded) {
        if (stopAfter) {
            stoppedBySlide = true;
            activity = BASS_ACTIVE_STOPPED;
        }
        collectSyncs(BASS_SYNC_SLIDE, attrib, events);
    }
}

// Returns fewer frames than asked when the channel is freed, ends or has no data for now; the rest
// of the buffer is left untouched.
std::size_t Channel::read(float* out, std::size_t frames, Events& events)
{
    ReadingGuard guard(this);
    std::lock_guard readLock(readMutex);
    if (freed.load())
        return 0;
    const std::size_t c = static_cast<std::size_t>(chans);
    std::size_t done = 0;
    // Surplus frames from an earlier call go first. They have already been through the DSPs and
    // the gain, so they are copied as they are.
    if (m_pendingFrames > 0) {
        const std::size_t n = std::min(frames, m_pendingFrames);
        std::memcpy(out, m_pending.data(), n * c * sizeof(float));
        std::memmove(m_pending.data(), m_pending.data() + n * c, (m_pendingFrames - n) * c * sizeof(float));
        m_pendingFrames -= n;
        done = n;
    }
    bool end = ended.load();
    while (done < frames && !end) {
        const std::size_t want = frames - done;
        const auto granule = static_cast<std::size_t>(std::max(0.0f, attribute(BASS_ATTRIB_GRANULE)));
        // Rounds up to whole granules, so the DSPs are offered blocks of that size. With granule
        // 480 and 1000 frames wanted, 1440 are requested and 440 stay pending. Such a request may
        // not fit the caller's buffer, hence the scratch buffer.
        const std::size_t request = granule > 0 ? (want + granule - 1) / granule * granule : want;
        float* target = out + done * c;
        if (request != want) {
            if (m_scratch.size() < request * c)
                m_scratch.resize(request * c);
            target = m_scratch.data();
        }
        const std::size_t got = std::min(request, produce(target, request, end, events));
        // A procedure called from produce() may have freed the channel; what this pass produced is
        // then dropped.
        if (freed.load())
            return done;
        if (got > 0) {
            // Works on a copy so that stateMutex is not held while the procedures run.
            std::vector<Dsp> dspList;
            {
                std::lock_guard lock(stateMutex);
                dspList = dsps;
            }
            for (const auto& d : dspList)
                d.proc(d.id, handle, target, static_cast<DWORD>(got * c * sizeof(float)), d.user);
            applyGain(BASS_ATTRIB_VOLDSP, target, got, chans, freq, events);
        }
        std::size_t used = got;
        if (target != out + done * c) {
            used = std::min(got, want);
            std::memcpy(out + done * c, target, used * c * sizeof(float));
            const std::size_t rest = got - used;
            if (rest > 0) {
                if (m_pending.size() < (m_pendingFrames + rest) * c)
                    m_pending.resize((m_pendingFrames + rest) * c);
                std::memcpy(m_pending.data() + m_pendingFrames * c, target + used * c, rest * c * sizeof(float));
                m_pendingFrames += rest;
            }
        }
        done += used;
        if (got < request && !end)
            break; // ran dry (a push stream without data)
    }
    // The end counts only once the pending frames are delivered too. The exchange lets the sync be
    // collected once, however often the ended channel is read.
    if (end && m_pendingFrames == 0 && !ended.exchange(true))
        collectSyncs(BASS_SYNC_END, 0, events);
    return done;
}

namespace {

    // Mono is copied to every output and a mono output gets the average. Otherwise channels match
    // by index: 6 to 2 keeps the first two, 2 to 6 leaves the last four silent.
    void convertChannels(const float* in, int inChans, float* out, int outChans, std::size_t frames)
    {
        const std::size_t ic = static_cast<std::size_t>(inChans);
        const std::size_t oc = static_cast<std::size_t>(outChans);
        if (ic == oc) {
            std::memcpy(out, in, frames * ic * sizeof(float));
        } else if (ic == 1) {
            for (std::size_t f = 0; f < frames; ++f)
                for (std::size_t c = 0; c < oc; ++c)
                    out[f * oc + c] = in[f];
        } else if (oc == 1) {
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (std::size_t c = 0; c < ic; ++c)
                    sum += in[f * ic + c];
                out[f] = sum / static_cast<float>(ic);
            }
        } else {
            for (std::size_t f = 0; f < frames; ++f)
                for (std::size_t c = 0; c < oc; ++c)
                    out[f * oc + c] = c < ic ? in[f * ic + c] : 0.0f;
        }
    }

} // namespace

// Delivers the source at the mixer's rate and channel count. The output is cleared first, so a
// short read leaves silence rather than old samples in the mix.
std::size_t SourceSlot::pull(float* out, std::size_t frames, int rate, int outChans, float srcQuality, Events& events,
    bool& ended)
{
    const std::size_t ic = static_cast<std::size_t>(channel->chans);
    const std::size_t oc = static_cast<std::size_t>(outChans);
    std::fill(out, out + frames * oc, 0.0f);
    ended = false;
    if (channel->freq == rate) {
        if (m_tmp.size() < frames * ic)
            m_tmp.resize(frames * ic);
        const std::size_t got = channel->read(m_tmp.data(), frames, events);
        convertChannels(m_tmp.data(), channel->chans, out, outChans, got);
        ended = channel->ended.load();
        return got;
    }
    // The lower of the mixer's and the source's setting decides; the resampler is rebuilt when the
    // result changes.
    const int quality = Resampler::qualityForAttribute(std::min(srcQuality, channel->attribute(BASS_ATTRIB_SRC)));
    if (!m_resampler || m_resampler->quality() != quality)
        m_resampler = std::make_unique<Resampler>(channel->chans, channel->freq, rate, quality);
    if (m_tmp.size() < frames * ic)
        m_tmp.resize(frames * ic);
    std::size_t produced = 0;
    // Input needed for this block, rounded up, plus one frame: 480 frames at 48000 Hz from a 44100
    // Hz source need 441, so 442 are read. The 64-bit product avoids overflow.
    const std::size_t chunk = static_cast<std::size_t>(
        (static_cast<std::uint64_t>(frames) * static_cast<std::uint64_t>(channel->freq) + rate - 1) / rate) + 1;
    bool sourceDone = false;
    while (produced < frames) {
        if (m_inFrames == 0) {
            if (sourceDone)
                break;
            if (m_in.size() < chunk * ic)
                m_in.resize(chunk * ic);
            m_inFrames = channel->read(m_in.data(), chunk, events);
            // A short read means the source has nothing more for now, so it is not asked again
            // during this pull.
            if (m_inFrames < chunk)
                sourceDone = true;
            if (m_inFrames == 0)
                break;
        }
        // Both counts go in as limits and come back as frames consumed and produced. Unconsumed
        // input moves to the front of m_in and is used first, even by the next pull.
        std::size_t inFrames = m_inFrames;
        std::size_t outFrames = frames - produced;
        m_resampler->process(m_in.data(), inFrames, m_tmp.data() + produced * ic, outFrames);
        std::memmove(m_in.data(), m_in.data() + inFrames * ic, (m_inFrames - inFrames) * ic * sizeof(float));
        m_inFrames -= inFrames;
        produced += outFrames;
        // Without progress on either side the loop would never finish.
        if (inFrames == 0 && outFrames == 0)
            break;
    }
    convertChannels(m_tmp.data(), channel->chans, out, outChans, produced);
    // A source that has ended still counts as running while input waits to be resampled.
    ended = channel->ended.load() && m_inFrames == 0;
    return produced;
}

void mixSlots(std::vector<std::shared_ptr<SourceSlot>>& sources, std::mutex& slotsMutex, float* out, std::size_t frames,
    int rate, int chans, float srcQuality, Events& events)
{
    // The slots are pulled from a copy of the list, so procedures run without slotsMutex held, and
    // the shared pointers keep each slot alive meanwhile.
    std::vector<std::shared_ptr<SourceSlot>> snapshot;
    {
        std::lock_guard lock(slotsMutex);
        snapshot = sources;
    }
    const std::size_t oc = static_cast<std::size_t>(chans);
    std::fill(out, out + frames * oc, 0.0f);
    std::vector<float> buffer(frames * oc);
    std::vector<std::shared_ptr<SourceSlot>> finished;
    for (auto& slot : snapshot) {
        auto& ch = slot->channel;
        if (ch->freed.load() || ch->activity.load() == BASS_ACTIVE_STOPPED) {
            finished.push_back(slot);
            continue;
        }
        // A paused source is not read and keeps its slot and position.
        if (ch->activity.load() == BASS_ACTIVE_PAUSED)
            continue;
        bool ended = false;
        slot->pull(buffer.data(), frames, rate, chans, srcQuality, events, ended);
        // Covers the whole block, not just the frames pulled, so a slide keeps its timing while
        // the source runs dry.
        ch->applyGain(BASS_ATTRIB_VOL, buffer.data(), frames, chans, rate, events);
        for (std::size_t i = 0; i < frames * oc; ++i)
            out[i] += buffer[i];
        if (ended || ch->activity.load() == BASS_ACTIVE_STOPPED)
            finished.push_back(slot);
    }
    if (finished.empty())
        return;
    {
        std::lock_guard lock(slotsMutex);
        // Matches by slot, so sources added during the mixing stay in the list.
        std::erase_if(sources, [&](const std::shared_ptr<SourceSlot>& s) {
            return std::find(finished.begin(), finished.end(), s) != finished.end();
        });
    }
    // Clearing inMixer lets the channel be added to a mixer again. Freeing happens outside
    // slotsMutex.
    for (auto& slot : finished) {
        slot->channel->inMixer = false;
        slot->channel->activity = BASS_ACTIVE_STOPPED;
        if (slot->flags & BASS_MIXER_CHAN_AUTOFREE)
            freeChannel(slot->channel, events);
    }
}

} // namespace audio_engine
