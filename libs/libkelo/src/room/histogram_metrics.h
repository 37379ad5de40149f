// A gauge that collects the values assigned between two samples and adds
// their statistics (min, max, median, count, mean, variance, stddev and the
// chosen percentiles) to each sample point; each sample empties the series.
#pragma once

#include "room/gauge_metrics.h"

#include <QList>

namespace metrics {

class HistogramMetrics : public GaugeMetrics {
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QList<double> percentiles READ percentiles WRITE setPercentiles NOTIFY percentilesChanged)
    Q_PROPERTY(QString percentilePrefix READ percentilePrefix WRITE setPercentilePrefix NOTIFY percentilePrefixChanged)

public:
    explicit HistogramMetrics(QObject* parent = nullptr);

    double value() const { return m_value; }
    // Every assignment joins the series; only a change notifies.
    void setValue(double value);
    QList<double> percentiles() const { return m_percentiles; }
    void setPercentiles(const QList<double>& percentiles);
    QString percentilePrefix() const { return m_percentilePrefix; }
    void setPercentilePrefix(const QString& prefix);

    // A copy of the statistics of the last sample. Keys of an earlier
    // percentile list stay with their last values.
    FieldMap extraFields() const override;
    qsizetype seriesSize() const { return m_series.size(); }

signals:
    void valueChanged();
    void percentilesChanged();
    void percentilePrefixChanged();

public slots:
    void createSamplePoint() override;

private:
    void computeStatistics();

    double m_value = 0;
    QList<double> m_percentiles { 0.75, 0.9, 0.95 };
    QString m_percentilePrefix = QStringLiteral("p");
    QList<double> m_series;
    FieldMap m_statistics;
};

} // namespace metrics
