/*
 * Keeps one device entry's properties and prints the entry for the log. The setters share one
 * order: compare, store, then emit, so an unchanged value raises no signal and a slot that reads
 * the getter back already sees the new value.
 */
#include "audio/audio_device.h"

#include "flog.h"

// The mapping starts at the device itself, so mappedDevice() gives a usable device before anyone
// sets one.
AudioDevice::AudioDevice(const QString& id, const QString& name, bool isDefault, bool isHeadset,
    bool isLikelyHeadset, QObject* parent)
    : QObject(parent)
    , m_name(name)
    , m_id(id)
    , m_isDefault(isDefault)
    , m_isHeadset(isHeadset)
    , m_isLikelyHeadset(isLikelyHeadset)
    , m_mappedDevice(this)
{
}

void AudioDevice::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void AudioDevice::setId(const QString& id)
{
    if (id == m_id)
        return;
    m_id = id;
    emit idChanged(m_id);
}

void AudioDevice::setFallbackId(const QString& fallbackId)
{
    if (fallbackId == m_fallbackId)
        return;
    m_fallbackId = fallbackId;
    emit fallbackIdChanged(m_fallbackId);
}

void AudioDevice::setIsDefault(bool isDefault)
{
    if (isDefault == m_isDefault)
        return;
    m_isDefault = isDefault;
    emit isDefaultChanged();
}

void AudioDevice::setIsHeadset(bool isHeadset)
{
    if (isHeadset == m_isHeadset)
        return;
    m_isHeadset = isHeadset;
    emit isHeadsetChanged(m_isHeadset);
}

void AudioDevice::setIsLikelyHeadset(bool isLikelyHeadset)
{
    if (isLikelyHeadset == m_isLikelyHeadset)
        return;
    m_isLikelyHeadset = isLikelyHeadset;
    emit isLikelyHeadsetChanged(m_isLikelyHeadset);
}

void AudioDevice::setMappedDevice(AudioDevice* device)
{
    // Null is replaced before the comparison, so clearing the mapping of a device that already
    // maps to itself emits nothing.
    if (!device)
        device = this;
    if (device == m_mappedDevice)
        return;
    m_mappedDevice = device;
    emit mappedDeviceChanged();
}

void formatValue(std::ostream& os, const AudioDevice* const& device)
{
    if (!device) {
        os << "nullptr";
        return;
    }
    os << "[id=";
    flog::formatValue(os, device->id());
    if (!device->fallbackId().isEmpty()) {
        os << ",fallbackId=";
        flog::formatValue(os, device->fallbackId());
    }
    os << ",name=";
    flog::formatValue(os, device->name());
    os << ']';
}

void formatValue(std::ostream& os, AudioDevice* const& device)
{
    // The const variable selects the other overload. Passing the parameter on as it is would match
    // this overload again and recurse without end.
    const AudioDevice* constDevice = device;
    formatValue(os, constDevice);
}
