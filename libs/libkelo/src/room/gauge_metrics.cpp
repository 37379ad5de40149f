/*
 * Drives sampling from a repeating timer that follows the enabled flag. Setting the flag emits
 * enabledChanged, which updateTimer answers by starting or stopping the timer, and each timeout
 * calls the virtual slot, so a derived metric's override runs.
 */
#include "room/gauge_metrics.h"

#include <algorithm>

namespace metrics {

GaugeMetrics::GaugeMetrics(QObject* parent)
    : EventMetrics(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(m_interval);
    m_timer->setSingleShot(false);
    connect(m_timer, &QTimer::timeout, this, [this] { createSamplePoint(); });
    connect(this, &GaugeMetrics::enabledChanged, this, &GaugeMetrics::updateTimer);
}

void GaugeMetrics::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void GaugeMetrics::setInterval(int interval)
{
    interval = std::max(interval, 1);
    if (interval == m_interval)
        return;
    m_interval = interval;
    m_timer->setInterval(m_interval);
    emit intervalChanged();
}

void GaugeMetrics::updateTimer()
{
    // Starting an active QTimer would begin its period anew, so only an idle one is started.
    if (m_enabled && !m_timer->isActive())
        m_timer->start();
    else if (!m_enabled && m_timer->isActive())
        m_timer->stop();
}

} // namespace metrics
