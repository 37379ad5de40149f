// A metric that also samples every interval milliseconds while enabled.
#pragma once

#include "room/event_metrics.h"

#include <QTimer>

namespace metrics {

class GaugeMetrics : public EventMetrics {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)

public:
    explicit GaugeMetrics(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    // Values below 1 become 1; a running timer keeps running at the new interval.
    void setInterval(int interval);

    bool timerActive() const { return m_timer->isActive(); }

signals:
    void enabledChanged();
    void intervalChanged();

public slots:
    void updateTimer();

private:
    bool m_enabled = false;
    int m_interval = 10000;
    QTimer* m_timer;
};

} // namespace metrics
