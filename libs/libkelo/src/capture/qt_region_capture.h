// Captures a free rectangle of the desktop (device-independent pixels). Moves
// of the rectangle apply at once; new sizes at most once per 10 ms, the last
// one asked winning. The applied rectangle is clipped to the desktop and
// rounded down to even sizes.
#pragma once

#include "capture/qt_screen_capture.h"

#include <QElapsedTimer>
#include <QRect>
#include <QTimer>

class QtRegionCapture : public QtScreenCapture {
    Q_OBJECT

public:
    static constexpr int applyIntervalMs = 10;

    // Throws flog::exception "invalid screen index" like the screen capture.
    QtRegionCapture(int screenIndex, bool drawCursor, QRect region, bool captureAudio = false);

    QRect captureGeometry() const override;
    QRect appliedRegion() const { return m_appliedRegion; }
    QRect requestedRegion() const { return m_requestedRegion; }
    bool isApplyPending() const { return m_applyTimer.isActive(); }

signals:
    void captureRegionChanged(QRect region);

public slots:
    void setCaptureRegion(QRect region);
    void applyCaptureRegion();
    // An index outside the screen list stops the device.
    void setScreen(int screenIndex);

private:
    QRect m_appliedRegion;
    QRect m_requestedRegion;
    QTimer m_applyTimer;
    QElapsedTimer m_lastApply;
};
