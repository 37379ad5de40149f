// Frame conversion against libyuv on the same 1280 × 720 buffers: our path
// (mapping, checks, choice of operation) beside the bare libyuv call it ends
// in. After the run the program prints, per pair, our frame rate as a share
// of libyuv's, from CPU time (wall time on a shared machine mostly measures
// the other processes). For steady figures run it with
// --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true.
#include "benchmark_ratios.h"
#include "video/video_data_converter.h"

#include <QCoreApplication>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <libyuv.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Each pair of benchmarks below converts the same synthetic frame, once through VideoDataConverter
// and once through a direct libyuv call, and main compares the two by name. Inputs, output buffers
// and the converter are set up before the timed loops, so only conversion work is measured. Both
// dimensions are even, so the halved chroma sizes and strides come out exact.
const QSize frameSize(1280, 720);

QVideoFrame filledFrame(QVideoFrameFormat::PixelFormat format)
{
    // The bytes depend only on position and plane, so both sides of a pair read identical input.
    // The frame has to be mapped before its planes can be reached and is returned unmapped.
    QVideoFrame frame(QVideoFrameFormat(frameSize, format));
    frame.map(QVideoFrame::WriteOnly);
    for (int plane = 0; plane < frame.planeCount(); ++plane) {
        uint8_t* bits = frame.bits(plane);
        for (int i = 0; i < frame.mappedBytes(plane); ++i)
            bits[i] = uint8_t((i * 7 + plane * 31) & 0xff);
    }
    frame.unmap();
    return frame;
}

// Three tightly packed planes in one block: 921600 luma bytes, then 230400 each for U and V, so V
// starts at 1152000 and the block ends at 1382400.
struct I420Buffer {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(frameSize.width() * frameSize.height() * 3 / 2));
    uint8_t* y() { return bytes.data(); }
    uint8_t* u() { return y() + frameSize.width() * frameSize.height(); }
    uint8_t* v() { return u() + frameSize.width() * frameSize.height() / 4; }
};

void OursNV12ToI420(benchmark::State& state)
{
    // The frame goes in unmapped, so mapping it falls inside our measured time.
    const QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_NV12);
    VideoDataConverter converter;
    for (auto _ : state) {
        converter.convertFrom(frame);
        benchmark::DoNotOptimize(converter.data().data());
    }
}

void LibyuvNV12ToI420(benchmark::State& state)
{
    QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_NV12);
    // Mapped once for the whole run, which keeps the mapping cost out of the reference figure;
    // bits() is valid only until unmap().
    frame.map(QVideoFrame::ReadOnly);
    I420Buffer out;
    const int w = frameSize.width();
    for (auto _ : state) {
        libyuv::NV12ToI420(frame.bits(0), frame.bytesPerLine(0), frame.bits(1), frame.bytesPerLine(1), out.y(), w,
            out.u(), w / 2, out.v(), w / 2, w, frameSize.height());
        benchmark::DoNotOptimize(out.bytes.data());
    }
    frame.unmap();
}

void OursBGRAToI420(benchmark::State& state)
{
    const QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_BGRA8888);
    VideoDataConverter converter;
    for (auto _ : state) {
        converter.convertFrom(frame);
        benchmark::DoNotOptimize(converter.data().data());
    }
}

void LibyuvARGBToI420(benchmark::State& state)
{
    QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_BGRA8888);
    frame.map(QVideoFrame::ReadOnly);
    I420Buffer out;
    const int w = frameSize.width();
    for (auto _ : state) {
        // libyuv names ARGB after the little-endian word, so its bytes in memory are B, G, R, A,
        // which is the layout of Format_BGRA8888.
        libyuv::ARGBToI420(
            frame.bits(0), frame.bytesPerLine(0), out.y(), w, out.u(), w / 2, out.v(), w / 2, w, frameSize.height());
        benchmark::DoNotOptimize(out.bytes.data());
    }
    frame.unmap();
}

void OursNV12ToARGB(benchmark::State& state)
{
    const QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_NV12);
    std::vector<uint8_t> argb(size_t(frameSize.width() * frameSize.height() * 4));
    for (auto _ : state) {
        // This static overload writes into the caller's memory; the view carries the 5120-byte row
        // stride and the total of 3686400 bytes.
        const int result = VideoDataConverter::convertFrom(
            frame, ARGBView(argb.data(), frameSize.width() * 4, qint64(argb.size())), {});
        benchmark::DoNotOptimize(result);
    }
}

void LibyuvNV12ToARGB(benchmark::State& state)
{
    QVideoFrame frame = filledFrame(QVideoFrameFormat::Format_NV12);
    frame.map(QVideoFrame::ReadOnly);
    std::vector<uint8_t> argb(size_t(frameSize.width() * frameSize.height() * 4));
    for (auto _ : state) {
        const int result = libyuv::NV12ToARGB(frame.bits(0), frame.bytesPerLine(0), frame.bits(1),
            frame.bytesPerLine(1), argb.data(), frameSize.width() * 4, frameSize.width(), frameSize.height());
        benchmark::DoNotOptimize(result);
    }
    frame.unmap();
}

// The pairs in main refer to these functions by their names as strings, so a rename here has to be
// repeated there.
BENCHMARK(OursNV12ToI420);
BENCHMARK(LibyuvNV12ToI420);
BENCHMARK(OursBGRAToI420);
BENCHMARK(LibyuvARGBToI420);
BENCHMARK(OursNV12ToARGB);
BENCHMARK(LibyuvNV12ToARGB);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A frame rate of at least 0.90 of libyuv's: a time ratio of at most 1.11.
    return benchratio::run(argc, argv,
        { { "NV12 to I420: ours / libyuv", "OursNV12ToI420", "LibyuvNV12ToI420" },
            { "BGRA to I420: ours / libyuv", "OursBGRAToI420", "LibyuvARGBToI420" },
            { "NV12 to ARGB: ours / libyuv", "OursNV12ToARGB", "LibyuvNV12ToARGB" } });
}
