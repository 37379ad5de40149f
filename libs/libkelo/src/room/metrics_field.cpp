/*
 * Stores a field's name and value and signals real changes only; assigning an equal value
 * therefore forces no sample.
 */
#include "room/metrics_field.h"

namespace metrics {

MetricsField::MetricsField(QObject* parent)
    : QObject(parent)
{
}

void MetricsField::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void MetricsField::setValue(const QVariant& value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
    // Comes after the value is stored, so the sample it triggers reads the new one.
    if (m_forceSampleOnChange)
        emit forceSamplePoint();
}

void MetricsField::setForceSampleOnChange(bool forceSample)
{
    if (forceSample == m_forceSampleOnChange)
        return;
    m_forceSampleOnChange = forceSample;
    emit forceSampleOnChangeChanged(m_forceSampleOnChange);
}

} // namespace metrics
