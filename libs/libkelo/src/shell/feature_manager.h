// Process-wide media feature switches: when participant video downstreams are
// cut off, when encoders produce keyframes, and which screen capture is used.
// The object only holds the values and reports every change.
#pragma once

#include "shell/keyframe_on_demand_settings.h"

#include <QObject>
#include <chrono>

class FeatureManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool allowDownstreamCutOff READ allowDownstreamCutOff WRITE setAllowDownstreamCutOff NOTIFY
            allowDownstreamCutOffChanged)
    Q_PROPERTY(int downstreamCutoffDelay READ downstreamCutoffDelayMs WRITE setDownstreamCutoffDelay NOTIFY
            downstreamCutoffDelayChanged)
    Q_PROPERTY(bool flashOnKeyframe READ flashOnKeyframe WRITE setFlashOnKeyframe NOTIFY flashOnKeyframeChanged)
    Q_PROPERTY(bool keyframeOnDemand READ keyframeOnDemand WRITE setKeyframeOnDemand NOTIFY keyframeOnDemandChanged)
    Q_PROPERTY(int regularKeyframeInterval READ regularKeyframeIntervalMs WRITE setRegularKeyframeInterval NOTIFY
            regularKeyframeIntervalChanged)
    Q_PROPERTY(int keyframeRequestDelay READ keyframeRequestDelayMs WRITE setKeyframeRequestDelay NOTIFY
            keyframeRequestDelayChanged)
    Q_PROPERTY(int maxRandomAdditionalDelay READ maxRandomAdditionalDelayMs WRITE setMaxRandomAdditionalDelay NOTIFY
            maxRandomAdditionalDelayChanged)
    Q_PROPERTY(bool enableRandomAdditionalDelay READ enableRandomAdditionalDelay WRITE setEnableRandomAdditionalDelay
            NOTIFY enableRandomAdditionalDelayChanged)
    Q_PROPERTY(bool macScreenShareWithAudio READ macScreenShareWithAudio WRITE setMacScreenShareWithAudio NOTIFY
            macScreenShareWithAudioChanged)

public:
    // Created with the defaults on the first call, on the main thread; never destroyed.
    static FeatureManager* instance();

    // A standalone object with the defaults (the application uses instance()).
    explicit FeatureManager(QObject* parent = nullptr);

    bool allowDownstreamCutOff() const { return m_allowDownstreamCutOff; }
    std::chrono::milliseconds downstreamCutoffDelay() const { return m_downstreamCutoffDelay; }
    bool macScreenShareWithAudio() const { return m_macScreenShareWithAudio; }
    KeyframeOnDemandSettings keyframeOnDemandSettings() const { return m_keyframe; }

    bool flashOnKeyframe() const { return m_keyframe.flashOnKeyframe; }
    bool keyframeOnDemand() const { return m_keyframe.keyframeOnDemand; }
    bool enableRandomAdditionalDelay() const { return m_keyframe.enableRandomAdditionalDelay; }
    std::chrono::milliseconds regularKeyframeInterval() const { return m_keyframe.regularKeyframeInterval; }
    std::chrono::milliseconds keyframeRequestDelay() const { return m_keyframe.keyframeRequestDelay; }
    std::chrono::milliseconds maxRandomAdditionalDelay() const { return m_keyframe.maxRandomAdditionalDelay; }

    // Whole milliseconds for QML: the low 32 bits of the stored durations.
    int downstreamCutoffDelayMs() const;
    int regularKeyframeIntervalMs() const;
    int keyframeRequestDelayMs() const;
    int maxRandomAdditionalDelayMs() const;

public slots:
    void setAllowDownstreamCutOff(bool allow);
    // A negative delay counts as 0.
    void setDownstreamCutoffDelay(std::chrono::milliseconds delay);
    void setDownstreamCutoffDelay(int delayMs) { setDownstreamCutoffDelay(std::chrono::milliseconds(delayMs)); }
    void setMacScreenShareWithAudio(bool enabled);

    void setFlashOnKeyframe(bool enabled);
    void setKeyframeOnDemand(bool enabled);
    void setEnableRandomAdditionalDelay(bool enabled);
    void setRegularKeyframeInterval(std::chrono::milliseconds interval);
    void setRegularKeyframeInterval(int intervalMs)
    {
        setRegularKeyframeInterval(std::chrono::milliseconds(intervalMs));
    }
    void setKeyframeRequestDelay(std::chrono::milliseconds delay);
    void setKeyframeRequestDelay(int delayMs) { setKeyframeRequestDelay(std::chrono::milliseconds(delayMs)); }
    void setMaxRandomAdditionalDelay(std::chrono::milliseconds delay);
    void setMaxRandomAdditionalDelay(int delayMs) { setMaxRandomAdditionalDelay(std::chrono::milliseconds(delayMs)); }

signals:
    void allowDownstreamCutOffChanged(bool allowDownstreamCutOff);
    void downstreamCutoffDelayChanged(std::chrono::milliseconds downstreamCutoffDelay);
    void macScreenShareWithAudioChanged();
    void flashOnKeyframeChanged();
    void keyframeOnDemandChanged();
    void regularKeyframeIntervalChanged();
    void keyframeRequestDelayChanged();
    void maxRandomAdditionalDelayChanged();
    void enableRandomAdditionalDelayChanged();
    // The whole keyframe group, after any change of one of its members.
    void keyframeOnDemandSettingsChanged(KeyframeOnDemandSettings settings);

private:
    // Stores one member of the keyframe group; on a change logs, emits its own
    // notify signal, then the whole group.
    template <class T>
    void updateKeyframeSwitch(T KeyframeOnDemandSettings::*member, T value, void (FeatureManager::*notify)(),
        const char* func, const char* message, const char* key);

    bool m_allowDownstreamCutOff = true;
    std::chrono::milliseconds m_downstreamCutoffDelay { 1500 };
    bool m_macScreenShareWithAudio = false;
    KeyframeOnDemandSettings m_keyframe;
};
