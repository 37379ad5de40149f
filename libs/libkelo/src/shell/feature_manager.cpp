/*
 * Stores the media switches and tells listeners about real changes. Each setter compares first,
 * stores second and emits last, so writing an equal value is silent and a directly connected slot
 * already reads the new value. The six keyframe setters share updateKeyframeSwitch(), which also
 * sends the whole group to those who keep a copy of it.
 */
#include "shell/feature_manager.h"

#include "flog.h"

#include <cstdint>

namespace {

// Keeps the low 32 bits: 4294967297 ms comes out as 1, and -1 stays -1.
int low32(std::chrono::milliseconds value) { return static_cast<int>(static_cast<std::uint32_t>(value.count())); }

} // namespace

FeatureManager* FeatureManager::instance()
{
    // Intentionally never destroyed: readers on other threads may still hold it at exit.
    static FeatureManager* const manager = new FeatureManager;
    return manager;
}

FeatureManager::FeatureManager(QObject* parent)
    : QObject(parent)
{
    // Both types travel as signal arguments, which a queued connection has to copy through the
    // meta-type system.
    qRegisterMetaType<KeyframeOnDemandSettings>();
    qRegisterMetaType<std::chrono::milliseconds>();
}

int FeatureManager::downstreamCutoffDelayMs() const { return low32(m_downstreamCutoffDelay); }
int FeatureManager::regularKeyframeIntervalMs() const { return low32(m_keyframe.regularKeyframeInterval); }
int FeatureManager::keyframeRequestDelayMs() const { return low32(m_keyframe.keyframeRequestDelay); }
int FeatureManager::maxRandomAdditionalDelayMs() const { return low32(m_keyframe.maxRandomAdditionalDelay); }

void FeatureManager::setAllowDownstreamCutOff(bool allow)
{
    // The early return also ends the loop when a property binding writes back the value it was
    // just notified of.
    if (m_allowDownstreamCutOff == allow)
        return;
    m_allowDownstreamCutOff = allow;
    emit allowDownstreamCutOffChanged(allow);
}

void FeatureManager::setDownstreamCutoffDelay(std::chrono::milliseconds delay)
{
    // Clamped before the comparison, so -5 on a stored 0 counts as no change and emits nothing.
    if (delay < std::chrono::milliseconds::zero())
        delay = std::chrono::milliseconds::zero();
    if (m_downstreamCutoffDelay == delay)
        return;
    m_downstreamCutoffDelay = delay;
    emit downstreamCutoffDelayChanged(delay);
}

void FeatureManager::setMacScreenShareWithAudio(bool enabled)
{
    if (m_macScreenShareWithAudio == enabled)
        return;
    m_macScreenShareWithAudio = enabled;
    emit macScreenShareWithAudioChanged();
}

// The member pointer selects the field and T follows from it, so bool and millisecond members
// share one path. The caller passes its own __func__, because used in here it would put this
// helper's name in the log record.
template <class T>
void FeatureManager::updateKeyframeSwitch(T KeyframeOnDemandSettings::*member, T value,
    void (FeatureManager::*notify)(), const char* func, const char* message, const char* key)
{
    if (m_keyframe.*member == value)
        return;
    m_keyframe.*member = value;
    flog::record::debug(flog::globalLogger, __FILE__, __LINE__, func).message()
        << message << flog::makeField("obj", this) << flog::makeField(key, value);
    emit(this->*notify)();
    // Reads the group only now: if a slot of the signal above changed another member, that change
    // is included here.
    emit keyframeOnDemandSettingsChanged(m_keyframe);
}

void FeatureManager::setFlashOnKeyframe(bool enabled)
{
    updateKeyframeSwitch(&KeyframeOnDemandSettings::flashOnKeyframe, enabled, &FeatureManager::flashOnKeyframeChanged,
        __func__, "keyframe flash on keyframe changed", "enabled");
}

void FeatureManager::setKeyframeOnDemand(bool enabled)
{
    updateKeyframeSwitch(&KeyframeOnDemandSettings::keyframeOnDemand, enabled, &FeatureManager::keyframeOnDemandChanged,
        __func__, "keyframe on demand changed", "enabled");
}

void FeatureManager::setEnableRandomAdditionalDelay(bool enabled)
{
    updateKeyframeSwitch(&KeyframeOnDemandSettings::enableRandomAdditionalDelay, enabled,
        &FeatureManager::enableRandomAdditionalDelayChanged, __func__, "enable random additional delay changed",
        "enabled");
}

void FeatureManager::setRegularKeyframeInterval(std::chrono::milliseconds interval)
{
    // The int overload in the header ends up here too, so QML writes and C++ calls get the same
    // comparison, log record and signals.
    updateKeyframeSwitch(&KeyframeOnDemandSettings::regularKeyframeInterval, interval,
        &FeatureManager::regularKeyframeIntervalChanged, __func__, "regular keyframe interval changed",
        "regularKeyframeInterval");
}

void FeatureManager::setKeyframeRequestDelay(std::chrono::milliseconds delay)
{
    updateKeyframeSwitch(&KeyframeOnDemandSettings::keyframeRequestDelay, delay,
        &FeatureManager::keyframeRequestDelayChanged, __func__, "keyframe request delay changed",
        "keyframeRequestDelay");
}

void FeatureManager::setMaxRandomAdditionalDelay(std::chrono::milliseconds delay)
{
    updateKeyframeSwitch(&KeyframeOnDemandSettings::maxRandomAdditionalDelay, delay,
        &FeatureManager::maxRandomAdditionalDelayChanged, __func__, "maximum random additional delay changed",
        "maxRAD");
}
