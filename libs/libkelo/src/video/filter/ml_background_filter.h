// The machine-learning background filter of the camera picture: per frame it
// converts the picture to an 8-bit matrix, decides whether the person mask
// must be recomputed (unchanged pictures and the update period skip it), runs
// the segmentation model, refines and smooths the mask, builds the background
// (the camera picture blurred, or a fitted replacement picture), mixes person
// and background and returns a new frame. Lives on the camera handler's
// thread; nothing it detects stops the video: such frames pass on unfiltered.
#pragma once

#include "video/filter/abstract_ort_segmentation_model.h"
#include "video/filter/background_filter.h"
#include "video/filter/data_store.h"
#include "video/filter/ml_background_filter_settings.h"
#include "video/filter/refined_mask_rows.h"
#include "video/video_frame_transforms.h"

#include <QByteArray>
#include <QJSValue>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVideoFrame>
#include <chrono>
#include <functional>
#include <memory>
#include <opencv2/core/mat.hpp>
#include <optional>

class ProcessingTimeStats;
class QJSEngine;

class MLBackgroundFilter : public BackgroundFilter {
    Q_OBJECT

public:
    using Clock = std::chrono::steady_clock;

    explicit MLBackgroundFilter(QObject* parent = nullptr);
    ~MLBackgroundFilter() override;

    void setConfig(const Config& config) override;
    QVideoFrame processFrame(const QVideoFrame& frame, const VideoFrameTransforms& transforms) override;

    // The image stages, also used by the benchmark and the tests.
    // The odd kernel size of |value|: truncated, made odd, at least 1.
    static int oddKernelSize(double value);
    static void refineForegroundMaskNative(
        const cv::Mat& rawMask, cv::Size targetSize, const Config& config, cv::Mat& destination);
    // The refinement in its two halves: the steps at the model's size into
    // |reduced|, and what follows at |targetSize| (enlargement, threshold,
    // dilation, feathering, inversion), which the filter makes row by row as
    // it mixes the frame where it can.
    static void reduceForegroundMask(const cv::Mat& rawMask, const Config& config, cv::Mat& reduced);
    static filter::RefinedMaskRows::Steps fullSizeSteps(const Config& config, cv::Size targetSize);
    // The full-size steps are made by the rows of RefinedMaskRows where they
    // support them, in bands on this thread and the free threads of Qt's
    // pool, else by the whole-picture stages, which give the same values.
    static void applyFullSizeSteps(
        const cv::Mat& reduced, cv::Size targetSize, const filter::RefinedMaskRows::Steps& steps, cv::Mat& destination);
    static void applyFullSizeStepsWholePicture(
        const cv::Mat& reduced, cv::Size targetSize, const filter::RefinedMaskRows::Steps& steps, cv::Mat& destination);
    static void filterBinaryContoursByArea(const cv::Mat& source, cv::Mat& destination, double minAreaFraction);
    // The background blurred at |downscaleFactor| of its size and brought back
    // to full size as BGR; |source| is BGR or BGRA.
    static void processBackground(cv::Mat source, const cv::Mat& mask, cv::Mat& destination, const Config& config,
        DataStore<cv::UMat>& pool, double downscaleFactor);
    // |input| where |foreground3| is 255, |background| where |background3|
    // is 255, mixed in between.
    static void composeImage(const cv::Mat& input, const cv::Mat& background, const cv::Mat& foreground3,
        const cv::Mat& background3, cv::Mat& output);
    // |picture| scaled to cover |target| and cropped in the centre (a view
    // into the scaled picture).
    static cv::Mat fitBackground(const cv::Mat& picture, cv::Size target);
    // The file a background picture setting names: a local-file URL gives its
    // local path, "qrc:/" the resource path, anything else is used unchanged.
    static QString backgroundImageFile(const QString& setting);

    const Config& config() const override { return m_config; }
    const AbstractORTSegmentationModel* segmentationModel() const { return m_model.get(); }
    AbstractORTSegmentationModel* segmentationModel() { return m_model.get(); }
    const cv::Mat& backgroundImage() const { return m_backgroundImage; }
    const cv::Mat& foregroundMask() const { return m_foregroundMask; }

    // Test hooks: a recorder of the stages' laps (not owned), a script engine
    // whose global functions refineForegroundMask and composeImage take over
    // those stages, and the clock of the failure reports.
    void setProcessingTimeStatsForTesting(ProcessingTimeStats* stats) { m_stats = stats; }
    void attachScriptEngineForTesting(std::unique_ptr<QJSEngine> engine);
    void setClockForTesting(std::function<Clock::time_point()> now) { m_now = std::move(now); }
    // How many background blurs ran on the thread pool: by the asynchronous
    // setting, and beside the inference (the processor blur otherwise).
    int asyncBackgroundRunsForTesting() const { return m_asyncBackgroundRuns; }
    int blursBesideInferenceForTesting() const { return m_blursBesideInference; }

    // The matrices the background blur reuses from frame to frame.
    struct BackgroundScratch {
        cv::Mat reduced;
    };

public slots:
    // Accepts a script and its file name; no script engine is made from it.
    void setJSContent(const QByteArray& content, const QString& filename);

private:
    void getSegmentationModel();
    QVideoFrame runPipeline(const QVideoFrame& frame, const VideoFrameTransforms& transforms);
    void updateMasks(bool fullSizeLater);
    void composeNative(const cv::Mat& source, bool blur, uint8_t* output, int64_t stride);
    static bool checkSimilarity(cv::Mat& reference, const cv::Mat& picture, double threshold);
    void updateBackgroundImage();
    void prepareBackground();
    cv::Mat backgroundSource() const;
    bool masksReady() const;
    static void processBackground(cv::Mat source, const cv::Mat& mask, cv::Mat& destination, const Config& config,
        DataStore<cv::UMat>& pool, double downscaleFactor, BackgroundScratch& scratch);
    static void shrinkBackground(const cv::Mat& source, BackgroundScratch& scratch, double downscaleFactor);
    static void blurShrunkBackground(BackgroundScratch& scratch, const cv::Mat& mask, const Config& config,
        DataStore<cv::UMat>& pool, double downscaleFactor);
    void refineForegroundMaskJS(const cv::Mat& rawMaskCopy);
    void composeImageJS();
    QJSValue callJSFunc(QJSValue& function, const QJSValueList& arguments, const QString& name);
    void jsLogMessage(const QString& text);
    void lap(const char* stage);
    void restartLap();
    void reportFailure(const std::exception& error, const QVideoFrame& frame);

    // Released last to first: the script values and engine go first.
    Config m_config;
    std::unique_ptr<AbstractORTSegmentationModel> m_model;
    ProcessingTimeStats* m_stats = nullptr;
    int32_t m_maskUpdateCounter = 0;
    cv::Mat m_backgroundImage;
    cv::Mat m_fittedBackground;
    bool m_backgroundNeedsFitting = true;
    QSize m_lastInputSize { -1, -1 };
    cv::Mat m_inputReference;
    cv::Mat m_rawMaskReference;
    cv::Mat m_smoothedMask;
    cv::Mat m_rawMask;
    // The refined mask at the model's size whose full-size rows the
    // composition of this frame still has to make (m_maskPending).
    cv::Mat m_reducedMask;
    filter::RefinedMaskRows::Steps m_maskSteps;
    bool m_maskPending = false;
    cv::Mat m_foregroundMask;
    cv::Mat m_foregroundMask3;
    cv::Mat m_backgroundMask3;
    cv::Mat m_outputMat;
    cv::Mat m_backgroundMat;
    BackgroundScratch m_backgroundScratch;
    cv::Mat m_inputMat;
    // The BGRA picture the stages read: the camera frame's own memory while a
    // frame that needs no conversion is processed, else m_convertedInput.
    cv::Mat m_inputArgbMat;
    cv::Mat m_convertedInput;
    DataStore<cv::UMat> m_umatPool;
    DataStore<cv::Mat> m_matPool;
    std::unique_ptr<QJSEngine> m_jsEngine;
    QJSValue m_jsRefineFunction;
    QJSValue m_jsComposeFunction;

    std::function<Clock::time_point()> m_now = &Clock::now;
    std::optional<Clock::time_point> m_lastFailureReport;
    int64_t m_failedFramesSinceReport = 0;
    int m_asyncBackgroundRuns = 0;
    int m_blursBesideInference = 0;
};
