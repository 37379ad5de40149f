// The process's one audio engine object: device 0 for recording and the
// recording mix, the chosen playback device with its output mixer, the chosen
// recording device whose 20 ms callbacks run the microphone chain (echo
// cancellation, denoiser, voice gate, send gate, mixed-in media audio), the
// recording mixer, and the reports of device opening, closing and loss.
// Devices are opened and closed on the "BassAudioDeviceHandler" thread.
#pragma once

#include "audio/audio_data.h"
#include "audio/audio_pipeline_stage.h"
#include "audio/compressor.h"
#include "audio/device_open_result.h"
#include "audio/engine/bass_compat.h"
#include "audio/vad_detector.h"
#include "audio/webrtc_audio_processor.h"
#include "core/ref_counter.h"
#include "shell/system_utilities.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AudioDevice;
class BassAudioDeviceHandler;
class RnnoiseDenoiser;
class SpeexPreprocessor;

class BassAudioBackend : public QObject {
    Q_OBJECT

public:
    static constexpr int sampleRate = 48000;
    static constexpr int blockSize = 960;
    static constexpr int mediaSlots = 6;
    static constexpr int speechSlots = 21;
    static constexpr int holdLimit = 28800;

    // Throws flog::exception when the denoiser or the preprocessor cannot be made.
    explicit BassAudioBackend(QObject* parent = nullptr);
    ~BassAudioBackend() override;

    static BassAudioBackend* instance();
    // The channel count the media streams create the audio encoder with.
    static int numChannels() { return 1; }

    // How microphone access is asked; answers authorised unless replaced (tests).
    using MicrophoneAccessCheck = std::function<SystemUtilities::DeviceAccess()>;
    static void setMicrophoneAccessCheck(MicrophoneAccessCheck check);

    // Device side, on the handler thread.
    bool setInputDeviceInternal(const QString& id, const QString& name, bool open);
    bool setOutputDeviceInternal(const QString& id, const QString& name, bool open);

    void updateVolume();
    bool addToOutputMixer(HSTREAM stream);
    bool addToRecordingMixer(HSTREAM stream);
    void setAecEnabled(bool enabled);
    bool setMonitorDevice(const AudioDevice* device);
    void setMonitorStage(AudioPipelineStage::Type stage) { m_monitorStage.store(stage); }
    AudioPipelineStage::Type monitorStage() const { return m_monitorStage.load(); }
    void startMonitorCapture() { }

    // Chain controls.
    void setVadLevel(float level);
    float vadThresholdDb() const { return m_vadThresholdDb.load(); }
    void setVadModes(VADDetector::Modes modes);
    VADDetector::Modes vadModes() const { return VADDetector::Modes(m_vadModes.load()); }
    void setMediaCompressorParameter(int index, float value);
    float getMediaCompressorParameter(int index) const;
    QString getMediaCompressorParameterDisplay(int index);
    static QString getMediaCompressorParameterName(int index);
    double processingLoad() const { return m_processingLoad.load(); }
    float peakLevelDb() const { return m_peakLevelDb.load(); }
    void resetPeakLevel() { m_peakLevelReset.store(true); }

    WebRTCAudioProcessor* processor() { return &m_processor; }
    float outputVolume() const { return m_outputVolume; }
    bool muteOutput() const { return m_muteOutput; }
    bool voiceActivityDetected() const { return m_voiceActivityDetected; }
    float microphoneAmp() const { return m_microphoneAmp; }
    bool inputWavePaused() const { return m_inputWavePaused.load(); }
    HSTREAM outputMixer() const { return m_outputMixer.load(); }
    HRECORD recordChannel() const { return m_recordChannel.load(); }
    HSTREAM recordingMixer() const { return m_recordingMixer.load(); }
    BassAudioDeviceHandler* deviceHandler() const { return m_deviceHandler; }
    // Media runs dropped because the media ring was full.
    std::uint64_t droppedMediaRuns() const { return m_droppedMediaRuns.load(); }
    // The most chain runs seen at the same time (one when all is well).
    int maxConcurrentChainRuns() const { return m_maxRunners.load(); }
    // Tests only: every chain run takes at least this long, so that runs from
    // two threads would meet.
    void setChainRunDelayForTesting(int microseconds) { m_chainDelayUs.store(microseconds); }

    // The engine's callbacks, with the backend as user pointer.
    static BOOL recordProc(HRECORD handle, const void* buffer, DWORD length, void* user);
    static void outputDspProc(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user);
    static void recordingMixDspProc(HDSP handle, DWORD channel, void* buffer, DWORD length, void* user);
    static void InputDeviceLostProc(HSYNC handle, DWORD channel, DWORD data, void* user);
    static void OutputDeviceLostProc(HSYNC handle, DWORD channel, DWORD data, void* user);
    static void IOSInterruptionNotifyProc(DWORD status);

    RefCounter testModeRefCounter;
    RefCounter recordingRefCounter;

public slots:
    void setInputDevice(const AudioDevice* inputDevice, bool inputOpen);
    void setOutputDevice(const AudioDevice* outputDevice, bool outputOpen);
    void setOutputVolumeModifier(float outputVolumeModifier);
    void setMuteOutput(bool muteOutput);
    void enableNoiseReduction(bool noiseReduction);
    void setPushToTalkActive(bool active);
    void setInputSendEnabled(bool enabled);
    void inputDeviceLost();
    void outputDeviceLost();
    void processMediaAudio(AudioData audioData);
    void setInputWaveFile(QString filename, bool loop);
    void setInputWavePaused(bool paused);
    void setInputWaveLoop(bool loop);
    float deviceOpenDebugDelay() const;
    void setDeviceOpenDebugDelay(float delay);
    void setRecordingEnabled(bool enabled);
    bool recordingEnabled() const;

signals:
    void inputDeviceStateChanged(audio::DeviceOpenResult result);
    void outputDeviceStateChanged(audio::DeviceOpenResult result);
    void requestOutputDeviceChange(QString id, QString name, bool outputOpen);
    void requestInputDeviceChange(QString id, QString name, bool inputOpen);
    void callInterruptionEnded();
    void audioDataOut(AudioData audioData);
    void testModeAudioDataOut(AudioData audioData);
    void vadProbabilityChanged(float vadProbability);
    void voiceActivityDetectedChanged(bool voiceActivityDetected);
    void vadModesChanged();
    void microphoneAmpChanged(float microphoneAmp);
    void outputMixData(AudioData audioData);
    void recordingEnabledChanged(bool enabled);
    void waveInputFileEnded();

private:
    using Clock = std::chrono::steady_clock;

    void onRecorded(const float* samples, std::size_t count);
    void runChain(float* samples, int n);
    void processCapture(float* samples, int n);
    bool applyPreprocessors(float* samples, int n);
    bool volumeGate(const float* samples, int n);
    bool sendGate(float* samples, int n, bool pass);
    void mixMedia(const float* samples, int n);
    void queueMediaRun(const float* stereo);

    std::atomic<HSTREAM> m_outputMixer { 0 };
    std::atomic<HRECORD> m_recordChannel { 0 };
    std::atomic<HSTREAM> m_recordingMixer { 0 };
    std::atomic<HSTREAM> m_recordingMicStream { 0 };
    std::atomic<HSTREAM> m_recordingMediaStream { 0 };
    std::atomic<double> m_processingLoad { 0.0 };
    std::vector<float> m_mediaRing;
    std::atomic<std::uint64_t> m_mediaWriteIndex { 0 };
    std::atomic<std::uint64_t> m_mediaReadIndex { 0 };
    std::atomic<bool> m_aecEnabled { true };
    std::atomic<bool> m_noiseReductionEnabled { true };
    std::atomic<bool> m_denoiserResetPending { false };
    int m_holdSamples = 0;
    float m_vadProbability = 0.0f;
    float m_microphoneAmp = 0.0f;
    BassAudioDeviceHandler* m_deviceHandler = nullptr;
    QList<float> m_outputSamples;
    std::vector<float> m_recordBuffer;
    WebRTCAudioProcessor m_processor;
    std::unique_ptr<RnnoiseDenoiser> m_denoiser;
    std::unique_ptr<SpeexPreprocessor> m_preprocessor;
    Compressor m_duckingCompressor;
    Compressor m_mediaCompressor;
    Compressor m_outputCompressor;
    Compressor m_recordingCompressor;
    std::uint64_t m_mediaWarmupBlocks = 0;
    float m_outputVolume = 1.0f;
    std::atomic<float> m_vadThresholdDb { -96.0f };
    float m_deviceOpenDebugDelay = 0.0f;
    std::atomic<float> m_peakLevelDb { -96.0f };
    std::atomic<bool> m_peakLevelReset { true };
    std::atomic<bool> m_testMode { false };
    int m_adjacentSpeechFrames = 0;
    std::atomic<bool> m_pushToTalkActive { true };
    std::atomic<bool> m_inputSendEnabled { false };
    bool m_sendGateOpen = false;
    bool m_muteOutput = false;
    bool m_voiceActivityDetected = false;
    bool m_recordingEnabled = false;
    std::atomic<AudioPipelineStage::Type> m_monitorStage { AudioPipelineStage::PostProcessing };
    std::atomic<bool> m_inputWavePaused { false };
    std::vector<float> m_speechRing;
    std::atomic<std::uint64_t> m_speechWriteIndex { 0 };
    std::atomic<std::uint64_t> m_speechReadIndex { 0 };
    std::atomic<int> m_vadModes { 15 };

    // One chain run at a time, whichever thread drives it.
    std::mutex m_chainMutex;
    std::atomic<int> m_runners { 0 };
    std::atomic<int> m_maxRunners { 0 };
    std::atomic<int> m_chainDelayUs { 0 };
    // The rest of a recording callback shorter than a block (recording thread).
    std::array<float, blockSize> m_recordCarry {};
    int m_recordCarryCount = 0;
    // The rest of a media block shorter than a run (the media writer's thread).
    std::array<float, 2 * blockSize> m_mediaCarry {};
    int m_mediaCarryFrames = 0;
    std::array<float, blockSize> m_zeroBlock {};
    std::atomic<std::uint64_t> m_droppedMediaRuns { 0 };
    std::vector<std::int16_t> m_gateBlock;
    std::vector<float> m_stereoBlock;
};
