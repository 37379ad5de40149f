/*
 * Turns captured pictures and sound blocks into one H.264 or VP9 plus AAC output, an MP4 file for
 * a recording or an FLV stream for a live session. initialize builds a session in a fixed order:
 * video codec, audio codec, metadata, output, header; a failure at any step releases what was
 * built. Each item then goes through encodeMediaFrame to its codec, and writePackets moves the
 * finished packets into the muxer both streams share. m_baseTimestamp is the common zero of
 * picture and sound time. finalize drains the codecs before cleanup writes the trailer and closes
 * the output, so cleanup alone loses what the codecs still hold.
 */
#include "stagecapture/ffmpeg_encoder.h"

#include "flog.h"
#include "stagecapture/capture_time.h"
#include "stagecapture/live_secrets.h"
#include "video/video_data_converter.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <libyuv.h>
#include <mutex>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/hwcontext.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
}

#ifndef CORVANE_STREAM_CA_FILE
// The build may define another path. This default is where Debian-style systems keep their bundle
// of authorities.
#define CORVANE_STREAM_CA_FILE "/etc/ssl/certs/ca-certificates.crt"
#endif

namespace {

using ffmpeg::Dictionary;

// Bit rates are in bits per second. The peak allowed by initializeVideo is a tenth above the
// target, so a recording may reach 8800000.
constexpr int recordingBitRate = 8000000;
constexpr int streamingBitRate = 6800000;
constexpr int minimumBitRate = 2000000;
constexpr int audioBitRate = 128000;
// H.264's largest level holds pictures up to 8192 pixels on a side.
constexpr int maximumDimension = 8192;
// How long a session waits for its first sound block before it times its
// pictures from the first video frame.
constexpr int64_t audioWaitMs = 1000;

// Settings the tests may change; read at each session's set-up.
struct TestSettings {
    // Guards the fields below; the setters and the readers each take it.
    std::mutex mutex;
    // No value means the built-in list. An empty list is a value too and leaves just the default
    // encoder, if that is allowed.
    std::optional<std::vector<VideoCodecCandidate>> candidates;
    // Whether chooseVideoCodec may fall back to FFmpeg's default H.264 encoder once no candidate
    // opens.
    bool allowDefaultEncoder = true;
    std::chrono::milliseconds networkTimeout { 10000 };
    // Empty selects CORVANE_STREAM_CA_FILE.
    QString caFile;
};

// The object is made at the first call and not freed, so code that runs during static destruction
// can still use it.
TestSettings& testSettings()
{
    static TestSettings* settings = new TestSettings;
    return *settings;
}

// The encoder's sample formats: a list ended by AV_SAMPLE_FMT_NONE, or null
// when it takes any. Negative on failure.
int supportedSampleFormats(const AVCodec* codec, const AVSampleFormat** formats)
{
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(61, 13, 100)
    // A null list after a successful call means that the encoder sets no limit, the same meaning
    // that the older sample_fmts field has.
    const void* configs = nullptr;
    const int result
        = avcodec_get_supported_config(nullptr, codec, AV_CODEC_CONFIG_SAMPLE_FORMAT, 0, &configs, nullptr);
    *formats = static_cast<const AVSampleFormat*>(configs);
    return result;
#else
    *formats = codec->sample_fmts;
    return 0;
#endif
}

// Recognised by the name's ending, so "h264_vaapi" counts and "h264_nvenc" does not. These
// encoders need a device and surfaces before they can be opened.
bool isVaapi(const AVCodec* codec)
{
    return codec && QByteArray(codec->name).endsWith("_vaapi");
}

// The first DRM render node, or empty.
QString firstRenderNode()
{
    // QDir::System is needed because device nodes are neither regular files nor directories.
    // Sorting by name makes the choice repeatable: renderD128 comes before renderD129.
    const QStringList nodes
        = QDir(QStringLiteral("/dev/dri")).entryList({ QStringLiteral("renderD*") }, QDir::System, QDir::Name);
    return nodes.isEmpty() ? QString() : QStringLiteral("/dev/dri/") + nodes.first();
}

// A VA-API device on the first render node; null (quietly) where there is none.
ffmpeg::BufferRefPtr createVaapiDevice()
{
    const QString node = firstRenderNode();
    if (node.isEmpty()) {
        FLOG_DEBUG << "no render node for VA-API";
        return nullptr;
    }
    AVBufferRef* device = nullptr;
    const int result = av_hwdevice_ctx_create(&device, AV_HWDEVICE_TYPE_VAAPI, node.toUtf8().constData(), nullptr, 0);
    if (result < 0) {
        FLOG_DEBUG << "no VA-API device" << flog::makeField("node", node)
                   << flog::makeField("error", FFmpegEncoder::ffmpegErrorString(result));
        return nullptr;
    }
    return ffmpeg::BufferRefPtr(device);
}

// NV12 surfaces of |width| x |height| on |device|; null on failure.
ffmpeg::BufferRefPtr createVaapiFrames(AVBufferRef* device, int width, int height)
{
    // The surface context takes its own reference to the device, so the caller keeps the one it
    // passed.
    ffmpeg::BufferRefPtr frames(av_hwframe_ctx_alloc(device));
    if (!frames)
        return nullptr;
    // The fields have to be filled before av_hwframe_ctx_init, which allocates the pool from them.
    // The format is what the encoder sees, and sw_format is the layout of the pixels inside a
    // surface.
    auto* context = reinterpret_cast<AVHWFramesContext*>(frames->data);
    context->format = AV_PIX_FMT_VAAPI;
    context->sw_format = AV_PIX_FMT_NV12;
    context->width = width;
    context->height = height;
    context->initial_pool_size = 8;
    if (av_hwframe_ctx_init(frames.get()) < 0)
        return nullptr;
    return frames;
}

// Keeps the options whose modes share the bit of the session's mode. Each call builds a new
// dictionary, which matters because opening a codec uses one up.
Dictionary optionsFor(const VideoCodecCandidate& candidate, bool isStreaming)
{
    Dictionary options;
    const int mode = isStreaming ? CodecOption::Streaming : CodecOption::Recording;
    for (const CodecOption& option : candidate.options) {
        if (option.modes & mode)
            options.set(option.key.c_str(), option.value.c_str());
    }
    return options;
}

// Opens |codec| on a small trial context; VA-API on |device|.
bool trialOpen(const AVCodec* codec, AVPixelFormat pixelFormat, AVDictionary** options, AVBufferRef* device)
{
    // Without a device the common trial does the work. With one, the same trial needs a surface
    // pool as well, since a VA-API encoder does not open without it.
    if (!device)
        return FFmpegEncoder::testVideoCodecOpenable(codec, pixelFormat, options);
    ffmpeg::CodecContextPtr context(avcodec_alloc_context3(codec));
    ffmpeg::BufferRefPtr frames = createVaapiFrames(device, 640, 480);
    if (!context || !frames)
        return false;
    context->width = 640;
    context->height = 480;
    context->time_base = { 1, 30 };
    context->framerate = { 30, 1 };
    context->pix_fmt = AV_PIX_FMT_VAAPI;
    context->bit_rate = recordingBitRate;
    // The codec context owns this extra reference and drops it when it is freed; the local one
    // goes at the end of the function.
    context->hw_frames_ctx = av_buffer_ref(frames.get());
    const int result = avcodec_open2(context.get(), codec, options);
    if (result < 0) {
        FLOG_ERROR << "codec failed to open" << flog::makeField("name", codec->name)
                   << flog::makeField("error", FFmpegEncoder::ffmpegErrorString(result));
    }
    return result == 0;
}

// FFmpeg returns null for a format it has no name for, such as AV_SAMPLE_FMT_NONE, and the log
// needs a string.
const char* sampleFormatName(AVSampleFormat format)
{
    const char* name = av_get_sample_fmt_name(format);
    return name ? name : "none";
}

// The two layouts with bytes in the order R, G, B and then alpha or padding. encodeVideoFrame
// refuses a picture in any other layout.
bool isRgbaFrame(const QVideoFrame& frame)
{
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_RGBA8888:
    case QVideoFrameFormat::Format_RGBX8888:
        return true;
    default:
        return false;
    }
}

// Clears the lowest bit: 1081 becomes 1080, and 1 becomes 0, which convertPicture then refuses.
// Even sides are needed because 4:2:0 pictures hold one colour sample for each block of two by two
// pixels.
int64_t roundDownToEven(int64_t value) { return value & ~int64_t(1); }

} // namespace

// ---------------------------------------------------------------------------
// construction

FFmpegEncoder::FFmpegEncoder()
    : m_video(std::make_unique<StreamContext>())
    , m_audio(std::make_unique<StreamContext>())
{
    FLOG_DEBUG << "initializing ffmpeg encoder" << flog::makeField("obj", this);
}

// A session that is still open is finished here, so its file gets the held-back packets and the
// trailer.
FFmpegEncoder::~FFmpegEncoder()
{
    FLOG_DEBUG << "destroying ffmpeg encoder" << flog::makeField("obj", this);
    finalize();
}

// FFmpeg's error codes are negative. Errors raised by this class itself carry 0, so the log shows
// "No error" beside their message.
QString FFmpegEncoder::ffmpegErrorString(int code)
{
    if (code >= 0)
        return QStringLiteral("No error");
    char buffer[64] {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer, qsizetype(strnlen(buffer, sizeof buffer)));
}

// Maps -1.0 to -32768, 0.5 to 16384 and 1.0 to 32768, which is clamped to 32767. The clamp comes
// before the cast because converting an out-of-range value to an integer is undefined; NaN and
// infinity become silence.
int16_t FFmpegEncoder::toSample16(float value)
{
    if (!std::isfinite(value))
        return 0;
    const double scaled = std::round(double(value) * 32768.0);
    return int16_t(std::clamp(scaled, -32768.0, 32767.0));
}

// ---------------------------------------------------------------------------
// session set-up

bool FFmpegEncoder::initialize(QString& url, bool isStreaming, int width, int height, int frameRate, int sampleRate,
    int audioChannels, const QString title)
{
    // The url is changed for the caller too: initializeVideo adds the file extension of a
    // recording to it. Log lines carry the masked form, as a stream's url contains its key.
    FLOG_INFO << "initializing encoder" << flog::makeField("obj", this)
              << flog::makeField("url", stagecapture::maskedStreamUrl(url))
              << flog::makeField("isStreaming", isStreaming) << flog::makeField("width", width)
              << flog::makeField("height", height) << flog::makeField("frameRate", frameRate)
              << flog::makeField("sampleRate", sampleRate) << flog::makeField("audioChannels", audioChannels);
    try {
        // An earlier session is finished whole: its codecs still hold frames.
        if (m_formatContext && m_video->codecContext)
            finalize();
        else
            cleanup();
        // The session's values are stored after the clean-up above, which resets m_hasAudio and
        // withdraws the previous session's key.
        m_isStreaming = isStreaming;
        // A zero in either value means a session without sound. A negative value still counts as
        // sound, so initializeAudio refuses it and the set-up fails.
        m_hasAudio = sampleRate != 0 && audioChannels != 0;
        // -1 marks that no item has fixed the zero of the session's time yet.
        m_baseTimestamp = -1;
        m_audioStarted = false;
        // Starting at -1 lets a first picture with time 0 pass the test for advancing time.
        m_lastVideoPts = -1;
        m_warnedSize = m_warnedStale = m_warnedNoAudio = false;
        m_outputFailed = false;
        if (isStreaming) {
            // Registered before anything is opened, so that FFmpeg's own
            // messages about the connection never show the key.
            m_liveSecret = stagecapture::streamKeyOf(url).toStdString();
            stagecapture::registerLiveSecret(m_liveSecret);
        }

        // Video comes first because it creates the format context, to which the audio set-up adds
        // its stream, and the frame rate that the audio set-up may read. Both helpers release the
        // session when they throw inside; the second cleanup below then finds nothing left to
        // close.
        if (!initializeVideo(url, width, height, frameRate))
            throw FFmpegError("video encoder initialization error", 0);
        if (m_hasAudio && !initializeAudio(sampleRate, audioChannels))
            throw FFmpegError("audio encoder initialization error", 0);

        // The muxer reads the tags from the format context, so they have to be in place before the
        // header is written.
        setMetadata(title.isEmpty() ? QStringLiteral("Corvane video") : title, QStringLiteral("Corvane"),
            isStreaming ? QStringLiteral("Live stream from Corvane") : QStringLiteral("Recording from Corvane"));

        // Formats with AVFMT_NOFILE do their own input and output and must not be given an
        // AVIOContext.
        if (!(m_formatContext->oformat->flags & AVFMT_NOFILE))
            openOutput(url);

        Dictionary headerOptions;
        // A live stream cannot be rewound to fill in its duration and size at the end, so the FLV
        // muxer is told to leave those fields out.
        if (isStreaming)
            headerOptions.set("flvflags", "no_duration_filesize");
        else // MP4 keeps only its own tags otherwise, and "videosize" is not one
            headerOptions.set("movflags", "use_metadata_tags");
        const int result = avformat_write_header(m_formatContext.get(), headerOptions.address());
        if (result < 0)
            throw FFmpegError("error writing header", result);
        // From here on cleanup writes a trailer. When the header fails, the flag stays false and
        // the output is closed without one.
        m_headerWritten = true;
        headerOptions.clear();
        // Sends the header out now instead of with the first packet. The null packet that follows
        // asks the muxer to flush what it holds itself, and the byte count is published after
        // both.
        if (m_formatContext->pb)
            avio_flush(m_formatContext->pb);
        av_write_frame(m_formatContext.get(), nullptr);
        publishBytesWritten();

        FLOG_INFO << "encoder initialized successfully" << flog::makeField("obj", this);
        return true;
    } catch (const FFmpegError& e) {
        FLOG_ERROR << "ffmpeg error in initialize encoder" << flog::makeField("obj", this) << flog::makeField("e", e)
                   << flog::makeField("error", ffmpegErrorString(e.errorCode));
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception in initialize encoder" << flog::makeField("obj", this) << flog::makeField("e", e);
    }
    // Reached after either exception. It closes a half-opened output and withdraws the registered
    // key.
    cleanup();
    return false;
}

// Reports failure by throwing, which initialize catches. On success m_formatContext->pb is open,
// and cleanup is what closes it.
void FFmpegEncoder::openOutput(const QString& url)
{
    FLOG_INFO << "opening connection to streaming service" << flog::makeField("obj", this)
              << flog::makeField("url", stagecapture::maskedStreamUrl(url));
    // AVFMT_FLAG_FLUSH_PACKETS flushes the output after each packet, so that a packet does not
    // wait in the buffer for later ones.
    m_formatContext->flags |= AVFMT_FLAG_NOBUFFER | AVFMT_FLAG_FLUSH_PACKETS;

    // avio_open2 takes out the entries it recognises and leaves the rest, so an option unknown to
    // the chosen protocol does not make the open fail.
    Dictionary options;
    if (m_isStreaming) {
        options.set("rtmp_live", "live");
        options.set("rtmp_buffer", "0");
        options.set("fflags", "nobuffer+flush_packets+discardcorrupt");
        options.set("max_delay", "100000");
        options.set("analyzeduration", "0");
        options.set("probesize", "32");
        options.set("flush_packets", "1");
        options.set("tune", "zerolatency");
        options.set("rtmp_flashver", "FMLE/3.0");
        options.set("tcp_nodelay", "1");

        // The lock covers just the reading of the settings: it ends with this block, before the
        // connection is made, so a slow server does not hold up the setters.
        TestSettings& settings = testSettings();
        std::lock_guard lock(settings.mutex);
        // Only the stream protocols, the server's certificate checked against
        // the system's authorities, and no read or write that waits for ever.
        // (The RTMP layer takes "timeout" as its listen time-out, so the TCP
        // connect keeps FFmpeg's own bound of a few seconds.)
        options.set("protocol_whitelist", "rtmp,rtmps,tcp,tls");
        options.set("tls_verify", "1");
        const QString caFile = settings.caFile.isEmpty() ? QStringLiteral(CORVANE_STREAM_CA_FILE) : settings.caFile;
        options.set("ca_file", caFile.toUtf8().constData());
        // FFmpeg counts rw_timeout in microseconds: the default 10000 ms is passed as 10000000.
        const auto timeoutUs = std::chrono::duration_cast<std::chrono::microseconds>(settings.networkTimeout);
        options.set("rw_timeout", std::to_string(timeoutUs.count()).c_str());
    } else {
        // A recording can open local files and nothing else; a path that names a network protocol
        // is refused by FFmpeg.
        options.set("protocol_whitelist", "file");
    }
    const int result
        = avio_open2(&m_formatContext->pb, url.toUtf8().constData(), AVIO_FLAG_WRITE, nullptr, options.address());
    if (result < 0)
        throw FFmpegError("could not open URL", result);
}

// Refused arguments return before any member changes. A failure after that point releases the
// whole session, the format context included, before false is returned.
bool FFmpegEncoder::initializeVideo(QString& url, int width, int height, int frameRate)
{
    FLOG_DEBUG << "initializing video encoder" << flog::makeField("obj", this)
               << flog::makeField("url", stagecapture::maskedStreamUrl(url)) << flog::makeField("width", width)
               << flog::makeField("height", height) << flog::makeField("frameRate", frameRate);
    // The limit is even, so rounding an accepted size up stays within it: 8191 becomes 8192.
    if (width <= 0 || height <= 0 || width > maximumDimension || height > maximumDimension) {
        FLOG_ERROR << "invalid frame dimensions" << flog::makeField("obj", this) << flog::makeField("width", width)
                   << flog::makeField("height", height);
        return false;
    }
    if (frameRate <= 0) {
        FLOG_ERROR << "invalid frame rate" << flog::makeField("obj", this) << flog::makeField("frameRate", frameRate);
        return false;
    }
    if (url.isEmpty()) {
        FLOG_ERROR << "URL is empty" << flog::makeField("obj", this);
        return false;
    }

    try {
        // Rounded up, not down, so that the encoded picture is not smaller than asked: 1081
        // becomes 1082 and 1080 stays. The 4:2:0 formats need even sides.
        m_width = width + (width & 1);
        m_height = height + (height & 1);
        m_frameRate = frameRate;
        m_video->counter = 0;
        m_baseTimestamp = -1;
        FLOG_DEBUG << "adjusted frame dimensions to even values" << flog::makeField("obj", this)
                   << flog::makeField("frameWidth", m_width) << flog::makeField("frameHeight", m_height);

        // The path comes without its extension: "clip" becomes "clip.mp4", in the caller's string
        // as well.
        if (!m_isStreaming)
            url += QStringLiteral(".mp4");
        AVFormatContext* container = nullptr;
        // The container is named outright, so the ending of the url does not decide it.
        const int allocated = avformat_alloc_output_context2(
            &container, nullptr, m_isStreaming ? "flv" : "mp4", url.toUtf8().constData());
        // Ownership is taken before the result is tested, so that the throw below leaks nothing.
        m_formatContext.reset(container);
        if (allocated < 0 || !container)
            throw FFmpegError("could not allocate output format context", allocated);

        VideoCodecChoice choice = chooseVideoCodec(m_isStreaming);
        if (!choice.codec)
            throw FFmpegError("could not find the codec", 0);
        m_video->codecContext.reset(avcodec_alloc_context3(choice.codec));
        if (!m_video->codecContext)
            throw FFmpegError("could not allocate video codec context", 0);
        // The stream belongs to the format context; the pointer kept here is borrowed and goes
        // stale when that context is freed.
        m_video->stream = avformat_new_stream(m_formatContext.get(), nullptr);
        if (!m_video->stream)
            throw FFmpegError("could not create video stream", 0);

        AVCodecContext* context = m_video->codecContext.get();
        const bool vp9 = choice.codec->id == AV_CODEC_ID_VP9;
        const int bitRate = m_isStreaming ? streamingBitRate : recordingBitRate;
        context->codec_id = choice.codec->id;
        context->width = m_width;
        context->height = m_height;
        // One tick is a millisecond, so capture times serve as picture times without conversion
        // and pictures may come at uneven intervals. The frame rate below only informs the
        // encoder's rate control.
        context->time_base = { 1, 1000 };
        context->framerate = { m_frameRate, 1 };
        // Counted in pictures: at 30 a second a key frame comes after at most 60, about two
        // seconds, which bounds how long a new viewer or a seek waits for a complete picture.
        context->gop_size = 2 * m_frameRate;
        // Without B-frames no picture refers to a later one, so packets leave in picture order and
        // the encoder need not hold pictures back for reordering.
        context->max_b_frames = 0;
        // Profile 0 of VP9 is 8-bit 4:2:0, which matches the pixel format of its candidate.
        // Baseline asks the least of a stream's decoders, while High compresses better for files.
        context->profile = vp9 ? 0 : (m_isStreaming ? FF_PROFILE_H264_BASELINE : FF_PROFILE_H264_HIGH);
        context->pix_fmt = choice.pixelFormat;
        // These four fields label the pixels as BT.709 in limited range and convert nothing. The
        // output of VideoDataConverter has to agree with them, or players show shifted colours.
        context->color_primaries = AVCOL_PRI_BT709;
        context->color_trc = AVCOL_TRC_BT709;
        context->colorspace = AVCOL_SPC_BT709;
        context->color_range = AVCOL_RANGE_MPEG;
        context->bit_rate = bitRate;
        // Target plus a tenth: 6800000 gives 7480000 for a stream. The buffer size below equals
        // one second at the target rate.
        context->rc_max_rate = bitRate + bitRate / 10;
        context->rc_min_rate = minimumBitRate;
        context->rc_buffer_size = bitRate;
        if (m_isStreaming) {
            // Puts the parameter sets in the codec's extradata instead of the packets. The FLV
            // muxer writes them from there, and the flag has effect only if it is set before the
            // codec is opened.
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
            context->flags2 |= AV_CODEC_FLAG2_FAST;
        }
        // Stays null for encoders that read pictures from memory; this is also what decides below
        // whether an upload surface is made.
        ffmpeg::BufferRefPtr hardwareFrames;
        if (choice.hardwareDevice) {
            hardwareFrames = createVaapiFrames(choice.hardwareDevice.get(), m_width, m_height);
            if (!hardwareFrames)
                throw FFmpegError("could not create VA-API surfaces", 0);
            // The encoder receives surfaces, while m_video->frame keeps choice.pixelFormat, the
            // layout in memory that is uploaded from.
            context->pix_fmt = AV_PIX_FMT_VAAPI;
            context->hw_frames_ctx = av_buffer_ref(hardwareFrames.get());
        }

        // Everything set on the context so far is read by this call and is fixed for the session
        // afterwards.
        int result = avcodec_open2(context, choice.codec, choice.options.address());
        choice.options.clear();
        if (result < 0)
            throw FFmpegError("could not open video codec", result);

        // After the open, so that the parameters carry the pixel format.
        result = avcodec_parameters_from_context(m_video->stream->codecpar, context);
        if (result < 0)
            throw FFmpegError("could not copy codec parameters to video stream", result);
        // This is a wish: the muxer may pick another time base when the header is written, which
        // is why writePackets rescales each packet.
        m_video->stream->time_base = context->time_base;

        // The frame gets a format and size but no pixel memory. encodeVideoFrame points it at
        // m_conversionBuffer for each picture.
        m_video->frame.reset(av_frame_alloc());
        if (!m_video->frame)
            throw FFmpegError("could not allocate video frame", 0);
        m_video->frame->format = choice.pixelFormat;
        m_video->frame->width = m_width;
        m_video->frame->height = m_height;
        // encodeVideoFrame looks at hardwareFrame to tell whether a picture has to be uploaded
        // before it is sent.
        if (hardwareFrames) {
            m_video->hardwareFrame.reset(av_frame_alloc());
            if (!m_video->hardwareFrame
                || av_hwframe_get_buffer(hardwareFrames.get(), m_video->hardwareFrame.get(), 0) < 0)
                throw FFmpegError("could not allocate video frame", 0);
        }

        FLOG_INFO << "video encoder initialized successfully" << flog::makeField("obj", this)
                  << flog::makeField("frameWidth", m_width) << flog::makeField("frameHeight", m_height)
                  << flog::makeField("frameRate", m_frameRate)
                  << flog::makeField("bitratePerSecond", double(context->bit_rate) / 1000.0)
                  << flog::makeField("timeBaseNum", context->time_base.num)
                  << flog::makeField("timebaseDen", context->time_base.den);
        return true;
    } catch (const FFmpegError& e) {
        FLOG_ERROR << "ffmpeg error in initialize video encoder" << flog::makeField("obj", this)
                   << flog::makeField("e", e) << flog::makeField("error", ffmpegErrorString(e.errorCode));
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception in initialize video encoder" << flog::makeField("obj", this)
                   << flog::makeField("e", e);
    }
    cleanup();
    return false;
}

// Must run after initializeVideo, whose format context and frame rate it uses. As there, a failure
// past the argument checks releases the video side too.
bool FFmpegEncoder::initializeAudio(int sampleRate, int audioChannels)
{
    FLOG_DEBUG << "initializing audio encoder" << flog::makeField("obj", this)
               << flog::makeField("sampleRate", sampleRate) << flog::makeField("audioChannels", audioChannels);
    if (sampleRate < 1) {
        FLOG_ERROR << "invalid sample rate" << flog::makeField("obj", this) << flog::makeField("sampleRate", sampleRate);
        return false;
    }
    if (audioChannels < 1) {
        FLOG_ERROR << "invalid number of channels" << flog::makeField("obj", this)
                   << flog::makeField("audioChannels", audioChannels);
        return false;
    }
    try {
        m_sampleRate = sampleRate;
        m_audioChannels = audioChannels;
        m_audio->counter = 0;

        const AVCodec* codec = chooseAudioCodec();
        if (!codec)
            throw FFmpegError("could not find suitable audio codec", 0);
        m_audio->stream = avformat_new_stream(m_formatContext.get(), codec);
        if (!m_audio->stream)
            throw FFmpegError("could not create audio stream", 0);
        m_audio->stream->time_base = { 1, 1000 };
        m_audio->codecContext.reset(avcodec_alloc_context3(codec));
        if (!m_audio->codecContext)
            throw FFmpegError("could not allocate audio codec context", 0);
        AVCodecContext* context = m_audio->codecContext.get();

        // One tick is one sample, so m_audio->counter can be used as the time of a frame without
        // conversion.
        context->time_base = { 1, sampleRate };
        // A codec that takes frames of any length gets one picture's worth of sound: 48000 / 30 =
        // 1600 samples. Other codecs set their own size when they are opened.
        if (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE)
            context->frame_size = sampleRate / m_frameRate;

        // The open does not log its own failure, because the exception below already carries the
        // code to the log.
        int result = setupAndOpenAudioCodec(context, codec, sampleRate, audioChannels, false);
        if (result < 0)
            throw FFmpegError("could not open audio codec", result);
        FLOG_DEBUG << "audio codec opened" << flog::makeField("obj", this) << flog::makeField("name", codec->name)
                   << flog::makeField("sampleFormat", sampleFormatName(context->sample_fmt));
        // With a size of 0, encodeAudioFrame would take no samples in a pass and its loop would
        // not end.
        if (context->frame_size == 0)
            context->frame_size = 1024;
        FLOG_DEBUG << "audio codec frame size" << flog::makeField("obj", this)
                   << flog::makeField("frameSize", context->frame_size);

        // Copied after the open, when the extradata holds the decoder's configuration that the
        // container must store.
        result = avcodec_parameters_from_context(m_audio->stream->codecpar, context);
        if (result < 0)
            throw FFmpegError("could not copy codec parameters to audio stream", result);

        m_audio->frame.reset(av_frame_alloc());
        if (!m_audio->frame)
            throw FFmpegError("could not allocate audio frame", 0);
        // av_frame_get_buffer works out its allocation from the format, layout and sample count,
        // so these come first. This one frame collects samples across blocks for the whole
        // session.
        AVFrame* frame = m_audio->frame.get();
        frame->format = context->sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        frame->sample_rate = context->sample_rate;
        frame->nb_samples = context->frame_size;
        result = av_frame_get_buffer(frame, 0);
        if (result < 0)
            throw FFmpegError("could not allocate audio frame data", result);

        FLOG_INFO << "audio encoder initialized" << flog::makeField("obj", this)
                  << flog::makeField("sampleRate", sampleRate) << flog::makeField("audioChannels", audioChannels)
                  << flog::makeField("samplesPerFrame", context->frame_size);
        return true;
    } catch (const FFmpegError& e) {
        FLOG_ERROR << "ffmpeg error in initialize audio encoder" << flog::makeField("obj", this)
                   << flog::makeField("e", e) << flog::makeField("error", ffmpegErrorString(e.errorCode));
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception in initialize audio encoder" << flog::makeField("obj", this)
                   << flog::makeField("e", e);
    }
    cleanup();
    return false;
}

// Replaces the tags of the container and of each stream as a whole; nothing set earlier is merged
// in. False when the video codec is not set up.
bool FFmpegEncoder::setMetadata(const QString title, const QString author, const QString comment)
{
    FLOG_DEBUG << "setting metadata" << flog::makeField("obj", this) << flog::makeField("title", title)
               << flog::makeField("author", author);
    if (!m_formatContext || !m_video || !m_video->codecContext) {
        FLOG_WARNING << "cannot set metadata - encoder not properly initialized" << flog::makeField("obj", this);
        return false;
    }
    Dictionary container;
    container.set("title", title.toUtf8().constData());
    container.set("author", author.toUtf8().constData());
    if (!comment.isEmpty())
        container.set("comment", comment.toUtf8().constData());
    // The size after rounding to even sides, for example "1920x1080".
    container.set("videosize", QStringLiteral("%1x%2").arg(m_width).arg(m_height).toUtf8().constData());
    container.set("creation_time",
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toUtf8().constData());
    // The old dictionary is freed before its pointer is overwritten. release hands the new one to
    // the format context, which frees it with itself.
    av_dict_free(&m_formatContext->metadata);
    m_formatContext->metadata = container.release();

    Dictionary video;
    video.set("handler_name", "VideoHandler");
    video.set("codec", avcodec_get_name(m_video->codecContext->codec_id));
    av_dict_free(&m_video->stream->metadata);
    m_video->stream->metadata = video.release();

    // A session without sound has an empty audio context, and its stream pointer must not be
    // followed.
    if (m_audio->stream && m_audio->codecContext) {
        Dictionary audio;
        audio.set("handler_name", "AudioHandler");
        audio.set("codec", avcodec_get_name(m_audio->codecContext->codec_id));
        av_dict_free(&m_audio->stream->metadata);
        m_audio->stream->metadata = audio.release();
    }
    FLOG_DEBUG << "metadata set successfully" << flog::makeField("obj", this);
    return true;
}

// Works on a session in any state, also one that is half built or already released. It does not
// drain the codecs; a caller that wants their last packets goes through finalize.
void FFmpegEncoder::cleanup()
{
    FLOG_DEBUG << "cleaning up encoder resources" << flog::makeField("obj", this);
    if (m_formatContext) {
        if (m_formatContext->pb) {
            // A trailer only follows a header that was written.
            if (m_headerWritten) {
                // The trailer is written through pb, so it comes before the close. An MP4 file
                // gets its index here and cannot be played normally without it.
                const int result = av_write_trailer(m_formatContext.get());
                if (result < 0) {
                    FLOG_ERROR << "error writing trailer" << flog::makeField("obj", this)
                               << flog::makeField("error", ffmpegErrorString(result));
                }
            }
            // Freeing the format context does not close its output, so this has to come first.
            avio_closep(&m_formatContext->pb);
        }
        m_formatContext.reset();
    }
    m_headerWritten = false;
    // Replaced by empty contexts, not by null: the encode methods follow both pointers without
    // testing them. This also discards a partly filled audio frame.
    m_video = std::make_unique<StreamContext>();
    m_audio = std::make_unique<StreamContext>();
    m_hasAudio = false;
    // Withdrawn after the output is closed, so that messages about the trailer and the close are
    // still masked.
    if (!m_liveSecret.empty()) {
        stagecapture::withdrawLiveSecret(m_liveSecret);
        m_liveSecret.clear();
    }
    // The live statistics fall back to 0 as soon as a session is finished.
    m_bytesWritten.store(0, std::memory_order_relaxed);
    m_videoFrameCount.store(0, std::memory_order_relaxed);
    FLOG_DEBUG << "encoder cleanup complete" << flog::makeField("obj", this);
}

// ---------------------------------------------------------------------------
// encoder choice

std::vector<VideoCodecCandidate> FFmpegEncoder::videoCodecCandidates()
{
    using O = CodecOption;
    // The order is the preference: hardware H.264 first, then libx264, and VP9 last, which
    // chooseVideoCodec passes over for streams. The pixel format is the one of the picture in
    // memory, so the VA-API entry names NV12 although its encoder is fed surfaces.
    return {
        { "h264_vaapi", AV_PIX_FMT_NV12, {} },
        { "h264_qsv", AV_PIX_FMT_NV12, { { "", "", O::Never } } },
        { "h264_nvenc", AV_PIX_FMT_NV12,
            { { "realtime", "1", O::Streaming }, { "allow_sw", "1", O::Streaming }, { "profile", "main", O::Both } } },
        { "libx264", AV_PIX_FMT_YUV420P, {} },
        { "libvpx-vp9", AV_PIX_FMT_YUV420P,
            { { "lag-in-frames", "10", O::Recording }, { "deadline", "realtime", O::Recording },
                { "cpu-used", "8", O::Recording }, { "row-mt", "1", O::Recording } } },
    };
}

// No value restores the built-in list. The change is seen by the next codec choice; a session that
// is already set up keeps its encoder.
void FFmpegEncoder::setVideoCodecCandidatesForTesting(
    std::optional<std::vector<VideoCodecCandidate>> candidates, bool allowDefaultEncoder)
{
    TestSettings& settings = testSettings();
    std::lock_guard lock(settings.mutex);
    settings.candidates = std::move(candidates);
    settings.allowDefaultEncoder = allowDefaultEncoder;
}

// Read when the next stream's output is opened; a connection that is already open keeps its own
// time-out.
void FFmpegEncoder::setNetworkTimeoutForTesting(std::chrono::milliseconds timeout)
{
    TestSettings& settings = testSettings();
    std::lock_guard lock(settings.mutex);
    settings.networkTimeout = timeout;
}

// An empty path goes back to the built-in one.
void FFmpegEncoder::setCaFileForTesting(const QString& path)
{
    TestSettings& settings = testSettings();
    std::lock_guard lock(settings.mutex);
    settings.caFile = path;
}

// Takes the first candidate that really opens, because FFmpeg also lists encoders whose hardware
// or driver is absent. A result with a null codec means that none did.
VideoCodecChoice FFmpegEncoder::chooseVideoCodec(bool isStreaming)
{
    FLOG_DEBUG << "choosing video codec" << flog::makeField("isStreaming", isStreaming);
    std::vector<VideoCodecCandidate> candidates;
    bool allowDefault = true;
    {
        // The settings are copied so that the trial opens below, which can be slow, run without
        // the lock.
        TestSettings& settings = testSettings();
        std::lock_guard lock(settings.mutex);
        candidates = settings.candidates ? *settings.candidates : videoCodecCandidates();
        allowDefault = settings.allowDefaultEncoder;
    }

    VideoCodecChoice choice;
    for (const VideoCodecCandidate& candidate : candidates) {
        const AVCodec* codec = avcodec_find_encoder_by_name(candidate.name.c_str());
        if (!codec)
            continue;
        // FLV carries no VP9: a stream never takes it.
        if (isStreaming && codec->id == AV_CODEC_ID_VP9)
            continue;
        // Stays null for other encoders, which trialOpen takes as the sign for a trial without
        // surfaces.
        ffmpeg::BufferRefPtr device;
        if (isVaapi(codec)) {
            device = createVaapiDevice();
            if (!device)
                continue;
        }
        Dictionary trialOptions = optionsFor(candidate, isStreaming);
        if (trialOpen(codec, candidate.pixelFormat, trialOptions.address(), device.get())) {
            choice.codec = codec;
            choice.pixelFormat = candidate.pixelFormat;
            // Built anew, because avcodec_open2 removed the options it accepted from trialOptions;
            // reusing that dictionary would leave the session without them.
            choice.options = optionsFor(candidate, isStreaming);
            // The session encodes on the same device that passed the trial.
            choice.hardwareDevice = std::move(device);
            FLOG_DEBUG << "selected video codec" << flog::makeField("name", codec->name);
            break;
        }
    }

    // The last resort is whatever encoder FFmpeg registers for H.264, tried with NV12. If that
    // fails as well, the empty choice makes initializeVideo fail.
    if (!choice.codec) {
        const AVCodec* fallback = allowDefault ? avcodec_find_encoder(AV_CODEC_ID_H264) : nullptr;
        if (fallback && testVideoCodecOpenable(fallback, AV_PIX_FMT_NV12, nullptr)) {
            choice.codec = fallback;
            choice.pixelFormat = AV_PIX_FMT_NV12;
        } else {
            FLOG_ERROR << "could not find H.264 encoder";
            return {};
        }
    }

    // Added after the trial, so the trial says nothing about these values. Entries that an encoder
    // does not know stay in the dictionary and do not fail the open; an entry with the same key
    // from the candidate is replaced.
    if (isStreaming) {
        choice.options.set("preset", "fast");
        if (choice.codec->id == AV_CODEC_ID_H264)
            choice.options.set("tune", "zerolatency");
        choice.options.set("rc", "cbr");
        choice.options.set("crf", "21");
    } else {
        choice.options.set("crf", "18");
        choice.options.set("preset", "medium");
    }
    FLOG_INFO << "using video codec" << flog::makeField("name", choice.codec->name);
    return choice;
}

// Opens the codec on a throwaway context with a small, even size and releases it again. Options
// that the codec accepts are removed from the caller's dictionary; null means none.
bool FFmpegEncoder::testVideoCodecOpenable(const AVCodec* codec, AVPixelFormat pixelFormat, AVDictionary** options)
{
    if (!codec)
        return false;
    ffmpeg::CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return false;
    context->width = 640;
    context->height = 480;
    context->time_base = { 1, 30 };
    context->framerate = { 30, 1 };
    context->pix_fmt = pixelFormat;
    context->bit_rate = recordingBitRate;
    const int result = avcodec_open2(context.get(), codec, options);
    if (result < 0) {
        FLOG_ERROR << "codec failed to open" << flog::makeField("name", codec->name)
                   << flog::makeField("error", ffmpegErrorString(result));
    }
    return result == 0;
}

// The trial uses 48000 Hz stereo whatever the session wants. Whether the session's own rate and
// channel count work shows when initializeAudio opens the codec.
const AVCodec* FFmpegEncoder::chooseAudioCodec()
{
    FLOG_DEBUG << "choosing audio codec";
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    bool available = false;
    if (codec) {
        ffmpeg::CodecContextPtr context(avcodec_alloc_context3(codec));
        available = context && setupAndOpenAudioCodec(context.get(), codec, 48000, 2, true) == 0;
    }
    FLOG_DEBUG << "audio codec available" << flog::makeField("available", available)
               << flog::makeField("name", codec ? codec->name : "null");
    return available ? codec : nullptr;
}

// Interleaved float is preferred because the samples arrive in that form, then planar float, then
// 16 bits. FFmpeg's own AAC encoder offers planar float, so that is the result for it.
// encodeAudioFrame has a branch for each format returned here, except NONE, with which the codec
// does not open.
AVSampleFormat FFmpegEncoder::chooseBestSampleFormat(const AVCodec* codec)
{
    const AVSampleFormat* formats = nullptr;
    const int result = supportedSampleFormats(codec, &formats);
    if (result < 0) {
        FLOG_ERROR << "unable to query supported sample formats" << flog::makeField("error", ffmpegErrorString(result));
        return AV_SAMPLE_FMT_NONE;
    }
    if (!formats)
        return AV_SAMPLE_FMT_FLT;
    for (AVSampleFormat preferred : { AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_S16 }) {
        for (const AVSampleFormat* format = formats; *format != AV_SAMPLE_FMT_NONE; ++format) {
            if (*format == preferred)
                return preferred;
        }
    }
    return AV_SAMPLE_FMT_S16P;
}

// Fills in the settings both the trial and the session need and opens the codec: 0 on success,
// negative on failure. frame_size and time_base are left to the caller.
int FFmpegEncoder::setupAndOpenAudioCodec(
    AVCodecContext* context, const AVCodec* codec, int sampleRate, int channels, bool logErrors)
{
    if (!context)
        return -1;
    context->sample_rate = sampleRate;
    // The old layout is released first, since av_channel_layout_default overwrites it without
    // doing so. For 2 channels the default is stereo.
    av_channel_layout_uninit(&context->ch_layout);
    av_channel_layout_default(&context->ch_layout, channels);
    context->sample_fmt = chooseBestSampleFormat(codec);
    context->bit_rate = audioBitRate;
    const int result = avcodec_open2(context, codec, nullptr);
    if (result < 0 && logErrors) {
        FLOG_ERROR << "audio codec failed to open" << flog::makeField("name", codec ? codec->name : "null")
                   << flog::makeField("sampleFormat", sampleFormatName(context->sample_fmt))
                   << flog::makeField("error", ffmpegErrorString(result));
    }
    return result;
}

// ---------------------------------------------------------------------------
// encoding

bool FFmpegEncoder::encodeMediaFrame(const MediaFrame& frame)
{
    // An output that refused a write (a server gone) takes nothing more: an
    // item that would only be buffered must not count as delivered.
    if (m_outputFailed)
        return false;
    return frame.isAudio ? encodeAudioFrame(frame) : encodeVideoFrame(frame);
}

// The time of two pictures in whole milliseconds: 30 a second gives 1000 / 15 = 66. At a rate of 1
// the halved rate would be 0, hence the fixed 2000. Going over the budget is logged and changes
// nothing else.
int64_t FFmpegEncoder::frameBudgetMs() const
{
    return m_frameRate >= 2 ? 1000 / (m_frameRate / 2) : 2000;
}

// Leaves the picture in m_conversionBuffer, tightly packed, in the size of the session and the
// format of m_video->frame. The buffers are members so that their memory serves the next picture
// again.
bool FFmpegEncoder::convertPicture(const QVideoFrame& frame)
{
    const bool nv12 = m_video->frame->format == AV_PIX_FMT_NV12;
    if (!nv12 && m_video->frame->format != AV_PIX_FMT_YUV420P)
        return false;
    // An odd last column or row is left out, since it has no whole block of colour samples.
    const int64_t sourceWidth = roundDownToEven(frame.width());
    const int64_t sourceHeight = roundDownToEven(frame.height());
    if (sourceWidth == m_width && sourceHeight == m_height) {
        return nv12 ? VideoDataConverter::frameToNV12(frame, m_conversionBuffer)
                    : VideoDataConverter::frameToI420(frame, m_conversionBuffer);
    }

    // Another size: converted as it is, then scaled to the session's.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    // Logged once in a session; otherwise a resized source would fill the log at the rate of its
    // pictures.
    if (!m_warnedSize) {
        m_warnedSize = true;
        FLOG_WARNING << "video frame size differs from the session's, scaling" << flog::makeField("obj", this)
                     << flog::makeField("frameSize", frame.size()) << flog::makeField("width", m_width)
                     << flog::makeField("height", m_height);
    }
    // A second buffer is needed because the scaler reads its source while it writes the target.
    const bool converted = nv12 ? VideoDataConverter::frameToNV12(frame, m_unscaledBuffer)
                                : VideoDataConverter::frameToI420(frame, m_unscaledBuffer);
    if (!converted)
        return false;
    // One byte of brightness for each pixel plus half a byte of colour: 1920 x 1080 needs 2073600
    // + 1036800 = 3110400 bytes.
    const size_t pixels = size_t(m_width) * size_t(m_height);
    m_conversionBuffer.resize(pixels + pixels / 2);
    const int sw = int(sourceWidth);
    const int sh = int(sourceHeight);
    const uint8_t* source = m_unscaledBuffer.data();
    uint8_t* target = m_conversionBuffer.data();
    const size_t sourcePixels = size_t(sw) * size_t(sh);
    // NV12 has one colour plane with U and V interleaved, so its rows are as long as the
    // brightness rows. The picture is stretched to the session's size, without keeping its
    // proportions. libyuv returns 0 for success.
    if (nv12) {
        return libyuv::NV12Scale(source, sw, source + sourcePixels, sw, sw, sh, target, m_width, target + pixels,
                   m_width, m_width, m_height, libyuv::kFilterBilinear)
            == 0;
    }
    // I420 has two colour planes at half the width: at 1920 x 1080, U starts at byte 2073600 and V
    // at 2592000.
    return libyuv::I420Scale(source, sw, source + sourcePixels, sw / 2, source + sourcePixels + sourcePixels / 4,
               sw / 2, sw, sh, target, m_width, target + pixels, m_width / 2, target + pixels + pixels / 4,
               m_width / 2, m_width, m_height, libyuv::kFilterBilinear)
        == 0;
}

// False means that the picture could not be encoded or written. A picture dropped because of its
// time returns true, so it is not reported as a failure.
bool FFmpegEncoder::encodeVideoFrame(const MediaFrame& frame)
{
    QElapsedTimer timer;
    timer.start();
    if (!m_video->codecContext || !m_formatContext || !m_video->frame) {
        FLOG_ERROR << "encoder not properly initialized for video frame encoding" << flog::makeField("obj", this);
        return false;
    }

    AVFrame* picture = m_video->frame.get();
    // Becomes true once the frame points at a converted picture. An exception from the conversion
    // is caught here, so one bad picture costs that picture and not the run.
    bool described = false;
    if (frame.videoFrame.isValid() && isRgbaFrame(frame.videoFrame)) {
        try {
            // Sets the frame's plane pointers into m_conversionBuffer without copying; the
            // alignment of 1 matches its packed rows.
            described = convertPicture(frame.videoFrame) && !m_conversionBuffer.empty()
                && av_image_fill_arrays(picture->data, picture->linesize, m_conversionBuffer.data(),
                       AVPixelFormat(picture->format), m_width, m_height, 1)
                    >= 0;
        } catch (const std::exception& e) {
            FLOG_DEBUG << "video frame conversion failed" << flog::makeField("obj", this) << flog::makeField("e", e);
            described = false;
        }
    }
    if (!described) {
        FLOG_ERROR << "could not create AVFrame from VideoDataConverter" << flog::makeField("obj", this);
        return false;
    }

    if (m_baseTimestamp == -1) {
        // Timed from the first picture until sound arrives; a later first
        // block starts the sound at its own time after it.
        m_baseTimestamp = frame.timestamp;
    }
    // Milliseconds since the session's zero: with a base of 5000, a picture taken at 5033 gets 33.
    const int64_t pts = frame.timestamp - m_baseTimestamp;
    // Happens when sound set the zero and an older picture arrives after it: base 5000 and time
    // 4980 give -20.
    if (pts < 0) {
        FLOG_ERROR << ("negative video frame PTS (" + std::to_string(pts) + ")") << flog::makeField("obj", this);
        return true;
    }
    // The encoder needs times that rise, so a second picture within the same millisecond is
    // dropped as well.
    if (pts <= m_lastVideoPts) {
        if (!m_warnedStale) {
            m_warnedStale = true;
            FLOG_WARNING << "video frame time does not advance, dropping frame" << flog::makeField("obj", this)
                         << flog::makeField("pts", pts) << flog::makeField("lastPts", m_lastVideoPts);
        }
        return true;
    }
    // Just a notice, given once: the zero was fixed by the first picture, and sound that comes
    // later is still placed after it.
    if (m_hasAudio && !m_audioStarted && !m_warnedNoAudio && pts >= audioWaitMs) {
        m_warnedNoAudio = true;
        FLOG_WARNING << "no audio within 1000 ms of the first video frame, timing from the first video frame"
                     << flog::makeField("obj", this);
    }
    m_lastVideoPts = pts;
    picture->pts = pts;

    AVFrame* toSend = picture;
    if (m_video->hardwareFrame) {
        // Copies the pixels and not the time stamp, which is why the surface gets its pts
        // separately.
        const int uploaded = av_hwframe_transfer_data(m_video->hardwareFrame.get(), picture, 0);
        if (uploaded < 0) {
            FLOG_ERROR << "error sending video frame to encoder" << flog::makeField("obj", this)
                       << flog::makeField("error", ffmpegErrorString(uploaded));
            return false;
        }
        m_video->hardwareFrame->pts = pts;
        toSend = m_video->hardwareFrame.get();
    }
    // The picture frame has no counted buffer, so FFmpeg copies its pixels when it has to keep
    // them. m_conversionBuffer can therefore be overwritten by the next picture.
    const int result = avcodec_send_frame(m_video->codecContext.get(), toSend);
    if (result < 0) {
        FLOG_ERROR << "error sending video frame to encoder" << flog::makeField("obj", this)
                   << flog::makeField("error", ffmpegErrorString(result));
        return false;
    }
    // Covers conversion, upload and encoding. The write comes later, so a slow network does not
    // count against this budget.
    if (timer.elapsed() > frameBudgetMs()) {
        FLOG_ERROR << "video frame encoding took too long" << flog::makeField("obj", this)
                   << flog::makeField("elapsed", timer.elapsed());
    }
    // Counts pictures that the codec accepted, whether or not the write below succeeds.
    ++m_video->counter;
    m_videoFrameCount.store(int(m_video->counter), std::memory_order_relaxed);
    const bool written = writePackets(*m_video);
    publishBytesWritten();
    return written;
}

// Called for the first sound block of a session. A block without a usable time counts as captured
// now.
void FFmpegEncoder::startAudioClock(int64_t timestamp)
{
    const int64_t blockTime = timestamp > 0 ? timestamp : stagecapture::captureTimeMs();
    if (m_baseTimestamp == -1) {
        m_baseTimestamp = blockTime;
        m_audio->counter = 0;
    } else {
        // The pictures started first: the sound starts at its own time after
        // them, in samples.
        const int64_t offsetMs = std::max<int64_t>(0, blockTime - m_baseTimestamp);
        m_audio->counter = offsetMs * m_sampleRate / 1000;
    }
    m_audioStarted = true;
}

// Cuts blocks of any length into frames of the codec's size. What does not fill a frame stays in
// m_audio->frame, and the next block continues it.
bool FFmpegEncoder::encodeAudioFrame(const MediaFrame& frame)
{
    QElapsedTimer timer;
    timer.start();
    if (!m_audio->codecContext || !m_formatContext || !m_audio->frame || frame.audioSamples.isEmpty()) {
        FLOG_ERROR << "encoder not properly initialized for audio encoding" << flog::makeField("obj", this);
        return false;
    }
    // Only the first block's time is read. After that the sound's time follows from the number of
    // samples sent.
    if (!m_audioStarted)
        startAudioClock(frame.timestamp);

    const int channels = m_audioChannels;
    // Samples per channel; the input is interleaved. An incomplete last group is ignored: 2049
    // values in 2 channels make 1024.
    const int total = int(frame.audioSamples.size() / channels);
    if (total == 0)
        return true;
    AVCodecContext* context = m_audio->codecContext.get();
    AVFrame* target = m_audio->frame.get();
    const int frameSize = context->frame_size;
    const float* samples = frame.audioSamples.constData();
    // A NaN or infinite value becomes silence, since it could spoil the encoding of a whole frame.
    // The 16-bit branches get the same from toSample16.
    const auto clean = [](float value) { return std::isfinite(value) ? value : 0.0f; };

    int consumed = 0;
    while (consumed < total) {
        // The codec may still hold the buffer of the frame sent before. In that case this gives
        // the frame a copy of its own, including the samples already collected.
        const int result = av_frame_make_writable(target);
        if (result < 0) {
            FLOG_ERROR << "error sending audio frame to encoder" << flog::makeField("obj", this)
                       << flog::makeField("error", ffmpegErrorString(result));
            return false;
        }
        // Takes what the block still has or what the frame still needs, whichever is less. With
        // 1024 a frame and blocks of 1500, the first block gives 1024 and leaves 476; the second
        // starts with 548 to fill that frame.
        const int k = std::min(total - consumed, frameSize - m_audio->samplesInFrame);
        const int at = m_audio->samplesInFrame;
        const float* in = samples + size_t(consumed) * size_t(channels);
        switch (context->sample_fmt) {
        // Interleaved formats use one plane, so the position counts all channels: sample 476 of
        // stereo starts at element 952.
        case AV_SAMPLE_FMT_FLT: {
            auto* out = reinterpret_cast<float*>(target->data[0]) + size_t(at) * size_t(channels);
            for (int i = 0; i < k * channels; ++i)
                out[i] = clean(in[i]);
            break;
        }
        // Planar formats have a plane for each channel. extended_data is used because data has
        // room for 8 planes only.
        case AV_SAMPLE_FMT_FLTP:
            for (int c = 0; c < channels; ++c) {
                auto* out = reinterpret_cast<float*>(target->extended_data[c]) + at;
                for (int i = 0; i < k; ++i)
                    out[i] = clean(in[size_t(i) * size_t(channels) + size_t(c)]);
            }
            break;
        case AV_SAMPLE_FMT_S16: {
            auto* out = reinterpret_cast<int16_t*>(target->data[0]) + size_t(at) * size_t(channels);
            for (int i = 0; i < k * channels; ++i)
                out[i] = toSample16(in[i]);
            break;
        }
        default: // S16P
            for (int c = 0; c < channels; ++c) {
                auto* out = reinterpret_cast<int16_t*>(target->extended_data[c]) + at;
                for (int i = 0; i < k; ++i)
                    out[i] = toSample16(in[size_t(i) * size_t(channels) + size_t(c)]);
            }
            break;
        }
        consumed += k;
        m_audio->samplesInFrame += k;
        // The block is used up before the frame is full; the samples wait for the next block.
        if (m_audio->samplesInFrame < frameSize)
            break;

        m_audio->samplesInFrame = 0;
        // The time is the index of the frame's first sample. With 1024 a frame and a start at
        // 12000, the frames get 12000, 13024, 14048.
        target->pts = m_audio->counter;
        m_audio->counter += frameSize;
        const int sent = avcodec_send_frame(context, target);
        if (sent < 0) {
            FLOG_ERROR << "error sending audio frame to encoder" << flog::makeField("obj", this)
                       << flog::makeField("error", ffmpegErrorString(sent));
            return false;
        }
        if (timer.elapsed() > frameBudgetMs()) {
            FLOG_ERROR << "audio frame encoding took too long" << flog::makeField("obj", this)
                       << flog::makeField("elapsed", timer.elapsed());
        }
        // After a failed write the rest of this block is dropped and the item counts as failed.
        const bool written = writePackets(*m_audio);
        publishBytesWritten();
        if (!written)
            return false;
    }
    return true;
}

// Moves every packet the codec has ready to the muxer. One frame sent may yield none, one or
// several, so this runs after each send and again when finalize drains the codec.
bool FFmpegEncoder::writePackets(StreamContext& stream)
{
    int result = 0;
    try {
        for (;;) {
            ffmpeg::PacketPtr packet(av_packet_alloc());
            if (!packet)
                throw FFmpegError("failed to allocate AVPacket", result);
            result = avcodec_receive_packet(stream.codecContext.get(), packet.get());
            // EAGAIN means that the codec wants more input, EOF that it is fully drained. Both are
            // the normal end of the loop.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                throw FFmpegError("error during encoding", result);

            // The codec does not know the stream; without this the packets would all carry index
            // 0.
            packet->stream_index = stream.stream->index;
            // Milliseconds, the tick of the video codec, so it has to be set before the rescaling:
            // 30 pictures a second give 33.
            if (packet->duration == 0)
                packet->duration = 1000 / m_frameRate;
            // From the codec's ticks to those the muxer settled on. Sound at 48000 Hz with time
            // 48000 becomes 1000 in a stream counted in milliseconds.
            av_packet_rescale_ts(packet.get(), stream.codecContext->time_base, stream.stream->time_base);
            // Muxers refuse a packet that is to be shown before it is decoded.
            if (packet->pts < packet->dts)
                packet->pts = packet->dts;
            // The video stream is created first and has index 0, the audio stream has 1.
            const int index = std::clamp(packet->stream_index, 0, 1);
            // Two different times can become equal when they are rescaled to coarser ticks, and
            // the muxer wants decoding times that rise. A second packet at 33 is moved to 34.
            if (packet->dts == m_lastDts[index]) {
                FLOG_INFO << "current packet dts = last packet dts" << flog::makeField("obj", this)
                          << flog::makeField("pts", int64_t(packet->pts)) << flog::makeField("dts", int64_t(packet->dts))
                          << flog::makeField("lastPts[packet->stream_index]", m_lastPts[index])
                          << flog::makeField("lastDts", m_lastDts[index]);
                packet->pts += 1;
                packet->dts += 1;
            }
            // Stored after the adjustment, so the next packet is compared with what was really
            // written.
            m_lastPts[index] = packet->pts;
            m_lastDts[index] = packet->dts;
            // Orders the packets of both streams by decoding time and may hold some back until the
            // other stream catches up. It takes over the packet's data, so packet is left empty
            // for its deleter.
            result = av_interleaved_write_frame(m_formatContext.get(), packet.get());
            if (result < 0) {
                // Set for streams alone, where encodeMediaFrame then refuses all further items. A
                // recording tries again with the next item.
                m_outputFailed = m_isStreaming;
                throw FFmpegError("error writing frame after buffering", result);
            }
        }
    } catch (const FFmpegError& e) {
        FLOG_ERROR << "ffmpeg error in write packets" << flog::makeField("obj", this) << flog::makeField("e", e)
                   << flog::makeField("error", ffmpegErrorString(e.errorCode));
    } catch (const std::exception& e) {
        FLOG_ERROR << "exception in write packets" << flog::makeField("obj", this) << flog::makeField("e", e);
    }
    return false;
}

// Copies the count into an atomic, so that other threads can read it without touching pb, which
// cleanup closes. Does nothing while no output is open.
void FFmpegEncoder::publishBytesWritten()
{
    if (m_formatContext && m_formatContext->pb)
        m_bytesWritten.store(m_formatContext->pb->bytes_written, std::memory_order_relaxed);
}

// Ends a session with nothing lost from the codecs. A second call, or one without a session, finds
// no context and returns.
void FFmpegEncoder::finalize()
{
    if (!m_formatContext || !m_video || !m_video->codecContext) {
        FLOG_DEBUG << "encoder not initialized, skipping finalize" << flog::makeField("obj", this);
        return;
    }
    FLOG_DEBUG << "finalizing encoder stream" << flog::makeField("obj", this);
    // A null frame tells the codec that no more input comes; it then gives out what it held back
    // until it reports the end.
    if (avcodec_send_frame(m_video->codecContext.get(), nullptr) == 0)
        writePackets(*m_video);
    if (m_audio->codecContext && avcodec_send_frame(m_audio->codecContext.get(), nullptr) == 0)
        writePackets(*m_audio);
    // Writes the trailer, so it has to follow the last packets.
    cleanup();
}

// ---------------------------------------------------------------------------
// inventory

namespace {

QString describeCodec(const AVCodec* codec)
{
    // The long name can be null, depending on how FFmpeg was built.
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(codec->name),
        codec->long_name ? QString::fromUtf8(codec->long_name) : QString());
}

// Whether a hardware encoder of the build has its hardware here: a trial open
// (on a VA-API device for VA-API encoders) that logs nothing of its own.
bool hardwareEncoderUsable(const AVCodec* codec)
{
    ffmpeg::BufferRefPtr device;
    if (isVaapi(codec)) {
        device = createVaapiDevice();
        if (!device)
            return false;
    }
    ffmpeg::CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        return false;
    ffmpeg::BufferRefPtr frames;
    context->width = 640;
    context->height = 480;
    context->time_base = { 1, 30 };
    context->framerate = { 30, 1 };
    context->bit_rate = recordingBitRate;
    if (device) {
        frames = createVaapiFrames(device.get(), 640, 480);
        if (!frames)
            return false;
        context->pix_fmt = AV_PIX_FMT_VAAPI;
        context->hw_frames_ctx = av_buffer_ref(frames.get());
    } else {
        // Encoders outside VA-API are tried with the first format they list, or NV12 when they
        // list none.
        context->pix_fmt = codec->pix_fmts ? codec->pix_fmts[0] : AV_PIX_FMT_NV12;
    }
    return avcodec_open2(context.get(), codec, nullptr) == 0;
}

// Runs |work| on a thread of its own and waits for it.
void runOnProbeThread(const std::function<void()>& work)
{
    // The wait keeps the caller blocked until the work is done, so the work may refer to the
    // caller's local variables.
    QThread* thread = QThread::create(work);
    thread->start();
    thread->wait();
    delete thread;
}

} // namespace

// Writes what this FFmpeg build offers to the log. It opens hardware encoders on trial and probes
// both codec choices, so it takes far longer than listing names.
void FFmpegEncoder::logAvailableCodecs()
{
    FLOG_DEBUG << "logging available ffmpeg codecs";
    QStringList video;
    QStringList hardware;
    QStringList audio;
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        // The iteration covers decoders too.
        if (!av_codec_is_encoder(codec))
            continue;
        if (codec->type == AVMEDIA_TYPE_VIDEO) {
            QString entry = describeCodec(codec);
            if (codec->capabilities & AV_CODEC_CAP_HARDWARE) {
                entry += QStringLiteral(" [HW]");
                // The build carries hardware encoders whose hardware is
                // absent: only those that open here count as detected.
                if (hardwareEncoderUsable(codec))
                    hardware << entry;
            }
            video << entry;
        } else if (codec->type == AVMEDIA_TYPE_AUDIO) {
            audio << describeCodec(codec);
        }
    }
    FLOG_DEBUG << "available video encoders in the current ffmpeg build:"
               << flog::makeField("codecs", video.join(QStringLiteral(", ")));
    if (!hardware.isEmpty()) {
        FLOG_INFO << "hw accel video encoders detected:"
                  << flog::makeField("hw_codecs", hardware.join(QStringLiteral(", ")));
    }
    FLOG_DEBUG << "available audio encoders in the current ffmpeg build:"
               << flog::makeField("codecs", audio.join(QStringLiteral(", ")));

    QStringList formats;
    // FFmpeg keeps its position in this pointer, so it has to be null again before another list is
    // walked.
    iterator = nullptr;
    while (const AVOutputFormat* format = av_muxer_iterate(&iterator)) {
        formats << QStringLiteral("%1 (%2) [%3]")
                       .arg(QString::fromUtf8(format->name),
                           format->long_name ? QString::fromUtf8(format->long_name) : QString(),
                           format->extensions && *format->extensions ? QString::fromUtf8(format->extensions)
                                                                     : QStringLiteral("none"));
    }
    FLOG_DEBUG << "available output formats:" << flog::makeField("formats", formats.join(QStringLiteral(", ")));

    const bool videoAvailable = isVideoCodecAvailable();
    const bool audioAvailable = isAudioCodecAvailable();
    FLOG_INFO << "codec status" << flog::makeField("video_codec_available", videoAvailable)
              << flog::makeField("audio_codec_available", audioAvailable);
}

// Asks for a recording's codec. VP9 counts here, so true does not promise an encoder for
// streaming. The trial runs on a thread of its own while the caller waits.
bool FFmpegEncoder::isVideoCodecAvailable()
{
    bool available = false;
    runOnProbeThread([&available] {
        VideoCodecChoice choice = chooseVideoCodec(false);
        available = choice.codec != nullptr;
    });
    FLOG_DEBUG << QStringLiteral("video codec %1available").arg(available ? QString() : QStringLiteral("not "));
    return available;
}

// True when the AAC encoder opens at the trial's rate and channel count; a session with other
// values can still be refused.
bool FFmpegEncoder::isAudioCodecAvailable()
{
    bool available = false;
    runOnProbeThread([&available] { available = chooseAudioCodec() != nullptr; });
    FLOG_DEBUG << "audio codec available" << flog::makeField("result", available);
    return available;
}
