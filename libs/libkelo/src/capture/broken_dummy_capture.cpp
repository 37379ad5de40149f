/*
 * A repeating timer flips one process-wide flag, and captureFrame() reads it to either report no
 * frame or convert a plain 640 × 480 picture. With two live instances, both timers flip the same
 * flag.
 */
#include "capture/broken_dummy_capture.h"

#include "flog.h"

#include <QImage>
#include <atomic>

namespace {

// Devices of several capture threads read and toggle it.
std::atomic<bool> broken { false };

} // namespace

BrokenDummyCapture::BrokenDummyCapture()
    : m_toggleTimer(this)
{
    startCapture();
    connect(&m_toggleTimer, &QTimer::timeout, this, &BrokenDummyCapture::toggleBreakCamera);
    m_toggleTimer.setSingleShot(false);
    m_toggleTimer.start(togglePeriod);
}

bool BrokenDummyCapture::currentlyBroken() { return broken.load(); }

void BrokenDummyCapture::setTogglePeriodForTesting(std::chrono::milliseconds period) { m_toggleTimer.start(period); }

void BrokenDummyCapture::toggleBreakCamera()
{
    const bool now = !broken.load();
    broken.store(now);
    FLOG_DEBUG << "broken dummy capture is break toggled" << flog::makeField("obj", this)
               << flog::makeField("currentlyBroken", now);
}

bool BrokenDummyCapture::captureFrame(VideoDataConverter& capturedData)
{
    if (broken.load())
        return false;
    // A stopped timer reports -1 remaining milliseconds, which is below 200, so isActive() is
    // asked first. With 150 ms left the picture is red, with 200 ms still green.
    const bool warn = m_toggleTimer.isActive() && m_toggleTimer.remainingTime() < 200;
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(warn ? "#FF425E" : "#40FFAC"));
    capturedData.convertFrom(image);
    return true;
}
