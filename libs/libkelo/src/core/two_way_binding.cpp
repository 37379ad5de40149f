#include "core/two_way_binding.h"

#include "flog.h"

#include <QMetaProperty>
#include <QQmlInfo>

TwoWayBinding::TwoWayBinding(QObject* parent)
    : QObject(parent)
{
    connect(this, &TwoWayBinding::enabledChanged, this, [this] {
        updateConnections();
        if (m_enabled)
            assignInitialValue();
    });
    connect(this, &TwoWayBinding::leftTargetChanged, this, &TwoWayBinding::updateConnections);
    connect(this, &TwoWayBinding::leftPropertyChanged, this, &TwoWayBinding::updateConnections);
    connect(this, &TwoWayBinding::rightTargetChanged, this, &TwoWayBinding::updateConnections);
    connect(this, &TwoWayBinding::rightPropertyChanged, this, &TwoWayBinding::updateConnections);

    m_leftSlot = ownSlot("onLeftPropertyValueChanged()");
    if (!m_leftSlot.isValid()) {
        FLOG_CRITICAL << "The TwoWayBinding implementation is broken! Its own slot onLeftPropertyValueChanged() was "
                         "not found."
                      << flog::makeField("obj", this);
    }
    m_rightSlot = ownSlot("onRightPropertyValueChanged()");
    if (!m_rightSlot.isValid()) {
        FLOG_CRITICAL << "The TwoWayBinding implementation is broken! Its own slot onRightPropertyValueChanged() was "
                         "not found."
                      << flog::makeField("obj", this);
    }
}

QMetaMethod TwoWayBinding::ownSlot(const char* signature)
{
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfSlot(QMetaObject::normalizedSignature(signature).constData());
    if (index < 0) {
        qmlWarning(this).noquote() << "TwoWayBinding: requested slot '" << signature << "' is not part of class '"
                                   << meta->className() << "'";
        return QMetaMethod();
    }
    return meta->method(index);
}

void TwoWayBinding::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void TwoWayBinding::setInitialValue(InitialTarget initialValue)
{
    if (initialValue == m_initialValue)
        return;
    m_initialValue = initialValue;
    emit initialValueChanged();
}

void TwoWayBinding::setLeftTarget(QObject* target)
{
    if (target == m_leftTarget)
        return;
    m_leftTarget = target;
    emit leftTargetChanged();
}

void TwoWayBinding::setLeftProperty(const QString& name)
{
    if (name == m_leftProperty)
        return;
    m_leftProperty = name;
    emit leftPropertyChanged();
}

void TwoWayBinding::setRightTarget(QObject* target)
{
    if (target == m_rightTarget)
        return;
    m_rightTarget = target;
    emit rightTargetChanged();
}

void TwoWayBinding::setRightProperty(const QString& name)
{
    if (name == m_rightProperty)
        return;
    m_rightProperty = name;
    emit rightPropertyChanged();
}

void TwoWayBinding::componentComplete() { updateConnections(); }

void TwoWayBinding::updateConnections()
{
    disconnect(m_leftConnection);
    disconnect(m_rightConnection);
    if (!m_enabled)
        return;
    if (!m_leftSlot.isValid() || !m_rightSlot.isValid()) {
        FLOG_CRITICAL << "The TwoWayBinding implementation is broken! It couldn't find its own slots."
                      << flog::makeField("obj", this);
        return;
    }
    const QMetaMethod leftSignal = notifySignal(m_leftTarget, m_leftProperty);
    if (!leftSignal.isValid())
        return;
    const QMetaMethod rightSignal = notifySignal(m_rightTarget, m_rightProperty);
    if (!rightSignal.isValid())
        return;
    m_leftConnection = connect(m_leftTarget, leftSignal, this, m_leftSlot);
    m_rightConnection = connect(m_rightTarget, rightSignal, this, m_rightSlot);
    assignInitialValue();
}

QMetaMethod TwoWayBinding::notifySignal(QObject* target, const QString& name) const
{
    if (!target || name.isEmpty())
        return QMetaMethod();
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfProperty(name.toUtf8().constData());
    if (index < 0) {
        qmlWarning(target).noquote() << "TwoWayBinding: requested property '" << name << "' is not part of class '"
                                     << meta->className() << "'";
        return QMetaMethod();
    }
    const QMetaProperty property = meta->property(index);
    if (!property.isWritable() || !property.hasNotifySignal()) {
        qmlWarning(target).noquote() << "TwoWayBinding: property '" << name << "' of class '" << meta->className()
                                     << "' is not writable or provides no notification signal";
        return QMetaMethod();
    }
    return property.notifySignal();
}

void TwoWayBinding::assignInitialValue()
{
    if (m_initialValue == LeftTarget)
        copy(m_leftTarget, m_leftProperty, m_rightTarget, m_rightProperty);
    else
        copy(m_rightTarget, m_rightProperty, m_leftTarget, m_leftProperty);
}

void TwoWayBinding::onLeftPropertyValueChanged() { copy(m_leftTarget, m_leftProperty, m_rightTarget, m_rightProperty); }

void TwoWayBinding::onRightPropertyValueChanged()
{
    copy(m_rightTarget, m_rightProperty, m_leftTarget, m_leftProperty);
}

void TwoWayBinding::copy(QObject* source, const QString& sourceProperty, QObject* target, const QString& targetProperty)
{
    if (!source || !target)
        return;
    const QByteArray sourceName = sourceProperty.toUtf8();
    const QByteArray targetName = targetProperty.toUtf8();
    const QVariant sourceValue = source->property(sourceName.constData());
    const QVariant targetValue = target->property(targetName.constData());
    if (!sourceValue.isValid() || !targetValue.isValid()) {
        qmlWarning(nullptr).noquote() << "TwoWayBinding: both target properties must be valid! " << sourceProperty
                                      << " =" << sourceValue << ", " << targetProperty << " =" << targetValue;
        return;
    }
    // Converted to the target value's own type, registered types included
    // (an enumeration property follows an int and the other way round).
    QVariant converted = sourceValue;
    if (!converted.convert(targetValue.metaType())) {
        qmlWarning(nullptr).noquote() << "TwoWayBinding: incompatible property types: " << sourceValue.typeName()
                                      << " and " << targetValue.typeName();
        return;
    }
    if (converted != targetValue)
        target->setProperty(targetName.constData(), converted);
}
