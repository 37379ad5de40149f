/*
 * Loads a whole module as one decoding channel and hands that channel itself to the output mixer,
 * so m_music stands for both the loaded data and the playing sound. stop() therefore gives the
 * module up, and the next play() loads it again. The constructor lets a load failure through to
 * its caller, while reloads in play() and onOutputDeviceState() only log it and leave m_music at
 * 0.
 */
#include "audio/bass_music_file_player.h"

#include "audio/bass_audio_backend.h"
#include "flog.h"
#include "utils.h"

#include <QFile>
#include <cmath>
#include <cstdint>

namespace {

const QObject* objOf(const BassMusicFilePlayer* player) { return static_cast<const QObject*>(player); }

} // namespace

BassMusicFilePlayer::BassMusicFilePlayer(const QString& filename, QObject* parent)
    : AudioPlayerBase(parent)
    , m_filename(utils::qrcUrlToResourcePath(filename))
{
    loadMusic();
    if (BassAudioBackend* backend = BassAudioBackend::instance())
        connect(backend, &BassAudioBackend::outputDeviceStateChanged, this, &BassMusicFilePlayer::onOutputDeviceState);
}

BassMusicFilePlayer::~BassMusicFilePlayer() { stop(); }

void BassMusicFilePlayer::loadMusic()
{
    QFile file(m_filename);
    if (!file.open(QIODevice::ReadOnly))
        throw FLOG_OBJ_EXCEPTION(this, "failed to open file") << flog::makeField("filename", m_filename);
    const qint64 size = file.size();
    // The engine takes a 32-bit length: a larger file would be read cut short.
    uchar* bytes = size > 0 && size <= qint64(UINT32_MAX) ? file.map(0, size) : nullptr;
    // The loop flag is only a start value; play() sets or clears it.
    if (bytes)
        m_music = BASS_MusicLoad(1, bytes, 0, DWORD(size), BASS_STREAM_DECODE | BASS_SAMPLE_LOOP, 0);
    if (!bytes || !m_music)
        throw FLOG_OBJ_EXCEPTION(this, "failed to BASS_MusicLoad")
            << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode())
            << flog::makeField("fileSize", qint64(size));
}

void BassMusicFilePlayer::loadMusicSafe()
{
    // An old handle must not survive a failed load, or play() would take it for a loaded module.
    m_music = 0;
    try {
        loadMusic();
    } catch (const flog::exception& e) {
        FLOG_WARNING << "failed to reload BASS music to new device" << flog::makeField("obj", objOf(this)) << e;
    }
}

bool BassMusicFilePlayer::play(bool looped)
{
    if (!m_music)
        loadMusicSafe();
    // Volume 1 plays the module at 0.017, volume 0.5 at 0.0085. With m_music at 0 these calls
    // merely fail, and the test below returns false.
    BASS_ChannelSetAttribute(m_music, BASS_ATTRIB_VOL, m_volume * gainScale);
    BASS_ChannelFlags(m_music, looped ? BASS_SAMPLE_LOOP : 0, BASS_SAMPLE_LOOP);
    BassAudioBackend* backend = BassAudioBackend::instance();
    if (!m_music || !backend || !backend->addToOutputMixer(m_music)) {
        FLOG_WARNING << "BASS channel playback failed" << flog::makeField("obj", objOf(this))
                     << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode());
        return false;
    }
    return true;
}

void BassMusicFilePlayer::stop()
{
    if (!m_music)
        return;
    // The slide to -1 ends the channel after the fade, so the handle is dropped now and not played
    // again.
    BASS_ChannelSlideAttribute(m_music, BASS_ATTRIB_VOL, -1.0f, fadeMs);
    m_music = 0;
}

bool BassMusicFilePlayer::isPlaying() const { return m_music && BASS_ChannelIsActive(m_music) == BASS_ACTIVE_PLAYING; }

void BassMusicFilePlayer::setVolume(float volume)
{
    if (!std::isfinite(volume)) {
        FLOG_WARNING << "ignoring non-finite volume" << flog::makeField("obj", objOf(this))
                     << flog::makeField("volume", volume);
        return;
    }
    // Shifted by 1 because qFuzzyCompare cannot judge values near 0.
    if (qFuzzyCompare(1.0f + volume, 1.0f + m_volume))
        return;
    // Stored unscaled; gainScale is applied wherever the value goes to the engine.
    m_volume = volume;
    if (m_music)
        BASS_ChannelSlideAttribute(m_music, BASS_ATTRIB_VOL, volume * gainScale, fadeMs);
}

void BassMusicFilePlayer::onOutputDeviceState(audio::DeviceOpenResult result)
{
    // Reopening only loads: unlike the sample player, nothing here starts the music again.
    if (result == audio::Opened)
        loadMusicSafe();
    else
        m_music = 0;
}
