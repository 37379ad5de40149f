/*
 * Puts a lazily made player behind Qt properties: play() asks the device manager class for a
 * player of the current file and keeps it for later plays, while a new file name throws it away.
 * Volume and looping are remembered here, so they can be set before a player exists and are handed
 * over in play().
 */
#include "audio/sound_playback.h"

#include "audio/audio_device_manager.h"
#include "audio/audio_player_base.h"
#include "flog.h"

#include <QtGlobal>
#include <cmath>

SoundPlayback::SoundPlayback(QObject* parent)
    : QObject(parent)
{
}

SoundPlayback::~SoundPlayback() = default;

void SoundPlayback::setFilename(const QString& filename)
{
    if (m_filename == filename)
        return;
    m_filename = filename;
    emit filenameChanged();
    // The next play makes a player for the new file.
    if (m_player) {
        if (m_player->isPlaying())
            m_player->stop();
        m_player.reset();
    }
}

void SoundPlayback::setManager(AudioDeviceManager* manager)
{
    if (m_manager == manager)
        return;
    m_manager = manager;
    emit managerChanged();
}

void SoundPlayback::setLooped(bool looped)
{
    if (m_looped == looped)
        return;
    m_looped = looped;
    emit loopedChanged();
}

bool SoundPlayback::isPlaying() const { return m_player && m_player->isPlaying(); }

void SoundPlayback::setVolume(double volume)
{
    const auto value = static_cast<float>(volume);
    // NaN compares equal to nothing, so it would get past the check below and on to the player.
    if (!std::isfinite(value)) {
        FLOG_WARNING << "ignoring non-finite volume" << flog::makeField("obj", this)
                     << flog::makeField("volume", volume);
        return;
    }
    // Adding 1 keeps the relative comparison usable near zero: going from 0 to 0.000001 compares 1
    // with 1.000001 and counts as no change.
    if (qFuzzyCompare(1.0f + value, 1.0f + m_volume))
        return;
    m_volume = value;
    if (m_player)
        m_player->setVolume(value);
    emit volumeChanged();
}

void SoundPlayback::play()
{
    if (!m_manager) {
        FLOG_DEBUG << "audio device manager is not set, couldn't play wave file" << flog::makeField("obj", this)
                   << flog::makeField("filename", m_filename);
        return;
    }
    if (!m_player) {
        m_player.reset(AudioDeviceManager::getAudioPlayer(m_filename));
        if (!m_player) {
            FLOG_DEBUG << "getAudioPlayer returned nullptr" << flog::makeField("obj", this)
                       << flog::makeField("audioDeviceManager", static_cast<QObject*>(m_manager))
                       << flog::makeField("filename", m_filename);
            return;
        }
    }
    // Looping is read only here, so a change to it during playback counts from the next play.
    m_player->setVolume(m_volume);
    m_player->play(m_looped);
}

void SoundPlayback::stop()
{
    if (m_player)
        m_player->stop();
}
