/*
 * Turns one stream's Opus packets into sound for the BASS mixers. audioDataIn checks each payload
 * and queues its packet in the jitter buffer; BASS pulls audio through streamProc, where
 * processPlayback pops packets and decodeFrame decodes them or fills gaps. The two sides share the
 * jitter buffer and frame duration under m_jitterMutex, which is not held while decoding.
 * resetDecoder prepares the Opus state and then schedules createStream, which attaches the stream
 * to the mixers through splitters. The stream has to be freed before the Opus state is reset or
 * destroyed, because its callback uses that state.
 */
#include "audio/audio_decoder.h"

#include "audio/audio_payload.h"
#include "audio/bass_audio_backend.h"
#include "audio/wav_writer.h"
#include "flog.h"
#include "utils.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <opus.h>

namespace {

// Milliseconds since the first call, so only differences between two readings mean anything.
qint64 steadyNow()
{
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}

std::atomic<DecoderClock::Source> clockSource { &steadyNow };

bool holdsSound(const float* samples, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (std::fabs(samples[i]) >= AudioDecoder::activityThreshold)
            return true;
    }
    return false;
}

QString limited(QString text) { return text.left(100); }

} // namespace

// A null source restores the steady clock, so now() always has a function to call.
void DecoderClock::setSource(Source source) { clockSource.store(source ? source : &steadyNow); }

qint64 DecoderClock::now() { return clockSource.load()(); }

// Shared by all decoders: one refusal stops every instance from asking again.
std::atomic<bool> AudioDecoder::s_complexitySupported { true };

AudioDecoder::AudioDecoder(bool unmuted, QObject* parent)
    : QObject(parent)
    , m_createTimer(new QTimer(this))
    , m_activityTimer(new QTimer(this))
    , m_muted(!unmuted)
{
    m_createTimer->setSingleShot(true);
    m_activityTimer->setSingleShot(true);
    m_activityTimer->setTimerType(Qt::PreciseTimer);
    m_leftover.resize(std::size_t(maxFrameSize) * channels);
    m_playbackClock.restart();
    connect(m_createTimer, &QTimer::timeout, this, &AudioDecoder::createStream);
    connect(m_activityTimer, &QTimer::timeout, this, &AudioDecoder::endActivity);
    // The playback callback emits this signal from a BASS thread; the automatic connection then
    // queues the slot to the object's own thread, where its timer may be started.
    connect(this, &AudioDecoder::audioActivityPresent, this, &AudioDecoder::activityPresent);
    connect(this, &AudioDecoder::requestReset, this, &AudioDecoder::resetDecoder);
    if (auto* backend = BassAudioBackend::instance()) {
        connect(backend, &BassAudioBackend::outputDeviceStateChanged, this, &AudioDecoder::onOutputDeviceState);
        connect(backend, &BassAudioBackend::callInterruptionEnded, this, &AudioDecoder::resetDecoder);
        connect(backend, &BassAudioBackend::recordingEnabledChanged, this, &AudioDecoder::onRecordingEnabled);
    }
    // A decoder that starts muted has no Opus state and drops packets until setMuted(false) calls
    // resetDecoder.
    if (unmuted)
        resetDecoder();
}

AudioDecoder::~AudioDecoder()
{
    std::atomic_store(&m_writer, std::shared_ptr<WavWriter>());
    m_createTimer->stop();
    // The stream goes before the Opus state, which its callback decodes with.
    freeStream();
    if (m_opus)
        opus_decoder_destroy(m_opus);
}

int AudioDecoder::jitterDepth()
{
    std::lock_guard lock(m_jitterMutex);
    return m_jitter ? m_jitter->depth() : 0;
}

bool AudioDecoder::dumping() const
{
    const auto writer = std::atomic_load(&m_writer);
    return writer && writer->isOpen();
}

void AudioDecoder::stopPlayback()
{
    m_createTimer->stop();
    freeStream();
}

void AudioDecoder::freeStream()
{
    // The exchange hands the handle to one caller only, so it cannot be freed twice.
    const HSTREAM stream = m_stream.exchange(0);
    if (stream)
        BASS_StreamFree(stream); // its splitters end and leave the mixers
}

void AudioDecoder::onOutputDeviceState(audio::DeviceOpenResult result)
{
    if (result == audio::Opened) {
        createStream();
        return;
    }
    // The time without output counts from here. If it exceeds stallMs, the first callback after
    // reopening drains the packets that piled up meanwhile.
    m_playbackClock.restart();
    m_createTimer->stop();
    freeStream();
}

void AudioDecoder::onRecordingEnabled(bool enabled)
{
    auto* backend = BassAudioBackend::instance();
    const HSTREAM stream = m_stream.load();
    if (!enabled || !backend || !stream)
        return;
    // A decode stream's data is used up by whoever reads it. The splitter gives the recording
    // mixer its own copy beside the output mixer's.
    const HSTREAM split = BASS_Split_StreamCreate(stream, BASS_STREAM_DECODE, nullptr);
    if (split && !backend->addToRecordingMixer(split))
        BASS_StreamFree(split);
}

void AudioDecoder::setComplexity(int complexity)
{
    if (!m_opus || !s_complexitySupported.load(std::memory_order_relaxed))
        return;
    const int result = opus_decoder_ctl(m_opus, OPUS_SET_COMPLEXITY(complexity));
    // With the exchange, only the first decoder to be refused writes the log line.
    if (result != OPUS_OK && s_complexitySupported.exchange(false)) {
        FLOG_INFO << "opus decoder refuses complexity requests, not asking again" << flog::makeField("obj", this)
                  << flog::makeField("error", result) << flog::makeField("opusVersion", opus_get_version_string());
    }
}

void AudioDecoder::resetDecoder()
{
    m_playbackClock.restart();
    m_createTimer->stop();
    // Freed before the Opus reset below, so that the callback does not decode with a state being
    // cleared.
    freeStream();
    if (m_active) {
        m_active = false;
        emit audioActivityChanged(false);
    }
    if (m_opus) {
        opus_decoder_ctl(m_opus, OPUS_RESET_STATE);
    } else {
        int error = OPUS_OK;
        m_opus = opus_decoder_create(sampleRate, channels, &error);
        FLOG_INFO << "create opus decoder" << flog::makeField("handle", static_cast<void*>(m_opus))
                  << flog::makeField("error", error);
        // On failure no stream is scheduled and m_opus stays null, so packets are dropped until a
        // later resetDecoder tries again.
        if (!m_opus || error != OPUS_OK) {
            if (m_opus)
                opus_decoder_destroy(m_opus);
            m_opus = nullptr;
            return;
        }
        setComplexity(7);
    }
    {
        std::lock_guard lock(m_jitterMutex);
        if (m_jitter)
            m_jitter->reset();
        m_inDtx = false;
    }
    // Starting at the limit gives plain silence until a packet decodes, instead of concealment
    // from a decoder with no history.
    m_concealmentCount = concealmentLimit;
    m_leftoverCount = 0;
    // Creation waits for the event loop. Several resets before then restart the same timer and
    // yield one stream, and stopPlayback can still cancel it.
    m_createTimer->start(0);
}

void AudioDecoder::createStream()
{
    // A second request frees the stream first, so nothing plays twice.
    freeStream();
    const HSTREAM stream = BASS_StreamCreate(
        sampleRate, channels, BASS_SAMPLE_FLOAT | BASS_STREAM_DECODE, &AudioDecoder::streamProc, this);
    if (!stream)
        return;
    // Asks BASS to request data in whole frames, so that decoding can mostly go straight into its
    // buffer instead of through m_leftover.
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_GRANULE, float(defaultFrameSize));
    // Muting depends on this sync: the end of the fade is what frees the stream and reports
    // mutedChanged(true).
    if (!BASS_ChannelSetSync(stream, BASS_SYNC_SLIDE, 0, &AudioDecoder::slideSyncProc, this))
        FLOG_ERROR << "unable to set slide sync" << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
    m_frameSize = defaultFrameSize;
    m_stream.store(stream);
    // Must follow the store, as updateVolume reads m_stream. Setting the value at once starts the
    // stream at its target, 0 when muted, without a slide.
    updateVolume(true);
    auto* backend = BassAudioBackend::instance();
    // While the output is closed there is no mixer to join: its opening
    // creates the stream again, and that one plays.
    const HSTREAM mixer = backend ? backend->outputMixer() : 0;
    if (mixer) {
        const HSTREAM split = BASS_Split_StreamCreate(stream, BASS_STREAM_DECODE, nullptr);
        if (!split || !backend->addToOutputMixer(split)) {
            // A mixer replaced meanwhile is the same wait for the next opening.
            if (backend->outputMixer() == mixer) {
                FLOG_WARNING << "BASS channel playback failed for stream decoder" << flog::makeField("obj", this)
                             << flog::makeField("error", BASS_ErrorGetCode());
            }
            if (split)
                BASS_StreamFree(split);
        }
    } else {
        FLOG_DEBUG << "no output open, the stream plays once it opens" << flog::makeField("obj", this);
    }
    // A recording already running sends no new change signal, so the stream joins it here.
    if (backend && backend->recordingEnabled())
        onRecordingEnabled(true);
    m_drainClock.restart();
}

void AudioDecoder::updateVolume(bool immediate)
{
    const HSTREAM stream = m_stream.load();
    // Nothing is lost without a stream: createStream applies the current volume and mute state to
    // the next one.
    if (!stream)
        return;
    const float target = m_muted ? 0.0f : m_volume;
    // VOLDSP alters the sample data itself, so it also works on a decode stream, and both
    // splitters carry the volume.
    if (immediate)
        BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOLDSP, target);
    else
        BASS_ChannelSlideAttribute(stream, BASS_ATTRIB_VOLDSP, target, fadeMs);
    FLOG_DEBUG << "setting the volume" << flog::makeField("obj", this) << flog::makeField("volume", target);
}

void AudioDecoder::setVolume(float volume)
{
    // qFuzzyCompare is relative and finds nothing but 0 equal to 0. Adding 1 to both sides lets 0
    // and 0.0000001 count as the same volume.
    if (qFuzzyCompare(volume + 1.0f, m_volume + 1.0f))
        return;
    m_volume = volume;
    updateVolume(false);
}

// m_muted changes at once, but mutedChanged(true) waits until the fade has ended and the stream is
// freed. Without a stream there is nothing to fade, so it is emitted directly.
void AudioDecoder::setMuted(bool muted)
{
    if (m_muted == muted)
        return;
    m_muted = muted;
    if (muted) {
        if (m_stream.load())
            updateVolume(false); // the stream goes when the fade ends
        else
            emit mutedChanged(true);
        return;
    }
    // A stream still present means the mute fade had not finished, so the volume slides back up.
    // Otherwise decoder and stream start afresh.
    if (m_stream.load())
        updateVolume(false);
    else
        resetDecoder();
    emit mutedChanged(false);
}

void AudioDecoder::slideSyncProc(HSYNC, DWORD, DWORD, void* user)
{
    // BASS calls this on a thread of its own. Stopping the timer and freeing the stream belong in
    // the object's thread, hence the queued call.
    QMetaObject::invokeMethod(static_cast<AudioDecoder*>(user), &AudioDecoder::volumeSlideEnded, Qt::QueuedConnection);
}

void AudioDecoder::volumeSlideEnded()
{
    const HSTREAM stream = m_stream.load();
    // The call was queued, so an unmute may have come in between; the stream must then stay.
    if (!m_muted || !stream)
        return;
    float volume = 1.0f;
    // A volume above 0 means that an earlier slide ended while the mute fade is still running;
    // that fade's own end will come here again.
    if (!BASS_ChannelGetAttribute(stream, BASS_ATTRIB_VOLDSP, &volume) || volume > 0.0f)
        return;
    m_playbackClock.restart();
    m_createTimer->stop();
    freeStream();
    emit mutedChanged(true);
}

void AudioDecoder::activityPresent()
{
    // Every sounding frame restarts the hold, so activity ends activityHoldMs after the last one
    // and short pauses do not toggle the signal.
    m_activityTimer->start(activityHoldMs);
    if (!m_active) {
        m_active = true;
        emit audioActivityChanged(true);
    }
}

void AudioDecoder::endActivity()
{
    if (!m_active)
        return;
    m_active = false;
    emit audioActivityChanged(false);
}

void AudioDecoder::audioDataIn(QByteArray data)
{
    if (data.isEmpty())
        return;
    if (data.size() > audio::maxAudioPayloadSize) {
        ++m_oversizeDropped;
        // At most one warning in 10 seconds; the logged count covers all drops so far, including
        // the unlogged ones.
        if (!m_oversizeLogClock.isValid() || m_oversizeLogClock.elapsed() >= 10000) {
            FLOG_WARNING << "audio payload too large, dropped" << flog::makeField("obj", this)
                         << flog::makeField("size", data.size()) << flog::makeField("dropped", m_oversizeDropped);
            m_oversizeLogClock.restart();
        }
        return;
    }
    // Without Opus state (muted and never unmuted) no packet could be decoded.
    if (!m_opus)
        return;
    audio::AudioPayloadView payload;
    try {
        payload = audio::splitAudioPayload(data.constData(), data.size());
    } catch (flog::exception& e) {
        FLOG_ERROR << e;
        return;
    }
    const int samples = opus_decoder_get_nb_samples(
        m_opus, reinterpret_cast<const unsigned char*>(payload.packet), opus_int32(payload.packetSize));
    if (samples <= 0)
        return;
    // Milliseconds at 48 samples each: 960 samples give 20. A packet shorter than 1 ms would give
    // 0 and is dropped.
    const int duration = samples / 48;
    if (duration <= 0)
        return;
    JitterBuffer::Packet packet;
    try {
        // This constructor copies the bytes, so the queued packet does not depend on data, which
        // ends with this call.
        packet.data = QByteArray(payload.packet, payload.packetSize);
    } catch (const std::bad_alloc& e) {
        FLOG_ERROR << e.what() << flog::makeField("obj", this);
        return;
    }
    packet.length = payload.packetSize;
    packet.timestamp = std::uint32_t(payload.timestamp);
    packet.span = duration;
    {
        std::lock_guard lock(m_jitterMutex);
        // The first packet sets the buffer's step; a later change of packet duration adjusts it
        // without losing what is queued.
        if (!m_jitter)
            m_jitter = std::make_unique<JitterBuffer>(duration);
        else if (m_frameDuration > 0 && m_frameDuration != duration)
            m_jitter->setStep(duration);
        m_frameDuration = duration;
        m_jitter->put(std::move(packet));
    }
    // Set only after the packet is queued: until then the callback plays silence and leaves the
    // jitter buffer alone.
    m_payloadReceived.exchange(true);
}

DWORD AudioDecoder::streamProc(HSTREAM, void* buffer, DWORD length, void* user)
{
    static_cast<AudioDecoder*>(user)->processPlayback(static_cast<float*>(buffer), int(length / sizeof(float)));
    // Reports a full buffer every time, as processPlayback pads with silence. A shorter count
    // could make BASS treat the stream as stalled.
    return length;
}

// Writes one frame to target and returns its length in frames. The caller provides room for at
// least m_frameSize frames, since the gap branch fills that many whatever Opus yields.
int AudioDecoder::decodeFrame(
    float* target, int roomFrames, JitterBuffer::Result result, const JitterBuffer::Packet& packet, int depth)
{
    const int frameSize = m_frameSize;
    if (result != JitterBuffer::OK) {
        // After concealmentLimit gaps in a row, silence replaces Opus's guesses, until a packet
        // resets the count.
        if (m_concealmentCount >= concealmentLimit) {
            std::fill_n(target, std::size_t(frameSize) * channels, 0.0f);
        } else {
            if (m_inDtx)
                setComplexity(0);
            // Null data makes Opus extrapolate from the audio decoded before the gap.
            const int n = opus_decode_float(m_opus, nullptr, 0, target, std::min(frameSize, roomFrames), 1);
            const int produced = n > 0 ? n : 0;
            std::fill(target + std::size_t(produced) * channels, target + std::size_t(frameSize) * channels, 0.0f);
            ++m_concealmentCount;
            if (holdsSound(target, std::size_t(frameSize) * channels))
                emit audioActivityPresent();
            else
                std::fill_n(target, std::size_t(frameSize) * channels, 0.0f);
        }
        // The first argument is true only for a gap outside DTX, where a missing packet is not
        // expected.
        emit jitterBufferTick(!m_inDtx, depth);
        return frameSize;
    }
    setComplexity(7);
    int produced = opus_decode_float(m_opus, reinterpret_cast<const unsigned char*>(packet.data.constData()),
        opus_int32(packet.length), target, roomFrames, 0);
    if (produced <= 0) {
        FLOG_WARNING << "opus decode failed" << flog::makeField("obj", this) << flog::makeField("error", produced);
        // The length must be positive even after a failure, because processPlayback advances by
        // it.
        produced = std::min(frameSize, roomFrames);
        std::fill_n(target, std::size_t(produced) * channels, 0.0f);
    } else {
        // The new packet length becomes the unit for later gaps and for BASS requests, for example
        // after a switch from 960 to 1920 samples.
        if (produced != m_frameSize) {
            if (const HSTREAM stream = m_stream.load())
                BASS_ChannelSetAttribute(stream, BASS_ATTRIB_GRANULE, float(produced));
            m_frameSize = produced;
        }
        if (holdsSound(target, std::size_t(produced) * channels))
            emit audioActivityPresent();
        else
            std::fill_n(target, std::size_t(produced) * channels, 0.0f);
    }
    m_concealmentCount = 0;
    emit jitterBufferTick(false, depth);
    return produced;
}

void AudioDecoder::processPlayback(float* buffer, int count)
{
    const int frames = count / channels;
    int written = 0;
    // Every exit goes through here, so the capture also gets the silent stretches and keeps the
    // timing of playback.
    auto finish = [&] {
        std::fill(buffer + std::size_t(written) * channels, buffer + count, 0.0f);
        if (const auto writer = std::atomic_load(&m_writer); writer && writer->isOpen())
            writer->write(buffer, std::size_t(count));
    };
    bool hasJitter;
    {
        std::lock_guard lock(m_jitterMutex);
        // Checking once under the lock is enough: resetDecoder empties the jitter buffer but keeps
        // the object.
        hasJitter = m_jitter != nullptr;
    }
    if (!hasJitter || !m_payloadReceived.load())
        return finish();
    if (!m_opus) {
        FLOG_ERROR << "opus decoder not created yet" << flog::makeField("obj", this);
        return finish();
    }
    // Packets that arrived while nobody was pulling audio would otherwise stay queued and delay
    // everything after them.
    if (m_playbackClock.elapsed() > stallMs) {
        int drained;
        {
            std::lock_guard lock(m_jitterMutex);
            drained = m_jitter->drain();
        }
        if (drained >= 2)
            FLOG_DEBUG << "audio appears to have stalled, draining jitter buffer" << flog::makeField("obj", this)
                       << flog::makeField("oldDepth", drained);
    }
    m_playbackClock.restart();

    // What the previous call decoded but could not hand over.
    const int fromLeftover = std::min<int>(frames, int(m_leftoverCount / channels));
    // With 480 frames left over and 960 requested, these 480 come first and the loop below
    // supplies the rest. If more is left than requested, the remainder moves to the front.
    if (fromLeftover > 0) {
        const std::size_t floats = std::size_t(fromLeftover) * channels;
        std::memcpy(buffer, m_leftover.data(), floats * sizeof(float));
        std::memmove(m_leftover.data(), m_leftover.data() + floats, (m_leftoverCount - floats) * sizeof(float));
        m_leftoverCount -= floats;
        written = fromLeftover;
    }
    if (m_frameSize == 0)
        m_frameSize = defaultFrameSize;

    while (written < frames) {
        JitterBuffer::Packet packet;
        JitterBuffer::Result result;
        int depth;
        {
            std::lock_guard lock(m_jitterMutex);
            depth = m_jitter->depth();
            // A long queue is shortened only during DTX, when the dropped packets carry next to no
            // sound, and at most every 2 seconds.
            if (m_drainClock.elapsed() >= 2000 && depth >= 16 && m_inDtx) {
                m_jitter->drain();
                m_drainClock.restart();
                depth = m_jitter->depth();
            }
            result = m_jitter->pop(packet, m_frameDuration);
            m_jitter->tick();
            if (result == JitterBuffer::OK) {
                // Opus marks untransmitted silence with packets of at most two bytes.
                const bool dtx = packet.length < 3;
                if (dtx != m_inDtx) {
                    m_inDtx = dtx;
                    // With 20 ms frames the allowance is 380 during DTX and 0 as soon as a normal
                    // packet arrives.
                    m_jitter->setSilenceAllowance(dtx ? 400 - m_frameDuration : 0);
                }
            }
        }
        // After a warning at 20, the next comes at 25, or after 30 seconds if the depth is still
        // at least 20.
        if (depth >= 20
            && (depth >= m_lastWarnedDepth + 5 || !m_depthWarningClock.isValid()
                || m_depthWarningClock.elapsed() >= 30000)) {
            emit jitterBufferDepthWarning(depth);
            m_lastWarnedDepth = depth;
            m_depthWarningClock.restart();
        }

        // The frame goes straight into the engine's buffer when it fits;
        // otherwise into the leftover, whose room covers the longest packet.
        int needed = m_frameSize;
        // The popped packet may be longer than the frames before it, so its own length decides
        // whether it fits.
        if (result == JitterBuffer::OK) {
            const int samples = opus_decoder_get_nb_samples(
                m_opus, reinterpret_cast<const unsigned char*>(packet.data.constData()), opus_int32(packet.length));
            if (samples > 0)
                needed = std::min(samples, maxFrameSize);
        }
        const int remaining = frames - written;
        const bool direct = remaining >= needed;
        float* target = direct ? buffer + std::size_t(written) * channels : m_leftover.data();
        const int room = direct ? remaining : maxFrameSize;
        const int produced = std::min(decodeFrame(target, room, result, packet, depth), room);
        const int used = std::min(remaining, produced);
        // The loop runs only once the old leftover is used up, so nothing is overwritten. With 480
        // frames of room and 960 decoded, half is delivered and half kept for the next call.
        if (!direct) {
            const std::size_t usedFloats = std::size_t(used) * channels;
            std::memcpy(buffer + std::size_t(written) * channels, m_leftover.data(), usedFloats * sizeof(float));
            const std::size_t rest = std::size_t(produced) * channels - usedFloats;
            std::memmove(m_leftover.data(), m_leftover.data() + usedFloats, rest * sizeof(float));
            m_leftoverCount = rest;
        }
        written += used;
    }
    finish();
}

// Builds the name from cleaned parts and returns an empty string if the result would not lie
// directly in outputPath.
QString AudioDecoder::dumpFilePath(
    const QString& outputPath, const QString& streamId, const QString& userName, qint64 secondsSinceEpoch)
{
    QString user = limited(utils::sanitizeFileName(userName));
    QString id = streamId;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    // Anything but ASCII letters, digits, underscore and hyphen is replaced, so an id of a/b
    // becomes a_b.
    id.replace(unsafe, QStringLiteral("_"));
    id = limited(id);
    if (id.isEmpty())
        id = QStringLiteral("_");
    if (user.isEmpty() || user == QLatin1String(".") || user == QLatin1String(".."))
        user = QStringLiteral("_");
    // The multi-argument arg() substitutes in one pass, so a user name containing %2 is not
    // expanded again.
    const QString name = QStringLiteral("%1-%2-%3.wav").arg(user, id, QString::number(secondsSinceEpoch));
    const QString path = outputPath + QLatin1Char('/') + name;
    const QString folder = QDir::cleanPath(QFileInfo(outputPath).absoluteFilePath());
    // Compares path text only, with dot segments resolved; links on disk are checked in
    // startAudioCapture.
    const QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (file.absolutePath() != folder || name.contains(QLatin1Char('/')))
        return {};
    return path;
}

void AudioDecoder::startAudioCapture(QString outputPath, QString streamId, QString userName)
{
#ifndef CORVANE_DEVELOPER_TOOLS
    Q_UNUSED(outputPath);
    Q_UNUSED(streamId);
    Q_UNUSED(userName);
    FLOG_WARNING << "audio dumps need a build with developer tools" << flog::makeField("obj", this);
#else
    const QString path = dumpFilePath(outputPath, streamId, userName, QDateTime::currentSecsSinceEpoch());
    if (path.isEmpty()) {
        FLOG_ERROR << "refusing audio dump path outside the output folder" << flog::makeField("obj", this)
                   << flog::makeField("stream_id", streamId);
        return;
    }
    // The folder must resolve to itself: a link elsewhere is refused too.
    if (QDir().mkpath(outputPath)) {
        const QString canonicalFolder = QDir(outputPath).canonicalPath();
        const QString canonicalParent = QFileInfo(path).absoluteDir().canonicalPath();
        if (canonicalFolder.isEmpty() || canonicalParent != canonicalFolder) {
            FLOG_ERROR << "refusing audio dump path outside the output folder" << flog::makeField("obj", this)
                       << flog::makeField("stream_id", streamId);
            return;
        }
    }
    auto writer = std::make_shared<WavWriter>();
    // The writer is opened before it is published, so the callback cannot pick up one that is half
    // set up.
    if (!writer->open(path, sampleRate, channels)) {
        // The previous writer (if any) is replaced by none: the decoder plays on.
        std::atomic_store(&m_writer, std::shared_ptr<WavWriter>());
        return;
    }
    // The playback callback may still hold the old writer; the last owner closes it.
    std::atomic_store(&m_writer, std::move(writer));
    FLOG_INFO << "started audio capture" << flog::makeField("obj", this)
              << flog::makeField("path", utils::scrubUserName(path)) << flog::makeField("stream_id", streamId)
              << flog::makeField("user", userName);
#endif
}

// Playback goes on. A callback that has already loaded the writer finishes its block with it.
void AudioDecoder::stopAudioCapture() { std::atomic_store(&m_writer, std::shared_ptr<WavWriter>()); }
