#include "capture/qt_region_capture.h"

#include "flog.h"

QtRegionCapture::QtRegionCapture(int screenIndex, bool drawCursor, QRect region, bool captureAudio)
    : QtScreenCapture(screenIndex, drawCursor, 0, captureAudio)
    , m_applyTimer(this)
{
    m_applyTimer.setSingleShot(true);
    connect(&m_applyTimer, &QTimer::timeout, this, &QtRegionCapture::applyCaptureRegion);
    setCaptureRegion(region);
}

QRect QtRegionCapture::captureGeometry() const { return m_appliedRegion; }

void QtRegionCapture::setCaptureRegion(QRect region)
{
    // A region without area (null, or of negative size) is not captured.
    if (region == m_requestedRegion || !region.isValid())
        return;
    m_requestedRegion = region;
    if (region.size() == m_appliedRegion.size()) {
        applyCaptureRegion();
        return;
    }
    if (m_applyTimer.isActive())
        return;
    const qint64 elapsed = m_lastApply.isValid() ? m_lastApply.elapsed() : applyIntervalMs + 1;
    if (elapsed > applyIntervalMs)
        applyCaptureRegion();
    else
        m_applyTimer.start(int(applyIntervalMs - elapsed));
}

void QtRegionCapture::applyCaptureRegion()
{
    m_applyTimer.stop();
    // Without a screen, or without screens, there is nothing to clip the
    // request against: the applied region stays as it was, unsignalled, and
    // the request waits for the next apply.
    if (!screen())
        return;
    const QRect desktop = virtualGeometry(screenLayout());
    if (desktop.isEmpty())
        return;
    const QRect clipped = m_requestedRegion.intersected(desktop);
    m_appliedRegion = QRect(clipped.topLeft(), QSize(clipped.width() & ~1, clipped.height() & ~1));
    m_lastApply.start();
    emit captureRegionChanged(m_appliedRegion);
}

void QtRegionCapture::setScreen(int screenIndex)
{
    const ScreenLayout& layout = screenLayout();
    if (screenIndex >= 0 && screenIndex < layout.size()) {
        setScreenPointer(layout.at(screenIndex).screen);
        return;
    }
    setScreenPointer(nullptr);
    FLOG_ERROR << "invalid screen index" << flog::makeField("obj", this) << flog::makeField("screenIndex", screenIndex);
    stopCapture();
}
