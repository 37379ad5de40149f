// A rectangle of the desktop (global logical pixels) through the desktop's
// screen-capture service: the screen that shows most of it is found, and that
// screen's part of the rectangle is cropped out of its monitor's stream.
// Moves and new sizes apply from the next picture; while the capture is
// frozen they wait for the freeze to end. A rectangle moved onto a monitor
// the portal's session does not show stops the device with an error.
#pragma once

#include "capture/screen_capture_sckit.h"

#include <QRect>

class RegionCaptureSCKit : public ScreenCaptureSCKit {
    Q_OBJECT

public:
    // Throws flog::exception "invalid globalCaptureRegion passed" for a
    // region whose left is past its right or top past its bottom.
    RegionCaptureSCKit(bool drawCursor, bool captureAudio, QRect captureRegion);

    QRect globalCaptureRegion() const { return m_globalCaptureRegion; }
    QRect localCaptureRegion() const { return m_localCaptureRegion; }

signals:
    void globalCaptureRegionChanged(QRect region);
    void screenIdChanged(int screenId);
    void localCaptureRegionChanged(QRect region);

public slots:
    void setGlobalCaptureRegion(QRect globalCaptureRegion);
    void updateLocalCaptureRegion();
    void updateContentFilter();
    void updateStreamConfig();

protected:
    bool configureStreamConfig(SCStreamConfiguration& config) override;

private:
    QRect m_globalCaptureRegion;
    QRect m_localCaptureRegion;
};
