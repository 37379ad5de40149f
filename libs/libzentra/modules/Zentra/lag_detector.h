// How late a short repeating timer on the GUI thread fires, turned into a
// block severity (normally 0 to 100), an "isBlocked" state and signals. A
// blocked GUI thread shows up as one large lateness on the first tick after
// it recovers; the severity then decays while the ticks are on time.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>

class LagDetector : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int blockThresholdMs READ blockThresholdMs WRITE setBlockThresholdMs NOTIFY blockThresholdMsChanged)
    Q_PROPERTY(int blockSeverity READ blockSeverity NOTIFY blockSeverityChanged)
    Q_PROPERTY(bool isBlocked READ isBlocked NOTIFY isBlockedChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int checkIntervalMs READ checkIntervalMs WRITE setCheckIntervalMs NOTIFY checkIntervalMsChanged)
    Q_PROPERTY(bool debug READ debug WRITE setDebug NOTIFY debugChanged)

public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    explicit LagDetector(QObject* parent = nullptr);

    int blockThresholdMs() const { return m_blockThresholdMs; }
    void setBlockThresholdMs(int ms);
    int blockSeverity() const { return m_blockSeverity; }
    bool isBlocked() const { return m_isBlocked; }
    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);
    int checkIntervalMs() const { return m_checkIntervalMs; }
    void setCheckIntervalMs(int ms);
    bool debug() const { return m_debug; }
    void setDebug(bool debug);

    // For tests: the time base of the checks; a clock started at construction by default.
    void setClock(Clock clock);
    // For tests: the clock time at which the next tick is due; 0 when none is.
    qint64 expectedCheckTime() const { return m_expectedCheckTime; }

public slots:
    // One tick: measures its lateness against the due time.
    void checkMainThreadResponsiveness();

signals:
    void blockThresholdMsChanged();
    void blockSeverityChanged();
    void isBlockedChanged();
    void enabledChanged();
    void checkIntervalMsChanged();
    void debugChanged(bool debug);
    void blockDetected(int severity);
    void blockCleared();
    void mainThreadBlocked(qlonglong blockedTimeMs);

private:
    // The threshold the arithmetic uses: a threshold below 1 ms counts as 1.
    int threshold() const;
    void updateSeverity(qint64 lateness);

    Clock m_clock;
    QTimer m_timer;
    QList<qint64> m_samples;
    qint64 m_expectedCheckTime = 0;
    int m_blockThresholdMs = 16;
    int m_blockSeverity = 0;
    int m_checkIntervalMs = 8;
    bool m_isBlocked = false;
    bool m_debug = false;
};
