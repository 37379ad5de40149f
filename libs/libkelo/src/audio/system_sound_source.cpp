#include "audio/system_sound_source.h"

#include "flog.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr pa_usec_t blockUsec = 20000;
constexpr std::size_t blockFloats = std::size_t(SystemSoundSource::blockFrames) * SystemSoundSource::channels;
// A stream's sound starts being mixed once this much is buffered, and its
// oldest sound is dropped beyond the limit.
constexpr std::size_t primeFloats = 2 * blockFloats;
constexpr std::size_t limitFloats = 25 * blockFloats;
// A block due while a mixed stream has less than a block buffered waits this
// long for its sound (the server delivers late and in bursts when the
// machine is busy); the blocks held back follow at once when it comes. Kept
// under the stall that restarts the clock.
constexpr pa_usec_t lateUsec = 4 * blockUsec;
constexpr pa_usec_t stallUsec = 5 * blockUsec;
// How long the sound server may leave a connection unanswered, here and in the probe.
constexpr std::chrono::seconds connectTimeLimit(2);
constexpr pa_usec_t connectLimitUsec = std::chrono::duration_cast<std::chrono::microseconds>(connectTimeLimit).count();
// Samples below this magnitude count as silence.
constexpr float silenceThreshold = 6.103515625e-05f;

struct SinkInput {
    uint32_t index = 0;
    uint32_t sink = 0;
    qint64 pid = 0;
};

qint64 processIdOf(const pa_proplist* properties)
{
    const char* value = pa_proplist_gets(properties, PA_PROP_APPLICATION_PROCESS_ID);
    if (!value)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(value).toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// The parent of |pid| from the process table; 0 when it has ended.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.read(1024);
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() < 2 ? 0 : fields.at(1).toLongLong();
}

// Whether |pid| is |root| or was started by it (directly or further down).
bool descendsFrom(qint64 pid, qint64 root)
{
    // Process chains are short; the bound only guards against a loop.
    for (int depth = 0; depth < 256 && pid > 1; ++depth) {
        if (pid == root)
            return true;
        pid = parentOf(pid);
    }
    return false;
}

} // namespace

// Everything here runs on the sound server's thread, or under its lock.
struct SystemSoundSource::Engine {
    struct Capture {
        pa_stream* stream = nullptr;
        std::deque<float> buffered;
        bool primed = false;
        bool ended = false;
    };

    SystemSoundSource* owner = nullptr;
    Target target;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_time_event* timer = nullptr;
    pa_time_event* connectLimit = nullptr;
    pa_usec_t nextTick = 0;
    std::map<uint32_t, Capture> captures;
    std::map<uint32_t, std::string> monitors; // sink index → its monitor source
    std::vector<SinkInput> listed;
    bool listing = false;
    bool listAgain = false;
    bool ready = false;
    bool failed = false;
    std::vector<float> mix = std::vector<float>(blockFloats);

    ~Engine() { shutdown(); }

    bool connect()
    {
        loop = pa_threaded_mainloop_new();
        if (!loop)
            return false;
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Corvane shared sound");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "shared sound", properties);
        pa_proplist_free(properties);
        if (!context)
            return false;
        pa_context_set_state_callback(context, &Engine::onContextState, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        pa_threaded_mainloop_lock(loop);
        if (pa_threaded_mainloop_start(loop) < 0) {
            pa_threaded_mainloop_unlock(loop);
            return false;
        }
        // A server that takes the connection but does not answer (stopped, or
        // hung) is given up on when it has said nothing for as long as the probe
        // gives it; each step of the connection starts the time again.
        connectLimit = pa_context_rttime_new(context, pa_rtclock_now() + connectLimitUsec,
            &Engine::onConnectLimit, this);
        while (!ready && !failed)
            pa_threaded_mainloop_wait(loop);
        if (connectLimit)
            pa_threaded_mainloop_get_api(loop)->time_free(std::exchange(connectLimit, nullptr));
        if (ready) {
            pa_context_set_subscribe_callback(context, &Engine::onEvent, this);
            pa_operation* op = pa_context_subscribe(context,
                pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SINK), nullptr, nullptr);
            if (op)
                pa_operation_unref(op);
            refresh();
            nextTick = pa_rtclock_now() + blockUsec;
            timer = pa_context_rttime_new(context, nextTick, &Engine::onTick, this);
        }
        const bool ok = ready;
        pa_threaded_mainloop_unlock(loop);
        return ok;
    }

    void shutdown()
    {
        if (!loop)
            return;
        if (context) {
            pa_threaded_mainloop_lock(loop);
            dropTimer();
            for (auto& [index, capture] : captures)
                endStream(capture);
            captures.clear();
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            pa_context_unref(context);
            context = nullptr;
            pa_threaded_mainloop_unlock(loop);
        }
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
        loop = nullptr;
    }

    void dropTimer()
    {
        if (timer) {
            pa_threaded_mainloop_get_api(loop)->time_free(timer);
            timer = nullptr;
        }
    }

    static void endStream(Capture& capture)
    {
        if (!capture.stream)
            return;
        pa_stream_set_read_callback(capture.stream, nullptr, nullptr);
        pa_stream_set_state_callback(capture.stream, nullptr, nullptr);
        if (pa_stream_get_state(capture.stream) == PA_STREAM_READY
            || pa_stream_get_state(capture.stream) == PA_STREAM_CREATING)
            pa_stream_disconnect(capture.stream);
        pa_stream_unref(capture.stream);
        capture.stream = nullptr;
    }

    static void onContextState(pa_context* c, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            self->ready = true;
            pa_threaded_mainloop_signal(self->loop, 0);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            if (self->ready) {
                FLOG_WARNING << "sound server gone, shared sound ends";
                // No more blocks; the streams went with the server.
                self->dropTimer();
                for (auto& [index, capture] : self->captures)
                    endStream(capture);
                self->captures.clear();
            }
            self->ready = false;
            self->failed = true;
            pa_threaded_mainloop_signal(self->loop, 0);
            break;
        default:
            if (self->connectLimit)
                pa_context_rttime_restart(c, self->connectLimit, pa_rtclock_now() + connectLimitUsec);
            break;
        }
    }

    static void onConnectLimit(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        if (self->ready)
            return;
        FLOG_WARNING << "sound server did not answer in time";
        self->failed = true;
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t, uint32_t, void* userdata)
    {
        static_cast<Engine*>(userdata)->refresh();
    }

    // Lists sinks, then sink inputs, then follows the list. Events that come
    // during a listing make one more listing afterwards.
    void refresh()
    {
        if (!ready)
            return;
        if (listing) {
            listAgain = true;
            return;
        }
        listing = true;
        listAgain = false;
        monitors.clear();
        listed.clear();
        if (pa_operation* op = pa_context_get_sink_info_list(context, &Engine::onSink, this))
            pa_operation_unref(op);
        else
            listing = false;
    }

    static void onSink(pa_context* c, const pa_sink_info* info, int eol, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        if (eol == 0 && info) {
            if (info->monitor_source_name)
                self->monitors[info->index] = info->monitor_source_name;
            return;
        }
        if (eol < 0 || !self->ready) {
            self->listing = false;
            return;
        }
        if (pa_operation* op = pa_context_get_sink_input_info_list(c, &Engine::onSinkInput, self))
            pa_operation_unref(op);
        else
            self->listing = false;
    }

    static void onSinkInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        if (eol == 0 && info) {
            self->listed.push_back({ info->index, info->sink, processIdOf(info->proplist) });
            return;
        }
        self->listing = false;
        if (eol > 0 && self->ready)
            self->follow();
        if (self->listAgain)
            self->refresh();
    }

    bool wanted(const SinkInput& input) const
    {
        const qint64 self = qint64(getpid());
        if (input.pid == self)
            return false;
        if (target.everyProgram)
            return true;
        // A stream without a process id belongs to no window; this process
        // is never a target.
        if (input.pid == 0 || target.processId <= 0 || target.processId == self)
            return false;
        return descendsFrom(input.pid, target.processId);
    }

    void follow()
    {
        std::map<uint32_t, const SinkInput*> keep;
        for (const SinkInput& input : listed) {
            if (captures.count(input.index) || wanted(input))
                keep[input.index] = &input;
        }
        // A stream no longer listed has ended; what it sent is still mixed.
        for (auto& [index, capture] : captures) {
            if (!keep.count(index)) {
                endStream(capture);
                capture.ended = true;
            }
        }
        for (const auto& [index, input] : keep) {
            if (!captures.count(index))
                record(*input);
        }
    }

    void record(const SinkInput& input)
    {
        const auto monitor = monitors.find(input.sink);
        if (monitor == monitors.end())
            return;
        const pa_sample_spec format { PA_SAMPLE_FLOAT32LE, uint32_t(sampleRate), uint8_t(channels) };
        pa_stream* stream = pa_stream_new(context, "shared sound", &format, nullptr);
        if (!stream)
            return;
        pa_stream_set_monitor_stream(stream, input.index);
        Capture& capture = captures[input.index];
        capture.stream = stream;
        pa_stream_set_read_callback(stream, &Engine::onRead, this);
        pa_stream_set_state_callback(stream, &Engine::onStreamState, this);
        pa_buffer_attr attributes {};
        attributes.maxlength = uint32_t(-1);
        attributes.fragsize = uint32_t(blockFloats * sizeof(float));
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (pa_stream_connect_record(stream, monitor->second.c_str(), &attributes, flags) < 0) {
            FLOG_WARNING << "cannot record a playback stream" << flog::makeField("sinkInput", input.index)
                         << flog::makeField("error", pa_strerror(pa_context_errno(context)));
            capture.ended = true;
        }
    }

    Capture* captureOf(pa_stream* stream)
    {
        const uint32_t index = pa_stream_get_monitor_stream(stream);
        const auto it = captures.find(index);
        return it == captures.end() || it->second.stream != stream ? nullptr : &it->second;
    }

    static void onStreamState(pa_stream* stream, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
            return;
        // The playback stream ended (or was killed): dropped once its sound is played out.
        if (Capture* capture = self->captureOf(stream))
            capture->ended = true;
    }

    static void onRead(pa_stream* stream, std::size_t, void* userdata)
    {
        auto* self = static_cast<Engine*>(userdata);
        Capture* capture = self->captureOf(stream);
        const void* data = nullptr;
        std::size_t bytes = 0;
        while (pa_stream_readable_size(stream) > 0) {
            if (pa_stream_peek(stream, &data, &bytes) < 0)
                return;
            if (bytes == 0)
                break;
            if (data && capture) {
                const auto* samples = static_cast<const float*>(data);
                // Whole frames only.
                const std::size_t count = (bytes / sizeof(float)) & ~std::size_t(1);
                capture->buffered.insert(capture->buffered.end(), samples, samples + count);
                if (capture->buffered.size() > limitFloats)
                    capture->buffered.erase(capture->buffered.begin(),
                        capture->buffered.begin() + std::ptrdiff_t(capture->buffered.size() - limitFloats));
            }
            pa_stream_drop(stream);
        }
        // A block held back for this sound may go now.
        if (capture && self->nextTick <= pa_rtclock_now())
            self->pump();
    }

    static void onTick(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* userdata)
    {
        static_cast<Engine*>(userdata)->pump();
    }

    // Whether a stream being mixed has sound coming but not a block of it.
    bool waitingForSound() const
    {
        return std::any_of(captures.begin(), captures.end(), [](const auto& entry) {
            const Capture& capture = entry.second;
            return capture.primed && !capture.ended && capture.buffered.size() < blockFloats;
        });
    }

    // Emits the blocks that are due, and sets the timer for the next one (or
    // for the end of the wait for a late stream).
    void pump()
    {
        if (!timer)
            return;
        const pa_usec_t now = pa_rtclock_now();
        while (nextTick <= now) {
            if (waitingForSound() && now < nextTick + lateUsec) {
                pa_context_rttime_restart(context, timer, nextTick + lateUsec);
                return;
            }
            emitBlock();
            nextTick += blockUsec;
            // After a stall, start the clock anew rather than catch up in a burst.
            if (nextTick + stallUsec < now)
                nextTick = now + blockUsec;
        }
        pa_context_rttime_restart(context, timer, nextTick);
    }

    void emitBlock()
    {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (auto it = captures.begin(); it != captures.end();) {
            Capture& capture = it->second;
            // An ended stream's sound is played out, then the stream goes.
            if (capture.ended && capture.buffered.empty()) {
                endStream(capture);
                it = captures.erase(it);
                continue;
            }
            if (!capture.primed && (capture.ended || capture.buffered.size() >= primeFloats))
                capture.primed = true;
            if (capture.primed && !capture.ended && capture.buffered.size() < blockFloats) {
                // Ran dry (paused, or later than the wait): its sound is kept
                // whole, and mixed again once a little more has come.
                capture.primed = false;
            } else if (capture.primed) {
                const std::size_t take = std::min(blockFloats, capture.buffered.size());
                for (std::size_t i = 0; i < take; ++i)
                    mix[i] += capture.buffered[i];
                capture.buffered.erase(capture.buffered.begin(), capture.buffered.begin() + std::ptrdiff_t(take));
            }
            ++it;
        }
        AudioData block;
        block.samples = QList<float>(mix.begin(), mix.end());
        block.sampleRate = sampleRate;
        block.numChannels = channels;
        block.silent = std::all_of(mix.begin(), mix.end(), [](float s) { return std::fabs(s) < silenceThreshold; });
        emit owner->audioDataOut(block);
    }
};

SystemSoundSource::SystemSoundSource(Target target, QObject* parent)
    : QObject(parent)
    , m_target(target)
{
}

SystemSoundSource::~SystemSoundSource() { stop(); }

bool SystemSoundSource::start()
{
    if (m_engine)
        return true;
    auto engine = std::make_unique<Engine>();
    engine->owner = this;
    engine->target = m_target;
    if (!engine->connect()) {
        FLOG_WARNING << "no sound server, no shared sound" << flog::makeField("obj", this);
        return false;
    }
    m_engine = std::move(engine);
    FLOG_INFO << "shared sound started" << flog::makeField("obj", this)
              << flog::makeField("wholeSystem", m_target.everyProgram) << flog::makeField("pid", m_target.processId);
    return true;
}

void SystemSoundSource::stop() { m_engine.reset(); }

bool SystemSoundSource::isRunning() const { return m_engine != nullptr; }

int SystemSoundSource::capturedStreamCount() const
{
    if (!m_engine)
        return 0;
    pa_threaded_mainloop_lock(m_engine->loop);
    int count = 0;
    for (const auto& [index, capture] : m_engine->captures)
        count += capture.ended ? 0 : 1;
    pa_threaded_mainloop_unlock(m_engine->loop);
    return count;
}

bool SystemSoundSource::serverAvailable()
{
    static std::once_flag once;
    static bool available = false;
    std::call_once(once, [] {
        pa_mainloop* loop = pa_mainloop_new();
        pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "shared sound probe");
        if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            const auto deadline = std::chrono::steady_clock::now() + connectTimeLimit;
            while (std::chrono::steady_clock::now() < deadline) {
                const pa_context_state_t state = pa_context_get_state(context);
                if (state == PA_CONTEXT_READY) {
                    available = true;
                    break;
                }
                if (!PA_CONTEXT_IS_GOOD(state))
                    break;
                pa_mainloop_iterate(loop, 0, nullptr);
                usleep(1000);
            }
            pa_context_disconnect(context);
        }
        if (context)
            pa_context_unref(context);
        pa_mainloop_free(loop);
    });
    return available;
}
