// The base of metrics and receivers: the objects declared inside the element
// in QML land in its data list, and the tags among them in the tag list. The
// lists refer to objects that QML owns; clearing them deletes nothing, and an
// object destroyed while listed is skipped from then on.
#pragma once

#include "room/metrics_tag.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>

namespace metrics {

class MetricsTagCollector : public QObject {
    Q_OBJECT
    Q_CLASSINFO("DefaultProperty", "data")
    Q_PROPERTY(QQmlListProperty<QObject> data READ data NOTIFY dataChanged)

public:
    explicit MetricsTagCollector(QObject* parent = nullptr);

    QQmlListProperty<QObject> data();

    virtual void appendData(QObject* object);
    virtual void clearData();

    qsizetype dataCount() const { return m_data.size(); }
    QObject* dataAt(qsizetype index) const { return m_data.value(index); }

signals:
    void dataChanged();

protected:
    // The declared tags, later ones winning over earlier ones of the same name.
    QMap<QString, QString> collectTags() const;

private:
    QList<QPointer<QObject>> m_data;
    QList<QPointer<MetricsTag>> m_tags;
};

} // namespace metrics
