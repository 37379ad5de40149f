#include "audio/communication_device_model.h"

#include <QMetaEnum>

namespace {

// The route kinds in declaration order, read once from the meta-object system.
const QList<CommunicationDevice::Type>& allTypes()
{
    static const QList<CommunicationDevice::Type> types = [] {
        QList<CommunicationDevice::Type> list;
        const QMetaObject& meta = CommunicationDevice::staticMetaObject;
        const QMetaEnum e = meta.enumerator(meta.indexOfEnumerator("Type"));
        for (int i = 0; i < e.keyCount(); ++i)
            list << static_cast<CommunicationDevice::Type>(e.value(i));
        return list;
    }();
    return types;
}

} // namespace

CommunicationDeviceModel::CommunicationDeviceModel(QObject* parent)
    : ItemModelBase(QStringLiteral("device"), parent)
{
    // Views that show the display role as text read the route's name.
    static const bool converter = QMetaType::registerConverter<CommunicationDevice*, QString>(
        [](CommunicationDevice* device) { return device ? device->name() : QString(); });
    Q_UNUSED(converter);
    for (CommunicationDevice::Type type : allTypes())
        m_devices << new CommunicationDevice(type, this);
}

int CommunicationDeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant CommunicationDeviceModel::data(const QModelIndex& index, int role) const
{
    // Like the device lists: every role of ours answers the route; Qt's own
    // typed roles (size hints, fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= m_devices.size())
        return {};
    return QVariant::fromValue(m_devices.at(index.row()));
}

void CommunicationDeviceModel::setAutoConnectEnabled(bool enable)
{
    if (enable != m_autoConnectEnabled) {
        m_autoConnectEnabled = enable;
        emit autoConnectEnabledChanged(enable);
    }
    emit requestEnableAutoConnect(enable);
}

void CommunicationDeviceModel::setSelectedDevice(CommunicationDevice* device)
{
    if (device == m_selectedDevice)
        return;
    m_selectedDevice = device;
    emit selectedDeviceChanged(device);
}

void CommunicationDeviceModel::switchToDevice(CommunicationDevice* device)
{
    if (!device)
        return;
    setSelectedDevice(device);
    emit requestSwitchToDeviceType(device->type());
}
