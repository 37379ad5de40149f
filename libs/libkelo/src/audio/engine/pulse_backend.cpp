/*
 * Carries the engine's devices over to a PulseAudio server. A Connection runs PulseAudio's
 * threaded main loop and caches sinks, sources and default names as server events report them; a
 * PulseStream is one playback or recording on it. The main loop's lock guards the PulseAudio
 * objects and what stream callbacks share with engine threads, while the Connection's mutex guards
 * the cache alone. Engine threads wait on the loop and callbacks signal it. After a failure the
 * backend puts a new Connection in place, and older streams hold on to theirs until they are
 * destroyed.
 */
#include "audio/engine/pulse_backend.h"

#include "audio/engine/bass_compat.h"

#include "flog.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace audio_engine {

namespace {

    using clock = std::chrono::steady_clock;
    // One such span covers the context and the first device lists together; each stream opening
    // gets a span of its own.
    constexpr auto connectTimeout = std::chrono::seconds(3);

    // Counted for the whole process, over all streams and connections: raised on a main loop's
    // thread and read from others.
    std::atomic<std::uint64_t> underruns { 0 };

    // A copy of what the cache needs from a sink or source, since PulseAudio's own info is valid
    // only during the callback that brings it.
    struct DeviceRecord {
        std::string name;
        std::string description;
        bool monitor = false;
        // Or-ed into the device's flags as it is; 0 adds nothing.
        DWORD type = 0;
        int rate = 48000;
    };

    // The active port decides before the form factor, because it follows what is plugged in while
    // the form factor describes the device as a whole. An internal card whose active port is
    // headphones is thus reported as headphones. A handset counts as a headset, and a device that
    // matches nothing gets 0.
    DWORD typeOf(std::uint32_t portType, const char* formFactor)
    {
        if (portType == PA_DEVICE_PORT_TYPE_HEADSET)
            return BASS_DEVICE_TYPE_HEADSET;
        if (portType == PA_DEVICE_PORT_TYPE_HEADPHONES)
            return BASS_DEVICE_TYPE_HEADPHONES;
        if (formFactor) {
            if (std::strcmp(formFactor, "headset") == 0 || std::strcmp(formFactor, "handset") == 0)
                return BASS_DEVICE_TYPE_HEADSET;
            if (std::strcmp(formFactor, "headphone") == 0)
                return BASS_DEVICE_TYPE_HEADPHONES;
        }
        return 0;
    }

    // Codes without a counterpart become a driver error, so a failure is never reported as
    // success.
    int errorCode(int paError)
    {
        switch (paError) {
        case PA_ERR_ACCESS:
        case PA_ERR_AUTHKEY:
            return BASS_ERROR_DENIED;
        case PA_ERR_NOENTITY:
            return BASS_ERROR_DEVICE;
        default:
            return BASS_ERROR_DRIVER;
        }
    }

    // One connection to the server: main loop, context and the device cache
    // that subscription events keep current. Streams hold it while they live.
    class Connection : public std::enable_shared_from_this<Connection> {
    public:
        Connection(std::atomic<std::uint64_t>& generation)
            : m_generation(generation)
        {
        }

        ~Connection()
        {
            // Without a loop, connect() did not get past its first step and there is nothing to
            // undo.
            if (!m_loop)
                return;
            // The loop is stopped first and without its lock, because stopping joins the loop's
            // thread, which may need that lock to finish. From then on no callback runs in
            // parallel, so the context can be taken down unlocked. For the same reason the last
            // owner must not let go on the loop's own thread.
            pa_threaded_mainloop_stop(m_loop);
            if (m_context) {
                // Taken off before the disconnect, which changes the context's state and would
                // call onState() on an object being destroyed.
                pa_context_set_state_callback(m_context, nullptr, nullptr);
                pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
                pa_context_disconnect(m_context);
                pa_context_unref(m_context);
            }
            pa_threaded_mainloop_free(m_loop);
        }

        // Starts the loop, waits for the context to become ready and then for the first device
        // lists, so that after true the cache is filled. After false the object may be built in
        // part; the destructor copes with each stage, and the caller is expected to drop it rather
        // than try again.
        bool connect()
        {
            m_loop = pa_threaded_mainloop_new();
            if (!m_loop)
                return false;
            pa_proplist* props = pa_proplist_new();
            pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Corvane");
            pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "corvane");
            m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Corvane", props);
            pa_proplist_free(props);
            if (!m_context)
                return false;
            // Both callbacks are in place before the context connects and the loop's thread
            // starts, so no state change goes unseen.
            pa_context_set_state_callback(m_context, &Connection::onState, this);
            pa_context_set_subscribe_callback(m_context, &Connection::onSubscribe, this);
            // The client never starts a sound server itself.
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
                return false;
            if (pa_threaded_mainloop_start(m_loop) < 0)
                return false;
            const auto deadline = clock::now() + connectTimeout;
            for (;;) {
                // The lock is held just for the look at the state. The loop's thread needs it to
                // make progress, so it must be free during the sleep.
                pa_threaded_mainloop_lock(m_loop);
                const pa_context_state_t state = pa_context_get_state(m_context);
                pa_threaded_mainloop_unlock(m_loop);
                if (state == PA_CONTEXT_READY)
                    break;
                // A refused or lost connection ends the wait here instead of using up the
                // deadline.
                if (!PA_CONTEXT_IS_GOOD(state) || clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            pa_threaded_mainloop_lock(m_loop);
            // The subscription is requested ahead of the lists. A change made after a list was put
            // together then arrives as an event, so none falls between the two.
            pa_operation* ops[] = {
                pa_context_subscribe(m_context,
                    static_cast<pa_subscription_mask_t>(
                        PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
                    nullptr, nullptr),
                pa_context_get_sink_info_list(m_context, &Connection::onSink, this),
                pa_context_get_source_info_list(m_context, &Connection::onSource, this),
                pa_context_get_server_info(m_context, &Connection::onServer, this),
            };
            pa_threaded_mainloop_unlock(m_loop);
            bool done = false;
            while (!done && clock::now() < deadline) {
                done = true;
                pa_threaded_mainloop_lock(m_loop);
                // An operation is over when it has finished or was cancelled. A null entry is a
                // request that could not be made, and nothing is waited for there.
                for (auto* op : ops) {
                    if (op && pa_operation_get_state(op) == PA_OPERATION_RUNNING)
                        done = false;
                }
                pa_threaded_mainloop_unlock(m_loop);
                if (!done)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            pa_threaded_mainloop_lock(m_loop);
            for (auto* op : ops) {
                if (op)
                    pa_operation_unref(op);
            }
            pa_threaded_mainloop_unlock(m_loop);
            // Losing the connection cancels the operations, which looks the same as finishing
            // them; the failure flag tells the two apart.
            return done && !m_failed.load();
        }

        bool failed() const { return m_failed.load(); }
        pa_threaded_mainloop* loop() const { return m_loop; }
        pa_context* context() const { return m_context; }

        std::vector<DeviceDesc> devices(bool output) const
        {
            std::lock_guard lock(m_mutex);
            std::vector<DeviceDesc> list;
            const auto& records = output ? m_sinks : m_sources;
            // For recording, the default flag goes to the microphone that stands for the default,
            // which need not be the server's default source. It is worked out at each call,
            // because the server's default can change without any record changing.
            const std::string defaultName = output ? m_defaultSink : defaultMicrophoneLocked();
            for (const auto& [index, r] : records) {
                DWORD flags = BASS_DEVICE_ENABLED | r.type;
                if (r.name == defaultName)
                    flags |= BASS_DEVICE_DEFAULT;
                if (r.monitor)
                    flags |= BASS_DEVICE_LOOPBACK;
                list.push_back({ r.name, r.description.empty() ? r.name : r.description, flags });
            }
            return list;
        }

        // The microphone that stands for the system default: the server's
        // default source unless that is a monitor of a sink (which plays
        // what the loudspeakers play: other people's voices, the user's own
        // playback), else the first source that is no monitor; empty when
        // only monitors are left.
        std::string defaultMicrophone() const
        {
            std::lock_guard lock(m_mutex);
            return defaultMicrophoneLocked();
        }

        // Whether the server's own default source is that microphone, so
        // that a stream opened on the default follows the server's choice.
        bool defaultSourceIsMicrophone() const
        {
            std::lock_guard lock(m_mutex);
            const std::string microphone = defaultMicrophoneLocked();
            // With no microphone and no default source known, both names are empty and would
            // compare equal; the first test rules that out.
            return !microphone.empty() && microphone == m_defaultSource;
        }

        bool isMonitorSource(std::uint32_t index) const
        {
            std::lock_guard lock(m_mutex);
            // An index that the cache does not hold gives false.
            const auto found = m_sources.find(index);
            return found != m_sources.end() && found->second.monitor;
        }

        // An empty name asks for the default device, chosen just as in devices(). A name not in
        // the cache gets 48000, and so does every name once a failure has emptied the lists.
        int rate(bool output, const std::string& name) const
        {
            std::lock_guard lock(m_mutex);
            const auto& records = output ? m_sinks : m_sources;
            const std::string wanted = name.empty() ? (output ? m_defaultSink : defaultMicrophoneLocked()) : name;
            for (const auto& [index, r] : records) {
                if (r.name == wanted)
                    return r.rate;
            }
            return 48000;
        }

    private:
        // Callers release the cache's mutex first, so the new number appears only when the new
        // contents can be read.
        void changed() { ++m_generation; }

        // The caller holds m_mutex, which cannot be taken twice by one thread; the public
        // functions lock it and then come here. The map is ordered by the server's index, so the
        // fallback is the microphone with the lowest one: with a monitor at 3 as the default and
        // microphones at 5 and 8, the result is the one at 5.
        std::string defaultMicrophoneLocked() const
        {
            const std::string* first = nullptr;
            for (const auto& [index, r] : m_sources) {
                if (r.monitor)
                    continue;
                if (r.name == m_defaultSource)
                    return r.name;
                if (!first)
                    first = &r.name;
            }
            return first ? *first : std::string();
        }

        // Runs on the loop's thread with the loop's lock held, as the other PulseAudio callbacks
        // here do.
        static void onState(pa_context* c, void* user)
        {
            auto* self = static_cast<Connection*>(user);
            const pa_context_state_t state = pa_context_get_state(c);
            if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
                // The exchange lets only the first report through, so the lists are emptied and
                // the change is counted once even if another final state follows.
                if (!self->m_failed.exchange(true)) {
                    {
                        std::lock_guard lock(self->m_mutex);
                        self->m_sinks.clear();
                        self->m_sources.clear();
                    }
                    self->changed();
                }
            }
            // Threads waiting in a stream's write(), read() or waitForRoom() wake up and look at
            // their stream's state again.
            pa_threaded_mainloop_signal(self->m_loop, 0);
        }

        // An event tells which object changed but not how. A new or changed device is therefore
        // asked for again by its index, and the answer comes through the same callback that filled
        // the first list. A removal needs no question: the record is erased right here.
        static void onSubscribe(pa_context* c, pa_subscription_event_type_t t, std::uint32_t index, void* user)
        {
            auto* self = static_cast<Connection*>(user);
            const auto facility = t & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
            const auto type = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
            pa_operation* op = nullptr;
            if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
                op = pa_context_get_server_info(c, &Connection::onServer, self);
            } else if (facility == PA_SUBSCRIPTION_EVENT_SINK || facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
                const bool sink = facility == PA_SUBSCRIPTION_EVENT_SINK;
                if (type == PA_SUBSCRIPTION_EVENT_REMOVE) {
                    {
                        std::lock_guard lock(self->m_mutex);
                        (sink ? self->m_sinks : self->m_sources).erase(index);
                    }
                    self->changed();
                } else if (sink) {
                    op = pa_context_get_sink_info_by_index(c, index, &Connection::onSink, self);
                } else {
                    op = pa_context_get_source_info_by_index(c, index, &Connection::onSource, self);
                }
            }
            // This gives up the handle alone; the request runs on and its callback still comes.
            if (op)
                pa_operation_unref(op);
        }

        static void onSink(pa_context*, const pa_sink_info* info, int eol, void* user)
        {
            // The end of a list arrives as a call of its own without a device, and so does an
            // error, for instance when the sink vanished before its info was fetched.
            if (eol != 0 || !info)
                return;
            auto* self = static_cast<Connection*>(user);
            DeviceRecord r;
            r.name = info->name ? info->name : "";
            r.description = info->description ? info->description : "";
            r.type = typeOf(info->active_port ? info->active_port->type : 0,
                pa_proplist_gets(info->proplist, PA_PROP_DEVICE_FORM_FACTOR));
            r.rate = static_cast<int>(info->sample_spec.rate);
            {
                std::lock_guard lock(self->m_mutex);
                // Assigning by index serves a sink seen for the first time and a change to a known
                // one alike.
                self->m_sinks[info->index] = r;
            }
            self->changed();
        }

        static void onSource(pa_context*, const pa_source_info* info, int eol, void* user)
        {
            if (eol != 0 || !info)
                return;
            auto* self = static_cast<Connection*>(user);
            DeviceRecord r;
            r.name = info->name ? info->name : "";
            r.description = info->description ? info->description : "";
            // The monitor of a sink names that sink here; a real input holds the invalid index.
            r.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
            r.type = typeOf(info->active_port ? info->active_port->type : 0,
                pa_proplist_gets(info->proplist, PA_PROP_DEVICE_FORM_FACTOR));
            r.rate = static_cast<int>(info->sample_spec.rate);
            {
                std::lock_guard lock(self->m_mutex);
                self->m_sources[info->index] = r;
            }
            self->changed();
        }

        // The default names arrive apart from the device lists and may name a device that is not
        // cached. They are stored as they come and matched against the records at each query.
        static void onServer(pa_context*, const pa_server_info* info, void* user)
        {
            if (!info)
                return;
            auto* self = static_cast<Connection*>(user);
            {
                std::lock_guard lock(self->m_mutex);
                self->m_defaultSink = info->default_sink_name ? info->default_sink_name : "";
                self->m_defaultSource = info->default_source_name ? info->default_source_name : "";
            }
            self->changed();
        }

        // The backend's own counter rather than a copy, so the numbers keep rising across
        // connections. It must outlive this object, and with it the streams that hold the
        // connection.
        std::atomic<std::uint64_t>& m_generation;
        pa_threaded_mainloop* m_loop = nullptr;
        pa_context* m_context = nullptr;
        // Set once and never cleared: a lost connection is replaced by a new object, not revived.
        std::atomic<bool> m_failed { false };
        // Guards the two maps and the default names. Callbacks take it while they hold the loop's
        // lock, so a thread that holds this mutex must not wait for the loop's lock, or the two
        // would block each other.
        mutable std::mutex m_mutex;
        // Keyed by the server's index, which is what events carry; the rest of the engine knows
        // devices by name.
        std::map<std::uint32_t, DeviceRecord> m_sinks;
        std::map<std::uint32_t, DeviceRecord> m_sources;
        std::string m_defaultSink;
        std::string m_defaultSource;
    };

    // A playback or record stream of float samples on one connection.
    class PulseStream {
    public:
        // Nothing is asked of the server yet. open() must have succeeded before any other method
        // is called, since they use m_stream without testing it.
        PulseStream(std::shared_ptr<Connection> connection, bool playback)
            : m_connection(std::move(connection))
            , m_playback(playback)
        {
        }

        ~PulseStream()
        {
            // Holding the lock keeps callbacks out while the stream is taken apart. The connection
            // is a member and is let go only after this body, so its loop still exists here.
            pa_threaded_mainloop_lock(m_connection->loop());
            if (m_stream) {
                pa_stream_set_state_callback(m_stream, nullptr, nullptr);
                pa_stream_set_write_callback(m_stream, nullptr, nullptr);
                pa_stream_set_underflow_callback(m_stream, nullptr, nullptr);
                pa_stream_set_read_callback(m_stream, nullptr, nullptr);
                pa_stream_disconnect(m_stream);
                pa_stream_unref(m_stream);
            }
            pa_threaded_mainloop_unlock(m_connection->loop());
        }

        // |followsDefault|: a recording that stands for the default
        // microphone; the server may move it, but once it moves it onto a
        // monitor the recording fails instead of sending the sink's sound.
        bool open(const std::string& device, const StreamFormat& format, OpenError& error, bool followsDefault = false)
        {
            // Stereo gives 8 bytes. PulseAudio takes and delivers whole frames, so the byte counts
            // that follow are multiples of this.
            m_frameBytes = static_cast<std::size_t>(format.channels) * sizeof(float);
            m_channels = format.channels;
            auto* loop = m_connection->loop();
            pa_threaded_mainloop_lock(loop);
            pa_sample_spec spec { PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(format.rate),
                static_cast<std::uint8_t>(format.channels) };
            m_stream = pa_stream_new(m_connection->context(), m_playback ? "Corvane playback" : "Corvane recording",
                &spec, nullptr);
            if (!m_stream) {
                error.code = errorCode(pa_context_errno(m_connection->context()));
                pa_threaded_mainloop_unlock(loop);
                return false;
            }
            // Registered before the stream connects, so that even an early failure reaches it.
            pa_stream_set_state_callback(m_stream, &PulseStream::onState, this);
            if (!m_playback && followsDefault)
                pa_stream_set_moved_callback(m_stream, &PulseStream::onMoved, this);
            // Divides down to whole frames before turning them into bytes: 5 ms at 44100 Hz are
            // 220 frames, in stereo 1760 bytes.
            const auto bytesFor = [&](int ms) {
                return static_cast<std::uint32_t>(static_cast<std::size_t>(format.rate) * static_cast<std::size_t>(ms)
                    / 1000u * m_frameBytes);
            };
            // Playback: the device thread renders a period only once it fits
            // (waitForRoom), so a rendered sample waits in the server's queue
            // alone. The target is two and a half periods, asked for in half
            // periods; the server takes part of it for the device's own
            // latency and keeps the rest as the queue, which then holds about
            // a period or more when the next one is rendered: the margin
            // against a device thread woken late on a busy machine. The
            // stream starts as soon as the first period is queued. The device
            // buffer length bounds what it may hold.
            // Recording: half-period fragments, so that a period's block is
            // complete soon after its last sample was captured.
            const int halfPeriod = std::max(1, format.periodMs / 2);
            // With periods of 10 ms the half is 5 and the target 25 ms; a device buffer of 20 ms
            // would cut it to 20.
            const int target = std::min(format.bufferMs, 2 * format.periodMs + halfPeriod);
            pa_buffer_attr attr;
            // The value -1 leaves a field to the server. It stands in the fields that do not
            // matter for the stream's direction.
            attr.maxlength = m_playback ? bytesFor(std::max(format.bufferMs, target)) : static_cast<std::uint32_t>(-1);
            attr.tlength = m_playback ? bytesFor(target) : static_cast<std::uint32_t>(-1);
            attr.prebuf = m_playback ? bytesFor(format.periodMs) : static_cast<std::uint32_t>(-1);
            attr.minreq = m_playback ? bytesFor(halfPeriod) : static_cast<std::uint32_t>(-1);
            attr.fragsize = m_playback ? static_cast<std::uint32_t>(-1) : bytesFor(halfPeriod);
            // A named device must not silently move elsewhere: its removal fails the stream.
            int flags = PA_STREAM_ADJUST_LATENCY;
            // A recording of the default may carry a device name too, when a microphone stands in
            // for a monitor. It is still not pinned, so the name alone does not decide.
            if (!device.empty() && !followsDefault)
                flags |= PA_STREAM_DONT_MOVE;
            const char* name = device.empty() ? nullptr : device.c_str();
            int result = 0;
            if (m_playback) {
                pa_stream_set_write_callback(m_stream, &PulseStream::onRequest, this);
                pa_stream_set_underflow_callback(m_stream, &PulseStream::onUnderflow, this);
                result = pa_stream_connect_playback(
                    m_stream, name, &attr, static_cast<pa_stream_flags_t>(flags), nullptr, nullptr);
            } else {
                pa_stream_set_read_callback(m_stream, &PulseStream::onRead, this);
                result = pa_stream_connect_record(m_stream, name, &attr, static_cast<pa_stream_flags_t>(flags));
            }
            // A negative result means that the request could not be made at all. A refusal by the
            // server comes later, as a failed state after the wait.
            if (result < 0) {
                error.code = errorCode(pa_context_errno(m_connection->context()));
                pa_threaded_mainloop_unlock(loop);
                return false;
            }
            const auto deadline = clock::now() + connectTimeout;
            pa_stream_state_t state = pa_stream_get_state(m_stream);
            // The loop's thread needs the lock to handle the server's answer, so it is given up
            // for every sleep. It is free at the timeout's return as well, whereas the other ways
            // out of this method have to release it themselves.
            while (state == PA_STREAM_CREATING || state == PA_STREAM_UNCONNECTED) {
                pa_threaded_mainloop_unlock(loop);
                if (clock::now() > deadline) {
                    error.code = BASS_ERROR_DRIVER;
                    return false;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                pa_threaded_mainloop_lock(loop);
                state = pa_stream_get_state(m_stream);
            }
            if (state != PA_STREAM_READY) {
                error.code = errorCode(pa_context_errno(m_connection->context()));
                pa_threaded_mainloop_unlock(loop);
                return false;
            }
            // The server may have placed a default-following recording on a monitor already.
            if (!m_playback && followsDefault && m_connection->isMonitorSource(pa_stream_get_device_index(m_stream))) {
                // onMoved() hears of later moves only, so the first placement has to be caught
                // here.
                error.code = BASS_ERROR_DEVICE;
                pa_threaded_mainloop_unlock(loop);
                return false;
            }
            pa_threaded_mainloop_unlock(loop);
            return true;
        }

        // Blocks until all frames are queued, piece by piece as room appears. After false, part of
        // the block may have been queued already.
        bool write(const float* data, std::size_t frames)
        {
            auto* loop = m_connection->loop();
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
            const std::size_t total = frames * m_frameBytes;
            std::size_t offset = 0;
            pa_threaded_mainloop_lock(loop);
            while (offset < total) {
                const std::optional<std::size_t> writable = room();
                if (!writable) {
                    pa_threaded_mainloop_unlock(loop);
                    return false;
                }
                // Rounded down to whole frames: room for 20 bytes in stereo lets 16 through, and
                // room for less than one frame counts as none.
                const std::size_t n = std::min(*writable, total - offset) / m_frameBytes * m_frameBytes;
                if (n == 0) {
                    // The wait releases the loop's lock and takes it again, so callbacks can run
                    // meanwhile. A signal may be meant for another stream on the same loop, so the
                    // room is asked for anew after each one.
                    pa_threaded_mainloop_wait(loop);
                    continue;
                }
                // Given no function to free the data, PulseAudio copies it, so the caller may
                // reuse the buffer as soon as this returns.
                if (pa_stream_write(m_stream, bytes + offset, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
                    pa_threaded_mainloop_unlock(loop);
                    return false;
                }
                offset += n;
            }
            pa_threaded_mainloop_unlock(loop);
            return true;
        }

        // Lets the caller render a period only when it can be queued without blocking. Nothing is
        // reserved: the room stays because this stream's own writes are what fills the queue.
        bool waitForRoom(std::size_t frames)
        {
            auto* loop = m_connection->loop();
            pa_threaded_mainloop_lock(loop);
            // Never more than the server lets the queue hold.
            std::size_t total = frames * m_frameBytes;
            // The server may have granted a shorter queue than open() asked for, and waiting for
            // more than that could last forever. With 3840 bytes wanted and 1920 granted, it waits
            // for 1920.
            if (const pa_buffer_attr* granted = pa_stream_get_buffer_attr(m_stream))
                total = std::min<std::size_t>(total, granted->tlength / m_frameBytes * m_frameBytes);
            for (;;) {
                const std::optional<std::size_t> writable = room();
                if (!writable || *writable >= total) {
                    pa_threaded_mainloop_unlock(loop);
                    // A value here means enough room; no value means that the stream was stopped
                    // or failed.
                    return writable.has_value();
                }
                pa_threaded_mainloop_wait(loop);
            }
        }

        // Takes a whole block from the front of what onRead() collected. The stop flag and the
        // stream's state are looked at only while bytes are lacking, so a block that is already
        // complete is still delivered after a stop.
        bool read(float* data, std::size_t frames)
        {
            auto* loop = m_connection->loop();
            const std::size_t total = frames * m_frameBytes;
            pa_threaded_mainloop_lock(loop);
            while (m_captured.size() < total) {
                if (m_stopped.load() || m_onMonitor || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
                    pa_threaded_mainloop_unlock(loop);
                    return false;
                }
                pa_threaded_mainloop_wait(loop);
            }
            std::memcpy(data, m_captured.data(), total);
            // Fragments need not line up with the blocks asked for; what is left moves to the
            // front for the next call.
            m_captured.erase(m_captured.begin(), m_captured.begin() + static_cast<std::ptrdiff_t>(total));
            pa_threaded_mainloop_unlock(loop);
            return true;
        }

        void stop()
        {
            // Waiting threads test the flag with the loop's lock held and give the lock up only by
            // waiting. The signal below is sent under that lock, so it cannot slip in between a
            // thread's test and its wait.
            m_stopped = true;
            pa_threaded_mainloop_lock(m_connection->loop());
            // From here on onState() no longer calls into the suspended device.
            m_wake = nullptr;
            pa_threaded_mainloop_signal(m_connection->loop(), 0);
            pa_threaded_mainloop_unlock(m_connection->loop());
        }

        // Corks the stream, so that neither the server nor the main loop
        // asks for audio while nothing plays and the sink may suspend. The
        // silence still queued stays: after the uncork the next sound plays
        // behind it as behind a running stream's queue, which keeps the
        // margin against a device thread woken late (a flushed queue would
        // start playing with its first period alone and run dry at once).
        void suspend(std::function<void()> wake)
        {
            auto* loop = m_connection->loop();
            pa_threaded_mainloop_lock(loop);
            // Stored under the same hold of the lock as the state check. A failure that comes
            // later calls it; one that came before does not, and shows through healthy() instead.
            m_wake = std::move(wake);
            if (pa_stream_get_state(m_stream) == PA_STREAM_READY) {
                // The request goes out without waiting for the server's answer, and only the
                // handle is given up.
                if (pa_operation* op = pa_stream_cork(m_stream, 1, nullptr, nullptr))
                    pa_operation_unref(op);
            }
            pa_threaded_mainloop_unlock(loop);
        }

        void resume()
        {
            auto* loop = m_connection->loop();
            pa_threaded_mainloop_lock(loop);
            // A running device learns of a failure from its next write, so the call is no longer
            // needed.
            m_wake = nullptr;
            if (pa_stream_get_state(m_stream) == PA_STREAM_READY) {
                if (pa_operation* op = pa_stream_cork(m_stream, 0, nullptr, nullptr))
                    pa_operation_unref(op);
            }
            pa_threaded_mainloop_unlock(loop);
        }

        bool healthy()
        {
            auto* loop = m_connection->loop();
            pa_threaded_mainloop_lock(loop);
            // Any answer will do, zero included: a full queue is healthy.
            const bool good = room().has_value();
            pa_threaded_mainloop_unlock(loop);
            return good;
        }

    private:
        // The bytes the server's queue has room for; nothing once the stream
        // was stopped or failed. The loop's lock is held.
        std::optional<std::size_t> room() const
        {
            if (m_stopped.load() || pa_stream_get_state(m_stream) != PA_STREAM_READY)
                return std::nullopt;
            const std::size_t writable = pa_stream_writable_size(m_stream);
            // PulseAudio reports an error as -1, which is the largest value of this unsigned type
            // and would otherwise pass for endless room.
            if (writable == static_cast<std::size_t>(-1))
                return std::nullopt;
            return writable;
        }

        // Wakes every thread waiting on the loop, whichever stream it serves; each checks its own
        // condition again.
        static void onSignal(pa_stream*, void* user)
        {
            auto* self = static_cast<PulseStream*>(user);
            pa_threaded_mainloop_signal(self->m_connection->loop(), 0);
        }

        // The byte count offered is ignored, because write() and waitForRoom() ask for the current
        // room themselves.
        static void onRequest(pa_stream* s, std::size_t, void* user) { onSignal(s, user); }

        static void onState(pa_stream* s, void* user)
        {
            auto* self = static_cast<PulseStream*>(user);
            // The stored function runs on the loop's thread with its lock held. It must not call
            // back into methods of this stream that take the lock, nor wait for a thread that
            // needs it.
            if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s)) && self->m_wake)
                self->m_wake(); // a suspended device finds out that it failed
            onSignal(s, user);
        }

        static void onMoved(pa_stream* s, void* user)
        {
            auto* self = static_cast<PulseStream*>(user);
            // The index is already that of the new source. A move from one microphone to another
            // passes, and the recording goes on.
            if (!self->m_connection->isMonitorSource(pa_stream_get_device_index(s)))
                return;
            FLOG_WARNING << "the sound server moved the default microphone's recording onto a monitor, ending it"
                         << flog::makeField("source", pa_stream_get_device_name(s) ? pa_stream_get_device_name(s) : "");
            // Never reset: moving back to a microphone does not revive this stream, and a new one
            // has to be opened.
            self->m_onMonitor = true;
            // read() hands out a complete block before it looks at the flag. Emptying the buffer
            // makes it come up short, see the flag and fail.
            self->m_captured.clear();
            onSignal(s, user);
        }

        static void onUnderflow(pa_stream*, void* user)
        {
            // Not while stopping: the last period then plays out and nothing follows.
            if (!static_cast<PulseStream*>(user)->m_stopped.load())
                ++underruns;
        }

        static void onRead(pa_stream* s, std::size_t, void* user)
        {
            auto* self = static_cast<PulseStream*>(user);
            // One call may stand for several fragments, so they are taken until none is left.
            while (pa_stream_readable_size(s) > 0) {
                const void* data = nullptr;
                std::size_t n = 0;
                // A length of 0 means that the buffer is empty. There is no fragment to drop then,
                // so the loop ends before pa_stream_drop().
                if (pa_stream_peek(s, &data, &n) < 0 || n == 0)
                    break;
                const auto* bytes = static_cast<const std::uint8_t*>(data);
                // A monitor's sound is never delivered as the microphone's.
                if (self->m_onMonitor) {
                } else if (bytes) {
                    self->m_captured.insert(self->m_captured.end(), bytes, bytes + n);
                } else {
                    self->m_captured.insert(self->m_captured.end(), n, 0); // a hole reads as silence
                }
                // Each fragment taken has to be dropped, also a hole or a monitor's sound, or the
                // next peek would return the same one again.
                pa_stream_drop(s);
            }
            // Keep at most one second when nobody reads.
            const std::size_t bound = 48000u * self->m_frameBytes;
            if (self->m_captured.size() > bound) {
                // The oldest bytes go, in whole frames, so that the channels stay in step. In mono
                // the bound is 192000 bytes, and 200000 collected bytes lose their first 8000.
                const std::size_t drop = (self->m_captured.size() - bound) / self->m_frameBytes * self->m_frameBytes;
                self->m_captured.erase(self->m_captured.begin(),
                    self->m_captured.begin() + static_cast<std::ptrdiff_t>(drop));
            }
            pa_threaded_mainloop_signal(self->m_connection->loop(), 0);
        }

        // Keeps this stream's loop and context alive even after the backend has moved on to
        // another connection.
        std::shared_ptr<Connection> m_connection;
        bool m_playback;
        pa_stream* m_stream = nullptr;
        std::size_t m_frameBytes = 4;
        int m_channels = 1;
        // Final once set: resume() undoes suspend(), not stop(). It is atomic because stop() sets
        // it before taking the loop's lock.
        std::atomic<bool> m_stopped { false };
        // Raw bytes of captured frames, filled by onRead() and taken by read(), both under the
        // loop's lock.
        std::vector<std::uint8_t> m_captured;
        bool m_onMonitor = false; // the loop's lock guards it
        std::function<void()> m_wake; // the loop's lock guards it
    };

    // Fits a playback stream to the engine's interface. The stream has to be opened before it is
    // handed over.
    class PulseOutput : public PlaybackOutput {
    public:
        explicit PulseOutput(std::unique_ptr<PulseStream> stream)
            : m_stream(std::move(stream))
        {
        }
        bool write(const float* data, std::size_t frames) override { return m_stream->write(data, frames); }
        bool waitForRoom(std::size_t frames) override { return m_stream->waitForRoom(frames); }
        void stop() override { m_stream->stop(); }
        void suspend(std::function<void()> wake) override { m_stream->suspend(std::move(wake)); }
        void resume() override { m_stream->resume(); }
        bool healthy() override { return m_stream->healthy(); }

    private:
        std::unique_ptr<PulseStream> m_stream;
    };

    // The recording counterpart, likewise given an opened stream.
    class PulseInput : public CaptureInput {
    public:
        explicit PulseInput(std::unique_ptr<PulseStream> stream)
            : m_stream(std::move(stream))
        {
        }
        bool read(float* data, std::size_t frames) override { return m_stream->read(data, frames); }
        void stop() override { m_stream->stop(); }

    private:
        std::unique_ptr<PulseStream> m_stream;
    };

    // Holds the current connection, if there is one. Each method works on its own shared_ptr copy,
    // so a replacement made meanwhile does not take the connection away in the middle of a call.
    class PulseBackend : public DeviceBackend {
    public:
        const char* name() const override { return "pulse"; }
        std::uint64_t generation() const override { return m_generation.load(); }

        std::vector<DeviceDesc> devices(bool output) const override
        {
            auto c = connection();
            if (!c || c->failed())
                return {};
            return c->devices(output);
        }

        bool hasDefault(bool output) const override
        {
            // For playback the server picks the sink of a stream opened without a name, so a
            // default is taken for granted. For recording a real microphone has to exist.
            if (output)
                return true;
            auto c = connection();
            return c && !c->failed() && !c->defaultMicrophone().empty();
        }

        void refresh() override
        {
            auto c = connection();
            if (c && !c->failed())
                return;
            const auto now = clock::now();
            // An attempt may block for as long as connectTimeout, so they start at least one
            // second apart. The clock's zero point stands for no attempt made from here yet.
            if (m_lastAttempt.time_since_epoch().count() != 0 && now - m_lastAttempt < std::chrono::seconds(1))
                return;
            m_lastAttempt = now;
            connect();
        }

        bool connect()
        {
            // Connects without holding m_mutex, so other threads are not held up during the wait.
            // The new connection becomes visible only once it is ready; after a failed attempt the
            // old one stays.
            auto fresh = std::make_shared<Connection>(m_generation);
            const bool connected = fresh->connect();
            if (connected) {
                std::lock_guard lock(m_mutex);
                m_connection = fresh;
            }
            // Counted whichever way the attempt went.
            ++m_generation;
            return connected;
        }

        std::unique_ptr<PlaybackOutput> openPlayback(const std::string& driver, const StreamFormat& format,
            OpenError& error) override
        {
            // Whenever null is returned, |error| holds a code, set here or by the stream's open().
            auto c = connection();
            if (!c || c->failed()) {
                error.code = BASS_ERROR_DRIVER;
                return nullptr;
            }
            auto stream = std::make_unique<PulseStream>(c, true);
            if (!stream->open(driver, format, error))
                return nullptr;
            return std::make_unique<PulseOutput>(std::move(stream));
        }

        std::unique_ptr<CaptureInput> openCapture(const std::string& driver, const StreamFormat& format,
            OpenError& error) override
        {
            auto c = connection();
            if (!c || c->failed()) {
                error.code = BASS_ERROR_DRIVER;
                return nullptr;
            }
            // The default is the default microphone: the server's default
            // source followed as it moves, or, while that is a monitor, the
            // first real source; none when only monitors are left. A monitor
            // is recorded only when it is asked for by name.
            std::string source = driver;
            const bool followsDefault = driver.empty();
            if (followsDefault) {
                source = c->defaultMicrophone();
                if (source.empty()) {
                    error.code = BASS_ERROR_DEVICE;
                    return nullptr;
                }
                // Without a name the server places the recording on its default source and may
                // move it along. When the default is a monitor, the name stays and the recording
                // opens on the microphone chosen in its place. The cache can change between these
                // questions, so open() checks where the stream really landed.
                if (c->defaultSourceIsMicrophone())
                    source.clear();
            }
            auto stream = std::make_unique<PulseStream>(c, false);
            if (!stream->open(source, format, error, followsDefault))
                return nullptr;
            return std::make_unique<PulseInput>(std::move(stream));
        }

        int nativeRate(bool output, const std::string& driver) const override
        {
            auto c = connection();
            // A lost connection still answers, with 48000, as its lists are empty.
            return c ? c->rate(output, driver) : 48000;
        }

    private:
        std::shared_ptr<Connection> connection() const
        {
            std::lock_guard lock(m_mutex);
            return m_connection;
        }

        // Guards the pointer alone; a connection looks after its own state.
        mutable std::mutex m_mutex;
        std::shared_ptr<Connection> m_connection;
        std::atomic<std::uint64_t> m_generation { 1 };
        clock::time_point m_lastAttempt {};
    };

} // namespace

std::uint64_t pulsePlaybackUnderruns() { return underruns.load(); }

// Makes the first attempt before returning, so the call can block for up to connectTimeout. With
// |evenUnconnected| a backend without a server is returned too: its device lists stay empty and
// its openings fail until refresh() gets through.
std::unique_ptr<DeviceBackend> makePulseBackend(bool evenUnconnected)
{
    auto backend = std::make_unique<PulseBackend>();
    if (!backend->connect() && !evenUnconnected)
        return nullptr;
    return backend;
}

} // namespace audio_engine
