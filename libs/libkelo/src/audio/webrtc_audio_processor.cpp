/*
 * Passes microphone audio through the WebRTC module, with the loudspeaker mix fed in so that echo
 * can be recognised. Setters and setDebugConfig() edit m_config, then applyConfig() pushes the
 * record to the module and copies what the audio code needs into atomics. processCapture() and
 * analyzeRender() read those atomics rather than m_config, and hand refused frames to
 * noteFailure(). The module adapts as it runs, so reset() is there to start it afresh, and
 * getDebugStats() reads back what it has measured.
 */
#include "audio/webrtc_audio_processor.h"

#include "flog.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <variant>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace {

constexpr int sampleRate = 48000;
constexpr long long failureLogIntervalMs = 60000;

// A steady clock, because only the difference between two readings is used and a change of the
// system time must not stretch or cut the log interval.
long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Gives text because the multi-argument form of arg() in toString() takes strings.
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString number(double value) { return QString::number(value); }

// Echo statistics of the module that mean "nothing measured yet".
double statistic(int value) { return value <= -100 ? 0.0 : static_cast<double>(value); }

} // namespace

// Each arg() call fills the lowest-numbered markers still open, so values must be passed in marker
// order. A new field needs its marker and its argument added at the same position.
QString WebRTCAudioProcessor::Config::toString() const
{
    const auto& g1 = gain_controller1;
    const auto& agc = g1.analog_gain_controller;
    const auto& cp = agc.clipping_predictor;
    const auto& g2 = gain_controller2;
    QStringList parts;
    parts << QStringLiteral("pipeline: { maximum_internal_processing_rate: %1, multi_channel_render: %2, "
                            "multi_channel_capture: %3, capture_downmix_method: %4 }")
                 .arg(pipeline.maximum_internal_processing_rate)
                 .arg(flag(pipeline.multi_channel_render), flag(pipeline.multi_channel_capture),
                     pipeline.capture_downmix_method == 0 ? QStringLiteral("average") : QStringLiteral("first"));
    parts << QStringLiteral("pre_amplifier: { enabled: %1, fixed_gain_factor: %2 }")
                 .arg(flag(pre_amplifier.enabled), number(pre_amplifier.fixed_gain_factor));
    parts << QStringLiteral("capture_level_adjustment: { enabled: %1, pre_gain_factor: %2, post_gain_factor: %3, "
                            "analog_mic_gain_emulation: { enabled: %4, initial_level: %5 } }")
                 .arg(flag(capture_level_adjustment.enabled), number(capture_level_adjustment.pre_gain_factor),
                     number(capture_level_adjustment.post_gain_factor),
                     flag(capture_level_adjustment.analog_mic_gain_emulation.enabled))
                 .arg(capture_level_adjustment.analog_mic_gain_emulation.initial_level);
    parts << QStringLiteral("high_pass_filter: { enabled: %1, apply_in_full_band: %2 }")
                 .arg(flag(high_pass_filter.enabled), flag(high_pass_filter.apply_in_full_band));
    parts << QStringLiteral("echo_canceller: { enabled: %1, mobile_mode: %2, export_linear_aec_output: %3, "
                            "enforce_high_pass_filtering: %4 }")
                 .arg(flag(echo_canceller.enabled), flag(echo_canceller.mobile_mode),
                     flag(echo_canceller.export_linear_aec_output), flag(echo_canceller.enforce_high_pass_filtering));
    parts << QStringLiteral(
        "noise_suppression: { enabled: %1, level: %2, analyze_linear_aec_output_when_available: %3 }")
                 .arg(flag(noise_suppression.enabled))
                 .arg(noise_suppression.level)
                 .arg(flag(noise_suppression.analyze_linear_aec_output_when_available));
    parts << QStringLiteral("transient_suppression: { enabled: %1 }").arg(flag(transient_suppression.enabled));
    // Three strings are joined by + before << runs, so the list gets one element. Numbering
    // restarts at %1 in each string, and the braces opened in the first two are closed in the
    // third.
    parts << QStringLiteral(
                 "gain_controller1: { enabled: %1, mode: %2, target_level_dbfs: %3, compression_gain_db: %4, "
                 "enable_limiter: %5, analog_gain_controller: { enabled: %6, startup_min_volume: %7, "
                 "clipped_level_min: %8, enable_digital_adaptive: %9, ")
                 .arg(flag(g1.enabled))
                 .arg(g1.mode)
                 .arg(g1.target_level_dbfs)
                 .arg(g1.compression_gain_db)
                 .arg(flag(g1.enable_limiter), flag(agc.enabled))
                 .arg(agc.startup_min_volume)
                 .arg(agc.clipped_level_min)
                 .arg(flag(agc.enable_digital_adaptive))
            + QStringLiteral("clipped_level_step: %1, clipped_ratio_threshold: %2, clipped_wait_frames: %3, "
                             "clipping_predictor: { enabled: %4, mode: %5, window_length: %6, "
                             "reference_window_length: %7, reference_window_delay: %8, clipping_threshold: %9, ")
                  .arg(agc.clipped_level_step)
                  .arg(number(agc.clipped_ratio_threshold))
                  .arg(agc.clipped_wait_frames)
                  .arg(flag(cp.enabled))
                  .arg(cp.mode)
                  .arg(cp.window_length)
                  .arg(cp.reference_window_length)
                  .arg(cp.reference_window_delay)
                  .arg(number(cp.clipping_threshold))
            + QStringLiteral("crest_factor_margin: %1, use_predicted_step: %2 } } }")
                  .arg(number(cp.crest_factor_margin), flag(cp.use_predicted_step));
    parts << QStringLiteral("gain_controller2: { enabled: %1, input_volume_controller: { enabled: %2 }, "
                            "adaptive_digital: { enabled: %3, headroom_db: %4, max_gain_db: %5, initial_gain_db: %6, "
                            "max_gain_change_db_per_second: %7, max_output_noise_level_dbfs: %8 }, "
                            "fixed_digital: { gain_db: %9 } }")
                 .arg(flag(g2.enabled), flag(g2.input_volume_controller.enabled), flag(g2.adaptive_digital.enabled),
                     number(g2.adaptive_digital.headroom_db), number(g2.adaptive_digital.max_gain_db),
                     number(g2.adaptive_digital.initial_gain_db),
                     number(g2.adaptive_digital.max_gain_change_db_per_second),
                     number(g2.adaptive_digital.max_output_noise_level_dbfs), number(g2.fixed_digital.gain_db));
    return QStringLiteral("AudioProcessing::Config{ ") + parts.join(QStringLiteral(", ")) + QStringLiteral(" }");
}

WebRTCAudioProcessor::WebRTCAudioProcessor(QObject* parent)
    : QObject(parent)
{
    webrtc::Config moduleConfig;
    // Set() takes ownership of the new objects. The extended filter lets the canceller model
    // longer echo paths, and the delay-agnostic mode makes it estimate the delay itself instead of
    // relying on the reported one.
    moduleConfig.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    moduleConfig.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    // The module's own analog gain manager needs the microphone's analog level,
    // which the chain cannot serve.
    moduleConfig.Set<webrtc::ExperimentalAgc>(new webrtc::ExperimentalAgc(false));
    moduleConfig.Set<webrtc::ExperimentalNs>(new webrtc::ExperimentalNs(false));
    m_apm.reset(webrtc::AudioProcessing::Create(moduleConfig));
    // Throwing here lets the other methods use m_apm without a null check.
    if (!m_apm)
        throw FLOG_EXCEPTION("failed to create audio processing module");
    applyConfig();
    // Sized once, so analyzeRender() needs no allocation on the mixing thread.
    m_renderBuffer.assign(frameSize, 0.0f);
    FLOG_DEBUG << "WebRTCAudio initialized" << flog::makeField("obj", this);
}

// Defined where AudioProcessing is a complete type, which unique_ptr needs in order to delete it.
WebRTCAudioProcessor::~WebRTCAudioProcessor() = default;

WebRTCAudioNoiseSuppression::Level WebRTCAudioProcessor::noiseSuppressionLevel() const
{
    // Both setNoiseSuppressionLevel() and setDebugConfig() clamp the level to 0 to 3, so the cast
    // lands on a named value.
    return static_cast<WebRTCAudioNoiseSuppression::Level>(m_config.noise_suppression.level);
}

// Works from the whole of m_config, not just the changed field, so a method that edits m_config
// can call this afterwards without saying what changed. It emits no signals; callers do that once
// the new values are in force.
void WebRTCAudioProcessor::applyConfig()
{
    auto* apm = m_apm.get();
    const Config& c = m_config;

    // The pre-amplifier isn't handed to the module: processCapture() multiplies the samples
    // itself, using these two values.
    m_preAmplifier.store(c.pre_amplifier.enabled);
    m_preGain.store(c.pre_amplifier.fixed_gain_factor);

    apm->echo_cancellation()->Enable(c.echo_canceller.enabled);
    // Without metrics and delay logging switched on, GetMetrics() and GetDelayMetrics() in
    // getDebugStats() would have nothing to return.
    apm->echo_cancellation()->enable_metrics(true);
    apm->echo_cancellation()->enable_delay_logging(true);

    apm->noise_suppression()->set_level(
        static_cast<webrtc::NoiseSuppression::Level>(std::clamp(c.noise_suppression.level, 0, 3)));
    apm->noise_suppression()->Enable(c.noise_suppression.enabled);

    // The first gain controller, when the debug config enables it, takes the
    // place of the second; its analog mode runs digitally here.
    auto* gain = apm->gain_control();
    // Stays false when neither branch below is taken, for example when the second controller is on
    // but its adaptive part is off; then only the fixed gain further down is applied.
    bool gainOn = false;
    if (c.gain_controller1.enabled) {
        const int mode = std::clamp(c.gain_controller1.mode, 0, 2);
        gain->set_mode(mode == 2 ? webrtc::GainControl::kFixedDigital : webrtc::GainControl::kAdaptiveDigital);
        // The limits are the ranges the module accepts. The stored config keeps the raw number, so
        // a target of 40 runs as 31 while toString() still shows 40.
        gain->set_target_level_dbfs(std::clamp(c.gain_controller1.target_level_dbfs, 0, 31));
        gain->set_compression_gain_db(std::clamp(c.gain_controller1.compression_gain_db, 0, 90));
        gain->enable_limiter(c.gain_controller1.enable_limiter);
        gainOn = true;
    } else if (c.gain_controller2.enabled && c.gain_controller2.adaptive_digital.enabled) {
        gain->set_mode(webrtc::GainControl::kAdaptiveDigital);
        gain->set_target_level_dbfs(3);
        gain->set_compression_gain_db(9);
        gain->enable_limiter(true);
        gainOn = true;
    }
    gain->Enable(gainOn);
    m_agcEnabled.store(c.gain_controller2.enabled);
    const float fixedDb = c.gain_controller2.enabled ? c.gain_controller2.fixed_digital.gain_db : 0.0f;
    // Decibels to a linear factor: 20 dB gives 10, -20 dB gives 0.1, and 0 dB gives exactly 1,
    // which processCapture() tests for to skip the multiplication.
    m_fixedGain.store(std::pow(10.0f, fixedDb / 20.0f));

    apm->high_pass_filter()->Enable(c.high_pass_filter.enabled);
    apm->set_stream_delay_ms(m_streamDelay.load());

    struct Unapplied {
        const char* key;
        bool set;
    };
    // Settings that are kept and reported but have no control mapped to them here. Those switched
    // on are logged on every call, even one caused by an unrelated setter.
    const Unapplied unapplied[] = {
        { "echo_canceller_mobile_mode", c.echo_canceller.mobile_mode },
        { "echo_canceller_export_linear_aec_output", c.echo_canceller.export_linear_aec_output },
        { "noise_suppression_analyze_linear_aec_output_when_available",
            c.noise_suppression.analyze_linear_aec_output_when_available },
        { "transient_suppression_enabled", c.transient_suppression.enabled },
        { "capture_level_adjustment_enabled", c.capture_level_adjustment.enabled },
        { "gain_controller1_analog_gain_controller_clipping_predictor_enabled",
            c.gain_controller1.analog_gain_controller.clipping_predictor.enabled },
    };
    for (const auto& u : unapplied) {
        if (u.set)
            FLOG_INFO << "WebRTCAudio setting has no effect here" << flog::makeField("obj", this)
                      << flog::makeField("key", u.key);
    }
    FLOG_DEBUG << "WebRTCAudio config applied" << flog::makeField("obj", this);
}

// Switches the second gain controller as a whole, so its adaptive and its fixed gain go together.
// An unchanged value returns early, so a listener writing the property back doesn't cause a loop.
void WebRTCAudioProcessor::setAgcEnabled(bool enabled)
{
    if (m_config.gain_controller2.enabled == enabled)
        return;
    m_config.gain_controller2.enabled = enabled;
    applyConfig();
    emit agcEnabledChanged();
}

void WebRTCAudioProcessor::setNoiseSuppressionEnabled(bool enabled)
{
    if (m_config.noise_suppression.enabled == enabled)
        return;
    m_config.noise_suppression.enabled = enabled;
    applyConfig();
    emit noiseSuppressionEnabledChanged();
}

void WebRTCAudioProcessor::setNoiseSuppressionLevel(int level)
{
    // Clamped before the comparison, so asking for 9 while at 3 changes nothing and sends no
    // signal.
    level = std::clamp(level, 0, 3);
    if (m_config.noise_suppression.level == level)
        return;
    m_config.noise_suppression.level = level;
    applyConfig();
    emit noiseSuppressionLevelChanged();
}

// The delay is held in an atomic outside m_config, so toString() doesn't show it, and
// processCapture() picks up a new value at its next frame. Negative values become 0.
void WebRTCAudioProcessor::setStreamDelay(int delay)
{
    delay = std::max(delay, 0);
    if (m_streamDelay.load() == delay)
        return;
    m_streamDelay.store(delay);
    applyConfig();
    emit streamDelayChanged();
}

// Sends no signal, but resets the module once the new setting is in place, so that the canceller
// doesn't go on from an echo estimate adapted before the switch.
void WebRTCAudioProcessor::setEchoCancellerEnabled(bool enabled)
{
    if (m_config.echo_canceller.enabled == enabled)
        return;
    m_config.echo_canceller.enabled = enabled;
    FLOG_INFO << "echo canceller changed" << flog::makeField("obj", this) << flog::makeField("enabled", enabled);
    applyConfig();
    reset(QStringLiteral("AEC enabled changed"));
}

void WebRTCAudioProcessor::reset(const QString& reason)
{
    FLOG_INFO << "WebRTCAudio reset" << flog::makeField("obj", this) << flog::makeField("reason", reason);
    // Initialize() drops the adapted state but retains the settings, so applyConfig() needn't run
    // again.
    m_apm->Initialize();
}

// Counts every refusal but logs at most one per minute. With refusals at 1000, 30000 and 62000 ms,
// the first and third are logged, and the third warning's count includes the silent one.
void WebRTCAudioProcessor::noteFailure(int code, const char* what)
{
    m_failedFrames.fetch_add(1);
    const long long now = nowMs();
    long long last = m_lastFailureLogMs.load();
    if (last >= 0 && now - last < failureLogIntervalMs)
        return;
    // The capture and mixing threads can get here together; only the one whose exchange succeeds
    // logs, and the other has its refusal counted already.
    if (!m_lastFailureLogMs.compare_exchange_strong(last, now))
        return;
    FLOG_WARNING << "WebRTCAudio frame refused" << flog::makeField("obj", this) << flog::makeField("call", what)
                 << flog::makeField("error", code) << flog::makeField("refused", m_failedFrames.load());
}

// Each whole frame goes through pre-gain, module and fixed gain in that order, and is overwritten
// with the result. The gains are read once per call, so a change takes effect at the next block
// rather than in the middle of one.
void WebRTCAudioProcessor::processCapture(float* samples, int count)
{
    const webrtc::StreamConfig stream(sampleRate, 1);
    const bool preAmplifier = m_preAmplifier.load(std::memory_order_relaxed);
    const float preGain = m_preGain.load(std::memory_order_relaxed);
    const float fixedGain = m_fixedGain.load(std::memory_order_relaxed);
    // With 1000 samples, frames start at 0 and 480; the last 40 samples don't fill a frame and get
    // neither gain nor processing.
    for (int start = 0; start + frameSize <= count; start += frameSize) {
        float* frame = samples + start;
        if (preAmplifier) {
            for (int i = 0; i < frameSize; ++i)
                frame[i] *= preGain;
        }
        // Repeated for each frame because the module expects a fresh delay before every
        // ProcessStream() while echo cancellation is on.
        m_apm->set_stream_delay_ms(m_streamDelay.load(std::memory_order_relaxed));
        const float* const src[1] = { frame };
        float* const dest[1] = { frame };
        const int code = m_apm->ProcessStream(src, stream, stream, dest);
        if (code != 0)
            noteFailure(code, "ProcessStream");
        if (fixedGain != 1.0f) {
            for (int i = 0; i < frameSize; ++i)
                frame[i] *= fixedGain;
        }
    }
}

// Averages each left and right pair to mono, since the module is given a one-channel stream. The
// mix itself isn't changed: the module writes its output to m_renderBuffer, which the next chunk
// overwrites.
void WebRTCAudioProcessor::analyzeRender(const float* samples, int count)
{
    const webrtc::StreamConfig stream(sampleRate, 1);
    float* buffer = m_renderBuffer.data();
    for (int start = 0; start + 2 * frameSize <= count; start += 2 * frameSize) {
        const float* chunk = samples + start;
        for (int j = 0; j < frameSize; ++j)
            buffer[j] = (chunk[2 * j] + chunk[2 * j + 1]) * 0.5f;
        const float* const src[1] = { buffer };
        float* const dest[1] = { buffer };
        const int code = m_apm->ProcessReverseStream(src, stream, stream, dest);
        if (code != 0)
            noteFailure(code, "ProcessReverseStream");
    }
}

// Returns the same set of keys whether or not the module has measured anything, so readers needn't
// check for missing ones.
QVariantMap WebRTCAudioProcessor::getDebugStats() const
{
    auto* ec = m_apm->echo_cancellation();
    webrtc::EchoCancellation::Metrics metrics {};
    double erl = 0.0;
    double erle = 0.0;
    if (ec->GetMetrics(&metrics) == 0) {
        erl = statistic(metrics.echo_return_loss.average);
        erle = statistic(metrics.echo_return_loss_enhancement.average);
    }
    int median = 0;
    int deviation = 0;
    float poor = 0.0f;
    if (ec->GetDelayMetrics(&median, &deviation, &poor) != 0) {
        median = 0;
        deviation = 0;
        poor = 0.0f;
    }
    median = std::max(median, 0);
    deviation = std::max(deviation, 0);
    // NaN fails the first test and infinity the second, so both become 0.0.
    const double fraction = poor > 0.0f && std::isfinite(poor) ? static_cast<double>(poor) : 0.0;
    // delayMs repeats the median, and the two residual echo keys are fixed at 0.0.
    return {
        { QStringLiteral("echoReturnLoss"), erl },
        { QStringLiteral("echoReturnLossEnhancement"), erle },
        { QStringLiteral("divergentFilterFraction"), fraction },
        { QStringLiteral("delayMedianMs"), median },
        { QStringLiteral("delayStandardDeviationMs"), deviation },
        { QStringLiteral("residualEchoLikelihood"), 0.0 },
        { QStringLiteral("residualEchoLikelihoodRecentMax"), 0.0 },
        { QStringLiteral("delayMs"), median },
    };
}

// Applies a map of named debug values: each known key is converted to its field's type, written
// straight into m_config and logged. Keys that aren't in the table are ignored, and keys missing
// from the map leave their field as it was. applyConfig() runs once at the end, so several values
// take effect together.
void WebRTCAudioProcessor::setDebugConfig(const QVariantMap& map)
{
    using Field = std::variant<bool*, int*, float*>;
    struct Entry {
        const char* key;
        Field field;
        int low = 0;
        int high = -1; // a range for int fields when high >= low
    };
    Config& c = m_config;
    auto& agc = c.gain_controller1.analog_gain_controller;
    auto& g2 = c.gain_controller2;
    const Entry entries[] = {
        { "high_pass_filter_enabled", &c.high_pass_filter.enabled },
        { "high_pass_filter_apply_in_full_band", &c.high_pass_filter.apply_in_full_band },
        { "echo_canceller_enabled", &c.echo_canceller.enabled },
        { "echo_canceller_mobile_mode", &c.echo_canceller.mobile_mode },
        { "echo_canceller_export_linear_aec_output", &c.echo_canceller.export_linear_aec_output },
        { "echo_canceller_enforce_high_pass_filtering", &c.echo_canceller.enforce_high_pass_filtering },
        { "noise_suppression_enabled", &c.noise_suppression.enabled },
        { "noise_suppression_level", &c.noise_suppression.level, 0, 3 },
        { "noise_suppression_analyze_linear_aec_output_when_available",
            &c.noise_suppression.analyze_linear_aec_output_when_available },
        { "transient_suppression_enabled", &c.transient_suppression.enabled },
        { "gain_controller1_enabled", &c.gain_controller1.enabled },
        { "gain_controller1_mode", &c.gain_controller1.mode, 0, 2 },
        { "gain_controller1_target_level_dbfs", &c.gain_controller1.target_level_dbfs },
        { "gain_controller1_compression_gain_db", &c.gain_controller1.compression_gain_db },
        { "gain_controller1_enable_limiter", &c.gain_controller1.enable_limiter },
        { "gain_controller1_analog_gain_controller_enabled", &agc.enabled },
        { "gain_controller1_analog_gain_controller_startup_min_volume", &agc.startup_min_volume },
        { "gain_controller1_analog_gain_controller_clipped_level_min", &agc.clipped_level_min },
        { "gain_controller1_analog_gain_controller_enable_digital_adaptive", &agc.enable_digital_adaptive },
        { "gain_controller2_enabled", &g2.enabled },
        { "gain_controller2_fixed_digital_gain_db", &g2.fixed_digital.gain_db },
        { "gain_controller2_adaptive_digital_enabled", &g2.adaptive_digital.enabled },
        { "gain_controller2_adaptive_digital_max_gain_change_db_per_second",
            &g2.adaptive_digital.max_gain_change_db_per_second },
        { "gain_controller2_adaptive_digital_max_output_noise_level_dbfs",
            &g2.adaptive_digital.max_output_noise_level_dbfs },
        { "pre_amplifier_enabled", &c.pre_amplifier.enabled },
        { "pre_amplifier_fixed_gain_factor", &c.pre_amplifier.fixed_gain_factor },
    };

    const bool agcBefore = agcEnabled();
    const bool nsBefore = c.noise_suppression.enabled;
    const int levelBefore = c.noise_suppression.level;

    for (const auto& entry : entries) {
        const auto it = map.constFind(QString::fromLatin1(entry.key));
        if (it == map.constEnd())
            continue;
        const QVariant value = it.value();
        QVariant from;
        QVariant to;
        // The lambda is instantiated for bool, int and float. A value that QVariant can't convert
        // becomes false or 0, and an int is then range-checked.
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                from = QVariant::fromValue(*field);
                T converted = value.value<T>();
                if constexpr (std::is_same_v<T, int>) {
                    // The default range of 0 to -1 is empty and skips the check.
                    // noise_suppression_level has 0 to 3, so 7 is logged and stored as 3.
                    if (entry.high >= entry.low && (converted < entry.low || converted > entry.high)) {
                        const int clamped = std::clamp(converted, entry.low, entry.high);
                        FLOG_WARNING << "WebRTCAudio debug value out of range" << flog::makeField("obj", this)
                                     << flog::makeField("key", entry.key) << flog::makeField("value", converted)
                                     << flog::makeField("clamped", clamped);
                        converted = clamped;
                    }
                }
                if constexpr (std::is_same_v<T, float>) {
                    // NaN and infinity keep the current value, since one bad gain would spoil
                    // every sample multiplied by it.
                    if (!std::isfinite(converted))
                        converted = *field;
                }
                *field = converted;
                to = QVariant::fromValue(*field);
            },
            entry.field);
        FLOG_INFO << "WebRTCAudio debug config was set" << flog::makeField("obj", this)
                  << flog::makeField("key", entry.key) << flog::makeField("fromValue", from.toString())
                  << flog::makeField("toValue", to.toString());
    }
    applyConfig();
    // agcEnabled() reads the atomic that applyConfig() updates, so this comparison has to come
    // after it.
    if (agcBefore != agcEnabled())
        emit agcEnabledChanged();
    if (nsBefore != c.noise_suppression.enabled)
        emit noiseSuppressionEnabledChanged();
    if (levelBefore != c.noise_suppression.level)
        emit noiseSuppressionLevelChanged();
}

QString WebRTCAudioProcessor::debugGetConfigAsString() const { return m_config.toString(); }
