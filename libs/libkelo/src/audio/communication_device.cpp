/*
 * Keeps a route's name in step with the interface language: each languageChanged runs
 * updateName(), which looks the text up again and signals only if it differs.
 */
#include "audio/communication_device.h"

#include "shell/translator_helper.h"

#include <QCoreApplication>

CommunicationDevice::CommunicationDevice(Type type, QObject* parent)
    : QObject(parent)
    , m_type(type)
{
    connect(TranslatorHelper::instance(), &TranslatorHelper::languageChanged, this, &CommunicationDevice::updateName);
    // Gives the name its first value; the signal it sends has no listener yet.
    updateName();
}

QString CommunicationDevice::displayName(Type type)
{
    switch (type) {
    case DEFAULT:
        return QCoreApplication::translate("device", "tr_default_audio_device_name");
    case BLUETOOTH:
        return QCoreApplication::translate("device", "tr_type_BLUETOOTH");
    case EARPIECE:
        return QCoreApplication::translate("device", "tr_type_EARPIECE");
    case SPEAKER:
        return QCoreApplication::translate("device", "tr_type_SPEAKER");
    case USB_DEVICE:
        return QCoreApplication::translate("device", "tr_type_USB_DEVICE");
    case USB_HEADSET:
        return QCoreApplication::translate("device", "tr_type_USB_HEADSET");
    case WIRED_HEADSET:
        return QCoreApplication::translate("device", "tr_type_WIRED_HEADSET");
    // Listed instead of a default label, so compilers can warn about a kind added without a name.
    // A value outside the enum gets the same text.
    case UNKNOWN:
        break;
    }
    return QCoreApplication::translate("device", "tr_type_UNKNOWN");
}

void CommunicationDevice::updateName()
{
    const QString name = displayName(m_type);
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}
