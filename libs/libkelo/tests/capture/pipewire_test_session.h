// A PipeWire of the test's own: the daemon (with a small configuration of
// ours: the native protocol, client nodes, links and a dummy driver, nothing
// that reaches devices or other buses) and WirePlumber, which links the
// streams, both in the test's XDG_RUNTIME_DIR; and a producer of a known
// picture: vertical bars of eight colours, sent as a driving video source on
// a PipeWire thread of its own, with the faults the capture must survive.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace pipewiretest {

// The bars, left to right, as R, G, B.
inline const std::array<QColor, 8>& barColours()
{
    // A function's static is initialised once, even with several threads calling, which matters as
    // fillRow() gets here from the producer's PipeWire thread.
    static const std::array<QColor, 8> colours { QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255),
        QColor(0, 255, 0), QColor(255, 0, 255), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0) };
    return colours;
}

// The bar at column |x| of a picture |width| wide.
inline QColor barAt(int x, int width) { return barColours().at(std::clamp(x * 8 / width, 0, 7)); }

// Daemons::start() writes this text out unchanged. core.name also names the socket in
// XDG_RUNTIME_DIR, so it has to agree with socketPath(); if only one of them changes,
// waitForSocket() runs into its timeout.
inline const char daemonConfiguration[] = R"(
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    support.dbus = false
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-access }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = spa-node-factory
        args = {
            factory.name = support.node.driver
            node.name = Dummy-Driver
            node.group = pipewire.dummy
            priority.driver = 20000
        }
    }
]
)";

// The daemon and the session manager; stopped when this goes.
class Daemons {
public:
    // Nothing runs until start() is called.
    Daemons() = default;
    ~Daemons() { stop(); }
    Daemons(const Daemons&) = delete;
    Daemons& operator=(const Daemons&) = delete;

    // Read from the environment at each call. The child processes inherit the same variable, so it
    // must not change between start() and the last connection.
    static QString socketPath() { return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pipewire-0"); }

    // Brings things up in the order they depend on each other: configuration file, daemon, its
    // socket, then the session manager, which is a client of the daemon. On failure |error|, which
    // must not be null, gets the reason, and whatever already runs is left to stop() or the
    // destructor. Call it from a thread that lives as long as the daemons: the parent-death signal
    // set below follows the thread that started them, not the whole process.
    bool start(QString* error)
    {
        // With the variable empty, socketPath() would be /pipewire-0, at the root of the file
        // system.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            *error = QStringLiteral("no XDG_RUNTIME_DIR");
            return false;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("pipewire")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("wireplumber")).isEmpty()) {
            *error = QStringLiteral("pipewire or wireplumber is not installed");
            return false;
        }
        const QString config = m_dir.filePath(QStringLiteral("pipewire.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly) || file.write(daemonConfiguration) < 0) {
            *error = QStringLiteral("cannot write the daemon's configuration");
            return false;
        }
        // Closing flushes the buffered text, so the daemon finds the complete file when it starts.
        file.close();
        // Neither outlives a test program that dies.
        for (QProcess* process : { &m_daemon, &m_manager })
            process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // The daemon's messages go to the test's own error output, where they help to explain a
        // failed start.
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_daemon.start(QStringLiteral("pipewire"), { QStringLiteral("-c"), config });
        if (!m_daemon.waitForStarted(5000)) {
            *error = QStringLiteral("pipewire did not start");
            return false;
        }
        // A started process is not yet a listening one. The session manager and the producer
        // connect without retrying here, so the socket has to accept connections first.
        if (!waitForSocket()) {
            *error = QStringLiteral("pipewire made no socket");
            return false;
        }
        // WirePlumber keeps its state beside the test's other files; the
        // error channel only says what devices it did not find.
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        // The channels are merged above, so this discards the error output together with the
        // standard output.
        m_manager.setStandardOutputFile(QProcess::nullDevice());
        m_manager.start(QStringLiteral("wireplumber"), {});
        // This tells only that the program runs, not that it is ready to link streams; users of
        // the session have to wait for the effect they need, as Producer::start() does for its
        // node.
        if (!m_manager.waitForStarted(5000)) {
            *error = QStringLiteral("wireplumber did not start");
            return false;
        }
        return true;
    }

    // Ends the session manager first, while the daemon it is connected to still exists. Processes
    // that are not running are passed over, so calling this twice, or after a start() that failed
    // halfway, does no harm.
    void stop()
    {
        for (QProcess* process : { &m_manager, &m_daemon }) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            // Five seconds to end in an orderly way, then the process is killed; the second wait
            // collects it.
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // A new connection to the daemon; -1 when it cannot be made.
    static int connectSocket()
    {
        // Close-on-exec keeps the descriptor out of programs the test starts later. The caller
        // owns the returned descriptor and has to close it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath());
        // A path that exactly fills sun_path is refused too, since the terminating zero needs a
        // byte: with Linux's 108 bytes, 107 is the longest path. The zero itself comes from the
        // empty initialiser above.
        if (path.size() >= qsizetype(sizeof(address.sun_path))) {
            ::close(fd);
            return -1;
        }
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

private:
    // Tries to connect every 20 ms for up to a minute. A real connection is the test, because a
    // socket file can exist without anyone listening on it. The probing connection is closed at
    // once.
    bool waitForSocket()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            const int fd = connectSocket();
            if (fd >= 0) {
                ::close(fd);
                return true;
            }
            if (m_daemon.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(20);
        }
        return false;
    }

    // Declared before the processes and so destroyed after them: the configuration file outlives
    // the daemon that was given its path.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_manager;
};

// A driving video source of bars on a PipeWire thread loop of its own.
class Producer {
public:
    // What the producer does wrong on purpose. The stream is negotiated as usual in each case; the
    // faults act later, ShortBuffer in onProcess() and Silent in onStateChanged().
    enum class Fault {
        None,
        // Each buffer announces twice the stride it holds.
        ShortBuffer,
        // Never sends a picture.
        Silent,
    };
    // The strides and fillRow() assume four bytes a pixel, so |format| has to be such a packed
    // format. RGBx and RGBA are written red first, any other value blue first.
    struct Options {
        QSize size { 800, 600 };
        uint32_t format = SPA_VIDEO_FORMAT_BGRx;
        int fps = 30;
        Fault fault = Fault::None;
    };

    // Only stores the options; PipeWire is not touched before start().
    explicit Producer(Options options)
        : m_options(options)
    {
    }
    ~Producer() { stop(); }
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;

    // Sets up the loop, connection, stream and timer, starts the thread, and returns once the
    // stream has a node id for a consumer to target. After a failure the objects made so far stay
    // in the members, and stop() releases them. |error| must not be null.
    bool start(QString* error)
    {
        pw_init(nullptr, nullptr);
        m_loop = pw_thread_loop_new("test-producer", nullptr);
        if (!m_loop) {
            *error = QStringLiteral("no thread loop");
            return false;
        }
        // PipeWire objects may be used from outside the loop's thread only with this lock held.
        // Each way out of the locked part has to release it.
        pw_thread_loop_lock(m_loop);
        m_context = pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0);
        // Without properties the connection goes to the default remote, found through the same
        // XDG_RUNTIME_DIR that socketPath() reads.
        m_core = m_context ? pw_context_connect(m_context, nullptr, 0) : nullptr;
        if (!m_core) {
            pw_thread_loop_unlock(m_loop);
            *error = QStringLiteral("cannot connect to the test's PipeWire");
            return false;
        }
        m_stream = pw_stream_new(m_core, "corvane-test-screen",
            pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                "Source", nullptr));
        // The stream keeps a pointer to this table and does not copy it, so it has to outlive the
        // call; hence static. One table serves several producers, as |this| is passed along as the
        // callbacks' data.
        static const pw_stream_events events = [] {
            pw_stream_events handlers {};
            handlers.version = PW_VERSION_STREAM_EVENTS;
            handlers.state_changed = &Producer::onStateChanged;
            handlers.param_changed = &Producer::onParamChanged;
            handlers.process = &Producer::onProcess;
            return handlers;
        }();
        pw_stream_add_listener(m_stream, &m_listener, &events, this);
        // The format description is built inside this array and params[0] points into it, so it
        // must stay in scope until pw_stream_connect() has returned.
        uint8_t buffer[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
        spa_rectangle size { uint32_t(m_options.size.width()), uint32_t(m_options.size.height()) };
        spa_fraction rate { uint32_t(m_options.fps), 1 };
        const spa_pod* params[1];
        // One fixed format, size and rate without alternatives: a consumer agrees to exactly these
        // or the negotiation fails.
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_Format,
            SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
            SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format, SPA_POD_Id(m_options.format),
            SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size), SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)));
        // Created unarmed. onStateChanged() passes m_timer to PipeWire on every state change, so
        // the timer must exist before the stream is connected.
        m_timer = pw_loop_add_timer(pw_thread_loop_get_loop(m_loop), &Producer::onTimeout, this);
        // DRIVER lets the stream set the pace itself through pw_stream_trigger_process();
        // MAP_BUFFERS has the library map the memory, which is what makes plane.data usable in
        // onProcess().
        const int result = pw_stream_connect(m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
            pw_stream_flags(PW_STREAM_FLAG_DRIVER | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
        pw_thread_loop_unlock(m_loop);
        if (result < 0 || pw_thread_loop_start(m_loop) < 0) {
            *error = QStringLiteral("cannot start the producer's stream");
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        // The id arrives on the loop's thread, in onStateChanged(), so this thread can only poll
        // for it.
        while (nodeId() == PW_ID_ANY && timer.elapsed() < 60000)
            QThread::msleep(10);
        if (nodeId() == PW_ID_ANY) {
            *error = QStringLiteral("the producer's stream got no node");
            return false;
        }
        return true;
    }

    // Stops the thread first, so that no callback runs while its objects are taken apart, then
    // releases them in the reverse order of creation. Must not be called from a callback or with
    // the loop locked, because it waits for the thread to end. A null m_loop makes a second call
    // return at once.
    void stop()
    {
        if (!m_loop)
            return;
        pw_thread_loop_stop(m_loop);
        if (m_stream) {
            // With the listener gone, destroying the stream no longer reaches onStateChanged(), so
            // the producer's own end is not recorded as a lost consumer.
            spa_hook_remove(&m_listener);
            pw_stream_destroy(m_stream);
        }
        if (m_core)
            pw_core_disconnect(m_core);
        if (m_context)
            pw_context_destroy(m_context);
        pw_thread_loop_destroy(m_loop);
        m_loop = nullptr;
        m_stream = nullptr;
        m_core = nullptr;
        m_context = nullptr;
    }

    // These getters may be called from the test's thread while the stream runs, which is why their
    // values are atomic.
    uint32_t nodeId() const { return m_nodeId.load(); }
    int framesSent() const { return m_framesSent.load(); }
    bool isStreaming() const { return m_streaming.load(); }
    // Whether a consumer was linked once and is gone again.
    bool wasUnlinked() const { return m_unlinked.load(); }

private:
    // Runs on every state change, publishes the node id, and switches the frame timer on when
    // streaming begins and off in any other state.
    static void onStateChanged(void* data, pw_stream_state, pw_stream_state state, const char*)
    {
        auto* self = static_cast<Producer*>(data);
        self->m_nodeId = pw_stream_get_node_id(self->m_stream);
        const bool streaming = state == PW_STREAM_STATE_STREAMING;
        // Compares with the previous state, so it has to come before m_streaming is overwritten.
        // The mark is never cleared: a consumer that links again does not hide that one had left.
        if (self->m_streaming && !streaming)
            self->m_unlinked = true;
        self->m_streaming = streaming;
        if (streaming && self->m_options.fault != Fault::Silent) {
            // The first tick is due after one nanosecond, because a value of zero would disarm the
            // timer. After that it repeats: at 30 frames a second every 1000000000 / 30 = 33333333
            // ns.
            timespec value { 0, 1 };
            timespec interval { 0, long(1000000000L / std::max(1, self->m_options.fps)) };
            pw_loop_update_timer(pw_thread_loop_get_loop(self->m_loop), self->m_timer, &value, &interval, false);
        } else {
            // Null times disarm the timer. A Silent producer ends up here even while streaming, so
            // its consumer is linked but gets no picture.
            pw_loop_update_timer(pw_thread_loop_get_loop(self->m_loop), self->m_timer, nullptr, nullptr, false);
        }
    }

    static void onParamChanged(void* data, uint32_t id, const spa_pod* param)
    {
        auto* self = static_cast<Producer*>(data);
        // Only a settled format is answered; a null |param| means the format was taken away, and
        // there is nothing to describe then.
        if (!param || id != SPA_PARAM_Format)
            return;
        const int stride = self->m_options.size.width() * 4;
        uint8_t buffer[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
        const spa_pod* params[2];
        // Asks for buffers that hold one whole picture in one block: at 800 x 600 the stride is
        // 3200 and the size 1920000 bytes. Four buffers are preferred, 2 to 16 accepted. MemFd as
        // the only data type means the consumer gets plain shared memory.
        params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamBuffers,
            SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers, SPA_POD_CHOICE_RANGE_Int(4, 2, 16),
            SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1), SPA_PARAM_BUFFERS_size,
            SPA_POD_Int(stride * self->m_options.size.height()), SPA_PARAM_BUFFERS_stride, SPA_POD_Int(stride),
            SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int(1 << SPA_DATA_MemFd)));
        params[1] = static_cast<const spa_pod*>(
            spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
                SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
        // Both descriptions lie in the local array, so they have to be handed over before this
        // returns.
        pw_stream_update_params(self->m_stream, params, 2);
    }

    // One tick starts one cycle, which leads to onProcess(). The count of expirations is ignored,
    // so late ticks are not made up for with extra pictures.
    static void onTimeout(void* data, uint64_t)
    {
        auto* self = static_cast<Producer*>(data);
        pw_stream_trigger_process(self->m_stream);
    }

    static void onProcess(void* data)
    {
        auto* self = static_cast<Producer*>(data);
        // Null when no buffer is free, for instance while the consumer holds them; this picture is
        // then dropped and not counted.
        pw_buffer* buffer = pw_stream_dequeue_buffer(self->m_stream);
        if (!buffer)
            return;
        spa_data& plane = buffer->buffer->datas[0];
        const int width = self->m_options.size.width();
        const int height = self->m_options.size.height();
        const int stride = width * 4;
        // Memory that is unmapped or too small is not written to. The buffer is still queued
        // below, since one that is dequeued and not returned would be lost to the pool.
        if (plane.data && plane.maxsize >= uint32_t(stride * height)) {
            self->fillRow();
            auto* bytes = static_cast<uint8_t*>(plane.data);
            for (int y = 0; y < height; ++y)
                std::memcpy(bytes + qsizetype(y) * stride, self->m_row.data(), size_t(stride));
            plane.chunk->offset = 0;
            plane.chunk->size = uint32_t(stride * height);
            // With ShortBuffer only the stride is wrong: at 800 x 600 it says 6400 while the size
            // stays 1920000, enough for 300 rows of that stride and not for 600.
            plane.chunk->stride = self->m_options.fault == Fault::ShortBuffer ? stride * 2 : stride;
            // Counts pictures written, just before they are queued; it does not say that a
            // consumer received them.
            ++self->m_framesSent;
        }
        pw_stream_queue_buffer(self->m_stream, buffer);
    }

    // One row of bars in the stream's byte order.
    void fillRow()
    {
        const int width = m_options.size.width();
        // The picture never changes, so the row is built for the first frame and reused
        // afterwards.
        if (int(m_row.size()) == width * 4)
            return;
        m_row.resize(size_t(width) * 4);
        for (int x = 0; x < width; ++x) {
            // At width 800 a bar is 100 pixels wide: column 99 is still white and column 100 gives
            // 100 * 8 / 800 = 1, yellow. Its bytes are 0, 255, 255, 255 with blue first and 255,
            // 255, 0, 255 with red first.
            const QColor colour = barAt(x, width);
            uint8_t* pixel = m_row.data() + size_t(x) * 4;
            const bool rgb = m_options.format == SPA_VIDEO_FORMAT_RGBx || m_options.format == SPA_VIDEO_FORMAT_RGBA;
            pixel[0] = uint8_t(rgb ? colour.red() : colour.blue());
            pixel[1] = uint8_t(colour.green());
            pixel[2] = uint8_t(rgb ? colour.blue() : colour.red());
            pixel[3] = 255;
        }
    }

    // Not changed after construction, so both threads read it without a lock.
    Options m_options;
    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_stream* m_stream = nullptr;
    spa_source* m_timer = nullptr;
    // Linked into the stream's list of listeners while connected, so the producer must stay at its
    // address; copying is deleted above.
    spa_hook m_listener {};
    // Used only from onProcess() and therefore needs no lock.
    std::vector<uint8_t> m_row;
    std::atomic<uint32_t> m_nodeId { PW_ID_ANY };
    std::atomic<int> m_framesSent { 0 };
    std::atomic<bool> m_streaming { false };
    std::atomic<bool> m_unlinked { false };
};

} // namespace pipewiretest
