// Codes the processed microphone signal as Opus, one packet per 20 ms, each
// behind its stream time (see audio_payload.h), and reports whether the user
// is talking.
#pragma once

#include "audio/audio_sink.h"

#include <QByteArray>
#include <QTimer>
#include <atomic>
#include <cstdint>

// Declares the sink that takes audio blocks in audioDataIn, or ready byte arrays in rawOpusDataIn,
// and hands out payloads as audioDataOut. The talking state is kept beside it and announced
// through audioActivityChanged. The codec state is held by pointer, so this forward declaration is
// enough for includers.
struct OpusEncoder;

class AudioEncoder : public AudioSink {
    Q_OBJECT

public:
    static constexpr int sampleRate = 48000;
    // Samples per channel: 960 / 48000 is 20 ms, a frame length Opus accepts.
    static constexpr int frameSize = 960;
    // The same figure as audio::maxAudioPayloadSize, the decoder's limit; keep the two in step.
    static constexpr int maxPacketSize = 8192;
    static constexpr int activityHoldMs = 250;

    explicit AudioEncoder(int numChannels = 2, QObject* parent = nullptr);
    ~AudioEncoder() override;

    int numChannels() const override { return m_numChannels; }
    bool enabled() const { return m_enabled; }
    bool talking() const { return m_talking; }
    bool hasEncoderState() const { return m_encoder != nullptr; }

signals:
    void audioDataOut(QByteArray data);
    void audioActivityChanged(bool active);

public slots:
    void setEnabled(bool enabled);
    void audioDataIn(AudioData audioData) override;
    void rawOpusDataIn(QByteArray data);
    void setNumChannels(int numChannels);

private:
    int writeTimestamp();
    void endTalking();

    QByteArray m_packet;
    int m_numChannels = 0;
    bool m_enabled = false;
    bool m_talking = false;
    bool m_smallPacketSent = false;
    QTimer* m_activityTimer = nullptr;
    OpusEncoder* m_encoder = nullptr;
    std::atomic<std::uint64_t> m_sampleCounter { 0 };
};
