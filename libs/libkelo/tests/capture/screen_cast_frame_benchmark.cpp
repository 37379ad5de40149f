// The per-frame cost of the screen-cast path, from a dequeued PipeWire buffer
// (1920 × 1080 BGRx in shared memory, with its header) to the frame handed to
// the capture device, against bare loops in the same run that copy the same
// buffer with memcpy into a frame of the same format: into a new frame each
// time (the same work: a receiver may still hold the previous frame), and
// into one frame kept across the loop (the copy alone). It prints ours / the
// bare loops from the medians; the goal is at most 1.5 against the copy alone.
//   screen_cast_frame_benchmark   (QT_QPA_PLATFORM=offscreen is enough)
#include "benchmark_ratios.h"
#include "capture/screen_capture_sckit.h"
#include "capture/screen_cast_stream.h"

#include <QGuiApplication>
#include <cstring>
#include <spa/buffer/buffer.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <vector>

namespace {

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int stride = width * 4;

// A buffer as PipeWire hands one over: one plane of pixels and a header.
struct Buffer {
    Buffer()
        : pixels(size_t(stride) * height)
    {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t(i * 7);
        chunk.size = uint32_t(pixels.size());
        chunk.stride = stride;
        data.type = SPA_DATA_MemFd;
        data.maxsize = uint32_t(pixels.size());
        data.data = pixels.data();
        data.chunk = &chunk;
        meta.type = SPA_META_Header;
        meta.size = sizeof(header);
        meta.data = &header;
        buffer.n_metas = 1;
        buffer.metas = &meta;
        buffer.n_datas = 1;
        buffer.datas = &data;
    }

    std::vector<uint8_t> pixels;
    spa_chunk chunk {};
    spa_data data {};
    spa_meta_header header {};
    spa_meta meta {};
    spa_buffer buffer {};
};

void OursBufferToFrame(benchmark::State& state)
{
    ScreenCaptureSCKit device(0, false, false, 0);
    CaptureStreamDelegate delegate(&device);
    uint8_t podBuffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(podBuffer, sizeof(podBuffer));
    spa_video_info_raw info {};
    info.format = SPA_VIDEO_FORMAT_BGRx;
    info.size = { width, height };
    delegate.onParamChanged(SPA_PARAM_Format, spa_format_video_raw_build(&builder, SPA_PARAM_Format, &info));
    Buffer buffer;
    for (auto _ : state) {
        delegate.processScreenFrameBuffer(&buffer.buffer);
        benchmark::DoNotOptimize(device.latestFrame());
    }
    if (device.latestFrame().size() != QSize(width, height))
        state.SkipWithError("no frame handed on");
}

void BareCopyIntoNewFrame(benchmark::State& state)
{
    Buffer buffer;
    QVideoFrame kept;
    for (auto _ : state) {
        QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_BGRX8888));
        frame.map(QVideoFrame::WriteOnly);
        std::memcpy(frame.bits(0), buffer.pixels.data(), buffer.pixels.size());
        frame.unmap();
        kept = frame;
        benchmark::DoNotOptimize(kept);
    }
}

void BareCopyIntoKeptFrame(benchmark::State& state)
{
    Buffer buffer;
    QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_BGRX8888));
    frame.map(QVideoFrame::WriteOnly);
    for (auto _ : state) {
        std::memcpy(frame.bits(0), buffer.pixels.data(), buffer.pixels.size());
        benchmark::DoNotOptimize(frame.bits(0));
    }
    frame.unmap();
}

BENCHMARK(OursBufferToFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCopyIntoNewFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCopyIntoKeptFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return benchratio::run(argc, argv,
        { { "buffer to frame / memcpy into a new frame", "OursBufferToFrame", "BareCopyIntoNewFrame" },
            { "buffer to frame / memcpy into a kept frame", "OursBufferToFrame", "BareCopyIntoKeptFrame" } });
}
