/*
 * Stands in for sound hardware in memory: an output appends what it is given to a buffer kept per
 * driver, and an input makes up samples from a scripted source. The backend and the streams it
 * opens hold one Shared block under one mutex, so a scripted failure reaches a stream that is
 * already open. A source, in contrast, is copied into the input at its opening, and later changes
 * touch later openings alone. Pacing is fixed at opening too: a paced stream blocks in its Pacer
 * for as long as the frames would last, an unpaced one does not wait.
 */
#include "audio/engine/null_backend.h"

#include "audio/engine/resampler.h"
#include "audio/engine/wav_reader.h"

#include <chrono>
#include <condition_variable>
#include <cmath>
#include <fstream>
#include <iterator>

namespace audio_engine {

// Held by shared_ptr from the backend and from each stream it opens, so a stream may outlive the
// backend.
struct NullBackend::Shared {
    std::mutex mutex;
    std::vector<testing::NullDevice> outputs;
    std::vector<testing::NullDevice> inputs;
    std::map<std::string, testing::NullSource> sources;
    std::map<std::string, std::vector<float>> kept;
    // One-shot marks: the stream that meets its driver here takes the entry out and stays failed
    // from then on, so a stream opened afterwards works again.
    std::set<std::string> failedOutputs;
    std::set<std::string> failedInputs;
    // Refusals left per driver. A count that reaches zero is erased with its entry, so a stored
    // count is positive.
    std::map<std::string, int> deniedRecordings;
};

namespace {

    using clock = std::chrono::steady_clock;

    // Sleeps until |frames| frames at |rate| have passed since the start, in
    // one wait that stop() cuts short.
    class Pacer {
    public:
        // False once stopped.
        bool wait(std::size_t frames, int rate)
        {
            std::unique_lock lock(m_mutex);
            if (!m_started) {
                m_start = clock::now();
                m_started = true;
                m_frames = 0;
            }
            // Deadlines come from the start and the total of frames, not from the last wake-up, so
            // lateness does not add up: at 48000 Hz, three waits of 480 frames fall due 10, 20 and
            // 30 ms after the start.
            m_frames += frames;
            const auto due = m_start + std::chrono::microseconds(static_cast<long long>(m_frames * 1000000 / rate));
            // With a predicate, wait_until returns the predicate's value: true once stopped, even
            // if stop() came before the wait, and false when the deadline passed. Hence the
            // negation.
            return !m_wake.wait_until(lock, due, [this] { return m_stopped; });
        }
        // The next wait counts from its own start again (after a pause).
        void restart()
        {
            // Without a new start, the deadlines after a pause would lie in the past and the waits
            // would return at once until the frame count had caught up.
            std::lock_guard lock(m_mutex);
            m_started = false;
        }
        void stop()
        {
            {
                // The flag changes under the lock, so a waiter cannot find it false and then miss
                // the notification.
                std::lock_guard lock(m_mutex);
                m_stopped = true;
            }
            m_wake.notify_all();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_wake;
        bool m_stopped = false;
        bool m_started = false;
        clock::time_point m_start;
        std::uint64_t m_frames = 0;
    };

    // With a shared block the output records its samples and obeys scripted failures; without one
    // it only keeps time.
    class NullOutput : public PlaybackOutput {
    public:
        NullOutput(std::shared_ptr<NullBackend::Shared> shared, std::string driver, StreamFormat format, bool paced)
            : m_shared(std::move(shared))
            , m_driver(std::move(driver))
            , m_format(format)
            , m_paced(paced)
        {
        }

        bool write(const float* data, std::size_t frames) override
        {
            if (m_stopped.load())
                return false;
            if (m_shared) {
                std::lock_guard lock(m_shared->mutex);
                // erase() tests for the mark and uses it up in one step; m_failed then remembers
                // the failure for this stream.
                if (m_shared->failedOutputs.erase(m_driver) > 0) {
                    m_failed = true;
                }
                if (m_failed)
                    return false;
                auto& kept = m_shared->kept[m_driver];
                kept.insert(kept.end(), data, data + frames * static_cast<std::size_t>(m_format.channels));
                // 30 seconds of stereo at 48000 Hz are 2,880,000 floats. Beyond that the oldest
                // samples go first.
                const std::size_t bound = static_cast<std::size_t>(NullBackend::keptSeconds) * 48000u * 2u;
                if (kept.size() > bound)
                    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() - bound));
            }
            // The shared block's lock is released by now, so the wait does not hold up other
            // streams or a test that takes the output.
            if (m_paced)
                m_pacer.wait(frames, m_format.rate);
            // A stop during the wait makes this write report false although its samples were kept.
            return !m_stopped.load();
        }

        void stop() override
        {
            m_stopped = true;
            m_pacer.stop();
        }

        void resume() override { m_pacer.restart(); }

        bool healthy() override
        {
            if (m_stopped.load())
                return false;
            if (!m_shared)
                return true;
            std::lock_guard lock(m_shared->mutex);
            // A mark that write() has not met yet counts as well, so an output that is not being
            // written to still shows its failure.
            return !m_failed && m_shared->failedOutputs.count(m_driver) == 0;
        }

    private:
        std::shared_ptr<NullBackend::Shared> m_shared;
        std::string m_driver;
        StreamFormat m_format;
        bool m_paced;
        bool m_failed = false;
        std::atomic<bool> m_stopped { false };
        Pacer m_pacer;
    };

    class NullInput : public CaptureInput {
    public:
        NullInput(std::shared_ptr<NullBackend::Shared> shared, std::string driver, StreamFormat format, bool paced,
            testing::NullSource source)
            : m_shared(std::move(shared))
            , m_driver(std::move(driver))
            , m_format(format)
            , m_paced(paced)
            , m_source(std::move(source))
        {
            // The file is decoded and converted once, so read() can treat it just like given
            // samples.
            if (m_source.kind == testing::NullSource::Kind::WavFile)
                loadWav();
        }

        bool read(float* data, std::size_t frames) override
        {
            if (m_stopped.load())
                return false;
            {
                std::lock_guard lock(m_shared->mutex);
                if (m_shared->failedInputs.erase(m_driver) > 0)
                    m_failed = true;
            }
            if (m_failed)
                return false;
            if (m_paced)
                m_pacer.wait(frames, m_format.rate);
            const std::size_t chans = static_cast<std::size_t>(m_format.channels);
            using Kind = testing::NullSource::Kind;
            for (std::size_t f = 0; f < frames; ++f) {
                float value = 0.0f;
                switch (m_source.kind) {
                case Kind::Silence:
                    break;
                case Kind::Sine:
                    // The phase is computed from the frame position, which carries on across
                    // reads, so blocks join without a jump. At 1000 Hz and a rate of 48000 one
                    // period is 48 frames, and frame 12 holds the peak, the amplitude itself.
                    value = static_cast<float>(m_source.amplitude
                        * std::sin(2.0 * M_PI * m_source.frequency * static_cast<double>(m_position) / m_format.rate));
                    ++m_position;
                    break;
                case Kind::Samples:
                case Kind::WavFile: {
                    const auto& s = m_source.samples;
                    // The wrap happens between frames only. Three samples read as stereo give (s0,
                    // s1), (s2, 0) and then start over; an empty list stays silent, since no index
                    // lies below its size.
                    if (m_index >= s.size() && m_source.loop)
                        m_index = 0;
                    for (std::size_t c = 0; c < chans; ++c) {
                        data[f * chans + c] = m_index < s.size() ? s[m_index++] : 0.0f;
                    }
                    // Goes on with the next frame: this one is filled already, and the loop after
                    // the switch would overwrite it with zeros.
                    continue;
                }
                }
                for (std::size_t c = 0; c < chans; ++c)
                    data[f * chans + c] = value;
            }
            return !m_stopped.load();
        }

        void stop() override
        {
            m_stopped = true;
            m_pacer.stop();
        }

    private:
        void loadWav()
        {
            std::ifstream file(m_source.path, std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            WavData wav;
            // Emptied before the file is parsed, so a missing or unreadable file leaves no samples
            // and the input records silence.
            m_source.samples.clear();
            if (!readWav(bytes.data(), bytes.size(), wav))
                return;
            // Down-mix or spread to the recording's channels, then convert the rate.
            const std::size_t frames = wav.samples.size() / static_cast<std::size_t>(wav.channels);
            const std::size_t chans = static_cast<std::size_t>(m_format.channels);
            std::vector<float> mixed(frames * chans);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < wav.channels; ++c)
                    sum += wav.samples[f * static_cast<std::size_t>(wav.channels) + static_cast<std::size_t>(c)];
                // Each recorded channel gets the mean of the file's channels: a stereo frame of
                // 0.2 and 0.6 becomes 0.4 everywhere.
                for (std::size_t c = 0; c < chans; ++c)
                    mixed[f * chans + c] = sum / static_cast<float>(wav.channels);
            }
            if (wav.sampleRate == m_format.rate) {
                m_source.samples = std::move(mixed);
                return;
            }
            Resampler resampler(m_format.channels, wav.sampleRate, m_format.rate, 5);
            // Multiplies before dividing, so 44100 frames at 44100 Hz give 48000 for a 48000 Hz
            // recording, plus 64 frames of room.
            std::size_t outFrames = frames * static_cast<std::size_t>(m_format.rate) / static_cast<std::size_t>(wav.sampleRate) + 64;
            m_source.samples.resize(outFrames * chans);
            std::size_t inFrames = frames;
            resampler.process(mixed.data(), inFrames, m_source.samples.data(), outFrames);
            m_source.samples.resize(outFrames * chans);
        }

        std::shared_ptr<NullBackend::Shared> m_shared;
        std::string m_driver;
        StreamFormat m_format;
        bool m_paced;
        bool m_failed = false;
        testing::NullSource m_source;
        std::uint64_t m_position = 0;
        std::size_t m_index = 0;
        std::atomic<bool> m_stopped { false };
        Pacer m_pacer;
    };

} // namespace

NullBackend::NullBackend()
    : m_shared(std::make_shared<Shared>())
{
}

std::vector<DeviceDesc> NullBackend::devices(bool output) const
{
    std::lock_guard lock(m_shared->mutex);
    std::vector<DeviceDesc> list;
    for (const auto& d : output ? m_shared->outputs : m_shared->inputs)
        list.push_back({ d.driver, d.name, d.flags });
    return list;
}

// Turns the empty driver, which stands for the default, into the first listed device that has both
// of the lowest flag bits set, or into an empty string when there is none. A named driver is
// passed on without a look at the table.
std::string NullBackend::resolve(bool output, const std::string& driver) const
{
    if (!driver.empty())
        return driver;
    std::lock_guard lock(m_shared->mutex);
    const auto& list = output ? m_shared->outputs : m_shared->inputs;
    for (const auto& d : list) {
        if ((d.flags & 3u) == 3u)
            return d.driver;
    }
    return {};
}

std::unique_ptr<PlaybackOutput> NullBackend::openPlayback(const std::string& driver, const StreamFormat& format,
    OpenError& error)
{
    // Neither the device table nor the failure marks are consulted here; a mark shows at the first
    // write.
    return std::make_unique<NullOutput>(m_shared, resolve(true, driver), format, m_paced.load());
}

std::unique_ptr<CaptureInput> NullBackend::openCapture(const std::string& driver, const StreamFormat& format,
    OpenError& error)
{
    const std::string resolved = resolve(false, driver);
    testing::NullSource source;
    {
        std::lock_guard lock(m_shared->mutex);
        // A refusal may be scripted for the name asked for, for the device it resolves to, or for
        // any device. The first entry found is charged, so one opening uses up one refusal.
        for (const std::string& key : { driver, resolved, std::string("*") }) {
            auto denied = m_shared->deniedRecordings.find(key);
            if (denied != m_shared->deniedRecordings.end() && denied->second > 0) {
                if (--denied->second == 0)
                    m_shared->deniedRecordings.erase(denied);
                error.code = BASS_ERROR_DENIED;
                return nullptr;
            }
        }
        // A source set for the name asked for wins over one set for the resolved device. With
        // neither, the input keeps the default kind, silence.
        auto it = m_shared->sources.find(driver);
        if (it == m_shared->sources.end())
            it = m_shared->sources.find(resolved);
        if (it != m_shared->sources.end())
            source = it->second;
    }
    return std::make_unique<NullInput>(m_shared, resolved, format, m_paced.load(), std::move(source));
}

void NullBackend::setDevices(bool output, const std::vector<testing::NullDevice>& devices)
{
    {
        std::lock_guard lock(m_shared->mutex);
        (output ? m_shared->outputs : m_shared->inputs) = devices;
    }
    // Raised after the table was replaced, so whoever sees the new number also finds the new
    // table.
    ++m_generation;
}

void NullBackend::setSource(const std::string& driver, const testing::NullSource& source)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->sources[driver] = source;
}

std::vector<float> NullBackend::takeOutput(const std::string& driver)
{
    std::lock_guard lock(m_shared->mutex);
    auto it = m_shared->kept.find(driver);
    if (it == m_shared->kept.end())
        return {};
    std::vector<float> out = std::move(it->second);
    // A moved-from vector has unspecified contents; clearing it makes sure that the next write
    // starts from nothing.
    it->second.clear();
    return out;
}

// Leaves a mark for the stream to find at its next write or read. Calls repeated before that count
// once, since the marks form a set.
void NullBackend::fail(bool output, const std::string& driver)
{
    std::lock_guard lock(m_shared->mutex);
    (output ? m_shared->failedOutputs : m_shared->failedInputs).insert(driver);
}

void NullBackend::denyRecording(const std::string& driver, int count)
{
    std::lock_guard lock(m_shared->mutex);
    if (count > 0)
        m_shared->deniedRecordings[driver] = count;
    else
        m_shared->deniedRecordings.erase(driver);
}

// Having no shared block, this output keeps no samples, meets no scripted failure and is healthy
// until it is stopped.
std::unique_ptr<PlaybackOutput> makeSilentOutput(const StreamFormat& format, bool paced)
{
    return std::make_unique<NullOutput>(nullptr, std::string(), format, paced);
}

} // namespace audio_engine
