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
// BGRA), and the mask refinement against the bare resize it ends in. The
// full-size pass (the mask's full-size steps, its blend with the last
// frame's, the background's enlargement and the mixing, row by row, on one
// thread) runs against the same work as separate whole-picture stages.
// After the runs, the filter's stages are timed over a series of frames
// (median per stage, wall time and the calling thread's CPU time).
// OpenCV uses graphics processors only by default; OPENCV_OPENCL_DEVICE=:CPU:
// takes a processor device (pocl) for the OpenCL run.
#include "libkelo.h"
#include "benchmark_ratios.h"
#include "video/filter/masked_composition.h"
#include "video/filter/ml_background_filter.h"
#include "video/filter/opencv_ocl_processing.h"
#include "video/filter/ort_utils.h"
#include "video/filter/processing_time_stats.h"
#include "video/filter/refined_mask_rows.h"
#include "video/filter/stack_blur.h"
#include "video/video_frame_mapper.h"

#include <QCoreApplication>
#include <QFile>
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

// The reference: the same model run the way a program would run it alone,
// on a session of its own made here with the runtime's API: the same
// provider (XNNPACK where offered) and intra-op thread count as the
// filter's, graph run in sequence, no pool thread spinning between runs.
// Its input has the model's shape and the values of a camera picture.
class BareSession {
public:
    BareSession(MLProcessingInfo::ModelType type, const AbstractORTSegmentationModel& model, int threads)
        : m_api(Ort::GetApi())
    {
        const QString name = type == MLProcessingInfo::MediaPipe ? QStringLiteral("mediapipe.onnx")
                                                                 : QStringLiteral("selfie_segmentation.onnx");
        QFile file(AbstractORTSegmentationModel::modelFolder() + '/' + name);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        OrtUtils& utils = OrtUtils::instance();
        OrtSessionOptions* options = nullptr;
        utils.check(m_api.CreateSessionOptions(&options));
        const std::string count = std::to_string(threads);
        utils.check(m_api.SetSessionGraphOptimizationLevel(options, ORT_ENABLE_ALL));
        utils.check(m_api.SetSessionExecutionMode(options, ORT_SEQUENTIAL));
        utils.check(m_api.SetInterOpNumThreads(options, 1));
        utils.check(m_api.SetIntraOpNumThreads(options, threads));
        utils.check(m_api.AddSessionConfigEntry(options, "session.inter_op.allow_spinning", "0"));
        utils.check(m_api.AddSessionConfigEntry(options, "session.intra_op.allow_spinning", "0"));
        if (utils.availableExecutionProviders().contains(OrtUtils::executionProviderName(OrtUtils::Xnnpack))) {
            const char* keys[] = { "intra_op_num_threads" };
            const char* values[] = { count.c_str() };
            utils.check(m_api.SessionOptionsAppendExecutionProvider(options, "XNNPACK", keys, values, 1));
        }
        OrtEnv* env = nullptr;
        utils.check(m_api.CreateEnv(ORT_LOGGING_LEVEL_WARNING, "bare", &env));
        m_env.reset(env);
        OrtSession* session = nullptr;
        utils.check(m_api.CreateSessionFromArray(env, bytes.constData(), size_t(bytes.size()), options, &session));
        m_api.ReleaseSessionOptions(options);
        m_session.reset(session);

        OrtMemoryInfo* memory = nullptr;
        utils.check(m_api.CreateCpuMemoryInfo(OrtDeviceAllocator, OrtMemTypeDefault, &memory));
        const auto tensor = [&](const std::vector<int64_t>& shape, std::vector<float>& buffer) {
            size_t elements = 1;
            for (const int64_t dimension : shape)
                elements *= size_t(std::max<int64_t>(1, dimension));
            buffer.assign(elements, 0.0f);
            OrtValue* value = nullptr;
            utils.check(m_api.CreateTensorWithDataAsOrtValue(memory, buffer.data(), buffer.size() * sizeof(float),
                shape.data(), shape.size(), ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT, &value));
            return Value(value, ValueRelease { &m_api });
        };
        m_input = tensor(model.inputShapes().front(), m_inputBuffer);
        m_output = tensor(model.outputShapes().front(), m_outputBuffer);
        m_api.ReleaseMemoryInfo(memory);
        cv::RNG random(7);
        for (float& value : m_inputBuffer)
            value = float(random.uniform(0.1, 0.9));
        m_inputName = model.inputNames().front();
        m_outputName = model.outputNames().front();
    }

    bool ready() const { return m_session != nullptr; }

    void run()
    {
        const OrtValue* inputs[] = { m_input.get() };
        OrtValue* outputs[] = { m_output.get() };
        const char* inputName = m_inputName.c_str();
        const char* outputName = m_outputName.c_str();
        OrtUtils::instance().check(
            m_api.Run(m_session.get(), nullptr, &inputName, inputs, 1, &outputName, 1, outputs));
    }

private:
    struct SessionRelease {
        const OrtApi* api;
        void operator()(OrtSession* session) const { api->ReleaseSession(session); }
    };
    struct EnvRelease {
        const OrtApi* api;
        void operator()(OrtEnv* env) const { api->ReleaseEnv(env); }
    };
    struct ValueRelease {
        const OrtApi* api;
        void operator()(OrtValue* value) const { api->ReleaseValue(value); }
    };
    using Value = std::unique_ptr<OrtValue, ValueRelease>;

    const OrtApi& m_api;
    std::unique_ptr<OrtEnv, EnvRelease> m_env { nullptr, EnvRelease { &m_api } };
    std::unique_ptr<OrtSession, SessionRelease> m_session { nullptr, SessionRelease { &m_api } };
    std::vector<float> m_inputBuffer;
    std::vector<float> m_outputBuffer;
    Value m_input { nullptr, ValueRelease { &m_api } };
    Value m_output { nullptr, ValueRelease { &m_api } };
    std::string m_inputName;
    std::string m_outputName;
};

void bareInference(benchmark::State& state)
{
    const MLProcessingInfo::ModelType type = models[state.range(0)];
    MLBackgroundFilter filter;
    filter.setConfig(everyFrame(false, type));
    if (!filter.segmentationModel()) {
        state.SkipWithError("no segmentation model");
        return;
    }
    BareSession session(type, *filter.segmentationModel(), int(state.range(1)));
    filter.setConfig({});
    if (!session.ready()) {
        state.SkipWithError("no model file");
        return;
    }
    session.run();
    for (auto _ : state)
        session.run();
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

// What the full-size pass reads: the reduced mask after its steps at the
// model's size, the last frame's mask, the camera picture and the blurred
// background at the reduced scale.
struct FullSizeInputs {
    MLBackgroundFilter::Config config = everyFrame(false, MLProcessingInfo::MediaPipe);
    cv::Size size { 1280, 720 };
    cv::Mat reduced;
    cv::Mat previous;
    cv::Mat person = cv::Mat(720, 1280, CV_8UC4);
    cv::Mat background = reducedBackground();
    FullSizeInputs()
    {
        MLBackgroundFilter::reduceForegroundMask(rawMask(), config, reduced);
        MLBackgroundFilter::refineForegroundMaskNative(rawMask(), size, config, previous);
        cv::randu(person, 0, 256);
        filter::stackBlur(background, background, cv::Size(31, 31));
    }
};

void fullSizePass(benchmark::State& state)
{
    FullSizeInputs in;
    const auto steps = MLBackgroundFilter::fullSizeSteps(in.config, in.size);
    cv::Mat mask(in.size, CV_8UC1);
    cv::Mat smoothed = in.previous.clone();
    cv::Mat out(in.size, CV_8UC4);
    const double t = in.config.temporalSmoothing;
    for (auto _ : state) {
        filter::RefinedMaskRows rows(in.reduced, in.size, steps);
        filter::BlendedMaskRows blended(rows, mask, &smoothed, t, false, 0, in.size.height);
        filter::BilinearRows background(in.background, in.size);
        const filter::MaskRow maskRow = [&](int y) { return blended.row(y); };
        filter::composeMaskedUpscaledRows(
            in.person, background, maskRow, 0, in.size.height, out.data, int64_t(out.step));
    }
}

void separateFullSizeStages(benchmark::State& state)
{
    FullSizeInputs in;
    const auto steps = MLBackgroundFilter::fullSizeSteps(in.config, in.size);
    cv::Mat mask;
    cv::Mat smoothed = in.previous.clone();
    cv::Mat out(in.size, CV_8UC4);
    const double t = in.config.temporalSmoothing;
    for (auto _ : state) {
        MLBackgroundFilter::applyFullSizeStepsWholePicture(in.reduced, in.size, steps, mask);
        cv::addWeighted(smoothed, t, mask, 1.0 - t, 0.0, mask);
        mask.copyTo(smoothed);
        filter::BilinearRows background(in.background, in.size);
        filter::composeMaskedUpscaled(in.person, background, mask, out.data, int64_t(out.step));
    }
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
BENCHMARK(bareInference)->ArgsProduct({ { 0, 1 }, { 1, 2, 4 } })->ArgNames({ "model", "threads" })->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(ownBlur)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(boxBlurReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(onePassComposition)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(threeChannelCompositionReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(maskRefinement)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(maskResizeReference)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(fullSizePass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(separateFullSizeStages)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv)
{
    initCoreLibraryResources();
    QCoreApplication app(argc, argv);
    // Per frame, the filter against bare inference of the same model run as a user would run it
    // alone (sequential, no spinning, one intra-op thread like the filter's sessions; the reference
    // also runs on two and four threads, for the record). Targets: wall time at most 2.0, process
    // CPU of all threads at most 2.5. Model 0 is selfie_segmentation, 1 mediapipe.
    const int bareThreads = 1;
    std::vector<benchratio::Pair> pairs;
    for (const int model : { 0, 1 }) {
        const std::string inference = "bareInference/model:" + std::to_string(model) + "/threads:"
            + std::to_string(bareThreads) + "/process_time";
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
    pairs.push_back({ "full-size pass / separate stages", "fullSizePass", "separateFullSizeStages" });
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
