// A named text label of a metric, declared inside the metric in QML.
#pragma once

#include <QObject>
#include <QString>

namespace metrics {

class MetricsTag : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit MetricsTag(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString value() const { return m_value; }
    void setValue(const QString& value);

signals:
    void nameChanged(QString name);
    void valueChanged(QString value);

private:
    QString m_name;
    QString m_value;
};

} // namespace metrics
