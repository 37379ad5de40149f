/*
 * Backs the default QML list property with plain functions that forward to virtual methods. Since
 * QML's append and clear go through appendData and clearData, a derived class can override these
 * to pick out its own child types, and must call the base versions to keep the lists complete.
 */
#include "room/metrics_tag_collector.h"

namespace metrics {

namespace {

    MetricsTagCollector* collector(QQmlListProperty<QObject>* list)
    {
        // The object is the this pointer handed over in data(), so the downcast holds.
        return static_cast<MetricsTagCollector*>(list->object);
    }

} // namespace

MetricsTagCollector::MetricsTagCollector(QObject* parent)
    : QObject(parent)
{
}

QQmlListProperty<QObject> MetricsTagCollector::data()
{
    // Without replace and removeLast functions, QML carries both out by
    // clearing the list and appending the kept elements again.
    return QQmlListProperty<QObject>(
        this, nullptr, [](QQmlListProperty<QObject>* list, QObject* object) { collector(list)->appendData(object); },
        [](QQmlListProperty<QObject>* list) { return collector(list)->dataCount(); },
        [](QQmlListProperty<QObject>* list, qsizetype index) { return collector(list)->dataAt(index); },
        [](QQmlListProperty<QObject>* list) { collector(list)->clearData(); });
}

void MetricsTagCollector::appendData(QObject* object)
{
    m_data.append(object);
    if (auto* tag = qobject_cast<MetricsTag*>(object))
        m_tags.append(tag);
    emit dataChanged();
}

void MetricsTagCollector::clearData()
{
    m_data.clear();
    // Emptied together with m_data, or tags appended again would be listed twice.
    m_tags.clear();
    emit dataChanged();
}

QMap<QString, QString> MetricsTagCollector::collectTags() const
{
    QMap<QString, QString> tags;
    for (const QPointer<MetricsTag>& tag : m_tags) {
        if (tag)
            tags.insert(tag->name(), tag->value());
    }
    return tags;
}

} // namespace metrics
