/*
 * Loads a sound into the engine as a sample and gives each play() its own decoding stream of it,
 * fed to the output mixer. m_channel names the stream now playing: play() stores it, stop() lets
 * go of it while the stream still fades, and ChannelFreedProc clears it from an engine thread,
 * hence the atomic. Output changes arrive in onOutputDeviceState(), which drops or reloads the
 * sample and replays a request that came too early.
 */
#include "audio/bass_audio_file_player.h"

#include "audio/bass_audio_backend.h"
#include "flog.h"
#include "utils.h"

#include <QFile>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace {

const QObject* objOf(const BassAudioFilePlayer* player) { return static_cast<const QObject*>(player); }

// The engine can fire a channel's syncs on its own threads just as the player
// that set them goes away (a sync already taken out for firing outlives its
// removal). The syncs therefore act only on players still listed here; a
// player leaves the list first thing in its destructor, after any sync that
// is acting on it has finished. Never destroyed, so late engine threads at
// exit still find it.
std::recursive_mutex& livePlayersMutex()
{
    // Recursive because PlaybackEndedProc emits while holding the lock: a slot called directly may
    // delete or create a player, which locks again on the same thread.
    static auto* mutex = new std::recursive_mutex;
    return *mutex;
}

std::unordered_set<const void*>& livePlayers()
{
    static auto* players = new std::unordered_set<const void*>;
    return *players;
}

} // namespace

BassAudioFilePlayer::BassAudioFilePlayer(const QString& filename, QObject* parent)
    : AudioPlayerBase(parent)
    , m_filename(utils::qrcUrlToResourcePath(filename))
{
    init();
}

BassAudioFilePlayer::BassAudioFilePlayer(QList<float> samples, int channels, int sampleRate, QObject* parent)
    : AudioPlayerBase(parent)
    , m_filename(QStringLiteral("data"))
    , m_fromMemory(true)
    , m_samples(std::move(samples))
    , m_channels(channels)
    , m_sampleRate(sampleRate)
{
    init();
}

void BassAudioFilePlayer::init()
{
    // Without an open output the load is left to onOutputDeviceState() or play(), which log a
    // failure instead of throwing.
    if (BASS_IsStarted())
        loadSample();
    if (BassAudioBackend* backend = BassAudioBackend::instance())
        connect(backend, &BassAudioBackend::outputDeviceStateChanged, this, &BassAudioFilePlayer::onOutputDeviceState);
    {
        // Listed last: loadSample() may throw out of the constructor, no destructor runs then, and
        // an earlier entry would stay behind as a dangling address.
        std::lock_guard lock(livePlayersMutex());
        livePlayers().insert(this);
    }
}

BassAudioFilePlayer::~BassAudioFilePlayer()
{
    {
        std::lock_guard lock(livePlayersMutex());
        livePlayers().erase(this);
    }
    const HSTREAM channel = m_channel.load();
    // A sound still playing is faded, not cut, so the sample has to outlive this object. The
    // callback gets the sample handle itself, as the player will be gone by then.
    if (channel && BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING && m_sample) {
        // The sample goes when the faded stream is gone.
        BASS_ChannelSetSync(channel, BASS_SYNC_FREE, 0, &BassAudioFilePlayer::UnloadSampleProc,
            reinterpret_cast<void*>(static_cast<quintptr>(m_sample)));
        // stop() removes only the syncs the player set in play(), so the one just added stays and
        // frees the sample after the fade.
        stop();
        return;
    }
    stop();
    if (m_sample && !BASS_SampleFree(m_sample)) {
        FLOG_INFO << "failed to BASS_SampleFree" << flog::makeField("obj", objOf(this))
                  << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode());
    }
}

void BassAudioFilePlayer::loadSample()
{
    if (m_fromMemory) {
        // A memory player: an empty sample list is refused like bad parameters.
        if (m_channels <= 0 || m_sampleRate <= 0 || m_samples.isEmpty())
            throw FLOG_OBJ_EXCEPTION(this, "memory data has invalid parameters")
                << flog::makeField("channels", m_channels) << flog::makeField("sampleRate", m_sampleRate)
                << flog::makeField("samples", m_samples.size());
        // The engine counts bytes, not samples: one second of stereo at 48000 Hz is 96000 floats,
        // so 384000 bytes.
        const qsizetype byteSize = m_samples.size() * qsizetype(sizeof(float));
        m_sample = BASS_SampleCreate(DWORD(byteSize), DWORD(m_sampleRate), DWORD(m_channels), 1, BASS_SAMPLE_FLOAT);
        if (!m_sample)
            throw FLOG_OBJ_EXCEPTION(this, "failed to BASS_SampleCreate")
                << flog::makeField("error", BASS_ErrorGetCode()) << flog::makeField("byteSize", byteSize)
                << flog::makeField("channels", m_channels) << flog::makeField("sampleRate", m_sampleRate);
        BASS_SampleSetData(m_sample, m_samples.constData());
        return;
    }
    QFile file(m_filename);
    if (!file.open(QIODevice::ReadOnly))
        throw FLOG_OBJ_EXCEPTION(this, "failed to open file") << flog::makeField("filename", m_filename);
    const qint64 size = file.size();
    // The engine takes a 32-bit length: a larger file would be read cut short.
    uchar* bytes = size > 0 && size <= qint64(UINT32_MAX) ? file.map(0, size) : nullptr;
    // The engine keeps its own copy of the sound, so the mapping may end with the local file
    // object.
    if (bytes)
        m_sample = BASS_SampleLoad(1, bytes, 0, DWORD(size), 1, 0);
    // An empty, oversized or unmappable file ends up here too, with no load attempted.
    if (!bytes || !m_sample)
        throw FLOG_OBJ_EXCEPTION(this, "failed to BASS_SampleLoad")
            << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode())
            << flog::makeField("size", size);
}

void BassAudioFilePlayer::loadSampleSafe()
{
    // Cleared first so that a failed load leaves 0, which makes the next play() try again.
    m_sample = 0;
    try {
        loadSample();
    } catch (const flog::exception& e) {
        FLOG_WARNING << "failed to reload BASS sample to new device" << flog::makeField("obj", objOf(this)) << e;
    }
}

bool BassAudioFilePlayer::play(bool looped)
{
    if (!BASS_IsStarted()) {
        // Each early request restarts the timer, so the replay limit counts from the latest one.
        m_retryTimer.start();
        FLOG_DEBUG << "audio playback not started yet; will retry when audio device opens"
                   << flog::makeField("obj", objOf(this));
        return false;
    }
    m_retryTimer.invalidate();
    if (m_sample)
        stop();
    else
        loadSampleSafe();
    // After a failed load m_sample is 0; the engine then returns no channel and the branch below
    // reports it.
    const HSTREAM channel = BASS_SampleGetChannel(m_sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    if (!channel) {
        FLOG_WARNING << "failed to obtain stream from sample" << flog::makeField("obj", objOf(this))
                     << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode());
        return false;
    }
    m_channel.store(channel);
    // Volume and looping are set before the mixer pulls any data, so the sound starts out right.
    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_VOL, m_volume);
    BASS_ChannelFlags(channel, looped ? BASS_SAMPLE_LOOP : 0, BASS_SAMPLE_LOOP);
    BassAudioBackend* backend = BassAudioBackend::instance();
    if (!backend || !backend->addToOutputMixer(channel)) {
        FLOG_WARNING << "BASS channel playback failed" << flog::makeField("obj", objOf(this))
                     << flog::makeField("filename", m_filename) << flog::makeField("error", BASS_ErrorGetCode());
        // No free sync is set yet, so the handle is cleared by hand, and only if it is still this
        // one.
        HSTREAM expected = channel;
        m_channel.compare_exchange_strong(expected, 0);
        BASS_StreamFree(channel);
        return false;
    }
    m_freeSync = BASS_ChannelSetSync(channel, BASS_SYNC_FREE, 0, &BassAudioFilePlayer::ChannelFreedProc, this);
    // Set through the mixer, which must already hold the channel: a decoding stream is read ahead
    // of what is heard, and the mixer's sync allows for that.
    m_endSync = BASS_Mixer_ChannelSetSync(channel, BASS_SYNC_END, 0, &BassAudioFilePlayer::PlaybackEndedProc, this);
    return true;
}

void BassAudioFilePlayer::stop()
{
    const HSTREAM channel = m_channel.load();
    if (!channel)
        return;
    // Sliding the volume to -1 fades to silence and then ends the stream, so nothing here frees
    // it.
    BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, -1.0f, fadeMs);
    BASS_ChannelRemoveSync(channel, m_freeSync);
    BASS_ChannelRemoveSync(channel, m_endSync);
    m_freeSync = 0;
    m_endSync = 0;
    m_channel.exchange(0);
}

bool BassAudioFilePlayer::isPlaying() const
{
    const HSTREAM channel = m_channel.load();
    return channel && BASS_ChannelIsActive(channel) == BASS_ACTIVE_PLAYING;
}

void BassAudioFilePlayer::setVolume(float volume)
{
    if (!std::isfinite(volume)) {
        FLOG_WARNING << "ignoring non-finite volume" << flog::makeField("obj", objOf(this))
                     << flog::makeField("volume", volume);
        return;
    }
    // qFuzzyCompare is relative and fails around 0, hence the shift by 1: 0 and 0.000001 become 1
    // and 1.000001 and count as equal.
    if (qFuzzyCompare(1.0f + volume, 1.0f + m_volume))
        return;
    // Kept even with nothing playing; play() applies it to the next stream.
    m_volume = volume;
    if (const HSTREAM channel = m_channel.load())
        BASS_ChannelSlideAttribute(channel, BASS_ATTRIB_VOL, volume, fadeMs);
}

void BassAudioFilePlayer::onOutputDeviceState(audio::DeviceOpenResult result)
{
    if (result != audio::Opened) {
        m_sample = 0;
        return;
    }
    loadSampleSafe();
    if (!m_retryTimer.isValid())
        return;
    // With the default limit a request 5000 ms old is still replayed, one 5001 ms old is dropped.
    if (m_retryTimer.elapsed() > m_replayTimeout.count()) {
        FLOG_DEBUG << "will not try to replay sample (timeout)" << flog::makeField("obj", objOf(this));
        m_retryTimer.invalidate();
        return;
    }
    // Replayed without looping. play() also invalidates the timer, so a later reopening does not
    // repeat it.
    play(false);
}

void BassAudioFilePlayer::ChannelFreedProc(HSYNC, DWORD channel, DWORD, void* user)
{
    std::lock_guard lock(livePlayersMutex());
    if (!livePlayers().contains(user))
        return;
    auto* self = static_cast<BassAudioFilePlayer*>(user);
    // A newer play() may have stored another stream, so only a matching handle is cleared: if 7 is
    // freed while m_channel holds 9, the 9 stays.
    HSTREAM expected = channel;
    self->m_channel.compare_exchange_strong(expected, 0);
}

void BassAudioFilePlayer::PlaybackEndedProc(HSYNC, DWORD, DWORD, void* user)
{
    std::lock_guard lock(livePlayersMutex());
    if (!livePlayers().contains(user))
        return;
    // Sent with the lock held, so a directly called slot holds up players being created or
    // destroyed on other threads until it returns.
    emit static_cast<BassAudioFilePlayer*>(user)->playbackFinished();
}

void BassAudioFilePlayer::UnloadSampleProc(HSYNC, DWORD, DWORD, void* user)
{
    // The handle travels inside the pointer value; there is no object behind it to look up.
    const auto sample = static_cast<HSAMPLE>(reinterpret_cast<quintptr>(user));
    if (!BASS_SampleFree(sample))
        FLOG_INFO << "failed to BASS_SampleFree" << flog::makeField("error", BASS_ErrorGetCode());
}
