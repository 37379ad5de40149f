/*
 * Turns wishes (which device, open or not, which levels) into requests to the audio backend and
 * turns the backend's answers into states and signals. Setters store a value and emit; connections
 * made in the constructor carry most changes to the backend or to an update method that works out
 * the request afresh from the members. An open is only a request: the state follows when the
 * backend answers, and an Error state arms a timer that asks again. Device lists come from an
 * enumerator on its own thread, which is let go at shutdown while the backend stays until
 * destruction.
 */
#include "audio/audio_device_manager.h"

#include "audio/audio_player_base.h"
#include "audio/bass_audio_backend.h"
#include "audio/bass_audio_file_player.h"
#include "audio/bass_device_manager.h"
#include "audio/bass_music_file_player.h"
#include "audio/communication_device_model.h"
#include "audio/engine/bass_compat.h"
#include "audio/webrtc_audio_processor.h"
#include "core/ref_counter.h"
#include "flog.h"
#include "utils.h"

#include <QMutex>
#include <QSet>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace {

// A sound file no player can load is reported the first time only: the views
// ask for their sounds again on every event that plays them.
bool firstLoadFailureOf(const QString& filename)
{
    // The mutex and the set are shared by all callers in the process. Names are never taken out,
    // so a file that loads later and then fails again stays unreported.
    static QMutex mutex;
    static QSet<QString> failed;
    QMutexLocker lock(&mutex);
    if (failed.contains(filename))
        return false;
    failed.insert(filename);
    return true;
}

// Equal within Qt's fuzzy rule applied to 1 + value (values near zero compare sensibly).
bool fuzzyEqual(float a, float b) { return qFuzzyCompare(1.0f + a, 1.0f + b); }

QString versionText(unsigned version)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((version >> 24) & 0xff)
        .arg((version >> 16) & 0xff)
        .arg((version >> 8) & 0xff)
        .arg(version & 0xff);
}

} // namespace

// The order matters: the backend and the connections must be in place before the first device is
// chosen, because that choice reaches the backend only through the change signals.
AudioDeviceManager::AudioDeviceManager(ShutdownRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_monitor(registry, this)
    , m_inputDeviceModel(new AudioDeviceModel(AudioDeviceType::Input, this))
    , m_outputDeviceModel(new AudioDeviceModel(AudioDeviceType::Output, this))
    , m_communicationDeviceModel(new CommunicationDeviceModel(this))
    , m_inputRetryTimer(this)
    , m_outputRetryTimer(this)
    , m_decibelTimer(this)
{
    connect(&m_monitor, &ShutdownMonitor::shutdownRequested, this, &AudioDeviceManager::onShutdownRequested);

    checkLibraryVersion(BASS_GetVersion());

    // The enumerator scans once here, then on its own thread.
    auto* enumerator = new BassDeviceManager();
    m_enumerator = enumerator;
    // Once the enumerator lives on its own thread, a signal it emits there is queued, so
    // updateDeviceList runs on this object's thread and the models are not touched from the other
    // one.
    connect(enumerator, &BassDeviceManager::deviceListChanged, this, &AudioDeviceManager::updateDeviceList);
    m_monitor.addObject(enumerator);
    utils::moveToNewThread(enumerator, QStringLiteral("BassDeviceManager"));

    m_backend = new BassAudioBackend(this);
    // The start values are handed over directly. The signals connected below fire on changes only,
    // so a switch that never changes would otherwise not be passed on.
    m_backend->setAecEnabled(m_aecEnabled);
    m_backend->setPushToTalkActive(m_pushToTalkActive);
    m_backend->setInputSendEnabled(m_inputSendEnabled);

    connect(m_backend, &BassAudioBackend::inputDeviceStateChanged, this, &AudioDeviceManager::onInputAnswer);
    connect(m_backend, &BassAudioBackend::outputDeviceStateChanged, this, &AudioDeviceManager::onOutputAnswer);
    // The open flag, the chosen device and the retry timer all lead to the same slot. It ignores
    // what triggered it and reads the members, so the order in which flag and device are set does
    // not matter.
    connect(this, &AudioDeviceManager::inputOpenChanged, this, &AudioDeviceManager::updateInputDevice);
    connect(this, &AudioDeviceManager::inputDeviceChanged, this, &AudioDeviceManager::updateInputDevice);
    connect(&m_inputRetryTimer, &QTimer::timeout, this, &AudioDeviceManager::updateInputDevice);
    connect(this, &AudioDeviceManager::outputOpenChanged, this, &AudioDeviceManager::updateOutputDevice);
    connect(this, &AudioDeviceManager::outputDeviceChanged, this, &AudioDeviceManager::updateOutputDevice);
    connect(&m_outputRetryTimer, &QTimer::timeout, this, &AudioDeviceManager::updateOutputDevice);
    connect(this, &AudioDeviceManager::enableInputDeviceListChanged, this, [this](bool enabled) {
        if (!enabled) {
            // The Error state drops the open guard and arms the retry before updateDeviceList
            // below hands the model an empty list.
            setInputState(Error);
            rescan();
        }
        updateDeviceList();
    });
    connect(this, &AudioDeviceManager::enableOutputDeviceListChanged, this, [this](bool enabled) {
        if (!enabled) {
            // The player goes before the state changes, so it is no longer there when listeners
            // hear that the output has failed.
            destroyTestSoundPlayer();
            setOutputState(Error);
            rescan();
        }
        updateDeviceList();
    });
    connect(m_inputDeviceModel, &AudioDeviceModel::deviceRemoved, this, &AudioDeviceManager::onDeviceRemoved);
    connect(m_outputDeviceModel, &AudioDeviceModel::deviceRemoved, this, &AudioDeviceManager::onDeviceRemoved);

    connect(m_backend, &BassAudioBackend::voiceActivityDetectedChanged, this,
        &AudioDeviceManager::voiceActivityDetectedChanged);
    connect(m_backend, &BassAudioBackend::vadProbabilityChanged, this, &AudioDeviceManager::vadProbabilityChanged);
    connect(m_backend, &BassAudioBackend::microphoneAmpChanged, this, &AudioDeviceManager::microphoneAmpChanged);
    connect(m_backend, &BassAudioBackend::vadModesChanged, this, &AudioDeviceManager::vadModesChanged);
    connect(m_backend, &BassAudioBackend::waveInputFileEnded, this, &AudioDeviceManager::waveInputStop);
    connect(this, &AudioDeviceManager::aecEnabledChanged, m_backend, &BassAudioBackend::setAecEnabled);
    connect(this, &AudioDeviceManager::effectiveVadLevelChanged, m_backend, &BassAudioBackend::setVadLevel);
    connect(
        this, &AudioDeviceManager::volumeOutputModifierChanged, m_backend, &BassAudioBackend::setOutputVolumeModifier);
    connect(this, &AudioDeviceManager::muteOutputChanged, m_backend, &BassAudioBackend::setMuteOutput);
    connect(this, &AudioDeviceManager::pushToTalkActiveChanged, m_backend, &BassAudioBackend::setPushToTalkActive);
    connect(this, &AudioDeviceManager::inputSendEnabledChanged, m_backend, &BassAudioBackend::setInputSendEnabled);
    // The loop flag is read when the file changes and travels with it; a later change of the flag
    // alone goes through setWaveInputLoop.
    connect(this, &AudioDeviceManager::waveInputFileChanged, m_backend,
        [this](const QString& filename) { m_backend->setInputWaveFile(filename, m_waveInputLoop); });
    connect(this, &AudioDeviceManager::waveInputPausedChanged, m_backend, &BassAudioBackend::setInputWavePaused);
    connect(&m_decibelTimer, &QTimer::timeout, this, &AudioDeviceManager::onDecibelTimerTick);
    connect(this, &AudioDeviceManager::playTestSoundChanged, this, &AudioDeviceManager::updateTestSoundPlayback);
    connect(this, &AudioDeviceManager::decibelUpdateEnabledChanged, this, &AudioDeviceManager::updateDecibelTimer);
    // The meter depends on the switch and on the input state, so both signals must reach
    // updateDecibelTimer.
    connect(this, &AudioDeviceManager::inputStateChanged, this, &AudioDeviceManager::updateDecibelTimer);

    m_inputRetryTimer.setObjectName(QStringLiteral("inputRetryTimer"));
    m_outputRetryTimer.setObjectName(QStringLiteral("outputRetryTimer"));
    m_decibelTimer.setObjectName(QStringLiteral("decibelTimer"));
    m_decibelTimer.setInterval(decibelIntervalMs);
    m_inputRetryTimer.setSingleShot(true);
    m_outputRetryTimer.setSingleShot(true);
    // Exactly the wait, not a slot that coarse timers share.
    m_inputRetryTimer.setTimerType(Qt::PreciseTimer);
    m_outputRetryTimer.setTimerType(Qt::PreciseTimer);
    // Fills the models and picks the first devices. It has to follow the connections above, or the
    // picks would not lead to a request to the backend.
    updateDeviceList();
    if (!m_inputDevice)
        setInputDevice(m_inputDeviceModel->preferredDevice());
    if (!m_outputDevice)
        setOutputDevice(m_outputDeviceModel->preferredDevice());
}

// The backend is deleted here by hand. Left to QObject's child cleanup it would go only after this
// class's members, such as the monitor and the timers, were already destroyed.
AudioDeviceManager::~AudioDeviceManager()
{
    // Does nothing when the shutdown request has already released the enumerator.
    releaseEnumerator();
    m_decibelTimer.stop();
    m_testSoundPlayer.reset();
    delete m_inputOpenGuard;
    delete m_outputOpenGuard;
    m_inputOpenGuard = nullptr;
    m_outputOpenGuard = nullptr;
    // The backend reports its devices closed as it goes; nothing here listens any more.
    disconnect(m_backend, nullptr, this, nullptr);
    delete m_backend;
    m_backend = nullptr;
}

bool AudioDeviceManager::checkLibraryVersion(unsigned version)
{
    FLOG_INFO << "BASS version" << flog::makeField("obj", this) << flog::makeField("version", versionText(version));
    // Only the upper two bytes must agree: 0x02041100 and 0x02040F00 both shift down to 0x0204 and
    // count as the same release. The constructor ignores the result, so a mismatch is logged and
    // the start goes on.
    if ((version >> 16) == expectedLibraryRelease)
        return true;
    FLOG_WARNING << "Unexpected BASS version" << flog::makeField("obj", this)
                 << flog::makeField("libraryVersion", version)
                 << flog::makeField("headerVersion", expectedLibraryRelease);
    return false;
}

// Read when a timer is started, so a retry already waiting keeps its old interval.
void AudioDeviceManager::setRetryInterval(std::chrono::milliseconds interval) { m_retryInterval = interval; }

// ---- device lists ------------------------------------------------------------------------

void AudioDeviceManager::updateDeviceList()
{
    // Only during the shutdown: the lists stay as they are.
    if (!m_enumerator)
        return;
    QList<AudioDeviceInfo> inputs = m_enumerator->getDevices(false);
    // The marking works on the whole list and comes before the model sees it, so the entries
    // arrive with the flag already set.
    AudioDeviceModel::markLikelyHeadsets(inputs);
    if (!m_enableInputDeviceList) {
        FLOG_INFO << "audio input device list is disabled" << flog::makeField("obj", this);
        inputs.clear();
    }
    // A removal the model reports during this call runs onDeviceRemoved, which replaces the
    // current device. The check after it covers the case where no device was chosen so far.
    m_inputDeviceModel->updateDeviceList(inputs);
    if (!m_inputDevice)
        setInputDevice(m_inputDeviceModel->preferredDevice());

    QList<AudioDeviceInfo> outputs = m_enumerator->getDevices(true);
    AudioDeviceModel::markLikelyHeadsets(outputs);
    if (!m_enableOutputDeviceList) {
        FLOG_INFO << "audio output device list is disabled" << flog::makeField("obj", this);
        outputs.clear();
    }
    m_outputDeviceModel->updateDeviceList(outputs);
    if (!m_outputDevice)
        setOutputDevice(m_outputDeviceModel->preferredDevice());

    // Emitted after both models are updated, so a listener does not see new inputs beside old
    // outputs.
    emit audioDeviceListsUpdated();
}

void AudioDeviceManager::rescan()
{
    // The enumerator is gone after the shutdown request, while late backend answers can still ask
    // for a rescan.
    if (m_enumerator)
        m_enumerator->rescan();
}

void AudioDeviceManager::setEnableInputDeviceList(bool enabled)
{
    if (m_enableInputDeviceList == enabled)
        return;
    m_enableInputDeviceList = enabled;
    emit enableInputDeviceListChanged(enabled);
}

void AudioDeviceManager::setEnableOutputDeviceList(bool enabled)
{
    if (m_enableOutputDeviceList == enabled)
        return;
    m_enableOutputDeviceList = enabled;
    emit enableOutputDeviceListChanged(enabled);
}

void AudioDeviceManager::setMicrophoneAccessDenied(bool denied)
{
    if (m_microphoneAccessDenied == denied)
        return;
    m_microphoneAccessDenied = denied;
    emit microphoneAccessDeniedChanged(denied);
}

// ---- device choice -----------------------------------------------------------------------

void AudioDeviceManager::setInputDevice(AudioDevice* device)
{
    if (m_inputDevice == device)
        return;
    FLOG_DEBUG << "set input device" << flog::makeField("obj", this) << flog::makeField("old", m_inputDevice)
               << flog::makeField("new", device);
    // Stored before the signal because updateInputDevice, which is connected to it, reads the
    // member and not the argument. Null is a valid choice and leads to a request with wantsOpen
    // false.
    m_inputDevice = device;
    emit inputDeviceChanged(device);
}

void AudioDeviceManager::setOutputDevice(AudioDevice* device)
{
    if (m_outputDevice == device)
        return;
    FLOG_DEBUG << "set output device" << flog::makeField("obj", this) << flog::makeField("old", m_outputDevice)
               << flog::makeField("new", device);
    m_outputDevice = device;
    emit outputDeviceChanged(device);
}

void AudioDeviceManager::setInputOpen(bool open)
{
    // This is the wish and not the state: m_inputState changes only with an answer or a reported
    // loss, so the two may differ for a while.
    if (m_inputOpen == open)
        return;
    FLOG_DEBUG << "setting input device open" << flog::makeField("obj", this) << flog::makeField("open", open);
    m_inputOpen = open;
    emit inputOpenChanged(open);
}

void AudioDeviceManager::setOutputOpen(bool open)
{
    if (m_outputOpen == open)
        return;
    FLOG_DEBUG << "setting output device open" << flog::makeField("obj", this) << flog::makeField("open", open);
    m_outputOpen = open;
    emit outputOpenChanged(open);
}

void AudioDeviceManager::onDeviceRemoved(AudioDevice* device)
{
    if (device && device == m_inputDevice) {
        FLOG_DEBUG << "input AudioDevice removed" << flog::makeField("obj", this) << flog::makeField("device", device);
        // The replacement is chosen before the loss is announced, so a listener to the loss signal
        // already finds the new device. With no preferred device the choice becomes null and the
        // input is asked to close.
        setInputDevice(m_inputDeviceModel->preferredDevice());
        emit currentInputDeviceLost();
    }
    if (device && device == m_outputDevice) {
        FLOG_DEBUG << "output AudioDevice destroyed" << flog::makeField("obj", this)
                   << flog::makeField("device", device);
        setOutputDevice(m_outputDeviceModel->preferredDevice());
        emit currentOutputDeviceLost();
    }
}

void AudioDeviceManager::updateInputDevice()
{
    // All three conditions are needed. With a device chosen and the flag set but shutdown
    // requested, the result is a close, so a late retry cannot open the device again.
    const bool wantsOpen = m_inputDevice && m_inputOpen && !m_monitor.isShutdownRequested();
    // A waiting retry would only repeat the request made below. If this one fails too, the Error
    // answer arms the timer again.
    m_inputRetryTimer.stop();
    FLOG_DEBUG << "update input device" << flog::makeField("obj", this) << flog::makeField("wantsOpen", wantsOpen)
               << flog::makeField("isOpen", m_inputState == Open) << flog::makeField("inputDevice", m_inputDevice);
    // A refusal says something only while the microphone is wanted; without this the flag would
    // stay set after the user gave up opening it.
    if (!wantsOpen)
        setMicrophoneAccessDenied(false);
    // Sent even when the device is already open, because the device itself may have changed. The
    // result comes back through onInputAnswer.
    m_backend->setInputDevice(m_inputDevice, wantsOpen);
}

void AudioDeviceManager::updateOutputDevice()
{
    const bool wantsOpen = m_outputDevice && m_outputOpen && !m_monitor.isShutdownRequested();
    m_outputRetryTimer.stop();
    // Requested anew: the test sound comes back once the device reports open.
    if (m_outputState == Open)
        destroyTestSoundPlayer();
    FLOG_DEBUG << "update output device" << flog::makeField("obj", this) << flog::makeField("wantsOpen", wantsOpen)
               << flog::makeField("isOpen", m_outputState == Open) << flog::makeField("outputDevice", m_outputDevice);
    // Also sent for a close or a null device, so the backend hears about each update and not just
    // about opens.
    m_backend->setOutputDevice(m_outputDevice, wantsOpen);
}

// ---- backend answers ---------------------------------------------------------------------

void AudioDeviceManager::onInputAnswer(audio::DeviceOpenResult result)
{
    // Set before the state changes, so a listener to the Error state can already tell a refusal
    // from another failure. Any other answer clears the flag.
    setMicrophoneAccessDenied(result == audio::AccessDenied);
    switch (result) {
    case audio::Opened:
        setInputState(Open);
        // Sent for each Opened answer, even when the state was Open before and inputStateChanged
        // therefore stays silent, as after a switch between two devices.
        emit inputDeviceReady();
        break;
    case audio::Closed:
        setInputState(Closed);
        break;
    // A refusal is retried like any other error, so access granted later can be picked up without
    // a new request from outside.
    case audio::AccessDenied:
    case audio::Error:
        setInputState(Error);
        break;
    case audio::DeviceLost:
        // The Error state drops the guard and arms the retry, and updateInputDevice then stops
        // that timer and asks at once. The order matters: the other way round the timer would stay
        // armed beside the new request.
        setInputState(Error);
        updateInputDevice();
        rescan();
        break;
    }
}

void AudioDeviceManager::onOutputAnswer(audio::DeviceOpenResult result)
{
    switch (result) {
    case audio::Opened:
        setOutputState(Open);
        emit outputDeviceReady();
        break;
    case audio::Closed:
        setOutputState(Closed);
        break;
    case audio::AccessDenied:
    case audio::Error:
        setOutputState(Error);
        break;
    case audio::DeviceLost:
        // The player is dropped before the new request, so it does not outlive the device it was
        // started on.
        destroyTestSoundPlayer();
        setOutputState(Error);
        updateOutputDevice();
        rescan();
        break;
    }
    // Follows every answer and not just a state change. A switch while open destroys the player
    // but leaves the state at Open, so the next Opened answer changes no state and only this call
    // brings the sound back.
    updateTestSoundPlayback();
}

void AudioDeviceManager::setInputState(State state)
{
    // Guard and timer are handled before the check for an unchanged state. A second Error in a row
    // is no change, yet it must arm the single-shot timer again, or the retries would end after
    // the first one.
    if (state != Open) {
        delete m_inputOpenGuard;
        m_inputOpenGuard = nullptr;
        if (state == Error)
            m_inputRetryTimer.start(m_retryInterval);
    } else if (!m_inputOpenGuard && !m_monitor.isShutdownRequested()) {
        // An open asked for before the shutdown's request may answer after it; the monitor
        // takes no object then (it would only log the refusal), and the close asked for at
        // the request follows.
        m_inputOpenGuard = new QObject(this);
        // The guard is an empty object that stands for the open input in the shutdown monitor; it
        // is deleted as soon as the state leaves Open.
        m_inputOpenGuard->setObjectName(QStringLiteral("inputOpenGuard"));
        m_monitor.addObject(m_inputOpenGuard);
    }
    // From here on only real changes count: repeated errors are neither logged nor signalled
    // again.
    if (state == m_inputState)
        return;
    FLOG_DEBUG << "input audio device state changed" << flog::makeField("obj", this)
               << flog::makeField("prevState", m_inputState) << flog::makeField("newState", state);
    m_inputState = state;
    emit inputStateChanged(state);
}

void AudioDeviceManager::setOutputState(State state)
{
    // Works as for the input, with its own guard and timer, so one direction can retry while the
    // other stays open.
    if (state != Open) {
        delete m_outputOpenGuard;
        m_outputOpenGuard = nullptr;
        if (state == Error)
            m_outputRetryTimer.start(m_retryInterval);
    } else if (!m_outputOpenGuard && !m_monitor.isShutdownRequested()) {
        // No guard for an open that answers after the shutdown's request (see the input's).
        m_outputOpenGuard = new QObject(this);
        m_outputOpenGuard->setObjectName(QStringLiteral("outputOpenGuard"));
        m_monitor.addObject(m_outputOpenGuard);
    }
    if (state == m_outputState)
        return;
    FLOG_DEBUG << "output audio device state changed" << flog::makeField("obj", this)
               << flog::makeField("prevState", m_outputState) << flog::makeField("newState", state);
    m_outputState = state;
    emit outputStateChanged(state);
}

void AudioDeviceManager::onDeviceLost(AudioDeviceType type, bool tryReopen)
{
    // Any type other than Input is handled as output. Without tryReopen the device is not given
    // up: the Error state has armed the timer, so the next attempt comes after the retry interval
    // instead of at once.
    if (type != AudioDeviceType::Input) {
        destroyTestSoundPlayer();
        setOutputState(Error);
        if (tryReopen)
            updateOutputDevice();
    } else {
        setInputState(Error);
        if (tryReopen)
            updateInputDevice();
    }
    rescan();
}

// ---- shutdown ----------------------------------------------------------------------------

void AudioDeviceManager::onShutdownRequested()
{
    // Clearing the flags closes the devices through the change signals. A flag that is already
    // false emits nothing, so no second close is sent for it.
    setInputOpen(false);
    setOutputOpen(false);
    // From here on the device lists are frozen, because updateDeviceList and rescan return without
    // an enumerator.
    releaseEnumerator();
}

void AudioDeviceManager::releaseEnumerator()
{
    if (!m_enumerator)
        return;
    BassDeviceManager* enumerator = m_enumerator.data();
    // A list change already queued to this thread is still delivered after the disconnect. The
    // pointer cleared next makes updateDeviceList ignore it.
    disconnect(enumerator, nullptr, this, nullptr);
    m_enumerator.clear();
    // Ends its thread too once it is gone.
    enumerator->deleteLater();
}

// ---- levels, switches and thresholds -----------------------------------------------------

bool AudioDeviceManager::acceptFloat(const char* what, float value) const
{
    // NaN must be stopped here: it passes through std::clamp unchanged and equals nothing, so it
    // would be stored and signalled again on each call.
    if (std::isfinite(value))
        return true;
    FLOG_WARNING << "ignoring non-finite value" << flog::makeField("obj", this) << flog::makeField("property", what)
                 << flog::makeField("value", value);
    return false;
}

// This and the other forwarding accessors use m_backend without a check; it is set in the
// constructor and deleted only in the destructor.
RefCounter* AudioDeviceManager::testModeRefCounter() const { return &m_backend->testModeRefCounter; }

bool AudioDeviceManager::aecAvailable() const { return m_backend->processor()->echoCancellationAllowed(); }

WebRTCAudioProcessor* AudioDeviceManager::webRTCAudioProcessor() const { return m_backend->processor(); }

VADDetector::Modes AudioDeviceManager::vadModes() const { return m_backend->vadModes(); }

void AudioDeviceManager::setVadModes(VADDetector::Modes modes) { m_backend->setVadModes(modes); }

bool AudioDeviceManager::voiceActivityDetected() const { return m_backend->voiceActivityDetected(); }

AudioPipelineStage::Type AudioDeviceManager::monitorStage() const { return m_backend->monitorStage(); }

void AudioDeviceManager::setPushToTalkActive(bool active)
{
    if (m_pushToTalkActive == active)
        return;
    // The backend is told through the signal, so the early return above also spares it repeated
    // values.
    m_pushToTalkActive = active;
    emit pushToTalkActiveChanged(active);
}

void AudioDeviceManager::setInputSendEnabled(bool enabled)
{
    if (m_inputSendEnabled == enabled)
        return;
    m_inputSendEnabled = enabled;
    emit inputSendEnabledChanged(enabled);
}

void AudioDeviceManager::setDecibelUpdateEnabled(bool enabled)
{
    if (m_decibelUpdateEnabled == enabled)
        return;
    m_decibelUpdateEnabled = enabled;
    emit decibelUpdateEnabledChanged(enabled);
}

float AudioDeviceManager::levelFromDecibel(float db)
{
    // The negated comparison also catches NaN, which fails every comparison, so it gives 0 like
    // silence does.
    if (!(db >= -50.0f))
        return 0.0f;
    // Maps -50 dB to 0 and +20 dB to 1 in a straight line: -15 dB gives 35 / 70 = 0.5. Louder
    // input stays at 1.
    return std::clamp((db + 50.0f) / 70.0f, 0.0f, 1.0f);
}

void AudioDeviceManager::updateDecibelTimer()
{
    if (m_decibelUpdateEnabled && m_inputState == Open) {
        // Starting a running QTimer would begin its interval anew, so frequent calls could hold
        // back the next tick.
        if (!m_decibelTimer.isActive()) {
            FLOG_DEBUG << "starting decibel update timer" << flog::makeField("obj", this);
            m_decibelTimer.start();
        }
        return;
    }
    if (m_decibelTimer.isActive()) {
        FLOG_DEBUG << "stopping decibel update timer" << flog::makeField("obj", this);
        m_decibelTimer.stop();
    }
    // Without this the meter would freeze at its last value when the ticks stop. The check keeps a
    // meter already at zero from signalling again.
    if (m_decibel > 0.0f) {
        m_decibel = 0.0f;
        emit decibelChanged(0.0f);
    }
}

void AudioDeviceManager::onDecibelTimerTick()
{
    // The chain starts a new peak with its next block.
    m_backend->resetPeakLevel();
    const float level = levelFromDecibel(m_backend->peakLevelDb());
    // An exact comparison is enough to keep silence quiet: everything below -50 dB gives exactly
    // 0.
    if (level == m_decibel)
        return;
    m_decibel = level;
    emit decibelChanged(level);
}

void AudioDeviceManager::storeVadLevel(bool withDenoiser, float level)
{
    if (!acceptFloat(withDenoiser ? "vadLevelWithDenoiser" : "vadLevelWithoutDenoiser", level))
        return;
    // Clamped before the comparison, so setting the same value above the maximum twice signals
    // once, and the signal carries the value that is really stored.
    level = std::clamp(level, 0.0f, vadLevelMax);
    float& stored = withDenoiser ? m_vadLevelWithDenoiser : m_vadLevelWithoutDenoiser;
    if (fuzzyEqual(stored, level))
        return;
    stored = level;
    if (withDenoiser)
        emit vadLevelWithDenoiserChanged(level);
    else
        emit vadLevelWithoutDenoiserChanged(level);
    // Only the level that belongs to the current noise reduction mode is in effect. With noise
    // reduction on, a change to the level without denoiser is stored and signalled but does not
    // reach the backend yet.
    if (withDenoiser == m_noiseReductionEnabled)
        emit effectiveVadLevelChanged(level);
}

// Writes to whichever of the two levels is in effect now; the other keeps its value for the next
// switch of noise reduction.
void AudioDeviceManager::setVadLevel(float level) { storeVadLevel(m_noiseReductionEnabled, level); }

void AudioDeviceManager::setVadLevelWithDenoiser(float level) { storeVadLevel(true, level); }

void AudioDeviceManager::setVadLevelWithoutDenoiser(float level) { storeVadLevel(false, level); }

void AudioDeviceManager::setNoiseReductionEnabled(bool noiseReductionEnabled)
{
    if (m_noiseReductionEnabled == noiseReductionEnabled)
        return;
    m_noiseReductionEnabled = noiseReductionEnabled;
    // The backend is switched directly and before the signals, so it is already in the new mode
    // when the matching threshold arrives.
    m_backend->enableNoiseReduction(noiseReductionEnabled);
    emit noiseReductionEnabledChanged(noiseReductionEnabled);
    // Each mode has its own threshold, so switching must announce the other one. It is sent even
    // if both happen to be equal.
    emit effectiveVadLevelChanged(noiseReductionEnabled ? m_vadLevelWithDenoiser : m_vadLevelWithoutDenoiser);
}

void AudioDeviceManager::setVolumeOutputModifier(float value)
{
    // Finite values are taken without a range limit. Tiny changes are dropped: 0 and 0.000005 are
    // compared as 1 and 1.000005 and count as equal.
    if (!acceptFloat("volumeOutputModifier", value) || fuzzyEqual(m_volumeOutputModifier, value))
        return;
    m_volumeOutputModifier = value;
    emit volumeOutputModifierChanged(value);
}

void AudioDeviceManager::setMuteOutput(bool muteOutput)
{
    if (m_muteOutput == muteOutput)
        return;
    m_muteOutput = muteOutput;
    emit muteOutputChanged(muteOutput);
}

void AudioDeviceManager::setAecEnabled(bool enabled)
{
    if (m_aecEnabled == enabled)
        return;
    FLOG_INFO << "toggling AEC" << flog::makeField("obj", this) << flog::makeField("aecEnabled", enabled);
    m_aecEnabled = enabled;
    emit aecEnabledChanged(enabled);
}

float AudioDeviceManager::deviceOpenDebugDelay() const { return m_backend->deviceOpenDebugDelay(); }

void AudioDeviceManager::setDeviceOpenDebugDelay(float delay)
{
    // The backend holds the only copy of this value, so the comparison asks it, and here exactly,
    // without the fuzzy rule used for the levels.
    if (!acceptFloat("deviceOpenDebugDelay", delay) || m_backend->deviceOpenDebugDelay() == delay)
        return;
    m_backend->setDeviceOpenDebugDelay(delay);
    emit deviceOpenDebugDelayChanged(delay);
}

double AudioDeviceManager::getCPU() const { return m_backend->processingLoad(); }

void AudioDeviceManager::setMediaCompressorParameter(int index, float value)
{
    m_backend->setMediaCompressorParameter(index, value);
}

float AudioDeviceManager::getMediaCompressorParameter(int index) const
{
    return m_backend->getMediaCompressorParameter(index);
}

QString AudioDeviceManager::getMediaCompressorParameterDisplay(int index) const
{
    return m_backend->getMediaCompressorParameterDisplay(index);
}

QString AudioDeviceManager::getMediaCompressorParameterName(int index) const
{
    return BassAudioBackend::getMediaCompressorParameterName(index);
}

// ---- monitoring --------------------------------------------------------------------------

void AudioDeviceManager::setMonitorDevice(AudioDevice* device)
{
    AudioDevice* const previous = monitorDevice();
    m_backend->setMonitorDevice(device);
    // Asked again after the call, so the signal depends on what the backend reports and carries
    // that device, not the one requested.
    AudioDevice* const current = monitorDevice();
    if (previous == current)
        return;
    FLOG_DEBUG << "set monitor device" << flog::makeField("obj", this) << flog::makeField("prev", previous)
               << flog::makeField("cur", current);
    emit monitorDeviceChanged(current);
}

void AudioDeviceManager::setMonitorStage(AudioPipelineStage::Type stage)
{
    const AudioPipelineStage::Type previous = m_backend->monitorStage();
    m_backend->setMonitorStage(stage);
    // Compared with the backend's own value, so a request that leaves the stage as it was stays
    // silent.
    if (m_backend->monitorStage() != previous)
        emit monitorStageChanged();
}

void AudioDeviceManager::setMonitorCaptureEnabled(bool enabled)
{
    if (enabled == monitorCaptureEnabled())
        return;
    // Starting has no effect: the backend never keeps a monitor recording.
    m_backend->startMonitorCapture();
    emit monitorCaptureEnabledChanged(monitorCaptureEnabled());
}

// ---- wave input --------------------------------------------------------------------------

AudioDeviceManager::WaveInputState AudioDeviceManager::waveInputState() const
{
    // No file means Stopped whatever the pause flag says. The flag outlives the file, so a file
    // set while it is on starts out as Paused.
    if (m_waveInputFile.isEmpty())
        return Stopped;
    return m_waveInputPaused ? Paused : Playing;
}

void AudioDeviceManager::setWaveInputFile(const QString& filename)
{
    if (m_waveInputFile == filename)
        return;
    m_waveInputFile = filename;
    // The backend gets the file before listeners hear the state. Going from one file straight to
    // another sends the same state twice, because the state is not compared.
    emit waveInputFileChanged(filename);
    emit waveInputStateChanged(waveInputState());
}

void AudioDeviceManager::setWaveInputPaused(bool paused)
{
    if (m_waveInputPaused == paused)
        return;
    m_waveInputPaused = paused;
    emit waveInputPausedChanged(paused);
    // With no file set this reports Stopped again, since the pause flag alone does not change the
    // state.
    emit waveInputStateChanged(waveInputState());
}

void AudioDeviceManager::setWaveInputLoop(bool loop)
{
    if (m_waveInputLoop == loop)
        return;
    m_waveInputLoop = loop;
    emit waveInputLoopChanged(loop);
    // Called directly because the file connection passes the loop flag only when the file name
    // changes.
    m_backend->setInputWaveLoop(loop);
}

// Only lifts the pause; without a file the state stays Stopped.
void AudioDeviceManager::waveInputPlay() { setWaveInputPaused(false); }

// Stopping clears the name, which also happens when the backend reports the end of the file. The
// same name can then be set again and counts as a change, which starts it anew.
void AudioDeviceManager::waveInputStop() { setWaveInputFile(QString()); }

// ---- test sound and players --------------------------------------------------------------

void AudioDeviceManager::setPlayTestSound(bool on)
{
    if (m_playTestSound == on)
        return;
    FLOG_DEBUG << "changing playTestSound flag" << flog::makeField("obj", this) << flog::makeField("playTestSound", on);
    m_playTestSound = on;
    // The connected updateTestSoundPlayback decides whether a player is made: with the output
    // closed only the wish is kept, and the sound starts with the next Opened answer.
    emit playTestSoundChanged(on);
}

void AudioDeviceManager::destroyTestSoundPlayer() { m_testSoundPlayer.reset(); }

void AudioDeviceManager::updateTestSoundPlayback()
{
    // Compares what is wanted with what exists, so it can be called after any change. Calls that
    // find the right situation leave a running player alone.
    const bool wanted = m_outputState == Open && m_playTestSound;
    if (!wanted) {
        // Fades out as it goes.
        destroyTestSoundPlayer();
        return;
    }
    if (m_testSoundPlayer)
        return;
    // May yield null if the sound cannot be loaded; the next output answer or change of the flag
    // then tries again.
    m_testSoundPlayer.reset(getAudioPlayer(QString::fromLatin1(testSoundUrl)));
    if (m_testSoundPlayer)
        m_testSoundPlayer->play(true);
}

AudioPlayerBase* AudioDeviceManager::getAudioPlayer(const QString& filename)
{
    // A player that cannot load its file reports this by throwing from the constructor. The sample
    // player is tried first and the music player second; null comes back only if both throw. The
    // caller owns the returned player.
    try {
        return new BassAudioFilePlayer(filename);
    } catch (flog::exception& sampleError) {
        try {
            return new BassMusicFilePlayer(filename);
        } catch (const flog::exception&) {
            // The first error is the one logged, and the music player's is dropped. After the
            // first report of a file name callers get just the null.
            if (firstLoadFailureOf(filename))
                FLOG_ERROR << sampleError;
        }
    }
    return nullptr;
}

AudioPlayerBase* AudioDeviceManager::getAudioPlayer(QList<float> samples, int channels, int sampleRate)
{
    // Ready samples have no file name to offer the music player, so there is no second attempt,
    // and each failure is logged. Here too the caller owns the player and must expect null.
    try {
        return new BassAudioFilePlayer(std::move(samples), channels, sampleRate);
    } catch (flog::exception& error) {
        FLOG_ERROR << error;
    }
    return nullptr;
}
