// Keeps two properties of two objects equal in both directions: each side's
// change signal copies the new value to the other side, converted to that
// side's type. A change crosses once, because only a differing value is
// written. Typical use: a setting's value bound to the value of a control.
#pragma once

#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

class TwoWayBinding : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(InitialTarget initialValue READ initialValue WRITE setInitialValue NOTIFY initialValueChanged)
    Q_PROPERTY(QObject* leftTarget READ leftTarget WRITE setLeftTarget NOTIFY leftTargetChanged)
    Q_PROPERTY(QString leftProperty READ leftProperty WRITE setLeftProperty NOTIFY leftPropertyChanged)
    Q_PROPERTY(QObject* rightTarget READ rightTarget WRITE setRightTarget NOTIFY rightTargetChanged)
    Q_PROPERTY(QString rightProperty READ rightProperty WRITE setRightProperty NOTIFY rightPropertyChanged)

public:
    // The side whose value wins when the binding is (re)established.
    enum InitialTarget {
        LeftTarget = 0,
        RightTarget = 1,
    };
    Q_ENUM(InitialTarget)

    explicit TwoWayBinding(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    InitialTarget initialValue() const { return m_initialValue; }
    void setInitialValue(InitialTarget initialValue);
    QObject* leftTarget() const { return m_leftTarget; }
    void setLeftTarget(QObject* target);
    QString leftProperty() const { return m_leftProperty; }
    void setLeftProperty(const QString& name);
    QObject* rightTarget() const { return m_rightTarget; }
    void setRightTarget(QObject* target);
    QString rightProperty() const { return m_rightProperty; }
    void setRightProperty(const QString& name);

    void classBegin() override { }
    void componentComplete() override;

public slots:
    void updateConnections();
    void assignInitialValue();
    void onLeftPropertyValueChanged();
    void onRightPropertyValueChanged();

signals:
    void enabledChanged();
    void initialValueChanged();
    void leftTargetChanged();
    void leftPropertyChanged();
    void rightTargetChanged();
    void rightPropertyChanged();

private:
    QMetaMethod ownSlot(const char* signature);
    QMetaMethod notifySignal(QObject* target, const QString& name) const;
    void copy(QObject* source, const QString& sourceProperty, QObject* target, const QString& targetProperty);

    bool m_enabled = true;
    InitialTarget m_initialValue = LeftTarget;
    QPointer<QObject> m_leftTarget;
    QString m_leftProperty;
    QPointer<QObject> m_rightTarget;
    QString m_rightProperty;
    QMetaObject::Connection m_leftConnection;
    QMetaObject::Connection m_rightConnection;
    QMetaMethod m_leftSlot;
    QMetaMethod m_rightSlot;
};
