/*
 * Steers one selected bitrate between a floor and a target from two measurements, stream latency
 * and stream quality. The setters store a value and emit its signal; the signal runs
 * updateSaturation, which flips the saturated flag and starts the timer. Each tick runs
 * determineAction, which cuts or raises the bitrate once the matching deadline has passed, and
 * stops the timer when nothing is left to do. All changes of the selected bitrate pass through
 * select.
 */
#include "transport/bandwidth_meter.h"

#include "flog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QDateTime now() { return QDateTime::currentDateTimeUtc(); }

// A null time counts as already reached.
bool reached(const QDateTime& time) { return !time.isValid() || time.msecsTo(now()) >= 0; }

// The same value in the fuzzy sense of the property writers.
bool fuzzyEqual(double a, double b) { return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b)); }

// Both comparisons are negated so that NaN is caught too: it fails the first one and comes out as
// the smallest int.
int truncated(double value)
{
    // Truncation toward zero, kept inside int for values that cannot arise
    // from bitrates (the conversion is undefined outside it).
    if (!(value > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (!(value < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace

BandwidthMeter::BandwidthMeter(QObject* parent)
    : BandwidthMeter(parent, Config())
{
}

BandwidthMeter::BandwidthMeter(QObject* parent, Config config)
    : QObject(parent)
    , m_config(config)
    , m_timer(this)
{
    if (m_config.actionInterval < 1)
        throw FLOG_EXCEPTION("invalid actionInterval value") << flog::makeField("interval", m_config.actionInterval);
    // QTimer takes an int, so a longer 64-bit interval is cut to the largest int.
    m_timer.setInterval(static_cast<int>(std::min<int64_t>(m_config.actionInterval, std::numeric_limits<int>::max())));
    connect(&m_timer, &QTimer::timeout, this, &BandwidthMeter::determineAction);
    m_nextUpgrade = now().addMSecs(m_config.upgradeInterval);
    m_nextDowngrade = now().addMSecs(m_config.downgradeInterval);
    connect(this, &BandwidthMeter::streamLatencyChanged, this, &BandwidthMeter::updateSaturation);
    connect(this, &BandwidthMeter::streamQualityChanged, this, &BandwidthMeter::updateSaturation);
    connect(this, &BandwidthMeter::enabledChanged, this, &BandwidthMeter::updateSaturation);
}

// The ceiling is never below the floor, so a target of 0 or 300 still gives 500. With a target of
// 200000, 250000 becomes 200000 and 100 becomes 500.
int BandwidthMeter::bounded(int64_t value) const
{
    const int64_t ceiling = std::max<int64_t>(m_targetBitrate, bitrateFloor);
    return static_cast<int>(std::max<int64_t>(bitrateFloor, std::min(ceiling, value)));
}

void BandwidthMeter::select(int64_t value)
{
    const int bitrate = bounded(value);
    if (bitrate == m_selectedBitrate)
        return;
    m_selectedBitrate = bitrate;
    emit selectedBitrateChanged(bitrate);
}

void BandwidthMeter::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    // Has to run while the meter still counts as enabled: the measurement setters that reset calls
    // ignore values once it is disabled.
    if (m_enabled)
        reset();
    m_enabled = enabled;
    emit enabledChanged(enabled);
    if (!m_enabled) {
        m_timer.stop();
        select(m_targetBitrate);
    }
}

// Values are dropped while disabled. A step from 0 to any ordinary measurement counts as a change,
// because the tolerance scales with the smaller of the two.
void BandwidthMeter::setStreamLatency(double latency)
{
    if (!m_enabled || fuzzyEqual(m_streamLatency, latency))
        return;
    m_streamLatency = latency;
    emit streamLatencyChanged(latency);
}

void BandwidthMeter::setStreamQuality(double quality)
{
    if (!m_enabled || fuzzyEqual(m_streamQuality, quality))
        return;
    m_streamQuality = quality;
    emit streamQualityChanged(quality);
}

void BandwidthMeter::setTargetBitrate(int bitrate)
{
    if (bitrate == m_targetBitrate)
        return;
    m_targetBitrate = bitrate;
    emit targetBitrateChanged(bitrate);
    // A selected bitrate of 0 means nothing was selected yet, so the first target is taken at
    // once. A target below the selected bitrate also applies at once; only a raised one is
    // approached in steps.
    if (m_enabled && m_selectedBitrate != 0 && m_selectedBitrate <= m_targetBitrate) {
        if (m_selectedBitrate == m_targetBitrate)
            return;
        // Below the new target: climb there through upgrades.
        if (!m_timer.isActive()) {
            m_timer.start();
            determineAction();
        }
        return;
    }
    select(m_targetBitrate);
}

void BandwidthMeter::startActing()
{
    if (m_timer.isActive())
        return;
    // Started before determineAction, which itself ends by calling startActing: the running timer
    // is what stops the two from calling each other endlessly.
    m_timer.start();
    determineAction();
}

// Either measurement alone is enough, and the limits themselves do not count: quality 50 with
// latency 600 is not saturated.
void BandwidthMeter::updateSaturation()
{
    const bool saturated
        = m_enabled && (m_streamQuality > qualityThreshold || m_streamLatency > latencyThreshold);
    if (saturated == m_saturated)
        return;
    if (saturated)
        m_nextUpgrade = now().addMSecs(m_config.upgradeInterval);
    m_saturated = saturated;
    FLOG_DEBUG << "bandwidth saturated flag changing" << flog::makeField("saturated", saturated)
               << flog::makeField("streamQuality", m_streamQuality) << flog::makeField("streamLatency", m_streamLatency);
    emit saturatedChanged(saturated);
    startActing();
}

void BandwidthMeter::determineAction()
{
    if (!m_enabled) {
        m_timer.stop();
        return;
    }
    if (m_saturated) {
        if (reached(m_nextDowngrade))
            downgrade();
    } else {
        // Target reached: the meter idles until saturation flips or the target is raised. While
        // saturated the timer keeps running, even at the floor.
        if (m_targetBitrate <= m_selectedBitrate) {
            m_timer.stop();
            return;
        }
        if (reached(m_nextUpgrade))
            upgrade();
    }
    startActing();
}

// Cuts to three quarters, so 1000000 becomes 750000, then 562500. The increment falls back to
// 4000, which makes the climb afterwards start gently.
void BandwidthMeter::downgrade()
{
    m_nextDowngrade = now().addMSecs(m_config.downgradeInterval);
    m_nextUpgrade = now().addMSecs(m_config.upgradeInterval);
    const int old = m_selectedBitrate;
    select(truncated(m_selectedBitrate * downgradeFactor));
    m_bitrateIncrement = minIncrement;
    FLOG_DEBUG << "downgrade" << flog::makeField("selectedBitrate", m_selectedBitrate)
               << flog::makeField("delta", static_cast<int64_t>(m_selectedBitrate) - old)
               << flog::makeField("bitrateIncrement", m_bitrateIncrement);
}

void BandwidthMeter::upgrade()
{
    // A null deadline lets the next saturation cut the bitrate without waiting.
    m_nextDowngrade = QDateTime();
    m_nextUpgrade = now().addMSecs(m_config.upgradeInterval);
    const int next = bounded(static_cast<int64_t>(m_selectedBitrate) + m_bitrateIncrement);
    if (next == m_selectedBitrate)
        return;
    const int old = m_selectedBitrate;
    select(next);
    // From 750000 with a target of 1000000, the first upgrade after a downgrade gives 754000 and
    // the next, by 5600, gives 759600. Steps stop growing at 100000.
    m_bitrateIncrement = std::clamp(truncated(m_bitrateIncrement * incrementGrowth), minIncrement, maxIncrement);
    FLOG_DEBUG << "upgrade" << flog::makeField("selectedBitrate", m_selectedBitrate)
               << flog::makeField("delta", static_cast<int64_t>(m_selectedBitrate) - old)
               << flog::makeField("bitrateChangeModifier", m_bitrateIncrement);
}

// Returns to the target with the largest increment and no pending waits. The measurements are
// cleared through their setters so that updateSaturation drops the saturated flag as well.
void BandwidthMeter::reset()
{
    m_bitrateIncrement = maxIncrement;
    m_nextUpgrade = QDateTime();
    m_nextDowngrade = QDateTime();
    select(m_targetBitrate);
    if (m_enabled) {
        setStreamLatency(0.0);
        setStreamQuality(0.0);
    }
    FLOG_DEBUG << "bandwidth meter has been reset";
}
