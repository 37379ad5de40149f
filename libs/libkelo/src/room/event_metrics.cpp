/*
 * Collects a metric's tags and field values into one sample point and emits it as a signal. Fields
 * are remembered as children are appended, and a field's forced sample runs the same slot that
 * outside callers use. Names and values are read only at that moment, so later edits to a tag or
 * field need no bookkeeping here.
 */
#include "room/event_metrics.h"

#include "flog.h"

namespace metrics {

EventMetrics::EventMetrics(QObject* parent)
    : MetricsTagCollector(parent)
{
}

void EventMetrics::setMeasurement(const QString& measurement)
{
    if (measurement == m_measurement)
        return;
    m_measurement = measurement;
    emit measurementChanged(m_measurement);
}

void EventMetrics::setReceiver(MetricsReceiver* receiver)
{
    if (receiver == m_receiver)
        return;
    // Cuts the old receiver off first, or it would go on getting samples. A receiver destroyed
    // meanwhile reads as null through the QPointer.
    if (m_receiver)
        disconnect(this, nullptr, m_receiver, nullptr);
    m_receiver = receiver;
    if (receiver)
        connect(this, &EventMetrics::samplePoint, receiver, &MetricsReceiver::processSamplePoint);
    emit receiverChanged(receiver);
}

void EventMetrics::appendData(QObject* object)
{
    if (auto* field = qobject_cast<MetricsField*>(object)) {
        m_fields.append(field);
        // Through the virtual slot, so a histogram computes its statistics first.
        connect(field, &MetricsField::forceSamplePoint, this, &EventMetrics::createSamplePoint);
    }
    MetricsTagCollector::appendData(object);
}

void EventMetrics::clearData()
{
    for (const QPointer<MetricsField>& field : m_fields) {
        // QML may clear the list and append the same field again; a connection left here would
        // then sample twice per change.
        if (field)
            disconnect(field, nullptr, this, nullptr);
    }
    m_fields.clear();
    MetricsTagCollector::clearData();
}

FieldMap EventMetrics::extraFields() const { return {}; }

void EventMetrics::createSamplePoint()
{
    if (m_measurement.isEmpty()) {
        FLOG_WARNING << "cannot create sample point because measurement name is empty" << flog::makeField("obj", this);
        return;
    }
    FieldMap fields;
    for (const QPointer<MetricsField>& field : m_fields) {
        if (field)
            fields.insert(field->name(), field->value());
    }
    fields.insert(extraFields());
    const TagMap tags = collectTags();
    // Checked after the merge, so a metric with extra fields alone still emits.
    if (fields.isEmpty()) {
        FLOG_WARNING << "no MetricFields found on Metric" << flog::makeField("tags", tagMapText(tags))
                     << flog::makeField("measurement", m_measurement);
        return;
    }
    emit samplePoint(m_measurement, tags, fields);
}

} // namespace metrics
