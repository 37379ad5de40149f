#include "fps_meter.h"

#include <QDateTime>
#include <algorithm>

namespace {

// The span over which frames are counted; the rate is twice the count.
constexpr qint64 windowMs = 500;

} // namespace

FPSMeter::FPSMeter(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    m_frameTimes.reserve(60);
    setFlag(ItemHasContents);
    setWidth(1);
    setHeight(1);
    // Made inside a window's scene: the base class took the parent before
    // this class's itemChange was there to see it.
    watch(window());
}

FPSMeter::~FPSMeter() { QObject::disconnect(m_frameSwapped); }

void FPSMeter::setForceRedraw(bool forceRedraw)
{
    if (m_forceRedraw == forceRedraw)
        return;
    m_forceRedraw = forceRedraw;
    emit forceRedrawChanged();
}

void FPSMeter::setClock(Clock clock) { m_clock = std::move(clock); }

void FPSMeter::paint(QPainter*)
{
    if (m_forceRedraw)
        update();
}

void FPSMeter::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickPaintedItem::itemChange(change, value);
}

void FPSMeter::watch(QQuickWindow* window)
{
    QObject::disconnect(m_frameSwapped);
    m_window = window;
    if (!window)
        return;
    // The threaded render loop swaps on its own thread: the call is queued to
    // this object's thread, and a frame queued by a window the meter has left
    // since is not counted.
    m_frameSwapped = connect(window, &QQuickWindow::frameSwapped, this, [this, from = QPointer(window)] {
        if (from && from == m_window)
            recalculateFPS();
    });
}

void FPSMeter::recalculateFPS()
{
    const qint64 now = m_clock();
    // Times from before the clock was set back would never expire: start anew.
    if (!m_frameTimes.isEmpty() && now < m_frameTimes.constLast())
        m_frameTimes.clear();
    m_lastFrameTime = now;
    m_frameTimes.append(now);

    // The frames of the last half second, the one at its start excluded: at a
    // steady rate the span holds as many frames as it holds frame intervals.
    const auto firstKept = std::upper_bound(m_frameTimes.cbegin(), m_frameTimes.cend(), now - windowMs);
    m_frameTimes.erase(m_frameTimes.cbegin(), firstKept);

    const int count = int(m_frameTimes.size());
    const float raw = 2.0f * float(count);
    if (m_firstFrame) {
        m_fps = int(raw);
        m_firstFrame = false;
    } else {
        m_average = 0.1f * raw + 0.9f * m_average;
        m_fps = int(m_average + 0.5f);
    }
    m_lastCount = count;
    emit fpsChanged();
}
