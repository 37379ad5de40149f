/*
 * Turns the values assigned since the last sample into summary fields. Assignments pile up in a
 * series; when a sample is due, the series is sorted, reduced to m_statistics and emptied, and the
 * base class then fetches that map through extraFields.
 */
#include "room/histogram_metrics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace metrics {

HistogramMetrics::HistogramMetrics(QObject* parent)
    : GaugeMetrics(parent)
{
    setInterval(10000);
}

void HistogramMetrics::setValue(double value)
{
    // Appended before the change check, so repeated equal values count too.
    m_series.append(value);
    // qFuzzyCompare works relative to its operands and is of no use near zero, hence the added 1.
    if (qFuzzyCompare(value + 1, m_value + 1))
        return;
    m_value = value;
    emit valueChanged();
}

void HistogramMetrics::setPercentiles(const QList<double>& percentiles)
{
    if (percentiles == m_percentiles)
        return;
    m_percentiles = percentiles;
    emit percentilesChanged();
}

void HistogramMetrics::setPercentilePrefix(const QString& prefix)
{
    if (prefix == m_percentilePrefix)
        return;
    m_percentilePrefix = prefix;
    emit percentilePrefixChanged();
}

FieldMap HistogramMetrics::extraFields() const { return m_statistics; }

void HistogramMetrics::computeStatistics()
{
    // The minimum, maximum, median and percentiles below are read by position and need ascending
    // order.
    std::sort(m_series.begin(), m_series.end());
    const qsizetype n = m_series.size();
    double mean = 0;
    double variance = 0;
    double min = 0;
    double max = 0;
    double median = 0;
    if (n > 0) {
        mean = std::accumulate(m_series.cbegin(), m_series.cend(), 0.0) / double(n);
        for (double v : std::as_const(m_series))
            variance += (v - mean) * (v - mean);
        variance /= double(n);
        min = m_series.first();
        max = m_series.last();
        if (n == 1)
            median = m_series.first();
        else if (n % 2 == 1)
            median = m_series[n / 2];
        else
            median = (m_series[n / 2 - 1] + m_series[n / 2]) / 2;
    }
    m_statistics.insert(QStringLiteral("min"), min);
    m_statistics.insert(QStringLiteral("max"), max);
    m_statistics.insert(QStringLiteral("median"), median);
    m_statistics.insert(QStringLiteral("count"), qint64(n));
    m_statistics.insert(QStringLiteral("mean"), mean);
    m_statistics.insert(QStringLiteral("variance"), variance);
    m_statistics.insert(QStringLiteral("stddev"), variance > 0 ? std::sqrt(variance) : 0.0);
    for (double p : std::as_const(m_percentiles)) {
        p = std::isnan(p) ? 0.0 : std::clamp(p, 0.0, 1.0);
        const QString key = m_percentilePrefix + QString::number(p * 100, 'f', 0);
        // The index is cut down to a whole number, without interpolation: for 4 values, 0.9 gives
        // 0.9 * 3 = 2.7 and picks index 2. An empty series yields 0.
        const double at = n > 0 ? m_series[qsizetype(p * double(n - 1))] : 0.0;
        m_statistics.insert(key, at);
    }
    m_series.clear();
}

void HistogramMetrics::createSamplePoint()
{
    // Must come first: the base slot reads the statistics that this call fills in.
    computeStatistics();
    EventMetrics::createSamplePoint();
}

} // namespace metrics
