// Counts events within a window that starts with the first event: when the
// window ends the count goes back to 0 and didReset() is emitted. The owner
// reads and writes the members directly.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>

namespace liveEventsManagerHelpers {

class RateMonitor : public QObject {
    Q_OBJECT

public:
    RateMonitor(int limit, QObject* parent);

    std::chrono::milliseconds interval { 1000 };
    int count = 0;
    int limit;
    QTimer windowTimer;

signals:
    void didReset();
};

} // namespace liveEventsManagerHelpers
