// Echo cancellation, noise suppression and automatic gain for the microphone
// chain, over the WebRTC audio processing module: the microphone in 10 ms mono
// frames, the output mix as the echo canceller's far-end reference. The
// configuration is held as a record of our own (field names as the module's
// newer releases call them) and mapped onto the module's controls.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace webrtc {
// Only declared, so users of this header don't need the module's own headers.
class AudioProcessing;
}

namespace WebRTCAudioNoiseSuppression {
Q_NAMESPACE
enum Level {
    // The values match the module's noise suppression levels, since applyConfig() casts the number
    // to the module's enum.
    Low = 0,
    Moderate = 1,
    High = 2,
    VeryHigh = 3,
};
Q_ENUM_NS(Level)
} // namespace WebRTCAudioNoiseSuppression

// Two audio threads call processCapture() and analyzeRender() while settings may change elsewhere.
// m_config is a plain record without a lock, so a value the audio threads need must be copied into
// an atomic and read from there. A setter given the current value does nothing and sends no
// signal.
class WebRTCAudioProcessor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(bool echoCancellationAllowed READ echoCancellationAllowed CONSTANT)
    Q_PROPERTY(bool noiseSuppressionAllowed READ noiseSuppressionAllowed CONSTANT)
    Q_PROPERTY(bool agcEnabled READ agcEnabled WRITE setAgcEnabled NOTIFY agcEnabledChanged)
    Q_PROPERTY(bool noiseSuppressionEnabled READ noiseSuppressionEnabled WRITE setNoiseSuppressionEnabled NOTIFY
            noiseSuppressionEnabledChanged)
    Q_PROPERTY(WebRTCAudioNoiseSuppression::Level noiseSuppressionLevel READ noiseSuppressionLevel WRITE
            setNoiseSuppressionLevel NOTIFY noiseSuppressionLevelChanged)
    Q_PROPERTY(int streamDelay READ streamDelay WRITE setStreamDelay NOTIFY streamDelayChanged)

public:
    // With the defaults, the echo canceller, moderate noise suppression and the second gain
    // controller are on, while the high-pass filter, pre-amplifier and first gain controller are
    // off. A field added here needs an entry in toString() to be reported.
    struct Config {
        struct {
            int maximum_internal_processing_rate = 48000;
            bool multi_channel_render = false;
            bool multi_channel_capture = false;
            int capture_downmix_method = 0; // average of channels
        } pipeline;
        // Applied by processCapture() ahead of the module, as a plain factor: 2.0 doubles each
        // sample.
        struct {
            bool enabled = false;
            float fixed_gain_factor = 1.0f;
        } pre_amplifier;
        struct {
            bool enabled = false;
            float pre_gain_factor = 1.0f;
            float post_gain_factor = 1.0f;
            struct {
                bool enabled = false;
                int initial_level = 255;
            } analog_mic_gain_emulation;
        } capture_level_adjustment;
        struct {
            bool enabled = false;
            bool apply_in_full_band = true;
        } high_pass_filter;
        struct {
            bool enabled = true;
            bool mobile_mode = false;
            bool export_linear_aec_output = false;
            bool enforce_high_pass_filtering = true;
        } echo_canceller;
        struct {
            bool enabled = true;
            int level = WebRTCAudioNoiseSuppression::Moderate;
            bool analyze_linear_aec_output_when_available = false;
        } noise_suppression;
        struct {
            bool enabled = false;
        } transient_suppression;
        struct {
            bool enabled = false;
            // applyConfig() treats 0 like 1, so only 2 gives a different mode.
            int mode = 0; // 0 adaptive analog, 1 adaptive digital, 2 fixed digital
            // Counted downwards from full scale: 3 means -3 dBFS.
            int target_level_dbfs = 3;
            int compression_gain_db = 9;
            bool enable_limiter = true;
            struct {
                bool enabled = true;
                int startup_min_volume = 0;
                int clipped_level_min = 70;
                bool enable_digital_adaptive = true;
                int clipped_level_step = 15;
                float clipped_ratio_threshold = 0.1f;
                int clipped_wait_frames = 300;
                struct {
                    bool enabled = false;
                    int mode = 0; // clipping-event prediction
                    int window_length = 5;
                    int reference_window_length = 5;
                    int reference_window_delay = 5;
                    float clipping_threshold = -1.0f;
                    float crest_factor_margin = 3.0f;
                    bool use_predicted_step = true;
                } clipping_predictor;
            } analog_gain_controller;
        } gain_controller1;
        struct {
            // This switch is what agcEnabled() reports; when off, it also disables the fixed gain
            // below.
            bool enabled = true;
            struct {
                bool enabled = false;
            } input_volume_controller;
            struct {
                bool enabled = true;
                float headroom_db = 5.0f;
                float max_gain_db = 70.0f;
                float initial_gain_db = 15.0f;
                float max_gain_change_db_per_second = 24.0f;
                float max_output_noise_level_dbfs = -50.0f;
            } adaptive_digital;
            struct {
                // In decibels, applied after the module; 6 dB roughly doubles the samples.
                float gain_db = 0.0f;
            } fixed_digital;
        } gain_controller2;

        QString toString() const;
    };

    // 10 ms at 48000 Hz. For analyzeRender() it counts stereo frames, so one chunk is 960 floats.
    static constexpr int frameSize = 480;

    // Throws if the module can't be created.
    explicit WebRTCAudioProcessor(QObject* parent = nullptr);
    ~WebRTCAudioProcessor() override;

    bool supported() const { return true; }
    bool echoCancellationAllowed() const { return true; }
    bool noiseSuppressionAllowed() const { return true; }

    // Safe from the audio threads (read once per block by the chain).
    bool agcEnabled() const { return m_agcEnabled.load(std::memory_order_relaxed); }
    void setAgcEnabled(bool enabled);
    bool noiseSuppressionEnabled() const { return m_config.noise_suppression.enabled; }
    void setNoiseSuppressionEnabled(bool enabled);
    WebRTCAudioNoiseSuppression::Level noiseSuppressionLevel() const;
    void setNoiseSuppressionLevel(int level);
    int streamDelay() const { return m_streamDelay.load(); }
    void setStreamDelay(int delay);
    bool echoCancellerEnabled() const { return m_config.echo_canceller.enabled; }
    void setEchoCancellerEnabled(bool enabled);

    // Refers to the live record, so a held reference shows later changes.
    const Config& config() const { return m_config; }

    // Must run after a change to m_config; until then the module and the atomics keep the old
    // values.
    void applyConfig();
    // Clears the module's adaptive state.
    void reset(const QString& reason);

    // Mono samples in place, whole 480-sample frames (a shorter rest is left as
    // it is). Capture thread.
    void processCapture(float* samples, int count);
    // Interleaved stereo far-end reference, whole chunks of 480 frames. Mixing thread.
    void analyzeRender(const float* samples, int count);

    Q_INVOKABLE QVariantMap getDebugStats() const;
    // Keys are field paths joined by underscores, such as gain_controller2_fixed_digital_gain_db
    // for gain_controller2.fixed_digital.gain_db.
    Q_INVOKABLE void setDebugConfig(const QVariantMap& config);
    Q_INVOKABLE QString debugGetConfigAsString() const;

    // Frames the module refused (non-zero return codes) since construction.
    std::uint64_t failedFrames() const { return m_failedFrames.load(); }

signals:
    // Sent by the setter and by setDebugConfig(), in both cases after applyConfig() has run.
    void noiseSuppressionEnabledChanged();
    void noiseSuppressionLevelChanged();
    void streamDelayChanged();
    void agcEnabledChanged();

private:
    // Reached from both audio threads, so its counter and time stamp are atomics.
    void noteFailure(int code, const char* what);

    Config m_config;
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    // Mono scratch space of frameSize samples, used only by analyzeRender() once constructed,
    // hence by the mixing thread alone.
    std::vector<float> m_renderBuffer;
    // In milliseconds; setStreamDelay() keeps it at 0 or more.
    std::atomic<int> m_streamDelay { 60 };
    // Copy of gain_controller2.enabled for readers on the audio threads.
    std::atomic<bool> m_agcEnabled { true };
    std::atomic<bool> m_preAmplifier { false };
    // Linear factor, multiplied in only while m_preAmplifier is set.
    std::atomic<float> m_preGain { 1.0f };
    // Linear factor worked out from fixed_digital.gain_db; 1.0 leaves the samples as they are.
    std::atomic<float> m_fixedGain { 1.0f };
    std::atomic<std::uint64_t> m_failedFrames { 0 };
    // Steady-clock milliseconds of the last refusal warning; -1 before the first one.
    std::atomic<long long> m_lastFailureLogMs { -1 };
};
