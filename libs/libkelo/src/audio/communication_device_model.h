// Every call-audio route, the selected one and the automatic-connection
// switch. Routes are not supported on this platform: the model keeps the
// user's choices and translated names, and nothing acts on its requests.
#pragma once

#include "audio/communication_device.h"
#include "core/item_model_base.h"

#include <QList>

class CommunicationDeviceModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(bool isSupported READ isSupported CONSTANT)
    Q_PROPERTY(
        bool autoConnectEnabled READ autoConnectEnabled WRITE setAutoConnectEnabled NOTIFY autoConnectEnabledChanged)
    Q_PROPERTY(
        CommunicationDevice* selectedDevice READ selectedDevice WRITE setSelectedDevice NOTIFY selectedDeviceChanged)

public:
    explicit CommunicationDeviceModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    bool isSupported() const { return false; }
    bool autoConnectEnabled() const { return m_autoConnectEnabled; }
    void setAutoConnectEnabled(bool enable);
    CommunicationDevice* selectedDevice() const { return m_selectedDevice; }
    void setSelectedDevice(CommunicationDevice* device);
    const QList<CommunicationDevice*>& devices() const { return m_devices; }

    Q_INVOKABLE void switchToDevice(CommunicationDevice* device);

signals:
    void autoConnectEnabledChanged(bool enable);
    void selectedDeviceChanged(CommunicationDevice* device);
    void requestEnableAutoConnect(bool enable);
    void requestSwitchToDeviceType(CommunicationDevice::Type type);

private:
    QList<CommunicationDevice*> m_devices;
    CommunicationDevice* m_selectedDevice = nullptr;
    bool m_autoConnectEnabled = false;
};
