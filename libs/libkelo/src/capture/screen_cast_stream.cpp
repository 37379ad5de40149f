/*
 * Receives a monitor's pictures from PipeWire and passes cropped copies to the owner. A socket
 * notifier on the loop's descriptor drives PipeWireConnection, and from that loop PipeWire calls
 * the delegate: onParamChanged() settles format and buffers, then onProcess() parks the newest
 * picture in m_held. takeHeldPicture() turns the parked buffer into a frame through
 * processScreenFrameBuffer() and gives the buffer back to the stream. A held buffer is either
 * queued again or forgotten in onRemoveBuffer(). After a first failure m_failed stops format and
 * picture handling until the next connectStream().
 */
#include "capture/screen_cast_stream.h"

#include "capture/screen_capture_sckit_base.h"
#include "flog.h"

#include <QMetaObject>
#include <QPainter>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/buffers.h>
#include <spa/param/format-utils.h>
#include <spa/param/param.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>
#include <utility>

namespace screencast {

namespace {

    // The largest side offered in connectStream(); onParamChanged() checks the negotiated size
    // against it again, and crop regions are clamped to it.
    constexpr int maxSide = 8192;
    constexpr int maxCursorSide = 256;

    // Room for the cursor header, the bitmap header and four bytes per pixel: a 64 × 64 pointer
    // needs 16384 bytes of pixels besides the two headers.
    constexpr size_t cursorMetaSize(int width, int height)
    {
        return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + size_t(width) * size_t(height) * 4;
    }

    std::optional<PixelLayout> layoutOf(uint32_t format)
    {
        switch (format) {
        case SPA_VIDEO_FORMAT_BGRx:
            return PixelLayout::BGRx;
        case SPA_VIDEO_FORMAT_RGBx:
            return PixelLayout::RGBx;
        case SPA_VIDEO_FORMAT_BGRA:
            return PixelLayout::BGRA;
        default:
            return std::nullopt;
        }
    }

} // namespace

// Every connection calls this; the flag makes pw_init() run once per process, also when two
// threads connect at the same time.
void initPipeWire()
{
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });
}

// Takes over |fd| on every path. A step that fails sets m_error and returns early, and the
// destructor then releases only what was made.
PipeWireConnection::PipeWireConnection(int fd)
{
    initPipeWire();
    m_loop = pw_loop_new(nullptr);
    if (!m_loop) {
        ::close(fd);
        m_error = QStringLiteral("no PipeWire loop: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Entered for its whole life: PipeWire's data thread then queues the
    // stream's handlers to this thread instead of running them itself.
    pw_loop_enter(m_loop);
    m_context = pw_context_new(m_loop, nullptr, 0);
    if (!m_context) {
        ::close(fd);
        m_error = QStringLiteral("no PipeWire context: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // PipeWire owns the descriptor from here on and closes it on failure too, which is why this
    // error path has no close() of its own.
    m_core = pw_context_connect_fd(m_context, fd, nullptr, 0);
    if (!m_core) {
        m_error = QStringLiteral("cannot connect to the PipeWire remote: %1")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_notifier = new QSocketNotifier(pw_loop_get_fd(m_loop), QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { iterate(); });
    // Handles what connecting has already queued, without waiting for the notifier's first signal.
    iterate();
}

// Undone in reverse order: the notifier goes first so that no iterate() runs on a dying loop, then
// the core, its context and the loop they run on. The loop is left by the thread that entered it,
// so the object must be destroyed where it was made.
PipeWireConnection::~PipeWireConnection()
{
    delete m_notifier;
    if (m_core)
        pw_core_disconnect(m_core);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop) {
        pw_loop_leave(m_loop);
        pw_loop_destroy(m_loop);
    }
}

// A time-out of 0 handles what is ready and returns, so the thread's Qt event loop is never
// blocked here.
void PipeWireConnection::iterate() { pw_loop_iterate(m_loop, 0); }

} // namespace screencast

using screencast::PixelLayout;

namespace {

// PipeWire calls plain functions; |data| is the delegate that connectStream() registered together
// with the listener.
void onParamChangedThunk(void* data, uint32_t id, const spa_pod* param)
{
    static_cast<CaptureStreamDelegate*>(data)->onParamChanged(id, param);
}

void onStateChangedThunk(void* data, pw_stream_state, pw_stream_state state, const char* error)
{
    static_cast<CaptureStreamDelegate*>(data)->onStateChanged(int(state), error);
}

void onRemoveBufferThunk(void* data, pw_buffer* buffer)
{
    static_cast<CaptureStreamDelegate*>(data)->onRemoveBuffer(buffer);
}

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

} // namespace

CaptureStreamDelegate::CaptureStreamDelegate(ScreenCaptureSCKitBase* owner)
    : m_owner(owner)
{
}

CaptureStreamDelegate::~CaptureStreamDelegate() { disconnectStream(); }

bool CaptureStreamDelegate::connectStream(
    pw_core* core, quint32 nodeId, const SCStreamConfiguration& config, QString* error)
{
    // A delegate can be connected again: the former stream, its held buffer and its pending pause
    // timer are dropped first.
    disconnectStream();
    m_config = config;
    m_failed = false;
    m_streaming = false;
    m_stream = pw_stream_new(core, "corvane-screen-cast",
        pw_properties_new(
            PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!m_stream) {
        *error = QStringLiteral("no PipeWire stream: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // PipeWire keeps the pointer to this table and does not copy it, so the table has to outlive
    // the stream.
    static const pw_stream_events events = [] {
        pw_stream_events handlers {};
        handlers.version = PW_VERSION_STREAM_EVENTS;
        handlers.state_changed = onStateChangedThunk;
        handlers.param_changed = onParamChangedThunk;
        handlers.process = CaptureStreamDelegate::onProcess;
        handlers.remove_buffer = onRemoveBufferThunk;
        return handlers;
    }();
    // The hook is linked into the stream's listener list, so it needs a fixed address until
    // disconnectStream() removes it.
    m_listener = std::make_unique<spa_hook>();
    pw_stream_add_listener(m_stream, m_listener.get(), &events, this);

    // The parameter objects are built inside this array and params points into it, so it has to
    // live until pw_stream_connect() returns.
    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    spa_rectangle defaultSize { 1920, 1080 };
    spa_rectangle minSize { 1, 1 };
    spa_rectangle maxSize { screencast::maxSide, screencast::maxSide };
    // Any rate, the capture's own preferred; at most the capture's as the
    // highest (portals send pictures at a variable rate, announced as 0/1).
    const uint32_t fps = uint32_t(std::clamp(config.fps, 1, 1000));
    spa_fraction rate { fps, 1 };
    spa_fraction noRate { 0, 1 };
    spa_fraction fastest { 1000, 1 };
    spa_fraction maxRate { fps, 1 };
    spa_fraction minRate { 1, 1 };
    const spa_pod* params[1];
    // In the format choice the first value is the default and is repeated among the alternatives,
    // hence 4 entries for three formats. These three must stay in step with layoutOf(), which
    // turns any other format into a failure.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_Format,
        SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType, SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(
            4, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_BGRA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &noRate, &fastest),
        SPA_FORMAT_VIDEO_maxFramerate, SPA_POD_CHOICE_RANGE_Fraction(&maxRate, &minRate, &maxRate)));
    // MAP_BUFFERS makes PipeWire map shared-memory buffers, without which data.data would be null
    // for them. The real-time flag is not set, so onProcess() runs from the loop and not on
    // PipeWire's data thread.
    const int result = pw_stream_connect(m_stream, PW_DIRECTION_INPUT, nodeId,
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    if (result < 0) {
        *error = QStringLiteral("cannot connect the PipeWire stream to node %1: %2")
                     .arg(nodeId)
                     .arg(QString::fromLocal8Bit(std::strerror(-result)));
        disconnectStream();
        return false;
    }
    return true;
}

void CaptureStreamDelegate::disconnectStream()
{
    // Tells a pause timer that is already running to do nothing; the timer holds its own reference
    // to the flag.
    if (m_pauseOver)
        *m_pauseOver = true;
    m_pauseOver.reset();
    if (!m_stream)
        return;
    // Given back while the stream still exists. m_held is cleared here, because with the listener
    // gone onRemoveBuffer() will not do it.
    if (m_held)
        pw_stream_queue_buffer(m_stream, std::exchange(m_held, nullptr));
    // Removed before disconnecting: otherwise the change to UNCONNECTED would reach
    // onStateChanged() and be reported as the end of the stream.
    spa_hook_remove(m_listener.get());
    pw_stream_disconnect(m_stream);
    pw_stream_destroy(m_stream);
    m_stream = nullptr;
    m_listener.reset();
    m_negotiated.reset();
}

// Nothing is renegotiated: fps is read in connectStream() and queueDepth in onParamChanged(), so
// new values of these wait for the next such call.
void CaptureStreamDelegate::setConfiguration(const SCStreamConfiguration& config) { m_config = config; }

void CaptureStreamDelegate::fail(const QString& description, const QString& reason, int delayMs)
{
    // The first failure wins; the ones that tend to follow from it are not reported again.
    if (m_failed)
        return;
    m_failed = true;
    // Reported from the owner's event loop, never from inside PipeWire's handler.
    if (ScreenCaptureSCKitBase* owner = m_owner) {
        // The owner is the timer's context object, so a report still pending when the owner is
        // destroyed is dropped.
        QTimer::singleShot(
            delayMs, owner, [owner, description, reason] { owner->onStreamStoppedWithError(description, reason); });
    }
}

void CaptureStreamDelegate::onParamChanged(uint32_t id, const spa_pod* param)
{
    // A null param means that the format is being cleared; the last negotiated one is kept until
    // another arrives.
    if (!param || id != SPA_PARAM_Format || m_failed)
        return;
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video
        || mediaSubtype != SPA_MEDIA_SUBTYPE_raw) {
        fail(QStringLiteral("the stream negotiated a format it did not ask for"), QStringLiteral("not raw video"));
        return;
    }
    spa_video_info_raw info {};
    if (spa_format_video_raw_parse(param, &info) < 0) {
        fail(QStringLiteral("the stream negotiated a format it did not ask for"), QStringLiteral("unreadable format"));
        return;
    }
    const std::optional<PixelLayout> layout = screencast::layoutOf(info.format);
    if (!layout) {
        fail(QStringLiteral("the stream negotiated a format it did not ask for"),
            QStringLiteral("pixel format %1").arg(info.format));
        return;
    }
    // Clamped before the cast so that a huge unsigned side does not turn negative: 4294967295
    // becomes 2147483647, which the check below refuses as too large.
    const QSize size(
        int(std::min<uint32_t>(info.size.width, INT32_MAX)), int(std::min<uint32_t>(info.size.height, INT32_MAX)));
    if (size.width() < 1 || size.height() < 1 || size.width() > screencast::maxSide
        || size.height() > screencast::maxSide) {
        fail(QStringLiteral("the stream negotiated a format it did not ask for"),
            QStringLiteral("size %1 × %2").arg(info.size.width).arg(info.size.height));
        return;
    }
    m_negotiated = Negotiated { size, *layout };
    // Without a stream the format is recorded, but there is nobody to answer with buffer
    // parameters.
    if (!m_stream)
        return;

    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof(buffer));
    const spa_pod* params[4];
    uint32_t count = 0;
    // The default count is at least 4 and at most 16: a depth of 2 asks for 4 buffers, 8 for 8 and
    // 40 for 16. One buffer can stay parked in m_held, so the producer needs others to go on with.
    const int depth = std::clamp(m_config.queueDepth, 2, 16);
    // One block per buffer, as only datas[0] is read later. Only memory that the CPU can read is
    // accepted; processScreenFrameBuffer() fails on any other type.
    params[count++] = static_cast<const spa_pod*>(
        spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
            SPA_POD_CHOICE_RANGE_Int(std::max(depth, 4), 2, 16), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
            SPA_PARAM_BUFFERS_dataType, SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    params[count++] = static_cast<const spa_pod*>(
        spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_Header), SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_header)))));
    params[count++] = static_cast<const spa_pod*>(
        spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_VideoCrop), SPA_PARAM_META_size, SPA_POD_Int(int(sizeof(spa_meta_region)))));
    // Requested only when the pointer is drawn here. The size is a range from a 1 × 1 to a 256 ×
    // 256 bitmap with 64 × 64 preferred.
    if (m_config.showsCursor && m_config.cursorAsMetadata) {
        params[count++] = static_cast<const spa_pod*>(spa_pod_builder_add_object(&builder, SPA_TYPE_OBJECT_ParamMeta,
            SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(int(screencast::cursorMetaSize(64, 64)), int(screencast::cursorMetaSize(1, 1)),
                int(screencast::cursorMetaSize(screencast::maxCursorSide, screencast::maxCursorSide)))));
    }
    pw_stream_update_params(m_stream, params, count);
}

void CaptureStreamDelegate::onRemoveBuffer(pw_buffer* buffer)
{
    // The stream frees its buffers when its producer goes or the format
    // changes: a held one is never read afterwards.
    if (buffer == m_held)
        m_held = nullptr;
}

void CaptureStreamDelegate::onStateChanged(int state, const char* error)
{
    switch (pw_stream_state(state)) {
    case PW_STREAM_STATE_ERROR:
        // The report waits for the grace time, but m_failed is set at once, so no picture is
        // processed in between.
        fail(QStringLiteral("the screen-cast stream failed"), text(error), endedGraceMs);
        break;
    case PW_STREAM_STATE_STREAMING:
        m_streaming = true;
        // Pictures flow again, so the pause was a renegotiation and its timer must not report an
        // end.
        if (m_pauseOver)
            *m_pauseOver = true;
        m_pauseOver.reset();
        break;
    case PW_STREAM_STATE_PAUSED:
        // Paused after streaming: the producer is gone (or renegotiates, which
        // ends within the grace).
        if (m_streaming && !m_failed && !m_pauseOver && m_owner) {
            // The flag is shared between this object and the timer, which captures no this: the
            // timer may fire after the delegate is gone. A non-null m_pauseOver also keeps a
            // second PAUSED from starting another timer.
            m_pauseOver = std::make_shared<bool>(false);
            QTimer::singleShot(pausedGraceMs, m_owner, [owner = m_owner, over = m_pauseOver] {
                if (!*over)
                    owner->onStreamStoppedWithError(
                        QStringLiteral("the screen-cast stream ended"), QStringLiteral("its producer went away"));
            });
        }
        break;
    case PW_STREAM_STATE_UNCONNECTED:
        // Before the first STREAMING this state is only the starting point and is not an end worth
        // reporting.
        if (m_streaming)
            fail(QStringLiteral("the screen-cast stream ended"), text(error), endedGraceMs);
        break;
    default:
        break;
    }
}

void CaptureStreamDelegate::onProcess(void* data)
{
    auto* self = static_cast<CaptureStreamDelegate*>(data);
    // Only the newest buffer counts; older ones go back at once.
    pw_buffer* newest = nullptr;
    // Drains the queue: with A, B and C waiting, A and B go straight back and C is kept.
    while (pw_buffer* next = pw_stream_dequeue_buffer(self->m_stream)) {
        if (newest)
            pw_stream_queue_buffer(self->m_stream, newest);
        newest = next;
    }
    if (!newest)
        return;
    // A buffer without a new picture (the pointer alone moved) keeps the
    // held one; a new picture waits for the capture's next tick, so that
    // only the pictures the capture takes are copied.
    self->updateCursor(newest->buffer);
    if (!carriesPicture(newest->buffer)) {
        pw_stream_queue_buffer(self->m_stream, newest);
        return;
    }
    // The replaced picture goes back unseen, so no more than one buffer is ever held away from the
    // producer.
    if (self->m_held)
        pw_stream_queue_buffer(self->m_stream, self->m_held);
    self->m_held = newest;
}

bool CaptureStreamDelegate::carriesPicture(const spa_buffer* buffer)
{
    if (!buffer || buffer->n_datas < 1 || !buffer->datas)
        return false;
    // The header is optional: a buffer without one is judged by its chunk alone.
    if (const auto* header = static_cast<const spa_meta_header*>(
            spa_buffer_find_meta_data(buffer, SPA_META_Header, sizeof(spa_meta_header)));
        header && (header->flags & SPA_META_HEADER_FLAG_CORRUPTED))
        return false;
    const spa_chunk* chunk = buffer->datas[0].chunk;
    // A chunk of size 0 carries no pixels; this is how a buffer with only pointer news is told
    // from a picture.
    return chunk && !(chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) && chunk->size > 0;
}

void CaptureStreamDelegate::takeHeldPicture()
{
    // Taken out of m_held before the owner is called. Should the owner disconnect the stream
    // meanwhile, disconnectStream() does not queue the buffer a second time, and the check of
    // m_stream below keeps it from being queued on a destroyed stream.
    pw_buffer* held = std::exchange(m_held, nullptr);
    if (!held)
        return;
    processScreenFrameBuffer(held->buffer);
    if (m_stream)
        pw_stream_queue_buffer(m_stream, held);
}

// Position and bitmap are updated apart, since a bitmap is sent only when the pointer's shape
// changes. Returns false when the buffer has no usable cursor data, and true once the position is
// taken, even if the bitmap is then rejected.
bool CaptureStreamDelegate::updateCursor(const spa_buffer* buffer)
{
    if (!(m_config.showsCursor && m_config.cursorAsMetadata))
        return false;
    const spa_meta* meta = spa_buffer_find_meta(buffer, SPA_META_Cursor);
    if (!meta || !meta->data || meta->size < sizeof(spa_meta_cursor))
        return false;
    const auto* cursor = static_cast<const spa_meta_cursor*>(meta->data);
    if (!spa_meta_cursor_is_valid(cursor))
        return false;
    m_cursorPosition = QPoint(cursor->position.x, cursor->position.y);
    const uint32_t offset = cursor->bitmap_offset;
    // An offset of 0 means no new bitmap, so the former image stays. The sum is made in 64 bits so
    // that a large offset cannot wrap around and pass the check.
    if (offset < sizeof(spa_meta_cursor) || uint64_t(offset) + sizeof(spa_meta_bitmap) > meta->size)
        return true;
    const auto* bitmap = SPA_PTROFF(cursor, offset, const spa_meta_bitmap);
    const uint32_t width = bitmap->size.width;
    const uint32_t height = bitmap->size.height;
    // An empty bitmap means that the pointer is hidden; drawCursor() skips a null image.
    if (width == 0 || height == 0) {
        m_cursorImage = QImage();
        return true;
    }
    // End of the last row, counted from the start of the metadata: offset 28, bitmap offset 20,
    // stride 256 and 64 rows give 16432, which must not exceed meta->size.
    const uint64_t end = uint64_t(offset) + bitmap->offset + uint64_t(bitmap->stride) * height;
    QImage::Format format = QImage::Format_Invalid;
    if (bitmap->format == SPA_VIDEO_FORMAT_BGRA)
        format = QImage::Format_ARGB32;
    else if (bitmap->format == SPA_VIDEO_FORMAT_RGBA)
        format = QImage::Format_RGBA8888;
    // A bitmap that is too large, has rows shorter than its width, runs past the metadata or has
    // another format is ignored, and the former image stays in use.
    if (width > uint32_t(screencast::maxCursorSide) || height > uint32_t(screencast::maxCursorSide)
        || bitmap->stride < int32_t(width * 4) || end > meta->size || format == QImage::Format_Invalid)
        return true;
    const QImage view(SPA_PTROFF(bitmap, bitmap->offset, const uchar), int(width), int(height), bitmap->stride, format);
    // The view only points into the buffer, which goes back to the producer; the conversion makes
    // a copy with memory of its own.
    m_cursorImage = view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_cursorHotSpot = QPoint(cursor->hotspot.x, cursor->hotspot.y);
    return true;
}

void CaptureStreamDelegate::drawCursor(QVideoFrame& frame, QRect crop)
{
    // Mapping is tried last, so a frame with nothing to draw on it is never mapped and each early
    // return leaves nothing to unmap.
    if (m_cursorImage.isNull() || !m_cursorPosition || !frame.map(QVideoFrame::ReadWrite))
        return;
    // Qt's 32-bit RGB formats are named by value, not by byte order: on a little-endian machine
    // RGB32 lies in memory as B, G, R, x.
    const QImage::Format format = m_negotiated->layout == PixelLayout::RGBx ? QImage::Format_RGBX8888
        : m_negotiated->layout == PixelLayout::BGRA                         ? QImage::Format_ARGB32
                                                                            : QImage::Format_RGB32;
    {
        // Wraps the mapped pixels without copying, so the painter writes into the frame itself.
        // The block ends painter and image before unmap() takes the memory away.
        QImage picture(frame.bits(0), frame.width(), frame.height(), int(frame.bytesPerLine(0)), format);
        QPainter painter(&picture);
        // Position and crop are both in stream pixels. A pointer at (500, 300) with hot spot (4,
        // 4) and a crop starting at (100, 50) is drawn at (396, 246).
        painter.drawImage(*m_cursorPosition - m_cursorHotSpot - crop.topLeft(), m_cursorImage);
    }
    frame.unmap();
}

void CaptureStreamDelegate::processScreenFrameBuffer(spa_buffer* buffer)
{
    if (m_failed || !m_negotiated || !buffer)
        return;
    if (!carriesPicture(buffer))
        return;
    updateCursor(buffer);
    const spa_data& data = buffer->datas[0];
    if ((data.type != SPA_DATA_MemFd && data.type != SPA_DATA_MemPtr) || !data.data) {
        fail(QStringLiteral("a buffer of a kind the stream did not ask for"), QStringLiteral("type %1").arg(data.type));
        return;
    }
    // The chunk's numbers come from the producer, so they are checked against the size of the
    // mapped block before a pointer is made from them.
    const uint64_t offset = data.chunk->offset;
    if (offset > data.maxsize) {
        fail(QStringLiteral("a buffer does not hold its picture"),
            QStringLiteral("offset %1 past the buffer's %2 bytes").arg(offset).arg(data.maxsize));
        return;
    }
    const QSize size = m_negotiated->size;
    screencast::PictureView view;
    view.data = static_cast<const uint8_t*>(data.data) + offset;
    // Never more than what lies behind the offset: a chunk of 900 bytes at offset 200 in a block
    // of 1000 counts as 800. copyPicture() then refuses the view if that is too little for the
    // picture.
    view.bytes = qint64(std::min<uint64_t>(data.chunk->size, data.maxsize - offset));
    // Without a stated stride the rows are taken as packed: 1920 pixels give 7680 bytes.
    view.stride = data.chunk->stride > 0 ? data.chunk->stride : size.width() * 4;
    view.size = size;
    view.layout = m_negotiated->layout;

    QRect picture(QPoint(0, 0), size);
    if (const auto* region = static_cast<const spa_meta_region*>(
            spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)));
        region && spa_meta_region_is_valid(region)) {
        // The part of the buffer that holds the monitor, cut to the negotiated size. The unsigned
        // sides are clamped first so that they cannot become negative as int.
        picture = picture.intersected(QRect(region->region.position.x, region->region.position.y,
            int(std::min<uint32_t>(region->region.size.width, screencast::maxSide)),
            int(std::min<uint32_t>(region->region.size.height, screencast::maxSide))));
        // A region wholly outside the picture is ignored and the full picture is used.
        if (picture.isEmpty())
            picture = QRect(QPoint(0, 0), size);
    }
    // The crop is worked out as if the region started at 0, 0 and is then moved to its place. On
    // an unscaled monitor a source rectangle at (100, 50) in a region at (0, 40) starts at (100,
    // 90) in the buffer.
    const QRect crop = screencast::pixelCrop(m_config.sourceRect, m_config.displaySize, picture.size())
                           .translated(picture.topLeft());
    QString error;
    // The frame of the last picture takes the new one: the owner replaces
    // its picture with it anyway, and the frame never leaves the capture thread.
    QVideoFrame frame = screencast::copyPicture(view, crop, &error, m_frame);
    if (!frame.isValid()) {
        fail(QStringLiteral("a buffer does not hold its picture"), error);
        return;
    }
    // Drawn into the copy, after cropping, so the producer's buffer is left unchanged.
    if (m_config.showsCursor && m_config.cursorAsMetadata)
        drawCursor(frame, crop);
    m_frame = frame;
    if (m_owner)
        m_owner->processVideoFrame(frame);
}
