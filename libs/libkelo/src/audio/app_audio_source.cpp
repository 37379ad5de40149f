/*
 * Scales each block from the backend by the volume, adds pause music and sends the result on
 * through audioDataOut. The setters only store targets; the block code keeps separate applied
 * values and ramps from them, so a change is spread over samples. Pause music is a looping sample
 * behind a BASS decode mixer, which advances only as mixPauseMusic pulls data from it. The active
 * flag does not gate blocks here: it takes or drops the hold on the backend's recording counter.
 */
#include "audio/app_audio_source.h"

#include "audio/bass_audio_backend.h"
#include "core/ref_counter.h"
#include "flog.h"
#include "utils.h"

#include <QFile>
#include <cmath>

AppAudioSource::AppAudioSource(QObject* parent)
    : AudioSource(parent)
    , m_chunk(chunkFloats)
{
    // setActive only stores the flag and emits; this connection is what makes update() take or
    // release the hold.
    connect(this, &AppAudioSource::activeChanged, this, &AppAudioSource::update);
    BassAudioBackend* backend = BassAudioBackend::instance();
    if (!backend)
        throw FLOG_EXCEPTION("BassAudioBackend is null") << flog::makeField("obj", static_cast<const QObject*>(this));
    connect(backend, &BassAudioBackend::outputMixData, this, &AppAudioSource::audioDataIn);
    update();
}

AppAudioSource::~AppAudioSource()
{
    freePauseMusic();
    m_recordingHold.reset();
}

void AppAudioSource::update()
{
    if (!m_active) {
        m_recordingHold.reset();
        return;
    }
    if (m_recordingHold)
        return;
    BassAudioBackend* backend = BassAudioBackend::instance();
    if (!backend) {
        FLOG_ERROR << "BassAudioBackend is null" << flog::makeField("obj", static_cast<const QObject*>(this));
        // The source stays active without a hold. Since setActive ignores an unchanged value,
        // another try needs a switch to inactive and back.
        return;
    }
    m_recordingHold = std::make_unique<RefCounterScopedGuard>(&backend->recordingRefCounter, nullptr);
}

void AppAudioSource::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged(active);
}

void AppAudioSource::setVolume(float volume)
{
    // A NaN or infinite gain would turn every sample of the recording into noise.
    if (!std::isfinite(volume)) {
        FLOG_WARNING << "ignoring non-finite volume" << flog::makeField("obj", static_cast<const QObject*>(this))
                     << flog::makeField("volume", volume);
        return;
    }
    if (volume == m_volume)
        return;
    m_volume = volume;
    emit volumeChanged();
}

void AppAudioSource::setPauseMusicVolume(float volume)
{
    if (!std::isfinite(volume)) {
        FLOG_WARNING << "ignoring non-finite pause music volume"
                     << flog::makeField("obj", static_cast<const QObject*>(this)) << flog::makeField("volume", volume);
        return;
    }
    if (volume == m_pauseMusicVolume)
        return;
    m_pauseMusicVolume = volume;
    emit pauseMusicVolumeChanged();
}

// The mixer goes before the sample its channel plays from. Zeroing the handles makes a repeated
// call do nothing and stops audioDataIn from mixing.
void AppAudioSource::freePauseMusic()
{
    if (m_pauseMusicMixer) {
        BASS_StreamFree(m_pauseMusicMixer);
        m_pauseMusicMixer = 0;
    }
    if (m_pauseMusicSample) {
        BASS_SampleFree(m_pauseMusicSample);
        m_pauseMusicSample = 0;
    }
}

void AppAudioSource::setPauseMusic(const QString& pauseMusic)
{
    if (pauseMusic == m_pauseMusic)
        return;
    // The new value is kept and announced even if loading fails below, so setting the same string
    // again returns early and does not retry.
    m_pauseMusic = pauseMusic;
    emit pauseMusicChanged();
    freePauseMusic();
    if (pauseMusic.isEmpty())
        return;

    const QString path = utils::qrcUrlToResourcePath(pauseMusic);
    QFile file(path);
    uchar* bytes = nullptr;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.map(0, file.size());
    // A failed open or map leaves the handle at the 0 set by freePauseMusic, so those cases share
    // the error branch below. BASS keeps its own copy of the sample, so the mapping may end with
    // the file.
    if (bytes)
        m_pauseMusicSample = BASS_SampleLoad(1, bytes, 0, DWORD(file.size()), 1, BASS_SAMPLE_LOOP);
    if (!m_pauseMusicSample) {
        FLOG_ERROR << "unable to load pause music sample" << flog::makeField("obj", static_cast<const QObject*>(this))
                   << flog::makeField("pauseMusic", pauseMusic) << flog::makeField("error", BASS_ErrorGetCode())
                   << flog::makeField("filename", path);
        return;
    }
    m_pauseMusicMixer = BASS_Mixer_StreamCreate(48000, 2, BASS_STREAM_DECODE | BASS_SAMPLE_FLOAT);
    if (!m_pauseMusicMixer) {
        FLOG_ERROR << "unable to create mixer for pause music"
                   << flog::makeField("obj", static_cast<const QObject*>(this))
                   << flog::makeField("pauseMusic", pauseMusic) << flog::makeField("error", BASS_ErrorGetCode());
        BASS_SampleFree(m_pauseMusicSample);
        m_pauseMusicSample = 0;
        return;
    }
    const HCHANNEL channel = BASS_SampleGetChannel(m_pauseMusicSample, BASS_STREAM_DECODE | BASS_SAMCHAN_STREAM);
    BASS_Mixer_StreamAddChannel(m_pauseMusicMixer, channel, BASS_MIXER_CHAN_NORAMPIN | BASS_STREAM_AUTOFREE);
}

void AppAudioSource::mixPauseMusic(QList<float>& samples)
{
    const qsizetype total = samples.size();
    qsizetype done = 0;
    // Counts floats, not frames: a block of 2400 is handled as 1024, 1024 and 352, so m_chunk
    // never needs to grow.
    while (done < total) {
        const qsizetype want = std::min<qsizetype>(chunkFloats, total - done);
        const DWORD got = BASS_ChannelGetData(m_pauseMusicMixer, m_chunk.data(), DWORD(want * sizeof(float)));
        // An error ends the music's share of this block; so does a read that
        // gives nothing, which would otherwise never complete the block.
        if (got == DWORD(-1) || got == 0)
            break;
        const qsizetype count = std::min<qsizetype>(want, qsizetype(got / sizeof(float)));
        if (count == 0)
            break;
        // A volume change ramps within one chunk. Going from 0 to 0.5 over 1024 floats, the first
        // chunk rises in steps of about 0.0005 and the following ones use 0.5 throughout.
        if (qFuzzyCompare(m_pauseMusicVolume, m_appliedPauseMusicVolume)) {
            if (!qFuzzyCompare(m_pauseMusicVolume, 1.0f)) {
                for (qsizetype i = 0; i < count; ++i)
                    m_chunk[std::size_t(i)] *= m_pauseMusicVolume;
            }
        } else {
            const float step = (m_pauseMusicVolume - m_appliedPauseMusicVolume) / float(count);
            for (qsizetype i = 0; i < count; ++i)
                m_chunk[std::size_t(i)] *= m_appliedPauseMusicVolume + step * float(i);
            m_appliedPauseMusicVolume = m_pauseMusicVolume;
        }
        for (qsizetype i = 0; i < count; ++i)
            samples[done + i] += m_chunk[std::size_t(i)];
        done += count;
    }
}

void AppAudioSource::audioDataIn(AudioData audioData)
{
    const bool volumeWork = !(qFuzzyCompare(m_volume, m_appliedVolume) && qFuzzyCompare(m_volume, 1.0f));
    // Still true for one block after the volume drops to 0, so that the music fades out instead of
    // being cut.
    const bool musicWork = m_pauseMusicMixer
        && (!qFuzzyCompare(m_pauseMusicVolume, m_appliedPauseMusicVolume) || m_pauseMusicVolume > 0.0f);
    if (!volumeWork && !musicWork) {
        emit audioDataOut(audioData);
        return;
    }
    AudioData out;
    // The list is shared until first written to, then detaches, so other receivers of the incoming
    // block keep their samples unchanged.
    out.samples = audioData.samples;
    out.sampleRate = audioData.sampleRate;
    out.numChannels = audioData.numChannels;
    QList<float>& samples = out.samples;
    // An empty block would divide by zero below; skipping it leaves the ramp pending for the next
    // block.
    if (volumeWork && !samples.isEmpty()) {
        if (m_volume == m_appliedVolume) {
            for (float& s : samples)
                s *= m_volume;
        } else {
            // From 0 to 1 over four floats the gains are 0, 0.25, 0.5 and 0.75; the next block
            // starts at the full 1.
            const float step = (m_volume - m_appliedVolume) / float(samples.size());
            for (qsizetype i = 0; i < samples.size(); ++i)
                samples[i] *= m_appliedVolume + step * float(i);
            m_appliedVolume = m_volume;
        }
    }
    // Added after the gain, so a volume of 0 mutes the application's sound but not the music.
    if (musicWork)
        mixPauseMusic(samples);
    // The incoming flag no longer holds once gain or music has changed the samples, so it is
    // worked out again.
    bool silent = true;
    for (float s : samples) {
        if (std::fabs(s) >= silenceLevel) {
            silent = false;
            break;
        }
    }
    out.silent = silent;
    emit audioDataOut(out);
}
