#include "audio/audio_encoder.h"

#include "flog.h"
#include "transport/utils_protobuf.h"

#include <mutex>
#include <opus.h>

namespace {

void logMissingDeepRedundancyOnce()
{
#ifndef OPUS_SET_DRED_DURATION_REQUEST
    static std::once_flag once;
    std::call_once(once, [] {
        FLOG_INFO << "opus library has no deep redundancy, encoding without it"
                  << flog::makeField("opusVersion", opus_get_version_string());
    });
#endif
}

} // namespace

AudioEncoder::AudioEncoder(int numChannels, QObject* parent)
    : AudioSink(parent)
    , m_activityTimer(new QTimer(this))
{
    m_activityTimer->setSingleShot(true);
    m_activityTimer->setTimerType(Qt::PreciseTimer);
    m_activityTimer->setInterval(activityHoldMs);
    connect(m_activityTimer, &QTimer::timeout, this, &AudioEncoder::endTalking);
    m_packet.reserve(maxPacketSize);
    logMissingDeepRedundancyOnce();
    setNumChannels(numChannels);
}

AudioEncoder::~AudioEncoder()
{
    if (m_encoder)
        opus_encoder_destroy(m_encoder);
}

void AudioEncoder::setNumChannels(int numChannels)
{
    if (numChannels != 1 && numChannels != 2)
        return;
    if (m_encoder && m_numChannels == numChannels)
        return;
    if (m_encoder && m_numChannels > numChannels) {
        // The state's memory was sized for more channels: re-initialise it in place.
        opus_encoder_init(m_encoder, sampleRate, numChannels, OPUS_APPLICATION_VOIP);
    } else {
        int error = OPUS_OK;
        OpusEncoder* encoder = opus_encoder_create(sampleRate, numChannels, OPUS_APPLICATION_VOIP, &error);
        if (!encoder || error != OPUS_OK) {
            FLOG_ERROR << "unable to create opus encoder" << flog::makeField("obj", this)
                       << flog::makeField("error", error);
            if (encoder)
                opus_encoder_destroy(encoder);
            return;
        }
        if (m_encoder)
            opus_encoder_destroy(m_encoder);
        m_encoder = encoder;
    }
    m_numChannels = numChannels;
    m_smallPacketSent = false;
    opus_encoder_ctl(m_encoder, OPUS_SET_COMPLEXITY(10));
    opus_encoder_ctl(m_encoder, OPUS_SET_EXPERT_FRAME_DURATION(OPUS_FRAMESIZE_20_MS));
    opus_encoder_ctl(m_encoder, OPUS_SET_DTX(1));
    opus_encoder_ctl(m_encoder, OPUS_SET_INBAND_FEC(1));
#ifdef OPUS_SET_DRED_DURATION_REQUEST
    opus_encoder_ctl(m_encoder, OPUS_SET_DRED_DURATION(2));
#endif
    opus_encoder_ctl(m_encoder, OPUS_SET_PACKET_LOSS_PERC(20));
}

void AudioEncoder::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    FLOG_DEBUG << "audio encoder enabled changed" << flog::makeField("obj", this)
               << flog::makeField("enabled", enabled);
    if (enabled)
        m_sampleCounter.store(0);
}

int AudioEncoder::writeTimestamp()
{
    m_packet.resize(maxPacketSize);
    const std::uint64_t timestamp = m_sampleCounter.load() * 1000 / sampleRate;
    return internalSerializeVarint(m_packet.data(), size_t(m_packet.size()), timestamp);
}

void AudioEncoder::audioDataIn(AudioData audioData)
{
    if (!m_encoder || !m_enabled)
        return;
    if (audioData.numChannels != m_numChannels)
        setNumChannels(audioData.numChannels);
    if (audioData.numChannels <= 0)
        return;
    const QList<float> samples = AudioData::convertChannels(audioData, m_numChannels);
    const qsizetype frames = audioData.samples.size() / audioData.numChannels;
    const qsizetype chunks = std::min(frames, samples.size() / m_numChannels) / frameSize;
    const float* pcm = samples.constData();
    for (qsizetype chunk = 0; chunk < chunks; ++chunk) {
        const int header = writeTimestamp();
        const int coded = opus_encode_float(m_encoder, pcm, frameSize,
            reinterpret_cast<unsigned char*>(m_packet.data() + header), maxPacketSize - header);
        if (coded < 0) {
            FLOG_DEBUG << "cannot encode audio" << flog::makeField("obj", this) << flog::makeField("error", coded);
        } else {
            m_packet.resize(header + coded);
            if (coded >= 3) {
                emit audioDataOut(m_packet);
                m_smallPacketSent = false;
            } else if (!m_smallPacketSent) {
                emit audioDataOut(m_packet);
                m_smallPacketSent = true;
            }
        }
        m_sampleCounter.fetch_add(frameSize);
        pcm += qsizetype(m_numChannels) * frameSize;
    }
    if (!audioData.silent) {
        m_activityTimer->start(activityHoldMs);
        if (!m_talking) {
            m_talking = true;
            emit audioActivityChanged(true);
        }
    }
}

void AudioEncoder::endTalking()
{
    if (!m_talking)
        return;
    m_talking = false;
    emit audioActivityChanged(false);
}

void AudioEncoder::rawOpusDataIn(QByteArray data)
{
    const int samples = opus_packet_get_nb_samples(
        reinterpret_cast<const unsigned char*>(data.constData()), opus_int32(data.size()), sampleRate);
    if (samples < 0) {
        FLOG_DEBUG << "invalid opus packet" << flog::makeField("obj", this) << flog::makeField("error", samples);
        return;
    }
    const int header = writeTimestamp();
    m_packet.resize(header);
    m_packet.append(data);
    emit audioDataOut(m_packet);
    m_sampleCounter.fetch_add(std::uint64_t(samples));
}
