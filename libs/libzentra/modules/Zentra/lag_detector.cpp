/*
 * Measures how late a repeating timer fires and turns the lateness into a smoothed severity.
 * setEnabled sets the first due time and starts the timer; each tick then compares the clock with
 * the due time, stores the lateness among the last 30 samples and sets the next due time.
 * updateSeverity blends a new score with the old severity and derives the blocked state from the
 * result.
 */
#include "lag_detector.h"

#include <QDebug>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qsizetype sampleWindow = 30;
// Above this severity the thread counts as blocked.
constexpr int blockedAbove = 8;

} // namespace

LagDetector::LagDetector(QObject* parent)
    : QObject(parent)
    , m_timer(this)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The lambda holds a copy of the already started timer, so times count from construction.
    m_clock = [elapsed] { return elapsed.elapsed(); };
    m_samples.reserve(sampleWindow + 1);
    connect(&m_timer, &QTimer::timeout, this, &LagDetector::checkMainThreadResponsiveness);
}

void LagDetector::setClock(Clock clock) { m_clock = std::move(clock); }

// At least 1, because the scores are divided by it.
int LagDetector::threshold() const { return std::max(1, m_blockThresholdMs); }

void LagDetector::setBlockThresholdMs(int ms)
{
    if (m_blockThresholdMs == ms)
        return;
    m_blockThresholdMs = ms;
    emit blockThresholdMsChanged();
}

void LagDetector::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (enabled) {
        m_expectedCheckTime = m_clock() + m_checkIntervalMs;
        m_timer.start(std::max(0, m_checkIntervalMs));
    } else {
        m_timer.stop();
        // Zero means that no tick is due; a check would then take no sample.
        m_expectedCheckTime = 0;
    }
    emit enabledChanged();
}

void LagDetector::setCheckIntervalMs(int ms)
{
    if (m_checkIntervalMs == ms)
        return;
    m_checkIntervalMs = ms;
    // The due time of the coming tick stays; the one after it uses the new interval.
    if (m_timer.isActive())
        m_timer.setInterval(std::max(0, ms));
    emit checkIntervalMsChanged();
}

void LagDetector::setDebug(bool debug)
{
    if (m_debug == debug)
        return;
    m_debug = debug;
    emit debugChanged(debug);
}

void LagDetector::checkMainThreadResponsiveness()
{
    const qint64 now = m_clock();
    if (m_expectedCheckTime > 0) {
        const qint64 lateness = now - m_expectedCheckTime;
        m_samples.append(lateness);
        if (m_samples.size() > sampleWindow)
            m_samples.removeFirst();
        const int t = threshold();
        // With a threshold of 100 ms, a tick 60 ms late is already reported, but updateSeverity
        // does not raise a severity of 0 until the lateness exceeds 100.
        if (double(lateness) > t * 0.5) {
            updateSeverity(lateness);
            emit mainThreadBlocked(lateness);
            if (m_debug && lateness > 2 * qint64(t))
                qDebug() << "main thread blocked for" << lateness << "ms (threshold:" << t << "ms)";
        } else if (m_blockSeverity > 0) {
            updateSeverity(0);
        }
    }
    // Counted from now rather than from the old due time, so one long stall is not charged to the
    // ticks after it.
    m_expectedCheckTime = now + m_checkIntervalMs;
}

void LagDetector::updateSeverity(qint64 lateness)
{
    const double t = threshold();
    const int old = m_blockSeverity;
    double score = 0.0;
    if (double(lateness) > t) {
        score = (double(lateness) - t) / t * 100.0;
    } else {
        if (old == 0)
            return;
        const qsizetype n = m_samples.size();
        if (n > 0) {
            const auto longOnes = std::count_if(
                m_samples.cbegin(), m_samples.cend(), [t](qint64 sample) { return double(sample) > t * 0.5; });
            // Fewer than a fifth of the samples were late, so the severity is halved without a
            // score. From 20 it goes to 10, still blocked, and then to 5, which clears the block.
            if (double(n) * 0.2 > double(longOnes)) {
                m_blockSeverity = std::max(0, int(std::trunc(old * 0.5)));
                emit blockSeverityChanged();
                if (m_blockSeverity <= blockedAbove && m_isBlocked) {
                    m_isBlocked = false;
                    emit isBlockedChanged();
                    emit blockCleared();
                }
                return;
            }
        }
        double sum = 0.0;
        for (const qint64 sample : std::as_const(m_samples))
            sum += double(sample);
        const double average = n > 0 ? sum / double(n) : 0.0;
        // The average lateness decides here, with zero at 30% of the threshold: for 100 ms, an
        // average of 80 scores 40.
        score = (average - 0.3 * t) / t * 80.0;
    }
    // No lower bound (early ticks push the severity below 0); the floor only
    // keeps the conversion to int defined for absurd clock readings.
    const int s = int(std::min(100.0, std::max(score, double(std::numeric_limits<int>::min() / 2))));
    // Half new score, half old severity. With a threshold of 100 ms, a tick 150 ms late scores 50
    // and lifts the severity from 0 to 25, which counts as blocked.
    m_blockSeverity = int(std::trunc(0.5 * s + 0.5 * old));
    const bool blocked = m_blockSeverity > blockedAbove;
    if (blocked != m_isBlocked) {
        m_isBlocked = blocked;
        emit isBlockedChanged();
        if (blocked)
            emit blockDetected(m_blockSeverity);
        else
            emit blockCleared();
    } else if (blocked && m_blockSeverity != old) {
        emit blockSeverityChanged();
    }
}
