// The VP8/VP9 encoder, tuned for live conferencing: one pass, constant
// bitrate, error resilience, keyframes only when the encoder base forces
// them, a millisecond time base and, for VP8, optionally three temporal
// layers that receivers can drop from the top.
#pragma once

#include "video/encoder_base.h"
#include "video/vpx_config.h"
#include "video/vpx_encoder_ctx.h"

#include <QByteArray>
#include <cstdint>

class VpxEnc : public EncoderBase {
    Q_OBJECT

public:
    // Throws for a codec other than VP8 and VP9.
    VpxEnc(
        VideoCodec::Type codec, int bitratePerSecond, const EncoderProperties& properties, QObject* parent = nullptr);

    using EncoderBase::encodeFrame;

    VpxConfig::Config config() const { return m_config; }
    unsigned bitrateKbps() const { return m_bitrateKbps; }
    // The libvpx configuration in use (read by tests and benchmarks).
    const vpx_codec_enc_cfg_t& encoderConfig() { return m_context.config(); }

    // The settings every encoder of ours starts from, whatever its bitrate,
    // size and layers: one thread, millisecond time base, constant bitrate,
    // no lag and no automatic keyframes.
    static void applyFixedConfig(vpx_codec_enc_cfg_t& cfg);

    // The VP8/VP9 range of the speed control: -16..16 for VP8, -8..8 for VP9.
    static int clampToValidCpuUsedValues(VideoCodec::Type codec, int cpuUsed);

public slots:
    VideoFrameData encodeFrame(QVideoFrame frame, bool keyframe) override;
    void setBitratePerSecond(int bitratePerSecond) override;
    void setConfig(VpxConfig::Config config);

private:
    void updateEncoder(const QVideoFrame& frame);
    void applyControls();
    void resetContext();

    bool m_configDirty = true;
    VpxConfig::Config m_config;
    VideoCodec::Type m_codec;
    VpxEncoderCtx m_context;
    int m_framesSinceKeyframe = 0;
    QByteArray m_outputBuffer;
    qint64 m_baseTime = -1;
    qint64 m_lastFrameStart = -1;
    unsigned m_bitrateKbps = 1;
};
