/*
 * Makes test sound and pictures, packs them into wire bodies, and unpacks and measures the media
 * that comes back. ToneSource::next returns a finished audio body, timestamp included, whereas
 * PictureSource::next returns bare VP8 that mediaVideoBody or relayVideoFrame still has to wrap.
 * In the other direction UpstreamAudio::add takes the whole body and strips the timestamp itself,
 * while UpstreamVideo::add expects bare VP8, such as the data from parseMediaVideoBody. The codecs
 * keep state between calls, so frames must be encoded and decoded in their order.
 */
#include "synthetic_media.h"

#include <algorithm>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <libyuv.h>
#include <numbers>
#include <opus/opus.h>
#include <stdexcept>
#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

namespace testsupport {

namespace {

    // Writes seven bits a byte, lowest first, with the top bit set on every byte but the last: 300
    // becomes 0xAC 0x02, and 0 still takes one byte.
    void appendVarint(QByteArray& out, uint64_t value)
    {
        while (value >= 0x80) {
            out.append(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        out.append(static_cast<char>(value));
    }

    // Bytes taken by the varint at the start of |data| (at most |limit|), 0 when it does not end.
    int readVarint(const QByteArray& data, int limit, uint64_t& value)
    {
        value = 0;
        // Ten bytes shift up to bit 63, the top of the value, so |limit| must not exceed 10. After
        // a return of 0, |value| holds only part of a number and must not be used.
        for (int i = 0; i < data.size() && i < limit; ++i) {
            const auto byte = static_cast<uint8_t>(data[i]);
            value |= static_cast<uint64_t>(byte & 0x7f) << (7 * i);
            if (!(byte & 0x80))
                return i + 1;
        }
        return 0;
    }

} // namespace

// Runs a Goertzel filter and returns its power without normalising it: a matching sine of
// amplitude A over N samples gives about (A * N / 2) squared, so 0.3 over 2400 samples gives about
// 129600. Results compare only between runs over the same number of samples.
double goertzelPower(const std::vector<float>& samples, int sampleRate, double frequency)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / sampleRate);
    double previous = 0;
    double beforePrevious = 0;
    for (const float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}

namespace {

// The strongest of the frequencies from |low| to |high| in |step| Hz steps, above |floor|; 0 for none.
double strongest(const std::vector<float>& samples, int sampleRate, int low, int high, int step, double floor)
{
    double best = 0;
    double bestPower = floor;
    // |step| must be above zero, or the loop would not advance. On equal power the lower frequency
    // stays.
    for (int frequency = low; frequency <= high; frequency += step) {
        const double power = goertzelPower(samples, sampleRate, frequency);
        if (power > bestPower) {
            bestPower = power;
            best = frequency;
        }
    }
    return best;
}

} // namespace

double dominantFrequency(const std::vector<float>& samples, int sampleRate, int low, int high, int step)
{
    // A filter over all the samples is a few Hz narrow: searching the whole range with it costs a
    // filter run per step. So first the last 50 ms (20 Hz wide) in 10 Hz steps find the region,
    // then all the samples look within 20 Hz of it in |step| Hz steps.
    const size_t shortLength = static_cast<size_t>(sampleRate / 20);
    // At 48000 samples a second shortLength is 2400, so up to 4800 samples are searched directly
    // and the two passes begin above that.
    if (samples.size() <= 2 * shortLength)
        return strongest(samples, sampleRate, low, high, step, 1e-3 * static_cast<double>(samples.size()));
    const std::vector<float> last(samples.end() - static_cast<std::ptrdiff_t>(shortLength), samples.end());
    const double region = strongest(last, sampleRate, low, high, std::max(step, 10), 1e-3 * static_cast<double>(shortLength));
    if (region == 0)
        return 0;
    // A region of 440 Hz gives a search from 420 to 460 Hz, cut to the caller's range. The steps
    // now count from this lower edge, not from |low|.
    const int from = std::max(low, static_cast<int>(region) - 20);
    const int to = std::min(high, static_cast<int>(region) + 20);
    return strongest(samples, sampleRate, from, to, step, 1e-3 * static_cast<double>(samples.size()));
}

// The body holds no packet length: the packet runs to the end, which is how opusPacketOf finds it.
QByteArray mediaAudioBody(uint64_t timestampMs, const QByteArray& opusPacket)
{
    QByteArray body;
    appendVarint(body, timestampMs);
    return body + opusPacket;
}

QByteArray mediaVideoBody(bool keyframe, uint32_t timestamp, const QByteArray& vp8)
{
    QByteArray body;
    // At most seven bytes come before the data: the flag, up to five for a 32-bit timestamp, and
    // the codec byte.
    body.reserve(vp8.size() + 8);
    body.append(keyframe ? '\1' : '\0');
    appendVarint(body, timestamp);
    body.append('\x08');
    return body + vp8;
}

// |size| must be a real picture size: a default QSize is -1 by -1, which the unsigned casts would
// turn into 4294967295.
skarn::VideoFrame relayVideoFrame(bool keyframe, uint32_t frameNumber, const QByteArray& vp8, QSize size)
{
    skarn::VideoFrame frame;
    frame.set_framenumber(frameNumber);
    frame.set_codec(skarn::VP8);
    frame.set_videodata(vp8.constData(), static_cast<size_t>(vp8.size()));
    frame.set_flags(keyframe ? 1 : 0);
    frame.set_framewidth(static_cast<uint32_t>(size.width()));
    frame.set_frameheight(static_cast<uint32_t>(size.height()));
    return frame;
}

std::optional<VideoBody> parseMediaVideoBody(const QByteArray& body)
{
    if (body.size() < 3)
        return std::nullopt;
    VideoBody result;
    result.keyframe = static_cast<uint8_t>(body[0]) & 1;
    uint64_t timestamp = 0;
    // Five bytes are enough for 32 bits. A timestamp of 6000 takes two (0xF0 0x2E), so the codec
    // byte is then at index 3 and the data starts at 4.
    const int read = readVarint(body.mid(1), 5, timestamp);
    // The codec byte must exist, but the data after it may be empty; such a body is still
    // accepted.
    if (read == 0 || 1 + read >= body.size())
        return std::nullopt;
    result.timestamp = static_cast<uint32_t>(timestamp);
    result.codec = static_cast<uint8_t>(body[1 + read]);
    result.data = body.mid(2 + read);
    return result;
}

QByteArray opusPacketOf(const QByteArray& body)
{
    uint64_t timestamp = 0;
    // A 64-bit timestamp can take ten bytes. The result is empty both when the timestamp does not
    // end and when nothing follows it, and UpstreamAudio::add counts both as undecodable.
    const int read = readVarint(body, 10, timestamp);
    return read == 0 ? QByteArray() : body.mid(read);
}

// ---- tone ---------------------------------------------------------------------

ToneSource::ToneSource(int frequency)
    : m_frequency(frequency)
{
    int error = 0;
    m_encoder = opus_encoder_create(sampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    if (error != OPUS_OK)
        throw std::runtime_error("tone source: no Opus encoder");
    opus_encoder_ctl(m_encoder, OPUS_SET_BITRATE(32000));
}

ToneSource::~ToneSource() { opus_encoder_destroy(m_encoder); }

QByteArray ToneSource::next()
{
    // Silent frames are counted too, so timestamps keep pace with real time: frames 100 to 149
    // return nothing, and frame 150 resumes at 3000 ms.
    const uint64_t frame = m_frames++;
    const uint64_t timestampMs = frame * 20;
    // Talk spurts: 100 frames on, 50 off.
    if (frame % 150 >= 100)
        return QByteArray();
    float pcm[frameSamples];
    const double step = 2.0 * std::numbers::pi * m_frequency / sampleRate;
    for (float& sample : pcm) {
        sample = static_cast<float>(0.3 * std::sin(m_phase));
        // The phase carries over to the next frame, so the sine has no jump at frame edges;
        // wrapping it keeps it small and precise.
        m_phase = std::fmod(m_phase + step, 2.0 * std::numbers::pi);
    }
    unsigned char packet[1500];
    // At 32000 bits a second a 20 ms packet is about 80 bytes, far below the buffer. An encoding
    // error gives the same empty result as a pause.
    const int size = opus_encode_float(m_encoder, pcm, frameSamples, packet, sizeof packet);
    if (size <= 0)
        return QByteArray();
    return mediaAudioBody(timestampMs, QByteArray(reinterpret_cast<const char*>(packet), size));
}

// ---- picture ------------------------------------------------------------------

struct PictureSource::Codec {
    vpx_codec_ctx_t encoder {};
    vpx_image_t image {};
    bool open = false;
    QImage canvas { PictureSource::width, PictureSource::height, QImage::Format_ARGB32 };

    ~Codec()
    {
        // Only an initialised encoder may be destroyed. This also runs when the PictureSource
        // constructor throws, since m_codec is already built by then; the zeroed image is harmless
        // to free.
        if (open)
            vpx_codec_destroy(&encoder);
        vpx_img_free(&image);
    }
};

PictureSource::PictureSource(const QString& name, const QString& picture)
    : m_name(name)
    , m_picture(picture)
    , m_codec(std::make_unique<Codec>())
{
    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK)
        throw std::runtime_error("picture source: no VP8 configuration");
    config.g_w = width;
    config.g_h = height;
    config.g_timebase = { 1, framesPerSecond };
    config.rc_target_bitrate = 600;
    // Without lag the encoder hands back each picture in the call that supplied it, so next() can
    // pair the data with its own number and timestamp.
    config.g_lag_in_frames = 0;
    config.g_error_resilient = VPX_ERROR_RESILIENT_DEFAULT;
    config.rc_end_usage = VPX_CBR;
    config.kf_mode = VPX_KF_AUTO;
    // A key frame comes at least every two seconds, even when none is requested.
    config.kf_max_dist = 2 * framesPerSecond;
    config.g_threads = 1;
    if (vpx_codec_enc_init(&m_codec->encoder, vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK)
        throw std::runtime_error("picture source: no VP8 encoder");
    m_codec->open = true;
    vpx_codec_control(&m_codec->encoder, VP8E_SET_CPUUSED, 12);
    if (!vpx_img_alloc(&m_codec->image, VPX_IMG_FMT_I420, width, height, 16))
        throw std::runtime_error("picture source: no image");
}

// Defined here because unique_ptr needs the complete Codec to delete it.
PictureSource::~PictureSource() = default;

PictureSource::Frame PictureSource::next()
{
    QImage& canvas = m_codec->canvas;
    // The checkers repeat every 80 pixels and move one pixel a frame, so their
    // picture comes back only after 80 frames (over five seconds): two pictures
    // half a second to four seconds apart differ by 8 pixels of motion or more.
    // (At 3 pixels a frame they came back to within one pixel after 27 frames,
    // 1.8 s, and a gap of that length between two looks saw a still picture.)
    // The bars span the width.
    const bool checkers = m_picture == QLatin1String("checkers");
    const int shift = static_cast<int>(m_number * (checkers ? 1 : 8) % width);
    {
        // The inner scope ends the painter before the pixels are read for conversion.
        QPainter painter(&canvas);
        painter.fillRect(canvas.rect(), QColor(32, 32, 48));
        if (checkers) {
            for (int y = 0; y < height; y += 40) {
                for (int x = -80; x < width; x += 40) {
                    // |x| starts below zero, where the remainder can be -1; testing for 0 keeps
                    // the pattern right there, while testing for 1 would not.
                    if (((x + y) / 40) % 2 == 0)
                        painter.fillRect((x + shift) % (width + 80) - 40, y, 40, 40, QColor(200, 200, 200));
                }
            }
        } else {
            static const QColor colors[]
                = { Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue };
            const int bar = width / 7;
            for (int i = 0; i < 7; ++i)
                painter.fillRect((i * bar + shift) % width, 0, bar, height * 2 / 3, colors[i]);
        }
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(QRect(0, height * 2 / 3, width, height / 3), Qt::AlignCenter, m_name);
    }
    vpx_image_t& image = m_codec->image;
    // Format_ARGB32 lies in memory as libyuv's ARGB does on little-endian machines, so no channel
    // swap is needed.
    libyuv::ARGBToI420(canvas.constBits(), static_cast<int>(canvas.bytesPerLine()), image.planes[0], image.stride[0],
        image.planes[1], image.stride[1], image.planes[2], image.stride[2], width, height);

    Frame frame;
    frame.number = m_number;
    frame.timestamp = m_number * (90000 / framesPerSecond);
    // A request forces one key frame and is then cleared.
    const vpx_enc_frame_flags_t flags = m_keyframeRequested ? VPX_EFLAG_FORCE_KF : 0;
    m_keyframeRequested = false;
    // The time base is one frame, so the frame number is the presentation time and the duration is
    // 1. The number must grow with each call.
    if (vpx_codec_encode(&m_codec->encoder, &image, m_number, 1, flags, VPX_DL_REALTIME) != VPX_CODEC_OK)
        throw std::runtime_error("picture source: VP8 encoding failed");
    ++m_number;
    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&m_codec->encoder, &iterator)) {
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT)
            continue;
        // The packet's memory belongs to the encoder and lasts only until its next call, so the
        // bytes are copied.
        frame.vp8.append(
            static_cast<const char*>(packet->data.frame.buf), static_cast<qsizetype>(packet->data.frame.sz));
        frame.keyframe = frame.keyframe || (packet->data.frame.flags & VPX_FRAME_IS_KEY);
    }
    return frame;
}

// ---- upstream analysis -----------------------------------------------------------

UpstreamAudio::UpstreamAudio()
{
    int error = 0;
    m_decoder = opus_decoder_create(ToneSource::sampleRate, 1, &error);
    if (error != OPUS_OK)
        throw std::runtime_error("upstream audio: no Opus decoder");
}

UpstreamAudio::~UpstreamAudio() { opus_decoder_destroy(m_decoder); }

void UpstreamAudio::add(const QByteArray& body)
{
    const QByteArray packet = opusPacketOf(body);
    // 5760 samples are 120 ms at 48000 Hz, the longest an Opus packet can be.
    float pcm[5760];
    // An empty packet is not passed on: Opus would take it for a loss and invent sound, which
    // would then count as a received frame.
    const int samples = packet.isEmpty()
        ? -1
        : opus_decode_float(m_decoder, reinterpret_cast<const unsigned char*>(packet.constData()),
            static_cast<opus_int32>(packet.size()), pcm, 5760, 0);
    if (samples <= 0) {
        ++m_undecodable;
        return;
    }
    ++m_frames;
    double energy = 0;
    for (int i = 0; i < samples; ++i)
        energy += double(pcm[i]) * pcm[i];
    constexpr double audibleRms = 0.00316; // -50 dBFS
    // Comparing mean squares saves the root: the limit is about 0.00001, while a sine of amplitude
    // 0.3 has 0.045.
    if (energy / samples > audibleRms * audibleRms)
        ++m_audibleFrames;
    m_recent.insert(m_recent.end(), pcm, pcm + samples);
    // Keeps the last half second of decoded sound for dominantFrequency. Undecodable packets add
    // nothing, so the samples on either side of one are joined.
    const size_t keep = ToneSource::sampleRate / 2;
    if (m_recent.size() > keep)
        m_recent.erase(m_recent.begin(), m_recent.end() - static_cast<std::ptrdiff_t>(keep));
}

double UpstreamAudio::dominantFrequency() const
{
    // The namespace is needed because the member of the same name hides the free function.
    return testsupport::dominantFrequency(m_recent, ToneSource::sampleRate);
}

double UpstreamAudio::dominantFrequencyOf(const std::vector<float>& recent)
{
    return testsupport::dominantFrequency(recent, ToneSource::sampleRate);
}

struct UpstreamVideo::Codec {
    vpx_codec_ctx_t decoder {};
    bool open = false;
    ~Codec()
    {
        if (open)
            vpx_codec_destroy(&decoder);
    }
};

UpstreamVideo::UpstreamVideo()
    : m_codec(std::make_unique<Codec>())
{
    vpx_codec_dec_cfg_t config {};
    config.threads = 1;
    if (vpx_codec_dec_init(&m_codec->decoder, vpx_codec_vp8_dx(), &config, 0) != VPX_CODEC_OK)
        throw std::runtime_error("upstream video: no VP8 decoder");
    m_codec->open = true;
}

UpstreamVideo::~UpstreamVideo() = default;

// Each call raises exactly one counter. Data that decodes without giving a picture counts as
// undecodable, and m_size keeps the last picture's size after a failure.
bool UpstreamVideo::add(const QByteArray& vp8)
{
    if (vp8.isEmpty()
        || vpx_codec_decode(&m_codec->decoder, reinterpret_cast<const uint8_t*>(vp8.constData()),
               static_cast<unsigned>(vp8.size()), nullptr, 0)
            != VPX_CODEC_OK) {
        ++m_undecodable;
        return false;
    }
    vpx_codec_iter_t iterator = nullptr;
    bool any = false;
    while (const vpx_image_t* image = vpx_codec_get_frame(&m_codec->decoder, &iterator)) {
        // d_w and d_h are the visible size; w and h may include padding.
        m_size = QSize(static_cast<int>(image->d_w), static_cast<int>(image->d_h));
        any = true;
    }
    if (any)
        ++m_decoded;
    else
        ++m_undecodable;
    return any;
}

} // namespace testsupport
