// The sound half of a screen, region or window share: the other programs'
// sound (SystemSoundSource) while sharing sound is on, faded out when paused
// and in again when resumed, handed on through audioDataOut on the capture
// thread. A capture device owns one as its child and starts it from its
// first tick, when it knows whose sound to take.
#pragma once

#include "audio/audio_data.h"
#include "audio/system_sound_source.h"

#include <QObject>
#include <optional>

class ScreenAudioCapture : public QObject {
    Q_OBJECT

public:
    ScreenAudioCapture(bool enabled, QObject* parent);
    ~ScreenAudioCapture() override;

    bool isEnabled() const { return m_enabled; }
    bool isPaused() const { return m_paused; }
    // Whether the sound source is recording.
    bool isRunning() const { return m_source != nullptr; }

    // Chooses whose sound is taken and starts it when sound is on. Later
    // calls change nothing.
    void start(SystemSoundSource::Target target);
    // Ends the sound at the device's end: one empty silent block when sound
    // is on. Called by the owning device while it is whole.
    void finish();

    // An empty silent block: the sound has ended.
    static AudioData endOfSound();
    // |data| as it goes out: zeros while paused, faded out on the first
    // block paused, faded in on the first block after; its silence judged
    // anew. |previousPaused| takes |paused|.
    static AudioData applyPause(AudioData data, bool paused, bool& previousPaused);

signals:
    void audioDataOut(AudioData data);

public slots:
    void setEnabled(bool enabled);
    void setPaused(bool paused);
    void onAudioDataIn(AudioData data);

private:
    void startSource();
    void stopSource();

    bool m_enabled;
    bool m_paused = false;
    bool m_previousPaused = false;
    bool m_finished = false;
    std::optional<SystemSoundSource::Target> m_target;
    SystemSoundSource* m_source = nullptr;
};
