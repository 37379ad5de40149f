/*
 * Holds a tag's name and value and signals only when an assignment differs from what is stored.
 */
#include "room/metrics_tag.h"

namespace metrics {

MetricsTag::MetricsTag(QObject* parent)
    : QObject(parent)
{
}

void MetricsTag::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void MetricsTag::setValue(const QString& value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

} // namespace metrics
