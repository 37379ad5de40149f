/*
 * Encodes video frames with libvpx, one call of encodeFrame() for each. Every call first runs
 * updateEncoder(), which opens or reconfigures the context as size, bitrate and layering require,
 * then picks the flags, encodes, and joins the resulting packets into one VideoFrameData. The
 * setters only store values, which the next frame brings into effect. m_framesSinceKeyframe ties
 * the steps together: zero forces a keyframe, and its value modulo 4 gives the place in the
 * temporal layer pattern. After a flog::exception the context is dropped, so the following frame
 * starts a new stream with a keyframe.
 */
#include "video/vpx_enc.h"

#include "flog.h"
#include "video/vpx_result.h"

#include <algorithm>

namespace {

// Whole kilobits, rounded down but never below 1: 1999 gives 1, and so do 500, 0 and negative
// rates.
unsigned kbpsOf(int bitratePerSecond) { return unsigned(std::max(1, bitratePerSecond / 1000)); }

// Reference flags of the four positions of the three-layer pattern 0, 2, 1, 2.
constexpr vpx_enc_frame_flags_t layerFlags[4] = {
    VP8_EFLAG_NO_REF_GF | VP8_EFLAG_NO_REF_ARF | VP8_EFLAG_NO_UPD_GF | VP8_EFLAG_NO_UPD_ARF,
    VP8_EFLAG_NO_REF_GF | VP8_EFLAG_NO_REF_ARF | VP8_EFLAG_NO_UPD_GF | VP8_EFLAG_NO_UPD_ARF | VP8_EFLAG_NO_UPD_LAST,
    VP8_EFLAG_NO_REF_GF | VP8_EFLAG_NO_REF_ARF | VP8_EFLAG_NO_UPD_LAST | VP8_EFLAG_NO_UPD_ARF,
    VP8_EFLAG_NO_REF_ARF | VP8_EFLAG_NO_UPD_LAST | VP8_EFLAG_NO_UPD_GF | VP8_EFLAG_NO_UPD_ARF,
};

} // namespace

// No codec context is open after construction, because the frame size is still unknown; the first
// encodeFrame() opens it with the settings made here.
VpxEnc::VpxEnc(VideoCodec::Type codec, int bitratePerSecond, const EncoderProperties& properties, QObject* parent)
    : EncoderBase(properties, parent)
    , m_codec(codec)
    , m_context(codec)
    , m_bitrateKbps(kbpsOf(bitratePerSecond))
{
    applyFixedConfig(m_context.config());
}

void VpxEnc::applyFixedConfig(vpx_codec_enc_cfg_t& cfg)
{
    cfg.g_threads = 1;
    cfg.g_timebase.num = 1;
    // One tick is 1/1000 s. encodeFrame() passes differences of frame start times as ticks without
    // scaling them.
    cfg.g_timebase.den = 1000;
    cfg.g_error_resilient = VPX_ERROR_RESILIENT_DEFAULT;
    cfg.g_pass = VPX_RC_ONE_PASS;
    // Without lag, a frame's packets come out of the same encode call; encodeFrame() relies on
    // this when it labels the output with the current frame's timestamp.
    cfg.g_lag_in_frames = 0;
    cfg.rc_dropframe_thresh = 0;
    cfg.rc_resize_allowed = 0;
    cfg.rc_end_usage = VPX_CBR;
    cfg.rc_min_quantizer = 4;
    cfg.rc_max_quantizer = 63;
    cfg.rc_undershoot_pct = 50;
    cfg.rc_overshoot_pct = 50;
    // The buffer sizes are milliseconds of data at the target bitrate: at 500 kbps, 1000 stands
    // for 500 kilobits and 600 for 300.
    cfg.rc_buf_sz = 1000;
    cfg.rc_buf_initial_sz = 600;
    cfg.rc_buf_optimal_sz = 600;
    // Keyframes then come from VPX_EFLAG_FORCE_KF, which keeps m_framesSinceKeyframe in step with
    // the stream.
    cfg.kf_mode = VPX_KF_DISABLED;
    cfg.kf_min_dist = 0;
    cfg.kf_max_dist = 108000;
}

// Values outside the codec's range are moved to its nearest end: -20 becomes -16 for VP8, and 12
// becomes 8 for VP9.
int VpxEnc::clampToValidCpuUsedValues(VideoCodec::Type codec, int cpuUsed)
{
    switch (codec) {
    case VideoCodec::VP8:
        return std::clamp(cpuUsed, -16, 16);
    case VideoCodec::VP9:
        return std::clamp(cpuUsed, -8, 8);
    default:
        throw FLOG_EXCEPTION("unknown codec type in clampToValidCpuUsedValues") << flog::makeField("codec", codec);
    }
}

void VpxEnc::setBitratePerSecond(int bitratePerSecond) { m_bitrateKbps = kbpsOf(bitratePerSecond); }

void VpxEnc::setConfig(VpxConfig::Config config)
{
    FLOG_DEBUG << "received updated VpxConfig" << flog::makeField("obj", this);
    m_config = config;
    // The controls need an open context, so they wait for the next frame. A change of temporal
    // scalability is found separately, by comparing it with the layer count in use.
    m_configDirty = true;
}

// m_baseTime and m_framesSinceKeyframe may keep old values here: with no image left, the next
// m_context.update() returns true and updateEncoder() sets both again. The -1 switches off the
// discontinuity check for the next frame.
void VpxEnc::resetContext()
{
    m_context.reset();
    m_lastFrameStart = -1;
}

void VpxEnc::updateEncoder(const QVideoFrame& frame)
{
    vpx_codec_enc_cfg_t& cfg = m_context.config();
    // Both old values are read before update() replaces the image and before the code below
    // rewrites cfg.
    const unsigned layersBefore = cfg.ts_number_layers;
    const QSize sizeBefore = m_context.currentSize();
    bool reconfigure = true;
    // A new context knows none of the earlier controls, so they are marked for sending again. Its
    // timestamps restart at 0 with this frame, and the zero counter forces a keyframe.
    if (m_context.update(frame)) {
        FLOG_DEBUG << "encoder context recreated due to frame size change" << flog::makeField("obj", this)
                   << flog::makeField("old", sizeBefore) << flog::makeField("new", frame.size());
        m_configDirty = true;
        m_baseTime = frame.startTime();
        m_framesSinceKeyframe = 0;
    } else if (m_config.temporalScalabilityEnabled != (layersBefore >= 2)) {
        // Switching layers on or off restarts the pattern at position 0 with a keyframe.
        m_framesSinceKeyframe = 0;
    } else if (cfg.rc_target_bitrate == m_bitrateKbps) {
        reconfigure = false;
    }

    // A new context needs this as well: it was opened with whatever bitrate and layers cfg still
    // held from before.
    if (reconfigure) {
        cfg.rc_target_bitrate = m_bitrateKbps;
        if (m_config.temporalScalabilityEnabled) {
            cfg.ts_number_layers = 3;
            cfg.ts_periodicity = 4;
            const unsigned ids[4] = { 0, 2, 1, 2 };
            std::copy(std::begin(ids), std::end(ids), cfg.ts_layer_id);
            // Each layer's rate includes the layers below it: of 30 frames per second, layer 0
            // alone gives 7.5, layers 0 and 1 give 15, and all three give 30.
            const unsigned decimators[3] = { 4, 2, 1 };
            std::copy(std::begin(decimators), std::end(decimators), cfg.ts_rate_decimator);
            // The targets are cumulative too: 1000 kbps gives 400, 600 and 1000, so layer 1 adds
            // 200 and layer 2 adds 400.
            const unsigned targets[3] = { m_bitrateKbps * 40 / 100, m_bitrateKbps * 60 / 100, m_bitrateKbps };
            for (int i = 0; i < 3; ++i) {
                cfg.ts_target_bitrate[i] = targets[i];
                cfg.layer_target_bitrate[i] = targets[i];
            }
            if (m_codec == VideoCodec::VP9)
                cfg.temporal_layering_mode = VP9E_TEMPORAL_LAYERING_MODE_0212;
        } else {
            cfg.ts_number_layers = 1;
            cfg.ts_periodicity = 1;
        }
        const vpx_codec_err_t result = m_context.vpx().encoderConfigSet(m_context.codec(), &cfg);
        if (result != VPX_CODEC_OK) {
            throw FLOG_EXCEPTION("vpx_codec_enc_config_set failed")
                << flog::makeField("newBitrate", cfg.rc_target_bitrate)
                << flog::makeField("numLayers", cfg.ts_number_layers) << flog::makeField("code", vpxErrorName(result));
        }
    }
    if (m_configDirty) {
        applyControls();
        // Cleared only once every control has been accepted; an exception leaves the flag set.
        m_configDirty = false;
    }
}

// The control function is variadic and converts nothing, so each argument must already have the
// type libvpx reads for that control: unsigned for most here, int for the speed.
void VpxEnc::applyControls()
{
    vpx_codec_ctx_t* ctx = m_context.codec();
    const VpxLibraryFunctions& vpx = m_context.vpx();
    checkVpxResult(ctx, vpx.control(ctx, VP8E_SET_STATIC_THRESHOLD, unsigned(m_config.staticThreshold)),
        "VP8E_SET_STATIC_THRESHOLD");
    checkVpxResult(ctx, vpx.control(ctx, VP8E_SET_SHARPNESS, unsigned(m_config.sharpness)), "VP8E_SET_SHARPNESS");
    checkVpxResult(ctx, vpx.control(ctx, VP8E_SET_CPUUSED, clampToValidCpuUsedValues(m_codec, m_config.cpuUsed)),
        "VP8E_SET_CPUUSED");
    switch (m_codec) {
    case VideoCodec::VP8:
        checkVpxResult(ctx, vpx.control(ctx, VP8E_SET_SCREEN_CONTENT_MODE, unsigned(m_config.vp8ScreenContentMode)),
            "VP8E_SET_SCREEN_CONTENT_MODE");
        checkVpxResult(ctx, vpx.control(ctx, VP8E_SET_NOISE_SENSITIVITY, unsigned(m_config.vp8NoiseSensitivity)),
            "VP8E_SET_NOISE_SENSITIVITY");
        break;
    case VideoCodec::VP9:
        checkVpxResult(ctx, vpx.control(ctx, VP9E_SET_NOISE_SENSITIVITY, unsigned(m_config.vp9NoiseSensitivity)),
            "VP9E_SET_NOISE_SENSITIVITY");
        break;
    default:
        throw FLOG_EXCEPTION("invalid codec while updating enc config") << flog::makeField("codecType", m_codec);
    }
}

VideoFrameData VpxEnc::encodeFrame(QVideoFrame frame, bool keyframe)
{
    try {
        const QSize size = frame.size();
        // I420 chroma has half the width and height, so both must be even. An odd size such as
        // 641x480 ends in the catch block, which also closes the running context.
        if ((size.width() & 1) || (size.height() & 1)) {
            throw FLOG_EXCEPTION("invalid frame size given to encode")
                << flog::makeField("obj", this) << flog::makeField("frameSize", size);
        }
        const qint64 start = frame.startTime();
        if (m_lastFrameStart >= 0 && start < m_lastFrameStart) {
            FLOG_DEBUG << "timing discontinuity detected, destroying encoder" << flog::makeField("obj", this)
                       << flog::makeField("frameStart", start) << flog::makeField("lastFrameStart", m_lastFrameStart);
            // Timestamps must not run backwards within one context. The new context takes this
            // frame's start as its base, so pts is 0 again.
            resetContext();
        }
        updateEncoder(frame);

        const vpx_codec_enc_cfg_t& cfg = m_context.config();
        // For VP9 the layering mode in the configuration arranges the layers, so the layer control
        // and reference flags below are used for VP8 alone.
        const bool layered = m_codec == VideoCodec::VP8 && cfg.ts_number_layers >= 2;
        vpx_enc_frame_flags_t flags = 0;
        // This has to follow updateEncoder(), which may have just set the counter to zero. A
        // requested keyframe restarts the layer pattern as well.
        if (keyframe || m_framesSinceKeyframe == 0) {
            m_framesSinceKeyframe = 0;
            flags |= VPX_EFLAG_FORCE_KF;
        }
        const vpx_codec_pts_t pts = start - m_baseTime;
        // A frame without a later end time lasts one tick.
        const qint64 end = frame.endTime();
        const unsigned long duration = end > start ? (unsigned long)(end - start) : 1;

        int layerId = 0;
        if (layered) {
            // The fifth frame after a keyframe has 5 % 4 = 1 and so layer 2. The flags below use
            // the same position: positions 1 and 3 update no reference buffer, so no later frame
            // depends on them.
            layerId = int(cfg.ts_layer_id[unsigned(m_framesSinceKeyframe) % std::max(1u, cfg.ts_periodicity)]);
            checkVpxResult(m_context.codec(),
                m_context.vpx().control(m_context.codec(), VP8E_SET_TEMPORAL_LAYER_ID, layerId),
                "VP8E_SET_TEMPORAL_LAYER_ID");
            flags |= layerFlags[m_framesSinceKeyframe % 4];
        }

        m_outputBuffer.clear();
        checkVpxResult(m_context.codec(),
            m_context.vpx().encode(m_context.codec(), m_context.image(), pts, duration, flags, VPX_DL_REALTIME),
            "vpx_codec_encode");
        m_lastFrameStart = start;

        bool key = false;
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = m_context.vpx().encodedPacket(m_context.codec(), &iter)) {
            if (packet->kind != VPX_CODEC_CX_FRAME_PKT)
                continue;
            key = key || (packet->data.frame.flags & VPX_FRAME_IS_KEY);
            if (packet->data.frame.sz >= (std::size_t(1) << 31)) {
                throw FLOG_EXCEPTION("frame data size is too large")
                    << flog::makeField("obj", this) << flog::makeField("frameSize", size)
                    << flog::makeField("size", std::uint64_t(packet->data.frame.sz));
            }
            // Packet memory belongs to the codec context, so the bytes are copied out while they
            // are still valid.
            m_outputBuffer.append(static_cast<const char*>(packet->data.frame.buf), qsizetype(packet->data.frame.sz));
        }
        ++m_framesSinceKeyframe;
        if (m_outputBuffer.isEmpty())
            return VideoFrameData();
        // The timestamp is relative to m_baseTime and keeps the low 32 bits of pts. The QByteArray
        // made here is a deep copy, independent of m_outputBuffer.
        return VideoFrameData(m_codec, uint32_t(pts), key,
            QByteArray(m_outputBuffer.constData(), m_outputBuffer.size()), uint8_t(layerId));
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        resetContext();
        return VideoFrameData();
    }
}
