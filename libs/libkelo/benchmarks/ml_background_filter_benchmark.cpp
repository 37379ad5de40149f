// The background filter per 1280 x 720 camera frame (inference, refinement,
// the 30-pixel blur and composition, every frame running the model) against
// the bare inference on the same model: the session's Run on input that is
// already prepared, both in process CPU time (the runtime and the blur use
// threads of their own). Prints the ratio filter / inference; the target is at
// most 2 with the shipped person-segmentation model. OpenCV uses graphics
// processors only by default; OPENCV_OPENCL_DEVICE=:CPU: takes a processor
// device (pocl) for the OpenCL run.
#include "libkelo.h"
#include "ratio_reporter.h"
#include "video/filter/ml_background_filter.h"
#include "video/filter/opencv_ocl_processing.h"
#include "video/video_frame_mapper.h"

#include <QCoreApplication>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <opencv2/core/ocl.hpp>
#include <opencv2/imgproc.hpp>

namespace {

QVideoFrame cameraFrame(int variant)
{
    cv::Mat grey(720, 1280, CV_8UC1);
    cv::randu(grey, 20, 90);
    cv::ellipse(grey, cv::Point(640 + variant * 4, 420), cv::Size(200, 280), 0, 0, 360, cv::Scalar(225), cv::FILLED);
    cv::Mat bgra;
    cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
    QVideoFrame frame(QVideoFrameFormat(QSize(1280, 720), QVideoFrameFormat::Format_BGRA8888));
    auto mapper = VideoFrameMapper::forWriting(frame);
    for (int y = 0; y < 720; ++y)
        std::memcpy(mapper.frame().bits(0) + y * mapper.frame().bytesPerLine(0), bgra.ptr(y), 1280 * 4);
    return frame;
}

MLBackgroundFilterSettings::Config everyFrame(bool openCL)
{
    MLBackgroundFilterSettings::Config config;
    config.enabled = true;
    config.blurSize = 30;
    config.imageSimilarityThreshold = 0;
    config.maskSimilarityThreshold = 0;
    config.maskUpdatePeriod = 1;
    config.preferOpenCL = openCL;
    return config;
}

void filterFrame(benchmark::State& state)
{
    const bool openCL = state.range(0) != 0;
    if (openCL && !OpencvOclProcessing::instance().isReady()) {
        state.SkipWithError("no OpenCL device");
        return;
    }
    MLBackgroundFilter filter;
    filter.setConfig(everyFrame(openCL));
    if (!filter.segmentationModel()) {
        state.SkipWithError("no segmentation model");
        return;
    }
    const QVideoFrame frames[] = { cameraFrame(0), cameraFrame(1) };
    filter.processFrame(frames[0], {});
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(filter.processFrame(frames[++i % 2], {}));
}

void bareInference(benchmark::State& state)
{
    MLBackgroundFilter filter;
    filter.setConfig(everyFrame(false));
    AbstractORTSegmentationModel* model = filter.segmentationModel();
    if (!model) {
        state.SkipWithError("no segmentation model");
        return;
    }
    // The filter's own session, its input written once by a first frame.
    filter.processFrame(cameraFrame(0), {});
    for (auto _ : state)
        model->runPreparedInput();
}

} // namespace

BENCHMARK(filterFrame)->Arg(0)->Arg(1)->ArgName("opencl")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(bareInference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    initCoreLibraryResources();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double inference = reporter.times["bareInference/process_time"];
    std::printf("\nfilter / inference (process CPU time per frame, all threads; target at most 2.0):\n");
    for (const char* name : { "filterFrame/opencl:0/process_time", "filterFrame/opencl:1/process_time" }) {
        const auto found = reporter.times.find(name);
        if (found == reporter.times.end() || inference <= 0)
            continue;
        std::printf("  %-36s %.3f\n", name, found->second / inference);
    }
    benchmark::Shutdown();
    return 0;
}
