/*
 * Follows a desktop rectangle by turning it into a screen index and a rectangle local to that
 * screen. The work runs as a chain of signals: a new global region updates the local one, a new
 * screen updates the content filter, and a new local region or a change of the freeze state
 * updates the stream configuration. Each step compares with the stored value first, so an
 * unchanged result stops the chain. A step that fails requests a stop and reports CapturingFailed.
 */
#include "capture/region_capture_sckit.h"

#include "flog.h"

namespace {

// QRect's right and bottom are inclusive, so a 1×1 region passes with left equal to right, while a
// default QRect, whose right is -1, fails.
bool isValidRegion(QRect region) { return region.right() >= region.left() && region.bottom() >= region.top(); }

} // namespace

RegionCaptureSCKit::RegionCaptureSCKit(bool drawCursor, bool captureAudio, QRect captureRegion)
    : ScreenCaptureSCKit(0, drawCursor, captureAudio, 0)
{
    if (!isValidRegion(captureRegion))
        throw FLOG_EXCEPTION("invalid globalCaptureRegion passed") << flog::makeField("obj", this);
    // These connections must stand before the first setGlobalCaptureRegion() below, or the initial
    // region would never reach the local one.
    connect(this, &RegionCaptureSCKit::globalCaptureRegionChanged, this, &RegionCaptureSCKit::updateLocalCaptureRegion);
    connect(this, &RegionCaptureSCKit::screenIdChanged, this, &RegionCaptureSCKit::updateContentFilter);
    connect(this, &RegionCaptureSCKit::localCaptureRegionChanged, this, &RegionCaptureSCKit::updateStreamConfig);
    connect(this, &CaptureDeviceBase::freezeCaptureChanged, this, &RegionCaptureSCKit::updateStreamConfig);
    setGlobalCaptureRegion(captureRegion);
}

void RegionCaptureSCKit::setGlobalCaptureRegion(QRect globalCaptureRegion)
{
    if (globalCaptureRegion == m_globalCaptureRegion)
        return;
    if (!isValidRegion(globalCaptureRegion)) {
        FLOG_ERROR << "invalid value received" << flog::makeField("obj", this)
                   << flog::makeField("globalCaptureRegion", globalCaptureRegion);
        return;
    }
    m_globalCaptureRegion = globalCaptureRegion;
    emit globalCaptureRegionChanged(globalCaptureRegion);
}

void RegionCaptureSCKit::updateLocalCaptureRegion()
{
    QList<QRect> displays;
    // The list keeps the order of the layout, since the index found in it is used as the screen
    // id.
    for (const ScreenArea& area : screenLayout())
        displays.append(area.geometry);
    const int index = screencast::largestOverlap(m_globalCaptureRegion, displays);
    if (index < 0) {
        FLOG_ERROR << "failed to determine a valid screen id" << flog::makeField("obj", this);
        emit requestStop();
        emit error(CapturingFailed);
        return;
    }
    if (index != screenId()) {
        // The id is stored before the signal goes out, so that slots reading screenId() get the
        // new screen.
        setScreenIdValue(index);
        emit screenIdChanged(index);
    }
    const QRect local = screencast::relativeTo(QRectF(m_globalCaptureRegion), QRectF(displays.at(index))).toRect();
    if (local != m_localCaptureRegion) {
        m_localCaptureRegion = local;
        emit localCaptureRegionChanged(local);
    }
}

void RegionCaptureSCKit::updateContentFilter()
{
    // Without a stream there is no filter to replace.
    if (!hasStream())
        return;
    SCContentFilter filter;
    if (!configureFilter(filter, content())) {
        FLOG_ERROR << "configureFilter failed";
        emit requestStop();
        emit error(CapturingFailed);
        return;
    }
    if (!applyContentFilter(filter)) {
        emit requestStop();
        emit error(CapturingFailed);
    }
}

void RegionCaptureSCKit::updateStreamConfig()
{
    // A region that changes during a freeze is already stored in m_localCaptureRegion; the freeze
    // signal calls this again at the end and applies the latest one.
    if (isFrozen() || !streamConfiguration())
        return;
    if (!configureStreamConfig(*mutableStreamConfiguration())) {
        FLOG_ERROR << "configureStreamConfig failed" << flog::makeField("obj", this);
        emit requestStop();
        emit error(CapturingFailed);
        return;
    }
    applyStreamConfig();
}

bool RegionCaptureSCKit::configureStreamConfig(SCStreamConfiguration& config)
{
    // Odd sizes lose one pixel, so 801×601 becomes 800×600. The source rectangle uses the same
    // rounded size, which keeps the crop at one source unit per output pixel.
    config.width = m_localCaptureRegion.width() & ~1;
    config.height = m_localCaptureRegion.height() & ~1;
    config.sourceRect = QRectF(m_localCaptureRegion.left(), m_localCaptureRegion.top(), config.width, config.height);
    config.displaySize = displayFrame().size();
    return true;
}
