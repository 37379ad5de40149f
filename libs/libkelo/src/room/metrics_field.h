// A named value of a metric, declared inside the metric in QML. With
// forceSampleOnChange set, every change of the value makes the metric sample.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace metrics {

class MetricsField : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool forceSampleOnChange READ forceSampleOnChange WRITE setForceSampleOnChange NOTIFY
            forceSampleOnChangeChanged)

public:
    explicit MetricsField(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QVariant value() const { return m_value; }
    void setValue(const QVariant& value);
    bool forceSampleOnChange() const { return m_forceSampleOnChange; }
    void setForceSampleOnChange(bool forceSample);

signals:
    void nameChanged(QString name);
    void valueChanged(QVariant value);
    void forceSampleOnChangeChanged(bool forceSample);
    void forceSamplePoint();

private:
    QString m_name;
    QVariant m_value;
    bool m_forceSampleOnChange = false;
};

} // namespace metrics
