// The background filter per 1280 x 720 camera frame (inference, refinement,
// the 30-pixel blur and composition, every frame running the model) against
// the bare inference on the same model: the session's Run on input that is
// already prepared; each with both shipped models (selfie_segmentation and
// mediapipe). Both are measured in process CPU time (all threads: OpenCV
// spreads some calls over its thread pool) and in wall time; the target of at
// most 2 with the shipped person-segmentation model is set on CPU time.
// Three stages also run alone, each against a reference doing the same work
// with OpenCV: the own blur against OpenCV's box blur of the same size at the
// pipeline's reduced scale, the one-pass composition against the
// three-channel one (merge, two multiplications, addition, conversion to
// BGRA), and the mask refinement against the bare resize it ends in.
// After the runs, the filter's stages are timed over a series of frames
// (median per stage, wall time and the calling thread's CPU time).
// OpenCV uses graphics processors only by default; OPENCV_OPENCL_DEVICE=:CPU:
// takes a processor device (pocl) for the OpenCL run.
#include "libkelo.h"
#include "benchmark_ratios.h"
#include "video/filter/masked_composition.h"
#include "video/filter/ml_background_filter.h"
#include "video/filter/opencv_ocl_processing.h"
#include "video/filter/processing_time_stats.h"
#include "video/filter/stack_blur.h"
#include "video/video_frame_mapper.h"

#include <QCoreApplication>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <opencv2/core/ocl.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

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

// Both shipped person-segmentation models, as benchmark arguments.
const MLProcessingInfo::ModelType models[] = { MLProcessingInfo::SelfieSegmentation, MLProcessingInfo::MediaPipe };

MLBackgroundFilterSettings::Config everyFrame(bool openCL, MLProcessingInfo::ModelType model)
{
    MLBackgroundFilterSettings::Config config;
    config.enabled = true;
    config.modelType = model;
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
    filter.setConfig(everyFrame(openCL, models[state.range(1)]));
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
    filter.setConfig(everyFrame(false, models[state.range(0)]));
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

// The background at the pipeline's reduced scale (0.65 of 1280 x 720).
cv::Mat reducedBackground()
{
    cv::Mat picture(468, 832, CV_8UC3);
    cv::randu(picture, 0, 256);
    return picture;
}

void ownBlur(benchmark::State& state)
{
    const cv::Mat picture = reducedBackground();
    cv::Mat out;
    for (auto _ : state)
        filter::stackBlur(picture, out, cv::Size(31, 31));
}

void boxBlurReference(benchmark::State& state)
{
    const cv::Mat picture = reducedBackground();
    cv::Mat out;
    for (auto _ : state)
        cv::blur(picture, out, cv::Size(31, 31), cv::Point(-1, -1), cv::BORDER_REPLICATE);
}

struct CompositionInputs {
    cv::Mat person = cv::Mat(720, 1280, CV_8UC4);
    cv::Mat background = cv::Mat(720, 1280, CV_8UC3);
    cv::Mat mask = cv::Mat(720, 1280, CV_8UC1);
    CompositionInputs()
    {
        cv::randu(person, 0, 256);
        cv::randu(background, 0, 256);
        cv::randu(mask, 0, 256);
    }
};

void onePassComposition(benchmark::State& state)
{
    const CompositionInputs in;
    cv::Mat out(720, 1280, CV_8UC4);
    for (auto _ : state)
        filter::composeMasked(in.person, in.background, in.mask, out.data, int64_t(out.step));
}

void threeChannelCompositionReference(benchmark::State& state)
{
    const CompositionInputs in;
    cv::Mat person;
    cv::Mat foreground3;
    cv::Mat background3;
    cv::Mat mixed;
    cv::Mat out;
    for (auto _ : state) {
        cv::cvtColor(in.person, person, cv::COLOR_BGRA2BGR);
        const cv::Mat planes[] = { in.mask, in.mask, in.mask };
        cv::merge(planes, 3, foreground3);
        cv::subtract(cv::Scalar::all(255), foreground3, background3);
        MLBackgroundFilter::composeImage(person, in.background, foreground3, background3, mixed);
        cv::cvtColor(mixed, out, cv::COLOR_BGR2BGRA);
    }
}

cv::Mat rawMask()
{
    cv::Mat raw(144, 256, CV_8UC1, cv::Scalar(10));
    cv::ellipse(raw, cv::Point(128, 84), cv::Size(40, 56), 0, 0, 360, cv::Scalar(240), cv::FILLED);
    return raw;
}

void maskRefinement(benchmark::State& state)
{
    const cv::Mat raw = rawMask();
    const MLBackgroundFilter::Config config = everyFrame(false, MLProcessingInfo::MediaPipe);
    cv::Mat out;
    for (auto _ : state)
        MLBackgroundFilter::refineForegroundMaskNative(raw, cv::Size(1280, 720), config, out);
}

void maskResizeReference(benchmark::State& state)
{
    const cv::Mat raw = rawMask();
    cv::Mat out;
    for (auto _ : state)
        cv::resize(raw, out, cv::Size(1280, 720), 0, 0, cv::INTER_LINEAR);
}

// The calling thread's CPU time, as a time point for ProcessingTimeStats.
ProcessingTimeStats::Clock::time_point threadCpuNow()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return ProcessingTimeStats::Clock::time_point(
        std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The stages' median times over |frames| frames (after a first one).
std::map<std::string, double> stageTimes(
    bool openCL, MLProcessingInfo::ModelType model, ProcessingTimeStats::Now now, int frames)
{
    MLBackgroundFilter filter;
    filter.setConfig(everyFrame(openCL, model));
    if (!filter.segmentationModel())
        return {};
    const QVideoFrame input[] = { cameraFrame(0), cameraFrame(1) };
    filter.processFrame(input[0], {});
    ProcessingTimeStats stats(std::move(now));
    filter.setProcessingTimeStatsForTesting(&stats);
    for (int i = 1; i <= frames; ++i)
        filter.processFrame(input[i % 2], {});
    std::map<std::string, double> medians;
    for (const auto& [stage, samples] : stats.samples()) {
        std::vector<double> taken;
        for (const double duration : samples.durations)
            if (duration >= 0)
                taken.push_back(duration);
        medians[stage] = median(std::move(taken));
    }
    return medians;
}

void printStages(bool openCL, MLProcessingInfo::ModelType model)
{
    const auto wall = stageTimes(openCL, model, &ProcessingTimeStats::Clock::now, PhaseSamples::size);
    const auto cpu = stageTimes(openCL, model, &threadCpuNow, PhaseSamples::size);
    std::printf("\nstages, %s, OpenCL %s (median ms per frame; wall, calling thread's CPU):\n",
        model == MLProcessingInfo::MediaPipe ? "mediapipe" : "selfie_segmentation", openCL ? "on" : "off");
    double wallSum = 0;
    double cpuSum = 0;
    for (const auto& [stage, time] : wall) {
        const auto found = cpu.find(stage);
        const double threadTime = found == cpu.end() ? 0 : found->second;
        std::printf("  %-36s %7.3f %7.3f\n", stage.c_str(), time, threadTime);
        wallSum += time;
        cpuSum += threadTime;
    }
    std::printf("  %-36s %7.3f %7.3f\n", "sum of medians", wallSum, cpuSum);
}

} // namespace

BENCHMARK(filterFrame)
    ->ArgsProduct({ { 0, 1 }, { 0, 1 } })
    ->ArgNames({ "opencl", "model" })
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(bareInference)->Arg(0)->Arg(1)->ArgName("model")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(ownBlur)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(boxBlurReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(onePassComposition)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(threeChannelCompositionReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(maskRefinement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(maskResizeReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    initCoreLibraryResources();
    QCoreApplication app(argc, argv);
    // The filter's process CPU time (all threads) per frame: at most twice the bare inference's.
    // Model 0 is selfie_segmentation, 1 mediapipe.
    std::vector<benchratio::Pair> pairs;
    for (const int model : { 0, 1 }) {
        const std::string inference = "bareInference/model:" + std::to_string(model) + "/process_time";
        for (const int openCL : { 0, 1 }) {
            const std::string arm
                = "filterFrame/opencl:" + std::to_string(openCL) + "/model:" + std::to_string(model) + "/process_time";
            pairs.push_back({ "filter / inference, opencl:" + std::to_string(openCL) + " model:" + std::to_string(model),
                arm, inference });
        }
    }
    pairs.push_back({ "blur / box blur", "ownBlur", "boxBlurReference" });
    pairs.push_back({ "one-pass composition / three-channel composition", "onePassComposition",
        "threeChannelCompositionReference" });
    pairs.push_back({ "mask refinement / mask resize", "maskRefinement", "maskResizeReference" });
    const int result = benchratio::run(argc, argv, std::move(pairs), 5);
    if (result != 0)
        return result;
    for (const MLProcessingInfo::ModelType model : models) {
        printStages(false, model);
        if (OpencvOclProcessing::instance().isReady())
            printStages(true, model);
    }
    return 0;
}
