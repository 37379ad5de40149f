// The one object through which the program and the user interface control the
// audio devices: the input and output device lists kept in step with the
// enumerator, the chosen devices and whether each is wanted open, the open
// state the backend reports back, retries after failures and lost devices, and
// the hold on the program's shutdown while a device is open. It also carries
// the input level meter, the microphone chain's switches and thresholds, the
// looping speaker test sound, the wave-file input and the sound-player factory.
#pragma once

#include "audio/audio_device_model.h"
#include "audio/audio_device_type.h"
#include "audio/audio_pipeline_stage.h"
#include "audio/bass_device_manager.h"
#include "audio/communication_device_model.h"
#include "audio/device_open_result.h"
#include "audio/vad_detector.h"
#include "audio/webrtc_audio_processor.h"
#include "core/ref_counter.h"
#include "core/shutdown_handler.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>
#include <memory>

class AudioPlayerBase;
class BassAudioBackend;

class AudioDeviceManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(AudioDeviceModel* inputDeviceModel READ inputDeviceModel CONSTANT)
    Q_PROPERTY(AudioDeviceModel* outputDeviceModel READ outputDeviceModel CONSTANT)
    Q_PROPERTY(CommunicationDeviceModel* communicationDeviceModel READ communicationDeviceModel CONSTANT)
    Q_PROPERTY(bool inputOpen READ inputOpen WRITE setInputOpen NOTIFY inputOpenChanged)
    Q_PROPERTY(AudioDevice* inputDevice READ inputDevice WRITE setInputDevice NOTIFY inputDeviceChanged)
    Q_PROPERTY(State inputState READ inputState NOTIFY inputStateChanged)
    Q_PROPERTY(bool outputOpen READ outputOpen WRITE setOutputOpen NOTIFY outputOpenChanged)
    Q_PROPERTY(AudioDevice* outputDevice READ outputDevice WRITE setOutputDevice NOTIFY outputDeviceChanged)
    Q_PROPERTY(State outputState READ outputState NOTIFY outputStateChanged)
    Q_PROPERTY(bool enableInputDeviceList READ enableInputDeviceList WRITE setEnableInputDeviceList NOTIFY
            enableInputDeviceListChanged)
    Q_PROPERTY(bool enableOutputDeviceList READ enableOutputDeviceList WRITE setEnableOutputDeviceList NOTIFY
            enableOutputDeviceListChanged)
    Q_PROPERTY(bool microphoneAccessDenied READ microphoneAccessDenied WRITE setMicrophoneAccessDenied NOTIFY
            microphoneAccessDeniedChanged)
    Q_PROPERTY(bool userInteractionRequired READ userInteractionRequired NOTIFY userInteractionRequiredChanged)

    Q_PROPERTY(bool pushToTalkActive READ pushToTalkActive WRITE setPushToTalkActive NOTIFY pushToTalkActiveChanged)
    Q_PROPERTY(bool inputSendEnabled READ inputSendEnabled WRITE setInputSendEnabled NOTIFY inputSendEnabledChanged)
    Q_PROPERTY(RefCounter* testModeRefCounter READ testModeRefCounter CONSTANT)
    Q_PROPERTY(float decibel READ decibel NOTIFY decibelChanged)
    Q_PROPERTY(bool decibelUpdateEnabled READ decibelUpdateEnabled WRITE setDecibelUpdateEnabled NOTIFY
            decibelUpdateEnabledChanged)
    Q_PROPERTY(float vadLevelWithoutDenoiser READ vadLevelWithoutDenoiser WRITE setVadLevelWithoutDenoiser NOTIFY
            effectiveVadLevelChanged)
    Q_PROPERTY(float vadLevelWithDenoiser READ vadLevelWithDenoiser WRITE setVadLevelWithDenoiser NOTIFY
            effectiveVadLevelChanged)
    Q_PROPERTY(float vadLevelMaximum READ vadLevelMaximum CONSTANT)
    Q_PROPERTY(float volumeOutputModifierMin READ volumeOutputModifierMin CONSTANT)
    Q_PROPERTY(float volumeOutputModifierMax READ volumeOutputModifierMax CONSTANT)
    Q_PROPERTY(float volumeOutputModifier READ volumeOutputModifier WRITE setVolumeOutputModifier NOTIFY
            volumeOutputModifierChanged)
    Q_PROPERTY(bool muteOutput READ muteOutput WRITE setMuteOutput NOTIFY muteOutputChanged)
    Q_PROPERTY(bool playTestSound READ playTestSound WRITE setPlayTestSound NOTIFY playTestSoundChanged)
    Q_PROPERTY(bool aecAvailable READ aecAvailable CONSTANT)
    Q_PROPERTY(bool aecEnabled READ aecEnabled WRITE setAecEnabled NOTIFY aecEnabledChanged)
    Q_PROPERTY(WebRTCAudioProcessor* webRTCAudioProcessor READ webRTCAudioProcessor CONSTANT)
    Q_PROPERTY(VADDetector::Modes vadModes READ vadModes WRITE setVadModes NOTIFY vadModesChanged)
    Q_PROPERTY(bool noiseReductionEnabled READ noiseReductionEnabled WRITE setNoiseReductionEnabled NOTIFY
            noiseReductionEnabledChanged)
    Q_PROPERTY(bool voiceActivityDetected READ voiceActivityDetected NOTIFY voiceActivityDetectedChanged)
    Q_PROPERTY(AudioDevice* monitorDevice READ monitorDevice WRITE setMonitorDevice NOTIFY monitorDeviceChanged)
    Q_PROPERTY(AudioPipelineStage::Type monitorStage READ monitorStage WRITE setMonitorStage NOTIFY monitorStageChanged)
    Q_PROPERTY(bool monitorCaptureEnabled READ monitorCaptureEnabled WRITE setMonitorCaptureEnabled NOTIFY
            monitorCaptureEnabledChanged)
    Q_PROPERTY(QString waveInputFile READ waveInputFile WRITE setWaveInputFile NOTIFY waveInputFileChanged)
    Q_PROPERTY(bool waveInputPaused READ waveInputPaused WRITE setWaveInputPaused NOTIFY waveInputPausedChanged)
    Q_PROPERTY(bool waveInputLoop READ waveInputLoop WRITE setWaveInputLoop NOTIFY waveInputLoopChanged)
    Q_PROPERTY(WaveInputState waveInputState READ waveInputState NOTIFY waveInputStateChanged)
    Q_PROPERTY(float deviceOpenDebugDelay READ deviceOpenDebugDelay WRITE setDeviceOpenDebugDelay NOTIFY
            deviceOpenDebugDelayChanged)

public:
    enum State {
        Closed = 0,
        Open = 1,
        Error = 2,
    };
    Q_ENUM(State)

    enum WaveInputState {
        Stopped = 0,
        Playing = 1,
        Paused = 2,
    };
    Q_ENUM(WaveInputState)

    static constexpr std::chrono::milliseconds defaultRetryInterval { 5000 };
    static constexpr int decibelIntervalMs = 100;
    static constexpr float vadLevelMax = 0.85f;
    // The library release the audio code is written for (2.4).
    static constexpr unsigned expectedLibraryRelease = 0x0204;
    static constexpr const char* testSoundUrl = "qrc:/qt/qml/Corvane/Assets/Sounds/speaker_test.wav";

    AudioDeviceManager(ShutdownRegistry* registry, QObject* parent);
    ~AudioDeviceManager() override;

    AudioDeviceModel* inputDeviceModel() const { return m_inputDeviceModel; }
    AudioDeviceModel* outputDeviceModel() const { return m_outputDeviceModel; }
    CommunicationDeviceModel* communicationDeviceModel() const { return m_communicationDeviceModel; }
    BassAudioBackend* backend() const { return m_backend; }
    // The enumerator while it exists (it ends with the shutdown).
    BassDeviceManager* deviceEnumerator() const { return m_enumerator.data(); }

    bool inputOpen() const { return m_inputOpen; }
    void setInputOpen(bool open);
    AudioDevice* inputDevice() const { return m_inputDevice; }
    void setInputDevice(AudioDevice* device);
    State inputState() const { return m_inputState; }
    bool outputOpen() const { return m_outputOpen; }
    void setOutputOpen(bool open);
    AudioDevice* outputDevice() const { return m_outputDevice; }
    void setOutputDevice(AudioDevice* device);
    State outputState() const { return m_outputState; }
    bool enableInputDeviceList() const { return m_enableInputDeviceList; }
    void setEnableInputDeviceList(bool enabled);
    bool enableOutputDeviceList() const { return m_enableOutputDeviceList; }
    void setEnableOutputDeviceList(bool enabled);
    bool microphoneAccessDenied() const { return m_microphoneAccessDenied; }
    void setMicrophoneAccessDenied(bool denied);
    bool userInteractionRequired() const { return false; }

    bool pushToTalkActive() const { return m_pushToTalkActive; }
    void setPushToTalkActive(bool active);
    bool inputSendEnabled() const { return m_inputSendEnabled; }
    void setInputSendEnabled(bool enabled);
    RefCounter* testModeRefCounter() const;
    float decibel() const { return m_decibel; }
    bool decibelUpdateEnabled() const { return m_decibelUpdateEnabled; }
    void setDecibelUpdateEnabled(bool enabled);
    float vadLevelWithoutDenoiser() const { return m_vadLevelWithoutDenoiser; }
    float vadLevelWithDenoiser() const { return m_vadLevelWithDenoiser; }
    float vadLevelMaximum() const { return vadLevelMax; }
    float volumeOutputModifierMin() const { return 0.0f; }
    float volumeOutputModifierMax() const { return 1.2f; }
    float volumeOutputModifier() const { return m_volumeOutputModifier; }
    bool muteOutput() const { return m_muteOutput; }
    bool playTestSound() const { return m_playTestSound; }
    void setPlayTestSound(bool on);
    bool aecAvailable() const;
    bool aecEnabled() const { return m_aecEnabled; }
    void setAecEnabled(bool enabled);
    WebRTCAudioProcessor* webRTCAudioProcessor() const;
    VADDetector::Modes vadModes() const;
    void setVadModes(VADDetector::Modes modes);
    bool noiseReductionEnabled() const { return m_noiseReductionEnabled; }
    bool voiceActivityDetected() const;
    // The backend accepts no monitor device, so there never is one.
    AudioDevice* monitorDevice() const { return nullptr; }
    void setMonitorDevice(AudioDevice* device);
    AudioPipelineStage::Type monitorStage() const;
    void setMonitorStage(AudioPipelineStage::Type stage);
    // The backend keeps no monitor recording, so this reads false.
    bool monitorCaptureEnabled() const { return false; }
    void setMonitorCaptureEnabled(bool enabled);
    QString waveInputFile() const { return m_waveInputFile; }
    void setWaveInputFile(const QString& filename);
    bool waveInputPaused() const { return m_waveInputPaused; }
    void setWaveInputPaused(bool paused);
    bool waveInputLoop() const { return m_waveInputLoop; }
    void setWaveInputLoop(bool loop);
    WaveInputState waveInputState() const;
    float deviceOpenDebugDelay() const;
    void setDeviceOpenDebugDelay(float delay);

    // The player of the test sound while it plays.
    AudioPlayerBase* testSoundPlayer() const { return m_testSoundPlayer.get(); }
    bool decibelTimerActive() const { return m_decibelTimer.isActive(); }

    // A new player owned by the caller, or null after one ERRO record: a sound
    // file (a sample, else a music module), or float samples from memory.
    static AudioPlayerBase* getAudioPlayer(const QString& filename);
    static AudioPlayerBase* getAudioPlayer(QList<float> samples, int channels, int sampleRate);

    // The meter's reading for a block level in dB: -50 dB and below is 0, +20 dB is 1.
    static float levelFromDecibel(float db);
    // Logs the library's version and warns unless it is a 2.4 release; true when it is.
    bool checkLibraryVersion(unsigned version);

    // Tests only: the wait before a failed device is requested again.
    void setRetryInterval(std::chrono::milliseconds interval);

    Q_INVOKABLE void waveInputPlay();
    Q_INVOKABLE void waveInputStop();

public slots:
    void updateDeviceList();
    void updateInputDevice();
    void updateOutputDevice();
    void onDeviceRemoved(AudioDevice* device);
    void onDeviceLost(AudioDeviceType type, bool tryReopen = false);

    void setVadLevel(float level);
    void setVadLevelWithDenoiser(float level);
    void setVadLevelWithoutDenoiser(float level);
    void setMuteOutput(bool muteOutput);
    void setVolumeOutputModifier(float value);
    void setNoiseReductionEnabled(bool noiseReductionEnabled);
    double getCPU() const;
    void setMediaCompressorParameter(int index, float value);
    float getMediaCompressorParameter(int index) const;
    QString getMediaCompressorParameterDisplay(int index) const;
    QString getMediaCompressorParameterName(int index) const;
    void onDecibelTimerTick();
    void updateDecibelTimer();
    void updateTestSoundPlayback();

signals:
    void inputOpenChanged(bool opened);
    void inputDeviceChanged(AudioDevice* device);
    void inputStateChanged(AudioDeviceManager::State state);
    void outputOpenChanged(bool opened);
    void outputDeviceChanged(AudioDevice* device);
    void outputStateChanged(AudioDeviceManager::State state);
    void enableInputDeviceListChanged(bool enabled);
    void enableOutputDeviceListChanged(bool enabled);
    void microphoneAccessDeniedChanged(bool microphoneAccessDenied);
    void userInteractionRequiredChanged(bool userInteractionRequired);
    void inputDeviceReady();
    void outputDeviceReady();
    void audioDeviceListsUpdated();
    void currentInputDeviceLost();
    void currentOutputDeviceLost();

    void pushToTalkActiveChanged(bool pushToTalkActive);
    void inputSendEnabledChanged(bool enabled);
    void decibelChanged(float decibel);
    void decibelUpdateEnabledChanged(bool enabled);
    void effectiveVadLevelChanged(float vadLevel);
    void vadLevelWithDenoiserChanged(float vadLevelWithDenoiser);
    void vadLevelWithoutDenoiserChanged(float vadLevelWithoutDenoiser);
    void volumeOutputModifierChanged(float volumeOutputModifier);
    void muteOutputChanged(bool muteOutput);
    void playTestSoundChanged(bool playTestSound);
    void aecEnabledChanged(bool enabled);
    void vadModesChanged();
    void noiseReductionEnabledChanged(bool noiseReductionEnabled);
    void voiceActivityDetectedChanged(bool voiceActivityDetected);
    void vadProbabilityChanged(float vadProbability);
    void microphoneAmpChanged(float microphoneAmp);
    void monitorDeviceChanged(AudioDevice* device);
    void monitorStageChanged();
    void monitorCaptureEnabledChanged(bool enabled);
    void waveInputFileChanged(QString filename);
    void waveInputPausedChanged(bool paused);
    void waveInputLoopChanged(bool loop);
    void waveInputStateChanged(AudioDeviceManager::WaveInputState state);
    void deviceOpenDebugDelayChanged(float delay);

private:
    void onInputAnswer(audio::DeviceOpenResult result);
    void onOutputAnswer(audio::DeviceOpenResult result);
    void setInputState(State state);
    void setOutputState(State state);
    void onShutdownRequested();
    void releaseEnumerator();
    void rescan();
    void destroyTestSoundPlayer();
    // False (after a WARN) for NaN and infinities.
    bool acceptFloat(const char* what, float value) const;
    void storeVadLevel(bool withDenoiser, float level);

    ShutdownMonitor m_monitor;
    AudioDeviceModel* m_inputDeviceModel;
    AudioDeviceModel* m_outputDeviceModel;
    CommunicationDeviceModel* m_communicationDeviceModel;
    BassAudioBackend* m_backend = nullptr;
    QPointer<BassDeviceManager> m_enumerator;
    QTimer m_inputRetryTimer;
    QTimer m_outputRetryTimer;
    std::chrono::milliseconds m_retryInterval = defaultRetryInterval;
    QObject* m_inputOpenGuard = nullptr;
    QObject* m_outputOpenGuard = nullptr;

    bool m_inputOpen = false;
    AudioDevice* m_inputDevice = nullptr;
    State m_inputState = Closed;
    bool m_outputOpen = false;
    AudioDevice* m_outputDevice = nullptr;
    State m_outputState = Closed;
    bool m_enableInputDeviceList = true;
    bool m_enableOutputDeviceList = true;
    bool m_microphoneAccessDenied = false;

    bool m_pushToTalkActive = false;
    bool m_inputSendEnabled = true;
    float m_decibel = 0.0f;
    bool m_decibelUpdateEnabled = false;
    float m_vadLevelWithoutDenoiser = -1.0f;
    float m_vadLevelWithDenoiser = -1.0f;
    float m_volumeOutputModifier = -1.0f;
    bool m_muteOutput = false;
    bool m_playTestSound = false;
    bool m_aecEnabled = true;
    bool m_noiseReductionEnabled = true;
    QString m_waveInputFile;
    bool m_waveInputPaused = false;
    bool m_waveInputLoop = true;
    QTimer m_decibelTimer;
    std::unique_ptr<AudioPlayerBase> m_testSoundPlayer;
};
