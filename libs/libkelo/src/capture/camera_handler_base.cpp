/*
 * Frames from the video sink go through the queue eliminator to processFrame(), which sends each
 * out as it is, blurred or filtered. Each frame the queue hands on restarts the watchdog timer.
 * The setters create or delete the blur processor and the filter, and processFrame() picks its
 * path by which of those pointers is set. Timer, queue and sink are children of the handler, so
 * they move with it to another thread.
 */
#include "capture/camera_handler_base.h"

#include "capture/background_blur_processor.h"
#include "capture/video_frame_queue_eliminator.h"
#include "flog.h"
#include "video/filter/background_filter.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QVideoSink>

CameraHandlerBase::CameraHandlerBase(const VideoDeviceInfo::Data& device, QObject* parent)
    : QObject(parent)
    , m_device(device)
    , m_timeoutTimer(this)
    , m_frameQueue(new VideoFrameQueueEliminator(this))
    , m_sink(new QVideoSink(this))
{
    m_timeoutTimer.setInterval(cameraTimeout);
    connect(&m_timeoutTimer, &QTimer::timeout, this, &CameraHandlerBase::onCameraTimeout);

    // The sink may signal on the multimedia framework's thread: the automatic
    // connection then queues the frame into this thread.
    connect(m_sink, &QVideoSink::videoFrameChanged, m_frameQueue, &VideoFrameQueueEliminator::enqueueFrame);
    m_frameQueue->setProcessCallback([this](const QVideoFrame& frame) {
        m_timeoutTimer.start();
        processFrame(frame);
    });

    // The connection can only tell of later settings, so the current configuration is taken first.
    // Without a manager the default one stays.
    if (auto* manager = MLBackgroundFilterSettingsManager::instance()) {
        setMlFilterConfig(manager->settingsConfig());
        connect(manager, &MLBackgroundFilterSettingsManager::settingsConfigChanged, this,
            &CameraHandlerBase::setMlFilterConfig);
    }
}

CameraHandlerBase::~CameraHandlerBase() = default;

void CameraHandlerBase::onPreferredResolutionChanged(QSize resolution)
{
    FLOG_DEBUG << "preferred resolution changed" << flog::makeField("obj", this) << flog::makeField("device", m_device)
               << flog::makeField("previous", m_preferredResolution) << flog::makeField("current", resolution);
    // Stored before setupCamera(), which takes no size and can read it from here.
    m_preferredResolution = resolution;
    setupCamera();
}

void CameraHandlerBase::setBackgroundBlurSettingsInfo(const BackgroundBlurSettingsInfo& info)
{
    m_blurSettingsInfo = info;
    if (info.enabled) {
        if (!m_blurProcessor) {
            FLOG_INFO << "creating background blur processor" << flog::makeField("obj", this)
                      << flog::makeField("blurSettingsInfo", info);
            m_blurProcessor = new BackgroundBlurProcessor(this);
        }
        m_blurProcessor->setSettingsInfo(info);
    } else if (m_blurProcessor) {
        FLOG_INFO << "destroying background blur processor" << flog::makeField("obj", this)
                  << flog::makeField("blurSettingsInfo", info);
        delete m_blurProcessor;
        m_blurProcessor = nullptr;
    }
}

void CameraHandlerBase::setMlBackgroundFilterRequired(bool required)
{
    // The agent signals every change of its count, so going from one request to two repeats true
    // and ends here.
    if (required == m_mlFilterRequired)
        return;
    m_mlFilterRequired = required;
    applyMlFilterRule();
}

void CameraHandlerBase::setMlFilterConfig(const MLBackgroundFilterSettings::Config& config)
{
    if (config == m_mlFilterConfig)
        return;
    m_mlFilterConfig = config;
    applyMlFilterRule();
}

void CameraHandlerBase::applyMlFilterRule()
{
    // Both the captures' wish and the settings must ask for the filter; when either is withdrawn
    // it is deleted. A configuration that arrives meanwhile is kept and applied when the filter is
    // next made.
    if (m_mlFilterRequired && m_mlFilterConfig.enabled) {
        if (!m_mlFilter)
            m_mlFilter = BackgroundFilter::create(this);
        // Without the filter's library the pictures pass unfiltered (logged once by create()).
        if (m_mlFilter)
            m_mlFilter->setConfig(m_mlFilterConfig);
    } else if (m_mlFilter) {
        delete m_mlFilter;
        m_mlFilter = nullptr;
    }
}

void CameraHandlerBase::onCameraTimeout()
{
    FLOG_WARNING << "camera timed out" << flog::makeField("obj", this) << flog::makeField("device", m_device)
                 << flog::makeField("timeout", m_timeoutTimer.intervalAsDuration());
    // The timer repeats, so a camera that stays silent is restarted after each further interval
    // unless restartCamera() stops the timer.
    restartCamera();
}

void CameraHandlerBase::processFrame(const QVideoFrame& frame)
{
    VideoFrameTransforms transforms;
    // Blur takes precedence: with both a blur processor and a filter present, the filter is not
    // run.
    if (m_blurProcessor) {
        emit videoFrameOut(m_blurProcessor->processFrame(frame), transforms);
    } else if (m_mlFilter) {
        const QVideoFrame filtered = m_mlFilter->processFrame(frame, transforms);
        // The filtered picture goes out with default transforms, whatever the filter call left in
        // the variable.
        transforms = VideoFrameTransforms();
        emit videoFrameOut(filtered, transforms);
    } else {
        emit videoFrameOut(frame, transforms);
    }
}
