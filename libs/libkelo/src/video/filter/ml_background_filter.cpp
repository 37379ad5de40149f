#include "video/filter/ml_background_filter.h"

#include "flog.h"
#include "sanitizer_handoff.h"
#include "utils.h"
#include "video/filter/band_runner.h"
#include "video/filter/bilinear_rows.h"
#include "video/filter/cv_mat_wrapper.h"
#include "video/filter/mask_box_filter.h"
#include "video/filter/masked_composition.h"
#include "video/filter/mediapipe_segmentation_model.h"
#include "video/filter/nearest_shrink.h"
#include "video/filter/opencv_ocl_processing.h"
#include "video/filter/opencv_utils.h"
#include "video/filter/processing_time_stats.h"
#include "video/filter/selfie_segmentation_model.h"
#include "video/filter/stack_blur.h"
#include "video/frame_text.h"
#include "video/frame_views.h"
#include "video/video_data_converter.h"
#include "video/video_frame_mapper.h"

#include <QJSEngine>
#include <QMetaEnum>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <exception>
#include <future>
#include <opencv2/core.hpp>
#include <opencv2/core/ocl.hpp>
#include <opencv2/imgproc.hpp>
#include <optional>

namespace {

constexpr double downscaleFactor = 0.65;

// A kernel of |kernel| limited to a picture dimension of |length|: the odd
// size that just covers it. Larger kernels only cost time.
int limitKernel(int kernel, int length) { return std::max(1, std::min(kernel, length | 1)); }

// 255 - |mask| into |destination| (which may be |mask|), made binary at 128
// first when |binary|: the inverted threshold gives both in one pass.
void invertMask(const cv::Mat& mask, cv::Mat& destination, bool binary)
{
    if (binary)
        cv::threshold(mask, destination, 128, 255, cv::THRESH_BINARY_INV);
    else
        cv::subtract(cv::Scalar::all(255), mask, destination);
}

// What the background blur on the pool owns while it runs: the shrunk
// picture it blurs in place (the scratch), the mask and the OpenCL matrices;
// and the picture to shrink first when the task shrinks it itself.
struct BackgroundTask {
    cv::Mat source;
    MLBackgroundFilter::BackgroundScratch scratch;
    std::unique_ptr<cv::Mat> mask;
    MLBackgroundFilter::Config config;
    DataStore<cv::UMat> pool;
    std::promise<void> done;
    // Set by whichever thread begins the task: a pool thread, or the frame's
    // own when no pool thread has begun it by the time the frame needs it.
    std::atomic<bool> taken { false };

    bool take() { return !taken.exchange(true, std::memory_order_acq_rel); }
};

// Whether a frame of |format| holds the BGRA bytes the stages read (the
// alpha or padding byte is never read as such).
bool isPlainBgra(QVideoFrameFormat::PixelFormat format)
{
    return format == QVideoFrameFormat::Format_BGRA8888 || format == QVideoFrameFormat::Format_BGRA8888_Premultiplied
        || format == QVideoFrameFormat::Format_BGRX8888;
}

// Lets go of the frame's memory when the frame's work ends, however it ends.
struct InputRelease {
    cv::Mat& input;
    ~InputRelease() { input.release(); }
};

// Waits, when it goes, for a task on the pool that has not been waited for,
// unless no thread has begun it: then it never runs.
struct WaitForPoolTask {
    std::future<void>& done;
    BackgroundTask* task;
    ~WaitForPoolTask()
    {
        if (done.valid() && !task->take()) {
            done.wait();
            sanitizer::handoffTaken(task);
        }
    }
};

} // namespace

MLBackgroundFilter::MLBackgroundFilter(QObject* parent)
    : BackgroundFilter(parent)
{
}

// The entry point through which the core library makes filters (BackgroundFilter::create).
extern "C" __attribute__((visibility("default"))) BackgroundFilter* corvane_create_background_filter(QObject* parent)
{
    return new MLBackgroundFilter(parent);
}

MLBackgroundFilter::~MLBackgroundFilter() = default;

void MLBackgroundFilter::setJSContent(const QByteArray& content, const QString& filename)
{
    Q_UNUSED(content);
    Q_UNUSED(filename);
}

void MLBackgroundFilter::attachScriptEngineForTesting(std::unique_ptr<QJSEngine> engine)
{
    m_jsEngine = std::move(engine);
    if (m_jsEngine) {
        m_jsRefineFunction = m_jsEngine->globalObject().property(QStringLiteral("refineForegroundMask"));
        m_jsComposeFunction = m_jsEngine->globalObject().property(QStringLiteral("composeImage"));
    } else {
        m_jsRefineFunction = QJSValue();
        m_jsComposeFunction = QJSValue();
    }
}

void MLBackgroundFilter::setConfig(const Config& config)
{
    if (m_model && (config.modelType != m_config.modelType || config.preferHWExecution != m_config.preferHWExecution))
        m_model.reset();
    m_config = config;
    getSegmentationModel();
    updateBackgroundImage();
}

void MLBackgroundFilter::getSegmentationModel()
{
    if (!m_config.enabled) {
        m_model.reset();
        return;
    }
    if (m_model)
        return;
    try {
        switch (m_config.modelType) {
        case MLProcessingInfo::MediaPipe:
            m_model
                = AbstractORTSegmentationModel::tryCreateNew<MediapipeSegmentationModel>(m_config.preferHWExecution);
            break;
        case MLProcessingInfo::SelfieSegmentation:
            m_model = AbstractORTSegmentationModel::tryCreateNew<SelfieSegmentationModel>(m_config.preferHWExecution);
            break;
        default: {
            const char* key = QMetaEnum::fromType<MLProcessingInfo::ModelType>().valueToKey(m_config.modelType);
            FLOG_CRITICAL << "Requested unknown ORT segmentation model type."
                          << flog::makeField("type", key ? key : "invalid")
                          << flog::makeField("preferHWExecution", m_config.preferHWExecution);
            break;
        }
        }
    } catch (const std::exception& e) {
        // A model the runtime cannot load; tried again at the next Config.
        FLOG_ERROR << "failed to create segmentation model" << flog::makeField("obj", this)
                   << flog::makeField("modelType", int(m_config.modelType)) << flog::makeField("error", e.what());
        m_model.reset();
    }
}

QVideoFrame MLBackgroundFilter::processFrame(const QVideoFrame& frame, const VideoFrameTransforms& transforms)
{
    if (!m_config.enabled)
        return frame;
    if (!m_model) {
        FLOG_WARNING << "no segmentation model (nullptr)" << flog::makeField("obj", this);
        return frame;
    }
    if (!frame.isValid()) {
        FLOG_WARNING << "invalid input frame" << flog::makeField("obj", this)
                     << flog::makeField("inputFrame", videoFrameText(frame));
        return frame;
    }
    try {
        return runPipeline(frame, transforms);
    } catch (const std::exception& e) {
        reportFailure(e, frame);
    }
    return frame;
}

void MLBackgroundFilter::reportFailure(const std::exception& error, const QVideoFrame& frame)
{
    ++m_failedFramesSinceReport;
    const Clock::time_point now = m_now();
    if (m_lastFailureReport && now - *m_lastFailureReport < std::chrono::seconds(1))
        return;
    flog::record record = flog::record::error(flog::globalLogger, __FILE__, __LINE__, __func__);
    if (const auto* own = dynamic_cast<const flog::exception*>(&error)) {
        flog::exception copy = *own;
        record << copy;
    } else {
        record << error.what();
    }
    record << flog::makeField("obj", this) << flog::makeField("inputFrame", videoFrameText(frame))
           << flog::makeField("framesPassedOn", m_failedFramesSinceReport);
    m_lastFailureReport = now;
    m_failedFramesSinceReport = 0;
}

void MLBackgroundFilter::lap(const char* stage)
{
    if (m_stats)
        m_stats->lap(stage);
}

void MLBackgroundFilter::restartLap()
{
    if (m_stats)
        m_stats->restartLap();
}

QVideoFrame MLBackgroundFilter::runPipeline(const QVideoFrame& frame, const VideoFrameTransforms& transforms)
{
    if (m_stats)
        m_stats->start();

    const int width = frame.width();
    const int height = frame.height();
    // A BGRA frame that needs no turning is read where it lies; it stays
    // mapped until this frame's work, the pool's included, has ended.
    std::optional<VideoFrameMapper> inputMapping;
    const InputRelease inputRelease { m_inputArgbMat };
    if (transforms == VideoFrameTransforms() && isPlainBgra(frame.pixelFormat())) {
        inputMapping.emplace(frame, QVideoFrame::ReadOnly);
        const QVideoFrame& mapped = inputMapping->frame();
        const qint64 stride = mapped.bytesPerLine(0);
        if (mapped.bits(0) && stride >= 4 * qint64(width) && height > 0
            && mapped.mappedBytes(0) >= stride * (height - 1) + 4 * qint64(width)) {
            m_inputArgbMat = cv::Mat(height, width, CV_8UC4, const_cast<uchar*>(mapped.bits(0)), size_t(stride));
        } else {
            inputMapping.reset();
        }
    }
    if (!inputMapping) {
        if (m_convertedInput.cols != width || m_convertedInput.rows != height)
            m_convertedInput = cv::Mat(height, width, CV_8UC4);
        VideoDataConverter::convertFrom(frame,
            ARGBView(m_convertedInput.data, static_cast<int>(m_convertedInput.step),
                static_cast<qint64>(m_convertedInput.step * m_convertedInput.rows)),
            transforms);
        m_inputArgbMat = m_convertedInput;
    }
    // The stages read the BGRA picture; a three-channel copy is made only for
    // the similarity check and the scripts.
    if (m_config.imageSimilarityThreshold > 0 || m_jsEngine)
        cv::cvtColor(m_inputArgbMat, m_inputMat, cv::COLOR_BGRA2BGR);
    else
        m_inputMat.release();
    lap("input frame to mat conversion");

    if (frame.size() != m_lastInputSize) {
        m_lastInputSize = frame.size();
        m_maskPending = false;
        m_foregroundMask.release();
        m_foregroundMask3.release();
        m_backgroundMask3.release();
        m_smoothedMask.release();
        m_inputReference.release();
        m_rawMaskReference.release();
        m_outputMat.release();
        m_backgroundMat.release();
    }
    lap("input size check");

    prepareBackground();
    const cv::Mat source = backgroundSource();
    const bool blur = m_config.blurSize >= 1;
    lap("background mat create");

    std::unique_ptr<cv::Mat> maskCopy = m_matPool.take();

    // Two ways the blur leaves this thread. The asynchronous setting blurs
    // on the pool with the last frame's mask (which only the OpenCL blur
    // reads). The processor blur reads only the picture, so it runs beside
    // the inference in any case, on the same picture it would blur here.
    const bool openCLBlur = blur && m_config.preferOpenCL && cv::ocl::haveOpenCL()
        && OpencvOclProcessing::instance().isReady();
    const bool asynchronous = m_config.asyncBackgroundProcessing && blur && !m_jsEngine
        && !m_foregroundMask.empty() && source.size() == m_foregroundMask.size();
    const bool besideInference = !asynchronous && blur && !m_jsEngine && !openCLBlur;

    std::shared_ptr<BackgroundTask> task;
    std::future<void> taskDone;
    // The task's work, on whichever thread took it; its outcome goes to its promise.
    const auto runTask = [](BackgroundTask& work) {
        try {
            if (!work.source.empty())
                shrinkBackground(work.source, work.scratch, downscaleFactor);
            blurShrunkBackground(work.scratch, *work.mask, work.config, work.pool, downscaleFactor);
            sanitizer::handoffDone(&work);
            work.done.set_value();
        } catch (...) {
            sanitizer::handoffDone(&work);
            work.done.set_exception(std::current_exception());
        }
    };
    if (asynchronous || besideInference) {
        task = std::make_shared<BackgroundTask>();
        task->config = m_config;
        task->scratch = std::move(m_backgroundScratch);
        m_backgroundScratch = BackgroundScratch();
        if (asynchronous) {
            for (int i = 0; i < 3; ++i)
                task->pool.push(m_umatPool.take());
            // The task gets its own shrunk copy of the picture, made here.
            shrinkBackground(source, task->scratch, downscaleFactor);
            m_foregroundMask.copyTo(*maskCopy);
            ++m_asyncBackgroundRuns;
        } else {
            // Shrunk on the pool as well: the picture is only read until the
            // task is waited for.
            task->source = source;
            task->config.preferOpenCL = false;
            ++m_blursBesideInference;
        }
        task->mask = std::move(maskCopy);
        taskDone = task->done.get_future();
        sanitizer::handoffDone(task.get());
        QThreadPool::globalInstance()->start([task, runTask] {
            if (task->take()) {
                sanitizer::handoffTaken(task.get());
                runTask(*task);
            }
        });
    }
    // However this frame ends, the task has finished (or never begins)
    // before its owner's matrices are touched again.
    const WaitForPoolTask waitForTask { taskDone, task.get() };

    const bool similar = checkSimilarity(m_inputReference, m_inputMat, m_config.imageSimilarityThreshold);
    if (m_config.imageSimilarityThreshold > 0)
        lap("input similarity check");

    bool update = false;
    if (!similar) {
        const int period = std::max(1, m_config.maskUpdatePeriod);
        m_maskUpdateCounter = (m_maskUpdateCounter + 1) % period;
        update = m_maskUpdateCounter == 0;
    }
    if (!masksReady())
        update = true;
    // The full-size mask is made row by row in the composition, unless a
    // script refines it or this frame's blur on OpenCL reads it first.
    const bool fullSizeLater = !m_jsEngine && (!blur || !openCLBlur || asynchronous)
        && filter::RefinedMaskRows::supports(fullSizeSteps(m_config, m_inputArgbMat.size()), m_inputArgbMat.size());
    if (update)
        updateMasks(fullSizeLater);

    // The background behind the person: blurred at the reduced size in the
    // scratch, or without a blur the source itself. The native composition
    // enlarges the blurred picture row by row as it mixes; the scripts get
    // it at full size in m_backgroundMat.
    if (task) {
        // A pool thread that has not begun by now (a busy machine) leaves
        // the blur to this thread, which would otherwise wait for it.
        if (task->take()) {
            sanitizer::handoffTaken(task.get());
            runTask(*task);
        }
        taskDone.wait();
        sanitizer::handoffTaken(task.get());
        taskDone.get();
        m_backgroundScratch = std::move(task->scratch);
        while (task->pool.size() > 0)
            m_umatPool.push(task->pool.take());
        maskCopy = std::move(task->mask);
    } else if (blur && m_jsEngine) {
        processBackground(
            source, m_foregroundMask, m_backgroundMat, m_config, m_umatPool, downscaleFactor, m_backgroundScratch);
    } else if (blur) {
        shrinkBackground(source, m_backgroundScratch, downscaleFactor);
        blurShrunkBackground(m_backgroundScratch, m_foregroundMask, m_config, m_umatPool, downscaleFactor);
    }
    m_matPool.push(std::move(maskCopy));
    lap("waiting for (async) BG processing");

    QVideoFrame result;
    if (m_jsEngine) {
        composeImageJS();
        lap("output mat composition");
        cv::cvtColor(m_outputMat, m_outputMat, cv::COLOR_BGR2BGRA);
        lap("output mat to image conversion");
        result = QVideoFrame(
            QVideoFrameFormat(QSize(m_outputMat.cols, m_outputMat.rows), QVideoFrameFormat::Format_BGRA8888));
        VideoFrameMapper mapper = VideoFrameMapper::forWriting(result);
        VideoDataConverter::copyARGB(QSize(m_outputMat.cols, m_outputMat.rows),
            ARGBView(m_outputMat.data, static_cast<int>(m_outputMat.step),
                static_cast<qint64>(m_outputMat.step * m_outputMat.rows)),
            ARGBView(mapper));
    } else {
        // Mixed straight into the new frame's memory: the frame handed out
        // is never written again.
        result = QVideoFrame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_BGRA8888));
        VideoFrameMapper mapper = VideoFrameMapper::forWriting(result);
        const ARGBView view(mapper);
        if (view.capacity() < qint64(view.stride()) * height || view.stride() < 4 * width)
            throw FLOG_EXCEPTION("output frame smaller than its format") << flog::makeField("obj", this);
        composeNative(source, blur, view.data(), view.stride());
        lap("output mat composition");
        lap("output mat to image conversion");
    }
    result.setStartTime(frame.startTime());
    result.setEndTime(frame.endTime());
    lap("output image to frame conversion");
    return result;
}

void MLBackgroundFilter::composeNative(const cv::Mat& source, bool blur, uint8_t* output, int64_t stride)
{
    const cv::Size size = m_inputArgbMat.size();
    const bool fused = m_maskPending;
    m_maskPending = false;
    bool firstSmoothing = false;
    if (fused) {
        firstSmoothing = m_smoothedMask.empty();
        if (m_config.temporalSmoothing > 0) {
            // The rows are blended into the last frame's mask in place,
            // which then is this frame's mask: nothing to copy between them.
            if (firstSmoothing)
                m_smoothedMask.create(size, CV_8UC1);
            m_foregroundMask = m_smoothedMask;
        } else {
            if (m_foregroundMask.data == m_smoothedMask.data)
                m_foregroundMask = cv::Mat();
            m_foregroundMask.create(size, CV_8UC1);
        }
    }
    // Rows |first| to |end| - 1: each refined mask row (blended with the
    // last frame's) is made, kept for the frames that follow and mixed at
    // once. Bands of rows share nothing but the pictures they read.
    const auto composeRows = [&, this](int first, int end) {
        std::optional<filter::RefinedMaskRows> maskRows;
        std::optional<filter::BlendedMaskRows> blended;
        if (fused) {
            maskRows.emplace(m_reducedMask, size, m_maskSteps, first);
            blended.emplace(*maskRows, m_foregroundMask, m_config.temporalSmoothing > 0 ? &m_smoothedMask : nullptr,
                m_config.temporalSmoothing, firstSmoothing, first, end);
        }
        const filter::MaskRow mask = [&](int y) {
            return fused ? blended->row(y) : static_cast<const uint8_t*>(m_foregroundMask.ptr<uint8_t>(y));
        };
        const cv::Mat& reduced = m_backgroundScratch.reduced;
        if (!blur) {
            filter::composeMaskedRows(m_inputArgbMat, source, mask, first, end, output, stride);
        } else if (reduced.size() == size) {
            filter::composeMaskedRows(m_inputArgbMat, reduced, mask, first, end, output, stride);
        } else {
            filter::BilinearRows background(reduced, size);
            filter::composeMaskedUpscaledRows(m_inputArgbMat, background, mask, first, end, output, stride);
        }
    };
    // The rows in a few bands, taken in turn by this thread and by a pool
    // thread when one is free.
    constexpr int smallestBand = 64;
    const int bands = std::clamp(size.height / smallestBand, 1, 4);
    try {
        filter::runBands(
            bands, 1, [&](int band) { composeRows(size.height * band / bands, size.height * (band + 1) / bands); });
    } catch (...) {
        // A mask made only in part is not kept for the next frame.
        if (fused) {
            m_foregroundMask.release();
            m_smoothedMask.release();
        }
        throw;
    }
}

bool MLBackgroundFilter::masksReady() const
{
    // The scripts take the three-channel masks; the native composition only
    // the single-channel one.
    return !m_foregroundMask.empty() && (!m_jsEngine || (!m_foregroundMask3.empty() && !m_backgroundMask3.empty()));
}

bool MLBackgroundFilter::checkSimilarity(cv::Mat& reference, const cv::Mat& picture, double threshold)
{
    if (!(threshold > 0)) {
        reference.release();
        return false;
    }
    if (!reference.empty() && reference.size() == picture.size() && reference.type() == picture.type()
        && cv::PSNR(picture, reference, 255.0) > threshold) {
        return true;
    }
    picture.copyTo(reference);
    return false;
}

void MLBackgroundFilter::updateMasks(bool fullSizeLater)
{
    restartLap();
    m_model->segment(m_inputArgbMat, m_rawMask);
    lap("mask inference");

    const bool similar = checkSimilarity(m_rawMaskReference, m_rawMask, m_config.maskSimilarityThreshold);
    if (m_config.maskSimilarityThreshold > 0)
        lap("mask similarity check");
    if (similar && masksReady()) {
        restartLap();
        return;
    }

    if (m_jsEngine) {
        refineForegroundMaskJS(m_rawMask.clone());
    } else if (fullSizeLater) {
        reduceForegroundMask(m_rawMask, m_config, m_reducedMask);
        m_maskSteps = fullSizeSteps(m_config, m_inputArgbMat.size());
        m_maskPending = true;
        lap("mask refinement");
        restartLap();
        return;
    } else {
        // Refined in memory of its own: the last frame's mask may share the
        // smoothed one's (made in place by the composition).
        if (m_foregroundMask.data == m_smoothedMask.data)
            m_foregroundMask = cv::Mat();
        refineForegroundMaskNative(m_rawMask, m_inputArgbMat.size(), m_config, m_foregroundMask);
    }
    lap("mask refinement");

    if (m_foregroundMask.size() != m_inputArgbMat.size()) {
        FLOG_WARNING << "Autocorrecting wrong foreground mask size:" << flog::makeField("obj", this)
                     << flog::makeField("processedForegroundMaskCols", m_foregroundMask.cols)
                     << flog::makeField("processedForegroundMaskRows", m_foregroundMask.rows)
                     << flog::makeField("expectedForegroundMaskCols", m_inputArgbMat.cols)
                     << flog::makeField("expectedForegroundMaskRows", m_inputArgbMat.rows);
        if (m_jsEngine) {
            jsLogMessage(QStringLiteral("[W] JS function 'refineForegroundMask' returned an incorrectly sized mask - "
                                        "let me resize that for you. (Expected: %1 x %2, Got: %3 x %4)")
                             .arg(m_inputArgbMat.cols)
                             .arg(m_inputArgbMat.rows)
                             .arg(m_foregroundMask.cols)
                             .arg(m_foregroundMask.rows));
        }
        cv::resize(m_foregroundMask, m_foregroundMask, m_inputArgbMat.size(), 0, 0, cv::INTER_LINEAR);
        lap("mask emergency resizing");
    }

    if (m_config.temporalSmoothing > 0) {
        if (m_smoothedMask.empty()) {
            m_smoothedMask = m_foregroundMask.clone();
        } else {
            cv::addWeighted(m_smoothedMask, m_config.temporalSmoothing, m_foregroundMask,
                1.0 - m_config.temporalSmoothing, 0.0, m_foregroundMask);
            m_foregroundMask.copyTo(m_smoothedMask);
        }
        lap("temporal smoothing");
    }

    if (m_jsEngine) {
        const cv::Mat channels[] = { m_foregroundMask, m_foregroundMask, m_foregroundMask };
        cv::merge(channels, 3, m_foregroundMask3);
        cv::subtract(cv::Scalar::all(255), m_foregroundMask3, m_backgroundMask3);
    } else {
        m_foregroundMask3.release();
        m_backgroundMask3.release();
    }
    lap("mask 1 to 3 channel conversion");
    restartLap();
}

int MLBackgroundFilter::oddKernelSize(double value)
{
    // Settings come from outside: far beyond any picture is as good as a
    // picture's size, and keeps the integer arithmetic in range.
    const double limited = std::clamp(value, -1.0e6, 1.0e6);
    int k = static_cast<int>(limited);
    if (k % 2 == 0)
        k += 1;
    return k < 2 ? 1 : k;
}

void MLBackgroundFilter::refineForegroundMaskNative(
    const cv::Mat& rawMask, cv::Size targetSize, const Config& config, cv::Mat& destination)
{
    cv::Mat reduced;
    reduceForegroundMask(rawMask, config, reduced);
    applyFullSizeSteps(reduced, targetSize, fullSizeSteps(config, targetSize), destination);
}

void MLBackgroundFilter::reduceForegroundMask(const cv::Mat& rawMask, const Config& config, cv::Mat& reduced)
{
    cv::Mat m = rawMask.clone();
    if (config.useMaskThresholding)
        cv::threshold(m, m, config.minMaskValue, 255, cv::THRESH_BINARY);
    else
        cv::threshold(m, m, config.minMaskValue, 255, cv::THRESH_TOZERO);

    filterBinaryContoursByArea(m, m, config.minBlobAreaFrac);

    cv::subtract(cv::Scalar::all(255), m, m);

    if (config.smoothingFactor > 0) {
        const int k = oddKernelSize(config.smoothingFactor * 11 + 3);
        filter::stackBlur(m, m, cv::Size(limitKernel(k, m.cols), limitKernel(k, m.rows)));
    }
    reduced = m;
}

filter::RefinedMaskRows::Steps MLBackgroundFilter::fullSizeSteps(const Config& config, cv::Size targetSize)
{
    filter::RefinedMaskRows::Steps steps;
    steps.threshold = (config.featheringFactor > 0 || config.useMaskThresholding) && config.smoothingFactor > 0;
    steps.binaryInverse = config.makeBinaryMask;
    if (config.featheringFactor > 0) {
        const int d = oddKernelSize(config.featheringFactor * 40);
        if (config.shrinkBeforeFeatheringFactor > 0) {
            // Every iteration grows the background by one pixel: beyond the
            // picture's larger side nothing changes any more.
            const double wanted = std::min(config.shrinkBeforeFeatheringFactor * d, 1.0e9);
            steps.dilation
                = std::max(0, std::min(static_cast<int>(wanted), std::max(targetSize.width, targetSize.height)));
        }
        steps.box = cv::Size(limitKernel(d, targetSize.width), limitKernel(d, targetSize.height));
    }
    return steps;
}

void MLBackgroundFilter::applyFullSizeSteps(
    const cv::Mat& reduced, cv::Size targetSize, const filter::RefinedMaskRows::Steps& steps, cv::Mat& destination)
{
    if (reduced.type() != CV_8UC1 || reduced.empty() || !filter::RefinedMaskRows::supports(steps, targetSize)
        || destination.data == reduced.data) {
        applyFullSizeStepsWholePicture(reduced, targetSize, steps, destination);
        return;
    }
    // One pass over the rows instead of a pass per step: each band of rows
    // is enlarged, made binary, dilated, feathered and inverted a few rows
    // at a time, where the whole-picture stages write and read the full
    // picture five times over. The bands run on this thread and on the free
    // threads of Qt's pool, which sleep once the bands are done.
    destination.create(targetSize, CV_8UC1);
    constexpr int smallestBand = 64;
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    const int bands = std::clamp(targetSize.height / smallestBand, 1, threads);
    cv::Mat out = destination;
    filter::runBands(bands, bands - 1, [&](int band) {
        const int first = targetSize.height * band / bands;
        const int end = targetSize.height * (band + 1) / bands;
        filter::RefinedMaskRows rows(reduced, targetSize, steps, first);
        for (int y = first; y < end; ++y)
            rows.next(out.ptr<uint8_t>(y));
    });
}

void MLBackgroundFilter::applyFullSizeStepsWholePicture(
    const cv::Mat& reduced, cv::Size targetSize, const filter::RefinedMaskRows::Steps& steps, cv::Mat& destination)
{
    // At full size, in |destination|'s memory (|reduced| is a picture of its
    // own, so |destination| may be the raw mask).
    cv::Mat m = destination;
    cv::resize(reduced, m, targetSize, 0, 0, cv::INTER_LINEAR);
    if (steps.threshold)
        cv::threshold(m, m, 128, 255, cv::THRESH_BINARY);
    if (steps.dilation > 0) {
        cv::dilate(m, m, cv::Mat(), cv::Point(-1, -1), steps.dilation, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
    }
    if (steps.box.area() > 1) {
        // Feathered into a picture of its own: the inversion below writes
        // it back, so the box filter needs no copy of its own.
        thread_local cv::Mat feathered;
        filter::maskBoxFilter(m, feathered, steps.box);
        invertMask(feathered, m, steps.binaryInverse);
    } else {
        invertMask(m, m, steps.binaryInverse);
    }
    destination = m;
}

void MLBackgroundFilter::filterBinaryContoursByArea(const cv::Mat& source, cv::Mat& destination, double fraction)
{
    if (!(fraction > 0) || fraction > static_cast<double>(source.total()))
        return;
    if (&source != &destination) {
        if (destination.size() != source.size() && !destination.empty())
            cv::resize(source, destination, source.size(), 0, 0, cv::INTER_LINEAR);
        else
            source.copyTo(destination);
    }
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(destination, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    const double minimumArea = static_cast<double>(destination.total()) * fraction;
    std::erase_if(contours,
        [minimumArea](const std::vector<cv::Point>& contour) { return cv::contourArea(contour, false) > minimumArea; });
    if (!contours.empty())
        cv::drawContours(destination, contours, -1, cv::Scalar(0), cv::FILLED, cv::LINE_8);
}

void MLBackgroundFilter::processBackground(cv::Mat source, const cv::Mat& mask, cv::Mat& destination,
    const Config& config, DataStore<cv::UMat>& pool, double scale)
{
    BackgroundScratch scratch;
    processBackground(std::move(source), mask, destination, config, pool, scale, scratch);
}

void MLBackgroundFilter::processBackground(cv::Mat source, const cv::Mat& mask, cv::Mat& destination,
    const Config& config, DataStore<cv::UMat>& pool, double scale, BackgroundScratch& scratch)
{
    if (config.blurSize <= 0) {
        if (source.channels() == 4)
            cv::cvtColor(source, destination, cv::COLOR_BGRA2BGR);
        else
            source.copyTo(destination);
        return;
    }
    const cv::Size size = source.size();
    shrinkBackground(source, scratch, scale);
    source.release();
    blurShrunkBackground(scratch, mask, config, pool, scale);
    if (scratch.reduced.size() != size)
        cv::resize(scratch.reduced, destination, size, 0, 0, cv::INTER_LINEAR);
    else
        scratch.reduced.copyTo(destination);
}

void MLBackgroundFilter::shrinkBackground(const cv::Mat& source, BackgroundScratch& scratch, double scale)
{
    // Nearest-neighbour shrinking only picks pixels: a BGRA picture is shrunk
    // and loses its alpha in one pass, which gives what the other order gives.
    if (source.channels() == 4) {
        if (scale < 1) {
            filter::shrinkNearestDroppingAlpha(source, scratch.reduced, scale);
        } else {
            cv::cvtColor(source, scratch.reduced, cv::COLOR_BGRA2BGR);
        }
    } else if (scale < 1) {
        cv::resize(source, scratch.reduced, cv::Size(), scale, scale, cv::INTER_NEAREST);
    } else {
        source.copyTo(scratch.reduced);
    }
}

void MLBackgroundFilter::blurShrunkBackground(
    BackgroundScratch& scratch, const cv::Mat& mask, const Config& config, DataStore<cv::UMat>& pool, double scale)
{
    cv::Mat& reduced = scratch.reduced;
    bool blurred = false;
    if (config.preferOpenCL && cv::ocl::haveOpenCL() && OpencvOclProcessing::instance().isReady()) {
        std::unique_ptr<cv::UMat> u0 = pool.take();
        std::unique_ptr<cv::UMat> u1 = pool.take();
        std::unique_ptr<cv::UMat> u2 = pool.take();
        reduced.copyTo(*u0);
        int radius = config.blurSize;
        if (mask.size() == reduced.size()) {
            mask.copyTo(*u1);
        } else {
            cv::resize(mask, *u1, reduced.size(), 0, 0, cv::INTER_NEAREST);
            radius = static_cast<int>(config.blurSize * scale);
        }
        radius = std::min(radius, std::max(reduced.cols, reduced.rows));
        blurred = OpencvOclProcessing::instance().applySepAlphaWeightedBlur(
            *u0, *u1, *u2, radius, static_cast<float>(config.blurItensityFactor));
        if (blurred)
            u2->copyTo(reduced);
        pool.push(std::move(u0));
        pool.push(std::move(u1));
        pool.push(std::move(u2));
    }
    if (!blurred) {
        const int k = oddKernelSize(config.blurSize);
        filter::stackBlur(reduced, reduced, cv::Size(limitKernel(k, reduced.cols), limitKernel(k, reduced.rows)));
    }
}

QString MLBackgroundFilter::backgroundImageFile(const QString& setting)
{
    if (setting.startsWith(QLatin1String("qrc:/")))
        return utils::qrcUrlToResourcePath(setting);
    const QUrl url(setting);
    if (url.isValid() && url.isLocalFile())
        return url.toLocalFile();
    return setting;
}

void MLBackgroundFilter::updateBackgroundImage()
{
    if (m_config.backgroundImagePath.isEmpty()) {
        m_backgroundImage.release();
        m_fittedBackground.release();
        return;
    }
    QString error;
    m_backgroundImage = loadImageAsMat(backgroundImageFile(m_config.backgroundImagePath), &error);
    if (m_backgroundImage.empty()) {
        FLOG_WARNING << "Failed to load background image, using fallback" << flog::makeField("obj", this)
                     << flog::makeField("backgroundImagePath", m_config.backgroundImagePath)
                     << flog::makeField("error", error);
        m_backgroundImage = cv::Mat(10, 10, CV_8UC3, cv::Scalar(255, 255, 255));
    }
    m_backgroundImage.convertTo(m_backgroundImage, CV_8U, 1.0, 0.0);
    m_backgroundNeedsFitting = true;
}

cv::Mat MLBackgroundFilter::fitBackground(const cv::Mat& picture, cv::Size target)
{
    const double s
        = std::max(double(target.height) / double(picture.rows), double(target.width) / double(picture.cols));
    // At least the target's size, so that rounding never leaves the crop
    // short of a row or column.
    const cv::Size scaledSize(std::max(target.width, static_cast<int>(std::lround(picture.cols * s))),
        std::max(target.height, static_cast<int>(std::lround(picture.rows * s))));
    cv::Mat scaled;
    cv::resize(picture, scaled, scaledSize, 0, 0, s < 1 ? cv::INTER_AREA : cv::INTER_CUBIC);
    const int x = std::max(0, (scaled.cols - target.width) / 2);
    const int y = std::max(0, (scaled.rows - target.height) / 2);
    return scaled(cv::Rect(x, y, target.width, target.height));
}

void MLBackgroundFilter::prepareBackground()
{
    if (m_backgroundImage.empty())
        return;
    if (m_backgroundNeedsFitting || m_fittedBackground.size() != m_inputArgbMat.size()) {
        m_fittedBackground = fitBackground(m_backgroundImage, m_inputArgbMat.size());
        m_backgroundNeedsFitting = false;
    }
}

cv::Mat MLBackgroundFilter::backgroundSource() const
{
    return m_backgroundImage.empty() ? m_inputArgbMat : m_fittedBackground;
}

void MLBackgroundFilter::composeImage(const cv::Mat& input, const cv::Mat& background, const cv::Mat& foreground3,
    const cv::Mat& background3, cv::Mat& output)
{
    cv::Mat person;
    cv::Mat behind;
    cv::multiply(input, foreground3, person, 1.0 / 255);
    cv::multiply(background, background3, behind, 1.0 / 255);
    cv::add(person, behind, output);
}

void MLBackgroundFilter::jsLogMessage(const QString& text)
{
    FLOG_WARNING << "[JS ImgProc]" << flog::makeField("message", text);
}

QJSValue MLBackgroundFilter::callJSFunc(QJSValue& function, const QJSValueList& arguments, const QString& name)
{
    if (!function.isCallable()) {
        FLOG_CRITICAL << "Requesting to call uncallable JS function" << flog::makeField("funcName", name);
        jsLogMessage(QStringLiteral("[!!] JS function '%1' is not a callable object.").arg(name));
        return QJSValue(QJSValue::UndefinedValue);
    }
    try {
        return function.call(arguments);
    } catch (const std::exception& e) {
        FLOG_CRITICAL << "Exception raised from JS function" << flog::makeField("funcName", name)
                      << flog::makeField("msg", e.what());
        jsLogMessage(
            QStringLiteral("[!!] Exception raised from JS function '%1': %2").arg(name, QString::fromUtf8(e.what())));
    } catch (...) {
        FLOG_CRITICAL << "Unknown exception raised from JS" << flog::makeField("funcName", name);
    }
    return QJSValue(QJSValue::UndefinedValue);
}

void MLBackgroundFilter::refineForegroundMaskJS(const cv::Mat& rawMaskCopy)
{
    const QJSValue input = m_jsEngine->newQObject(new CVMatWrapper(m_inputMat));
    const QJSValue mask = m_jsEngine->newQObject(new CVMatWrapper(rawMaskCopy));
    const QJSValue result = callJSFunc(m_jsRefineFunction,
        { input, mask, QJSValue(m_inputMat.cols), QJSValue(m_inputMat.rows) }, QStringLiteral("refineForegroundMask"));
    if (CVMatWrapper* wrapper = CVMatWrapper::fromValue(result)) {
        m_foregroundMask = wrapper->mat();
    } else {
        jsLogMessage(QStringLiteral("[!!] JS function 'refineForegroundMask' did not return a valid CVMat object."));
        m_foregroundMask = rawMaskCopy;
    }
}

void MLBackgroundFilter::composeImageJS()
{
    const QJSValue input = m_jsEngine->newQObject(new CVMatWrapper(m_inputMat));
    const QJSValue foreground = m_jsEngine->newQObject(new CVMatWrapper(m_foregroundMask3));
    const QJSValue background = m_jsEngine->newQObject(new CVMatWrapper(m_backgroundMask3));
    const QJSValue result
        = callJSFunc(m_jsComposeFunction, { input, foreground, background }, QStringLiteral("composeImage"));
    if (CVMatWrapper* wrapper = CVMatWrapper::fromValue(result)) {
        m_outputMat = wrapper->mat();
    } else {
        jsLogMessage(QStringLiteral("[!!] JS function 'composeImage' did not return a valid CVMat object."));
        m_outputMat = m_inputMat;
    }
}
