// A metric that emits one sample point (measurement, tags, fields) when asked:
// from QML, or when a field with forceSampleOnChange changes.
#pragma once

#include "room/metrics_field.h"
#include "room/metrics_maps.h"
#include "room/metrics_receiver.h"
#include "room/metrics_tag_collector.h"

#include <QPointer>

namespace metrics {

class EventMetrics : public MetricsTagCollector {
    Q_OBJECT
    Q_PROPERTY(QString measurement READ measurement WRITE setMeasurement NOTIFY measurementChanged)
    Q_PROPERTY(metrics::MetricsReceiver* receiver READ receiver WRITE setReceiver NOTIFY receiverChanged)

public:
    explicit EventMetrics(QObject* parent = nullptr);

    QString measurement() const { return m_measurement; }
    void setMeasurement(const QString& measurement);
    MetricsReceiver* receiver() const { return m_receiver; }
    void setReceiver(MetricsReceiver* receiver);

    void appendData(QObject* object) override;
    void clearData() override;
    // Merged over the declared fields of every sample.
    virtual FieldMap extraFields() const;

signals:
    void measurementChanged(QString measurement);
    void receiverChanged(metrics::MetricsReceiver* receiver);
    void samplePoint(QString measurement, TagMap tags, FieldMap fields);

public slots:
    virtual void createSamplePoint();

private:
    QString m_measurement;
    QPointer<MetricsReceiver> m_receiver;
    QList<QPointer<MetricsField>> m_fields;
};

} // namespace metrics
