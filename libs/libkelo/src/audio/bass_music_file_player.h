// Plays a tracker music module through the output mixer; the fallback for
// sound files that do not load as a sample. Modules are much louder than
// sound effects: the gain is scaled down.
#pragma once

#include "audio/audio_player_base.h"
#include "audio/device_open_result.h"
#include "audio/engine/bass_compat.h"

#include <QString>

class BassMusicFilePlayer : public AudioPlayerBase {
    Q_OBJECT

public:
    static constexpr float gainScale = 0.017f;
    static constexpr int fadeMs = 60;

    // Throws flog::exception when the module cannot be loaded.
    explicit BassMusicFilePlayer(const QString& filename, QObject* parent = nullptr);
    ~BassMusicFilePlayer() override;

    bool play(bool looped) override;
    void stop() override;
    bool isPlaying() const override;
    HMUSIC music() const { return m_music; }
    QString filename() const { return m_filename; }

public slots:
    void setVolume(float volume) override;

private:
    void loadMusic();
    void loadMusicSafe();
    void onOutputDeviceState(audio::DeviceOpenResult result);

    QString m_filename;
    HMUSIC m_music = 0;
    float m_volume = 1.0f;
};
