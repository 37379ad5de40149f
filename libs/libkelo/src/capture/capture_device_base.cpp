/*
 * Drives a capture device from a repeating timer: each tick of performCapture gets a picture,
 * publishes it through processCapturedFrame, updates the measured rate and adjusts the next
 * interval. startCapture and stopCapture switch the timer, and the first successful picture moves
 * the status from Starting to Capturing and sets the zero point of the stream time. While frozen,
 * ticks go on but no picture is captured; the buffer last published is turned into a new frame
 * instead. A pause leaves the timer running and makes its ticks return at once.
 */
#include "capture/capture_device_base.h"

#include "flog.h"

#include <QElapsedTimer>
#include <atomic>
#include <cmath>
#include <exception>

namespace {

// Atomic, so devices built on different threads still get different ids.
std::atomic<int> nextCaptureId { 0 };

qint64 monotonicMilliseconds()
{
    // Started once, by the first call, and shared by all devices, so their default clocks have the
    // same zero point.
    static const QElapsedTimer reference = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return reference.elapsed();
}

bool isPortrait(QSize size) { return size.height() > size.width(); }
bool isPositive(QSize size) { return size.width() > 0 && size.height() > 0; }

} // namespace

// The timer is made a child so that moveToThread takes it along with the device.
CaptureDeviceBase::CaptureDeviceBase(QObject* parent)
    : QObject(parent)
    , m_captureId(nextCaptureId.fetch_add(1))
    , m_captureTimer(this)
    , m_clock(monotonicMilliseconds)
{
    m_captureTimer.setSingleShot(false);
    connect(&m_captureTimer, &QTimer::timeout, this, &CaptureDeviceBase::performCapture);
}

CaptureDeviceBase::~CaptureDeviceBase() = default;

void CaptureDeviceBase::prepareForDeletion() { }

// A freeze set before the first picture takes hold only once a frame exists, so there is always a
// picture to repeat.
bool CaptureDeviceBase::isFrozen() const { return m_freezeCapture && m_lastFrame.isValid(); }

// An empty function brings back the default clock, since now() calls m_clock without a test.
void CaptureDeviceBase::setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(monotonicMilliseconds); }

qint64 CaptureDeviceBase::now() const { return m_clock(); }

// Whole milliseconds, rounded down: 30 fps gives 33 and 60 gives 16. The result is at least 1, and
// a rate below 1 counts as 1.
int CaptureDeviceBase::targetInterval(int fps) { return std::max(1, 1000 / std::max(1, fps)); }

void CaptureDeviceBase::setStatus(Status status)
{
    m_status = status;
    emit statusChanged(status);
}

void CaptureDeviceBase::setFrameSize(QSize frameSize)
{
    if (frameSize == m_frameSize)
        return;
    m_frameSize = frameSize;
    emit frameSizeChanged(frameSize);
}

void CaptureDeviceBase::setMaxFrameSize(QSize maxFrameSize) { m_maxFrameSize = maxFrameSize; }

void CaptureDeviceBase::setFreezeCapture(bool newFreeze)
{
    if (newFreeze == m_freezeCapture)
        return;
    m_freezeCapture = newFreeze;
    emit freezeCaptureChanged(newFreeze);
}

void CaptureDeviceBase::setPauseCapture(bool pause)
{
    if (pause == m_pauseCapture)
        return;
    // Success from before the pause must not pass for success after it.
    if (!pause)
        m_lastCaptureSucceeded = false;
    m_pauseCapture = pause;
    emit pauseCaptureChanged(pause);
}

void CaptureDeviceBase::startCapture()
{
    if (m_status != Stopped)
        return;
    // Never a 0 ms timer: that would be a busy loop.
    m_captureTimer.start(targetInterval(m_fps));
    m_lastCaptureSucceeded = false;
    setStatus(Starting);
    m_intervalClock = now();
}

void CaptureDeviceBase::stopCapture()
{
    if (m_status == Stopped)
        return;
    m_captureTimer.stop();
    setStatus(Stopped);
    // Clearing the frame also ends isFrozen, so a device restarted with freeze still set captures
    // one new picture before it repeats.
    m_lastFrame = QVideoFrame();
}

void CaptureDeviceBase::setFps(int newFps)
{
    if (newFps <= 0) {
        FLOG_ERROR << "invalid fps setting" << flog::makeField("obj", this) << flog::makeField("newFps", newFps);
        return;
    }
    newFps = std::min(newFps, maxFps);
    if (newFps == m_fps)
        return;
    m_fps = newFps;
    emit fpsChanged(m_fps);
    // Starts again from the plain interval, dropping the drift correction gathered at the old
    // rate.
    m_captureTimer.setInterval(targetInterval(m_fps));
}

void CaptureDeviceBase::performCapture()
{
    if (m_pauseCapture)
        return;

    const qint64 tick = now();
    const qint64 elapsed = m_intervalClock ? tick - *m_intervalClock : 0;
    m_intervalClock = tick;

    // captureFrame is skipped because it would overwrite m_captureBuffer, which may be the buffer
    // the frozen picture is repeated from.
    if (isFrozen()) {
        m_lastCaptureSucceeded = true;
    } else {
        try {
            m_lastCaptureSucceeded = captureFrame(m_captureBuffer);
        } catch (flog::exception& e) {
            m_lastCaptureSucceeded = false;
            FLOG_ERROR << flog::makeField("obj", this) << e;
        } catch (const std::exception& e) {
            m_lastCaptureSucceeded = false;
            FLOG_ERROR << "failed to capture image" << flog::makeField("obj", this)
                       << flog::makeField("exception", e.what());
        }
    }

    if (m_lastCaptureSucceeded) {
        if (m_status == Starting) {
            setStatus(Capturing);
            m_streamClock = now();
        }
        processCapturedFrame(m_captureBuffer);
        ++m_framesSinceFpsUpdate;
        const qint64 measured = now();
        if (!m_fpsClock) {
            // The first picture only sets the clock. Later, 31 frames in 1023 ms give 30.3, cut to
            // 30.
            m_fpsClock = measured;
        } else if (measured - *m_fpsClock > 1000) {
            const qint64 period = measured - *m_fpsClock;
            m_fpsClock = measured;
            const int rate = int(double(m_framesSinceFpsUpdate) / (double(period) / 1000.0));
            if (rate != m_actualFps) {
                m_actualFps = rate;
                emit actualFpsChanged(rate);
            }
            m_framesSinceFpsUpdate = 0;
        }
    }

    // Drift correction: a tenth of this tick's lateness comes off the interval.
    const int target = targetInterval(m_fps);
    // With a target of 33 ms, a tick after 43 ms has an error of 10 and takes 1 ms off the
    // interval; one after 23 ms adds 1 ms. Errors below 5 ms round to no change.
    const float error = float(elapsed - target);
    const long correction = std::lround(0.1f * error);
    long interval = long(m_captureTimer.interval()) - correction;
    if (interval < 2)
        interval = 1;
    m_captureTimer.setInterval(int(std::min<long>(interval, 1000000)));
}

// Requested size and limit are turned to the source's orientation first: 720x1280 asked of a
// 1920x1080 source gives 1280x720. A request larger than the source on both sides falls back to
// the source size; larger on one side only, it stands.
QSize CaptureDeviceBase::fitTargetSize(QSize source, QSize frameSize, QSize maxFrameSize)
{
    const bool portrait = isPortrait(source);
    QSize target = source;
    if (isPositive(frameSize))
        target = isPortrait(frameSize) == portrait ? frameSize : frameSize.transposed();
    const QSize limit = isPortrait(maxFrameSize) == portrait ? maxFrameSize : maxFrameSize.transposed();

    if (isPositive(target) && target.width() > source.width() && target.height() > source.height())
        target = source;
    if (isPositive(limit) && (target.width() > limit.width() || target.height() > limit.height()))
        target = target.scaled(limit, Qt::KeepAspectRatio);
    // A very long, thin picture keeps at least one row or column.
    target = target.expandedTo(QSize(1, 1));

    // YUV420P stores colour at half size in both directions, so both sides are made even.
    if (target.width() & 1)
        target.rwidth() += 1;
    if (target.height() & 1)
        target.rheight() += 1;
    return target;
}

void CaptureDeviceBase::processCapturedFrame(VideoDataConverter& capturedData)
{
    if (isFrozen()) {
        // Receivers on other threads may still hold the frame published
        // before: the repeat is a new frame of the same picture, so its fresh
        // times never change one of theirs.
        try {
            m_lastFrame = m_publishedBuffer->toVideoFrame();
        } catch (flog::exception& e) {
            FLOG_ERROR << flog::makeField("obj", this) << e;
            return;
        }
    } else {
        const QSize source = capturedData.size();
        // A refused picture leaves m_lastFrame as it was and publishes nothing. A side of exactly
        // maxPictureSide still passes.
        if (!isPositive(source) || source.width() > maxPictureSide || source.height() > maxPictureSide) {
            FLOG_ERROR << "captured picture size not supported" << flog::makeField("obj", this)
                       << flog::makeField("size", source);
            return;
        }
        const QSize target = fitTargetSize(source, m_frameSize, m_maxFrameSize);
        try {
            if (target != source) {
                m_scaledBuffer.scaleVideoData(capturedData, target);
                m_publishedBuffer = &m_scaledBuffer;
            } else {
                // Only the address is kept, so the caller's buffer must outlive this call and stay
                // unchanged while the picture is frozen.
                m_publishedBuffer = &capturedData;
            }
            m_lastFrame = m_publishedBuffer->toVideoFrame();
        } catch (flog::exception& e) {
            FLOG_ERROR << flog::makeField("obj", this) << e;
            return;
        }
    }

    const qint64 start = m_streamClock ? now() - *m_streamClock : 0;
    m_lastFrame.setStartTime(start);
    m_lastFrame.setEndTime(start + 1000 / std::max(1, m_fps));
    emit capturedFrame(m_lastFrame);
}
