#include "audio/audio_device_model.h"

#include "flog.h"

#include <QSet>

AudioDeviceModel::AudioDeviceModel(AudioDeviceType deviceType, QObject* parent)
    : ItemModelBase(QStringLiteral("device"), parent)
    , m_deviceType(deviceType)
{
    // Views that show the display role as text read the device's name.
    static const bool converter = QMetaType::registerConverter<AudioDevice*, QString>(
        [](AudioDevice* device) { return device ? device->name() : QString(); });
    Q_UNUSED(converter);
}

int AudioDeviceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_devices.size());
}

QVariant AudioDeviceModel::data(const QModelIndex& index, int role) const
{
    // Every role of ours answers the device; Qt's own typed roles (size hints,
    // fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.parent().isValid() || index.row() < 0
        || index.row() >= m_devices.size())
        return QVariant();
    return QVariant::fromValue(m_devices.at(index.row()));
}

const QStringList& AudioDeviceModel::headsetKeywords()
{
    static const QStringList words = { "airpods", "astro", "audio-technica", "chat", "corsair", "earbud", "earphone",
        "epos", "fachixy", "headset", "hyperx", "jabra", "jlab", "logitech", "mairdi", "ozeino", "plantronics",
        "pollway", "poly", "razer", "sennheiser", "steelseries", "wireless" };
    return words;
}

void AudioDeviceModel::markLikelyHeadsets(QList<AudioDeviceInfo>& list)
{
    for (auto& device : list) {
        if (device.isHeadset) {
            device.isLikelyHeadset = true;
            continue;
        }
        device.isLikelyHeadset = false;
        for (const auto& word : headsetKeywords()) {
            if (device.name.contains(word, Qt::CaseInsensitive)) {
                device.isLikelyHeadset = true;
                break;
            }
        }
    }
}

AudioDevice* AudioDeviceModel::findDevice(const QString& id, const QString& name)
{
    AudioDevice* candidate = nullptr;
    for (AudioDevice* device : std::as_const(m_devices)) {
        if (device->id() == id && device->name() == name)
            return device;
        if (!id.isEmpty() && device->id() == id)
            candidate = device;
        else if (device->name() == name && !candidate)
            candidate = device;
    }
    if (!candidate)
        return nullptr;
    if (candidate->id() != id) {
        candidate->setFallbackId(id);
        FLOG_INFO << "setting device fallback id" << flog::makeField("device", candidate);
    }
    return candidate;
}

void AudioDeviceModel::updateDeviceList(const QList<AudioDeviceInfo>& list)
{
    const int oldCount = rowCount();
    m_preferredDevice = nullptr;
    QSet<AudioDevice*> removal(m_devices.begin(), m_devices.end());
    AudioDevice* realDefault = nullptr;
    QList<AudioDevice*> added;

    for (const auto& record : list) {
        AudioDevice* device = findDevice(record.id, record.name);
        if (device) {
            if (device->isDefault() && !record.isDefault)
                device->setMappedDevice(nullptr);
            if (record.isSystemDefault)
                realDefault = device;
            if (record.isDefault)
                m_preferredDevice = device;
            device->setId(record.id);
            device->setName(record.name);
            device->setIsDefault(record.isDefault);
            device->setIsHeadset(record.isHeadset);
            device->setIsLikelyHeadset(record.isLikelyHeadset);
            removal.remove(device);
        } else {
            FLOG_INFO << "creating new audio device" << flog::makeField("name", record.name)
                      << flog::makeField("id", record.id) << flog::makeField("default", record.isDefault)
                      << flog::makeField("type", m_deviceType) << flog::makeField("isHeadset", record.isHeadset);
            device = new AudioDevice(record.id, record.name, record.isDefault, record.isHeadset,
                record.isLikelyHeadset, this);
            added.append(device);
            if (record.isSystemDefault)
                realDefault = device;
            if (record.isDefault)
                m_preferredDevice = device;
        }
    }
    if (m_preferredDevice)
        m_preferredDevice->setMappedDevice(realDefault);

    if (!added.isEmpty()) {
        beginChangeRows(false, oldCount, oldCount + static_cast<int>(added.size()) - 1);
        m_devices.append(added);
        endChangeRows(false);
    }
    for (AudioDevice* device : std::as_const(removal)) {
        const int row = static_cast<int>(m_devices.indexOf(device));
        beginChangeRows(true, row, row);
        m_devices.removeAt(row);
        FLOG_INFO << "removing audio device" << flog::makeField("name", device->name())
                  << flog::makeField("id", device->id()) << flog::makeField("type", m_deviceType);
        device->deleteLater();
        endChangeRows(true);
        emit deviceRemoved(device);
    }
    if (!added.isEmpty() || !removal.isEmpty())
        emit sizeChanged();

    AudioDevice* newDefault = realDefault ? realDefault : (m_devices.isEmpty() ? nullptr : m_devices.front());
    if (newDefault != m_defaultDevice) {
        m_defaultDevice = newDefault;
        emit defaultDeviceChanged(m_defaultDevice);
    }
    if (!m_preferredDevice)
        m_preferredDevice = m_defaultDevice;
    if ((oldCount == 0) != m_devices.isEmpty())
        emit emptyChanged();
}
