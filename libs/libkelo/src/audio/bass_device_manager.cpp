/*
 * Builds the playback and recording lists from the engine's device tables and signals when either
 * differs from the last scan. applyConfig() has to run before the tables are read, as it decides
 * their default entries and text encoding. rescan() swaps the lists under the mutex that
 * getDevices() also takes, so callers get a consistent copy. The static functions read the engine
 * directly and need no instance.
 */
#include "audio/bass_device_manager.h"

#include "audio/engine/bass_compat.h"

#include "flog.h"

#include <cstring>

std::mutex BassDeviceManager::s_mutex;

namespace {

constexpr DWORD typeMask = 0xFD000000;
const char* const upmixPlugin = "Plugin for channel upmix (4,6,8)";

bool usable(const BASS_DEVICEINFO& info)
{
    // Of the two bits only the enabled one may be set, so disabled and loopback entries both drop
    // out. A null name is compared as an empty one, since strcmp must not get null.
    return (info.flags & (BASS_DEVICE_ENABLED | BASS_DEVICE_LOOPBACK)) == BASS_DEVICE_ENABLED
        && std::strcmp(info.name ? info.name : "", upmixPlugin) != 0;
}

BOOL deviceInfo(bool output, DWORD index, BASS_DEVICEINFO& info)
{
    // The two tables are numbered separately, so an index means nothing without its output flag.
    return output ? BASS_GetDeviceInfo(index, &info) : BASS_RecordGetDeviceInfo(index, &info);
}

void applyConfig()
{
    BASS_SetConfig(BASS_CONFIG_DEV_DEFAULT, 1);
    BASS_SetConfig(BASS_CONFIG_REC_DEFAULT, 1);
    BASS_SetConfig(BASS_CONFIG_UNICODE, 1);
}

QList<AudioDeviceInfo> scan(bool output)
{
    QList<AudioDeviceInfo> list;
    // Playback device 0 is the engine's silent device; recording devices start at 0.
    const DWORD first = output ? 1 : 0;
    qsizetype systemDefault = -1;
    BASS_DEVICEINFO info {};
    for (DWORD index = first; deviceInfo(output, index, info); ++index) {
        if (!usable(info))
            continue;
        AudioDeviceInfo device;
        device.id = QString::fromUtf8(info.driver);
        device.name = QString::fromUtf8(info.name);
        device.isDefault = (info.flags & BASS_DEVICE_DEFAULT) && index == first && device.name == QLatin1String("Default");
        device.isHeadset = (info.flags & typeMask) == BASS_DEVICE_TYPE_HEADPHONES;
        list.append(device);
        // The last flagged entry wins: if devices 1 and 3 are flagged and 2 is unusable, device 3
        // is marked, at list position 1.
        if (info.flags & BASS_DEVICE_DEFAULT)
            systemDefault = list.size() - 1;
    }
    if (systemDefault >= 0)
        list[systemDefault].isSystemDefault = true;
    return list;
}

} // namespace

BassDeviceManager::BassDeviceManager(QObject* parent)
    : QObject(parent)
    , m_timer(this)
{
    applyConfig();
    // Nobody can be connected yet to hear this first signal, so an owner reads getDevices() after
    // construction.
    rescan();
    connect(&m_timer, &QTimer::timeout, this, &BassDeviceManager::rescan);
    m_timer.start(2000);
}

void BassDeviceManager::rescan()
{
    // The engine is queried before locking, so getDevices() does not wait for a slow scan.
    const QList<AudioDeviceInfo> inputs = scan(false);
    QList<AudioDeviceInfo> outputs = scan(true);
    // A "Default" entry without any real playback device is not offered.
    if (outputs.size() == 1 && outputs.front().isDefault)
        outputs.clear();
    bool changed = false;
    {
        std::lock_guard lock(s_mutex);
        if (inputs != m_inputs) {
            m_inputs = inputs;
            changed = true;
        }
        if (outputs != m_outputs) {
            m_outputs = outputs;
            changed = true;
        }
    }
    // Sent after unlocking: the mutex is not recursive, and a directly connected slot may call
    // getDevices().
    if (changed)
        emit deviceListChanged();
}

QList<AudioDeviceInfo> BassDeviceManager::getDevices(bool output) const
{
    std::lock_guard lock(s_mutex);
    return output ? m_outputs : m_inputs;
}

int BassDeviceManager::findDeviceIndex(bool output, const QString& id, const QString& name)
{
    int result = -1;
    BASS_DEVICEINFO info {};
    for (DWORD index = 0; deviceInfo(output, index, info); ++index) {
        if (!usable(info))
            continue;
        const bool sameId = id == QString::fromUtf8(info.driver);
        const bool sameName = name == QString::fromUtf8(info.name);
        if (sameId && sameName)
            return static_cast<int>(index);
        // For id A and name X, entries (B, X), (A, Y), (A, Z) at 1, 2, 3 set the result to 1, then
        // 2, then 3.
        if (sameId) {
            result = static_cast<int>(index);
        } else if (sameName && result == -1) {
            result = static_cast<int>(index);
        }
    }
    return result;
}

void BassDeviceManager::logDevices()
{
    // May run before any manager exists, so the settings are applied here as well.
    applyConfig();
    for (const bool output : { true, false }) {
        BASS_DEVICEINFO info {};
        for (DWORD index = 0; deviceInfo(output, index, info); ++index) {
            FLOG_INFO << (output ? "audio output device" : "audio input device")
                      << flog::makeField("name", info.name ? info.name : "nullptr")
                      << flog::makeField("driver", info.driver ? info.driver : "nullptr")
                      << flog::makeField("flags", static_cast<std::uint32_t>(info.flags))
                      << flog::makeField("can_use", usable(info));
        }
    }
}
