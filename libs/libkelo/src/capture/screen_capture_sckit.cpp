#include "capture/screen_capture_sckit.h"

#include "capture/screen_layout_watcher.h"
#include "flog.h"
#include "utils.h"

#include <QThread>

ScreenCaptureSCKit::ScreenCaptureSCKit(int screenId, bool drawCursor, bool captureAudio, int screenFrameWidth)
    : ScreenCaptureSCKitBase(drawCursor, captureAudio)
    , m_screenId(screenId)
    , m_screenFrameWidth(screenFrameWidth)
    , m_layoutWatcher(nullptr)
{
    if (screenId < 0)
        throw FLOG_EXCEPTION("invalid screenId passed") << flog::makeField("obj", this);
    m_layout = currentScreenLayout();
    // The watcher stays on the interface thread and reports by value.
    m_layoutWatcher = new ScreenLayoutWatcher();
    connect(m_layoutWatcher, &ScreenLayoutWatcher::layoutChanged, this, &ScreenCaptureSCKit::setScreenLayout);
}

ScreenCaptureSCKit::~ScreenCaptureSCKit()
{
    if (!m_layoutWatcher)
        return;
    if (m_layoutWatcher->thread() == QThread::currentThread())
        delete m_layoutWatcher;
    else // cut off first: the watcher may go on its thread while this device goes on its own
        utils::deleteInItsThread(m_layoutWatcher, { this });
}

void ScreenCaptureSCKit::setScreenLayout(ScreenLayout layout) { m_layout = std::move(layout); }

bool ScreenCaptureSCKit::configureFilter(SCContentFilter& filter, const ScreenCastContent& content)
{
    // An index past the screen list is a screen that is not found.
    if (m_screenId >= 0 && m_screenId < m_layout.size()) {
        const QRect geometry = m_layout.at(m_screenId).geometry;
        for (const ScreenCastStreamInfo& stream : content) {
            if (stream.position && stream.size && QRect(*stream.position, *stream.size) == geometry) {
                filter = SCContentFilter { stream.nodeId, geometry };
                m_displayFrame = geometry;
                return true;
            }
        }
        // A portal that does not say where its one monitor lies: the one
        // the user chose is taken as this screen.
        if (content.size() == 1 && !content.constFirst().position) {
            const ScreenCastStreamInfo& stream = content.constFirst();
            const QRect frame(geometry.topLeft(), stream.size.value_or(geometry.size()));
            filter = SCContentFilter { stream.nodeId, frame };
            m_displayFrame = frame;
            return true;
        }
    }
    FLOG_ERROR << "failed to find display by id" << flog::makeField("screenId", m_screenId);
    return false;
}

bool ScreenCaptureSCKit::configureStreamConfig(SCStreamConfiguration& config)
{
    if (m_displayFrame.width() <= 0 || m_displayFrame.height() <= 0) {
        FLOG_ERROR << "_displayFrame not set. Did configureFilter() fail?" << flog::makeField("obj", this);
        return false;
    }
    const int frameWidth = std::max(0, m_screenFrameWidth);
    config.width = std::max(0, (int(m_displayFrame.width()) & ~1) - 2 * frameWidth);
    config.height = std::max(0, (int(m_displayFrame.height()) & ~1) - 2 * frameWidth);
    config.sourceRect = QRectF(frameWidth, frameWidth, config.width, config.height);
    config.displaySize = m_displayFrame.size();
    return config.width > 0 && config.height > 0;
}
