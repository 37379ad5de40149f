// VP8/VP9 coding against libvpx on the same pictures and bitstreams: our
// encoder (VpxEnc::encodeFrame on YUV420P frames) beside libvpx configured
// with the same table and controls and fed the same I420 buffers, and our
// decoder (VpxDec::decodeFrame) beside a bare decode loop. Process CPU time
// per frame; after the run the program prints, per pair, ours / libvpx's.
#include "benchmark_ratios.h"
#include "video/video_data_converter.h"
#include "video/vpx_dec.h"
#include "video/vpx_enc.h"

#include <QCoreApplication>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

namespace {

// Measures coding time per frame for VpxEnc and VpxDec beside libvpx called directly, over thirty
// generated pictures that repeat for as long as a run lasts. The benchmark arguments give the
// width, the codec and whether temporal layers are on. Pictures and bitstreams are built on first
// use and kept in static caches, so both sides of a pair share the same input. Each benchmark
// handles frame 0 before its timed loop and starts the loop at frame 1, because opening the
// context and coding the keyframe would distort the average.
constexpr int pictureCount = 30;
constexpr int bitrate = 800000;

// A moving gradient with a box, as I420 frames and as bare planes.
struct Pictures {
    // Entry n of both vectors holds the same picture: the frames feed our encoder, the planes feed
    // libvpx.
    std::vector<QVideoFrame> frames;
    std::vector<std::vector<uint8_t>> planes;
};

const Pictures& pictures(QSize size)
{
    // The width alone is enough as a key because sizeOf derives the height from it. Callers keep
    // the returned reference, which stays valid when another size is added, since map nodes do not
    // move.
    static std::map<int, Pictures> cache;
    Pictures& p = cache[size.width()];
    if (!p.frames.empty())
        return p;
    const int w = size.width(), h = size.height();
    for (int n = 0; n < pictureCount; ++n) {
        std::vector<uint8_t> bytes(size_t(w * h * 3 / 2));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The 64 x 64 box moves 8 pixels right per picture: at width 640, picture 10 has
                // it at x 80 to 143. Its luma of 220 stands out from the gradient, which stays
                // within 16 to 215.
                const bool box = x >= (n * 8) % (w - 64) && x < (n * 8) % (w - 64) + 64 && y >= h / 2 && y < h / 2 + 64;
                bytes[size_t(y * w + x)] = box ? 220 : uint8_t(16 + (x + y + n) % 200);
            }
        for (int i = w * h; i < w * h * 3 / 2; ++i)
            bytes[size_t(i)] = uint8_t(128 + (i % 7));
        // At 640 x 360, U starts at byte 230400 and V at 288000. The frame has to be made before
        // the bytes are moved into planes, as the move leaves the local vector empty.
        p.frames.push_back(VideoDataConverter::createI420Frame(
            size, bytes.data(), bytes.data() + w * h, bytes.data() + w * h + w * h / 4, w, w / 2, w / 2));
        p.planes.push_back(std::move(bytes));
    }
    return p;
}

// Keeps 16:9: 640 gives 360 and 1280 gives 720.
QSize sizeOf(const benchmark::State& state) { return QSize(int(state.range(0)), int(state.range(0)) * 9 / 16); }
VideoCodec::Type codecOf(const benchmark::State& state)
{
    return state.range(1) == 8 ? VideoCodec::VP8 : VideoCodec::VP9;
}
bool layersOf(const benchmark::State& state) { return state.range(2) != 0; }

void OursEncode(benchmark::State& state)
{
    const Pictures& p = pictures(sizeOf(state));
    VpxEnc encoder(codecOf(state), bitrate, EncoderProperties {});
    VpxConfig::Config config;
    config.temporalScalabilityEnabled = layersOf(state);
    encoder.setConfig(config);
    const auto encode = [&](qint64 t) {
        // Copying a QVideoFrame shares its pixels, so no picture is duplicated inside the measure.
        // The picture index wraps while the times keep rising: t = 31 uses picture 1 with start
        // time 1023.
        QVideoFrame frame = p.frames[size_t(t % pictureCount)];
        frame.setStartTime(t * 33);
        frame.setEndTime(t * 33 + 33);
        benchmark::DoNotOptimize(encoder.encodeFrame(frame));
    };
    // The first frame opens the context and is a keyframe: outside the measure (see LibvpxEncode).
    encode(0);
    qint64 t = 1;
    for (auto _ : state)
        encode(t++);
}

// libvpx driven directly, with the configuration and controls VpxEnc uses.
void LibvpxEncode(benchmark::State& state)
{
    const QSize size = sizeOf(state);
    const Pictures& p = pictures(size);
    const bool vp8 = codecOf(state) == VideoCodec::VP8;
    const bool layers = layersOf(state);
    vpx_codec_iface_t* iface = vp8 ? vpx_codec_vp8_cx() : vpx_codec_vp9_cx();
    vpx_codec_enc_cfg_t cfg;
    vpx_codec_enc_config_default(iface, &cfg, 0);
    // Has to come after the defaults, which fill the whole structure; the size, rate and layers of
    // this case are then set on top.
    VpxEnc::applyFixedConfig(cfg);
    cfg.g_w = unsigned(size.width());
    cfg.g_h = unsigned(size.height());
    const unsigned kbps = bitrate / 1000;
    cfg.rc_target_bitrate = kbps;
    // Three temporal layers over a cycle of four frames, in the order 0, 2, 1, 2. The decimators
    // give a quarter, half and the full frame rate, and the targets are cumulative: 320, 480 and
    // 800 kbit/s.
    if (layers) {
        cfg.ts_number_layers = 3;
        cfg.ts_periodicity = 4;
        const unsigned ids[4] = { 0, 2, 1, 2 };
        std::copy(ids, ids + 4, cfg.ts_layer_id);
        const unsigned dec[3] = { 4, 2, 1 };
        std::copy(dec, dec + 3, cfg.ts_rate_decimator);
        const unsigned targets[3] = { kbps * 40 / 100, kbps * 60 / 100, kbps };
        for (int i = 0; i < 3; ++i)
            cfg.ts_target_bitrate[i] = cfg.layer_target_bitrate[i] = targets[i];
    }
    vpx_codec_ctx_t ctx;
    vpx_codec_enc_init(&ctx, iface, &cfg, 0);
    vpx_codec_enc_config_set(&ctx, &cfg);
    // The control call is variadic, so each argument needs the exact type its control expects,
    // hence the u suffix on some literals and not on others.
    vpx_codec_control(&ctx, VP8E_SET_STATIC_THRESHOLD, 1000u);
    vpx_codec_control(&ctx, VP8E_SET_SHARPNESS, 0u);
    vpx_codec_control(&ctx, VP8E_SET_CPUUSED, 5);
    if (vp8) {
        vpx_codec_control(&ctx, VP8E_SET_SCREEN_CONTENT_MODE, 0u);
        vpx_codec_control(&ctx, VP8E_SET_NOISE_SENSITIVITY, 0u);
    } else {
        vpx_codec_control(&ctx, VP9E_SET_NOISE_SENSITIVITY, 0u);
    }
    std::vector<vpx_image_t> images(pictureCount);
    // Wrapping copies nothing: the images point into the cached planes, which outlive them.
    // Alignment 1 means rows without padding, matching how the planes were filled.
    for (int i = 0; i < pictureCount; ++i)
        vpx_img_wrap(&images[size_t(i)], VPX_IMG_FMT_I420, cfg.g_w, cfg.g_h, 1,
            const_cast<uint8_t*>(p.planes[size_t(i)].data()));
    // Indexed by t % 4 like ts_layer_id, so the two tables have to keep the same order.
    static const vpx_enc_frame_flags_t layerFlags[4] = { 0xe20000, 0xe60000, 0xa60000, 0xe40000 };
    size_t bytes = 0;
    const auto encode = [&](qint64 t) {
        vpx_enc_frame_flags_t flags = t == 0 ? VPX_EFLAG_FORCE_KF : 0;
        if (layers && vp8) {
            // The layer has to be set before the frame it applies to is encoded; t = 6 is position
            // 2 of the cycle and so layer 1.
            vpx_codec_control(&ctx, VP8E_SET_TEMPORAL_LAYER_ID, int(cfg.ts_layer_id[t % 4]));
            flags |= layerFlags[t % 4];
        }
        vpx_codec_encode(&ctx, &images[size_t(t % pictureCount)], t * 33, 33, flags, VPX_DL_REALTIME);
        // A null iterator starts the packet list anew for each frame, and the loop drains it until
        // libvpx returns null. Packets of other kinds are not counted.
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&ctx, &iter))
            if (packet->kind == VPX_CODEC_CX_FRAME_PKT)
                bytes += packet->data.frame.sz;
    };
    // The first keyframe of a fresh VP9 context costs as much as dozens of
    // later frames. Google Benchmark sizes a run from the trial before it, so
    // inside the measure it would weigh differently in the two programs.
    encode(0);
    qint64 t = 1;
    for (auto _ : state)
        encode(t++);
    benchmark::DoNotOptimize(bytes);
    vpx_codec_destroy(&ctx);
}

// The bitstream both decoders read: our encoder's output.
const std::vector<VideoFrameData>& bitstream(QSize size, VideoCodec::Type codec)
{
    // Layers are not part of the key, as this encoder runs without a layer configuration. It
    // encodes the pictures in order, with a keyframe requested for the first.
    static std::map<std::pair<int, int>, std::vector<VideoFrameData>> cache;
    auto& frames = cache[{ size.width(), int(codec) }];
    if (!frames.empty())
        return frames;
    const Pictures& p = pictures(size);
    VpxEnc encoder(codec, bitrate, EncoderProperties {});
    for (int i = 0; i < pictureCount; ++i) {
        QVideoFrame frame = p.frames[size_t(i)];
        frame.setStartTime(33 * i);
        frame.setEndTime(33 * i + 33);
        frames.push_back(encoder.encodeFrame(frame, i == 0));
    }
    return frames;
}

void OursDecode(benchmark::State& state)
{
    const auto& frames = bitstream(sizeOf(state), codecOf(state));
    VpxDec decoder;
    decoder.decodeFrame(frames[0]); // opens the context, as in LibvpxDecode
    size_t i = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.decodeFrame(frames[i]));
        // After frame 29 the index returns to frame 0, the requested keyframe, from which decoding
        // can restart without the frames before it.
        i = (i + 1) % frames.size();
    }
}

void LibvpxDecode(benchmark::State& state)
{
    const auto& frames = bitstream(sizeOf(state), codecOf(state));
    vpx_codec_ctx_t ctx;
    vpx_codec_dec_init(&ctx, codecOf(state) == VideoCodec::VP8 ? vpx_codec_vp8_dx() : vpx_codec_vp9_dx(), nullptr, 0);
    const auto decode = [&](size_t i) {
        const QByteArray& bytes = frames[i].videoData;
        vpx_codec_decode(&ctx, reinterpret_cast<const uint8_t*>(bytes.constData()), unsigned(bytes.size()), nullptr, 0);
        vpx_codec_iter_t iter = nullptr;
        // Takes one picture per packet. It belongs to the decoder context, so nothing is freed
        // here.
        benchmark::DoNotOptimize(vpx_codec_get_frame(&ctx, &iter));
    };
    decode(0);
    size_t i = 1;
    for (auto _ : state) {
        decode(i);
        i = (i + 1) % frames.size();
    }
    vpx_codec_destroy(&ctx);
}

void encodeCases(benchmark::internal::Benchmark* b)
{
    // The arguments are width, codec and layers, in the order sizeOf, codecOf and layersOf read
    // them. Layers are measured for VP8 only.
    for (int width : { 640, 1280 }) {
        b->Args({ width, 8, 0 });
        b->Args({ width, 8, 1 });
        b->Args({ width, 9, 0 });
    }
    // Counts the CPU time of the whole process, so work done on codec threads is included and not
    // just the calling thread's.
    b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

void decodeCases(benchmark::internal::Benchmark* b)
{
    for (int width : { 640, 1280 }) {
        b->Args({ width, 8, 0 });
        b->Args({ width, 9, 0 });
    }
    b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
}

// Both sides of a pair take the same cases, so each run such as OursEncode/640/8/0 has a
// counterpart with the same arguments.
BENCHMARK(OursEncode)->Apply(encodeCases);
BENCHMARK(LibvpxEncode)->Apply(encodeCases);
BENCHMARK(OursDecode)->Apply(decodeCases);
BENCHMARK(LibvpxDecode)->Apply(decodeCases);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // CPU per frame, ours / libvpx: at most 1.10.
    return benchratio::run(argc, argv,
        { { "encode: ours / libvpx", "OursEncode", "LibvpxEncode", true },
            { "decode: ours / libvpx", "OursDecode", "LibvpxDecode", true } },
        5);
}
