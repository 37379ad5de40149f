// One capture tick of the capture device base on a 1280 × 720 ARGB picture
// with a 640 × 360 request (conversion to I420, scaling, a new YUV420P frame),
// against libyuv's ARGBToI420 and I420Scale on the same picture plus one copy
// of the result into a new frame. After the run the program prints our tick
// rate as a share of the bare calls' rate, from CPU time. For steady figures
// run it with --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true.
#include "capture/capture_device_base.h"
#include "benchmark_ratios.h"

#include <QCoreApplication>
#include <QImage>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <libyuv.h>
#include <vector>

namespace {

const QSize sourceSize(1280, 720);
const QSize targetSize(640, 360);

QImage picture()
{
    QImage image(sourceSize, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x * 7) & 0xff, (y * 3) & 0xff, ((x + y) * 5) & 0xff);
    }
    return image;
}

class PictureDevice : public CaptureDeviceBase {
public:
    explicit PictureDevice(QImage image)
        : m_image(std::move(image))
    {
    }
    bool captureFrame(VideoDataConverter& capturedData) override
    {
        capturedData.convertFrom(m_image);
        return true;
    }

private:
    QImage m_image;
};

void OursCaptureTick(benchmark::State& state)
{
    PictureDevice device(picture());
    device.setFrameSize(targetSize);
    QVideoFrame last;
    QObject::connect(&device, &CaptureDeviceBase::capturedFrame, [&last](const QVideoFrame& frame) { last = frame; });
    for (auto _ : state) {
        device.performCapture();
        benchmark::DoNotOptimize(last);
    }
    if (last.size() != targetSize)
        state.SkipWithError("no frame of the requested size");
}

void LibyuvConvertScaleCopy(benchmark::State& state)
{
    const QImage image = picture();
    const int w = sourceSize.width();
    const int h = sourceSize.height();
    const int tw = targetSize.width();
    const int th = targetSize.height();
    std::vector<uint8_t> full(size_t(w * h * 3 / 2));
    std::vector<uint8_t> scaled(size_t(tw * th * 3 / 2));
    uint8_t* fy = full.data();
    uint8_t* fu = fy + w * h;
    uint8_t* fv = fu + w * h / 4;
    uint8_t* sy = scaled.data();
    uint8_t* su = sy + tw * th;
    uint8_t* sv = su + tw * th / 4;
    for (auto _ : state) {
        libyuv::ARGBToI420(image.constBits(), int(image.bytesPerLine()), fy, w, fu, w / 2, fv, w / 2, w, h);
        libyuv::I420Scale(
            fy, w, fu, w / 2, fv, w / 2, w, h, sy, tw, su, tw / 2, sv, tw / 2, tw, th, libyuv::kFilterBox);
        QVideoFrame frame(QVideoFrameFormat(targetSize, QVideoFrameFormat::Format_YUV420P));
        frame.map(QVideoFrame::WriteOnly);
        libyuv::I420Copy(sy, tw, su, tw / 2, sv, tw / 2, frame.bits(0), frame.bytesPerLine(0), frame.bits(1),
            frame.bytesPerLine(1), frame.bits(2), frame.bytesPerLine(2), tw, th);
        frame.unmap();
        benchmark::DoNotOptimize(frame);
    }
}

BENCHMARK(OursCaptureTick);
BENCHMARK(LibyuvConvertScaleCopy);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The tick's rate should be at least 0.90 of the bare calls' rate: a time ratio of at most 1.11.
    return benchratio::run(
        argc, argv, { { "capture tick / bare libyuv calls", "OursCaptureTick", "LibyuvConvertScaleCopy" } });
}
