/*
 * Drives the BASS engine: it opens and closes the recording and playback devices, runs captured
 * sound through the voice chain and mixes media audio into what is sent. Device requests go out as
 * signals to a handler on its own thread. Recorded samples pass from recordProc through
 * onRecorded, runChain and processCapture, which applies the preprocessors and the send gate and
 * emits audioDataOut. Media audio enters through processMediaAudio and waits in a ring for
 * mixMedia; with no recording channel it drives the chain itself. Hence m_chainMutex guards the
 * chain's state, while modes, threshold and gate switches reach it through atomics.
 */
#include "audio/bass_audio_backend.h"

#include "audio/audio_device.h"
#include "audio/audio_preprocessors.h"
#include "audio/bass_audio_device_handler.h"
#include "audio/bass_device_manager.h"
#include "audio/sample_rounding.h"
#include "flog.h"
#include "utils.h"

#include <QMetaObject>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

constexpr int block = BassAudioBackend::blockSize;
constexpr int frame10ms = 480;
// Bounds the work of one run from onRecorded: with blocks of 960 samples it handles at most 3840
// samples, or 80 ms.
constexpr int maxBlocksPerRun = 4;
// Three steps of a 16-bit sample, about 0.00009. A block whose samples all stay below it is marked
// silent.
constexpr float soundThreshold = 3.0f / 32768.0f;
constexpr float mediaSoundThreshold = 1.0f / 16384.0f;
// Speech has to last this many blocks in a row, 80 ms at 20 ms each, before the adjacent-frames
// mode accepts it. It is also the fill level at which the speech ring starts giving blocks back.
constexpr int adjacentNeeded = 4;
constexpr float probabilityThreshold = 0.5f;
constexpr float ampFloor = 0.3f;
constexpr float ampDecay = 0.9f;
constexpr float agcAttenuation = 0.7f;
// Where the count of silent samples stops. It has to stay above holdLimit, or a long silence would
// look like a hold that is still running.
constexpr int holdCap = 1 << 30;

std::atomic<BassAudioBackend*> currentBackend { nullptr };

std::mutex accessMutex;
// A function-local static exists from its first use, whatever the order of static initialisation.
// Both users hold accessMutex while they touch it.
BassAudioBackend::MicrophoneAccessCheck& accessCheck()
{
    static BassAudioBackend::MicrophoneAccessCheck check;
    return check;
}

// Copies the check under the lock and calls it after releasing it, so a slow check does not block
// setMicrophoneAccessCheck. With no check installed, access counts as authorized.
SystemUtilities::DeviceAccess microphoneAccess()
{
    BassAudioBackend::MicrophoneAccessCheck check;
    {
        std::lock_guard lock(accessMutex);
        check = accessCheck();
    }
    return check ? check() : SystemUtilities::DeviceAccessAuthorized;
}

// Stops at the first sample that reaches the threshold with either sign. A NaN compares false and
// so counts as silence, as does an empty range.
bool hasSample(const float* samples, std::size_t count, float threshold)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (std::fabs(samples[i]) >= threshold)
            return true;
    }
    return false;
}

// The list is shared, not copied sample by sample. A caller that keeps filling its own list
// detaches from the emitted one on the next non-const access, which processCapture and mixMedia
// rely on for m_outputSamples.
AudioData makeBlock(const QList<float>& samples, int channels, bool silent)
{
    AudioData data;
    data.samples = samples;
    data.sampleRate = BassAudioBackend::sampleRate;
    data.numChannels = channels;
    data.silent = silent;
    return data;
}

void setParams(Compressor& compressor, std::initializer_list<float> values)
{
    int i = 0;
    for (float v : values)
        compressor.setParameter(i++, v);
}

// Lists the set flags in the order of the table, not by their bit values: VolumeGate with Hold
// gives "Hold,VolumeGate", and no flag gives "None".
QString modesText(VADDetector::Modes modes)
{
    struct Name {
        VADDetector::Mode mode;
        const char* name;
    };
    static const Name order[] = {
        { VADDetector::AdjacentSpeechFramesThreshold, "AdjacentSpeechFramesThreshold" },
        { VADDetector::Hold, "Hold" },
        { VADDetector::RnnoiseVadProbability, "RnnoiseVadProbability" },
        { VADDetector::VolumeGate, "VolumeGate" },
        { VADDetector::AdjacentSpeechBuffer, "AdjacentSpeechBuffer" },
    };
    QStringList keys;
    for (const auto& n : order) {
        if (modes.testFlag(n.mode))
            keys << QString::fromLatin1(n.name);
    }
    return keys.isEmpty() ? QStringLiteral("None") : keys.join(QLatin1Char(','));
}

} // namespace

// Sets up what outlives a device change: the rings, the processors, the handler thread and the
// no-sound device. The media ring holds interleaved stereo blocks, the speech ring mono ones. Both
// keep one slot free to tell full from empty, so they hold one block less than their slot count.
BassAudioBackend::BassAudioBackend(QObject* parent)
    : QObject(parent)
    , testModeRefCounter(this)
    , recordingRefCounter(this)
    , m_mediaRing(static_cast<std::size_t>(mediaSlots) * 2 * block, 0.0f)
    , m_denoiser(std::make_unique<RnnoiseDenoiser>())
    , m_preprocessor(std::make_unique<SpeexPreprocessor>())
    , m_speechRing(static_cast<std::size_t>(speechSlots) * block, 0.0f)
{
    currentBackend.store(this);

    // Mobile audio-session options: accepted and without effect here.
    BASS_SetConfig(BASS_CONFIG_IOS_SESSION, 137);
    BASS_SetConfigPtr(BASS_CONFIG_IOS_NOTIFY, reinterpret_cast<const void*>(&IOSInterruptionNotifyProc));

    m_deviceHandler = new BassAudioDeviceHandler(this);
    // With automatic connections Qt picks the delivery at each emit from the receiver's thread.
    // After the move below, these slots run on the handler's thread, and a slow device open does
    // not hold up the caller.
    connect(
        this, &BassAudioBackend::requestInputDeviceChange, m_deviceHandler, &BassAudioDeviceHandler::setInputDevice);
    connect(
        this, &BassAudioBackend::requestOutputDeviceChange, m_deviceHandler, &BassAudioDeviceHandler::setOutputDevice);
    utils::moveToNewThread(m_deviceHandler, QStringLiteral("BassAudioDeviceHandler"));

    // Room for the largest run, so the resize in onRecorded does not allocate inside the recording
    // callback.
    m_recordBuffer.reserve(static_cast<std::size_t>(maxBlocksPerRun) * block);
    m_gateBlock.assign(block, 0);
    m_stereoBlock.assign(2 * block, 0.0f);
    setParams(m_mediaCompressor, { 0.5f, 0.6f, 0.5f, 0.6f, 1.0f, 0.0f });
    setParams(m_duckingCompressor, { 0.5f, 0.4f, 0.5f, 0.75f, 1.0f, 0.1f });
    setParams(m_outputCompressor, { 0.96f, 0.6f, 0.63f, 0.0f, 0.755f, 0.66f });
    setParams(m_recordingCompressor, { 0.96f, 0.6f, 0.63f, 0.0f, 0.755f, 0.66f });

    // The counters merge several users into one switch: test mode and recording stay on until the
    // last reference is gone.
    connect(&testModeRefCounter, &RefCounter::isZeroChanged, this, [this](bool isZero) { m_testMode.store(!isZero); });
    connect(
        &recordingRefCounter, &RefCounter::isZeroChanged, this, [this](bool isZero) { setRecordingEnabled(!isZero); });

    // Device 0 is BASS's no-sound device. The recording mixer plays on it, which lets the mix
    // advance in real time without being heard. A failure is logged and construction goes on.
    if (!BASS_Init(0, sampleRate, BASS_DEVICE_STEREO, nullptr, nullptr)) {
        FLOG_ERROR << "unable to init no-sound device for recording" << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
    }
    BASS_SetConfig(BASS_CONFIG_SPLIT_BUFFER, 160);
}

// Tears down in dependency order: the recording streams first, then the handler with its devices
// and thread, and last the engine they all use.
BassAudioBackend::~BassAudioBackend()
{
    emit outputDeviceStateChanged(audio::Closed);
    setRecordingEnabled(false);
    // The handler's thread may be inside a device call: close what it opened
    // there, end the thread and wait for it before the engine is freed.
    BassAudioDeviceHandler* handler = m_deviceHandler;
    // The blocking call waits for the handler's event loop, so destroying the backend on the
    // handler's own thread would deadlock. The handler is moved to this thread because a QObject
    // should be deleted on the thread it belongs to.
    QThread* thread = handler->thread();
    QThread* here = QThread::currentThread();
    QMetaObject::invokeMethod(
        handler,
        [handler, here] {
            handler->closeAll();
            handler->moveToThread(here);
        },
        Qt::BlockingQueuedConnection);
    delete handler; // ends its thread's event loop
    m_deviceHandler = nullptr;
    thread->quit();
    thread->wait();
    BASS_Free();
    BASS_RecordFree();
    BassAudioBackend* self = this;
    // Clears the pointer if it still names this object; a backend created later stays registered.
    currentBackend.compare_exchange_strong(self, nullptr);
}

BassAudioBackend* BassAudioBackend::instance() { return currentBackend.load(); }

void BassAudioBackend::setMicrophoneAccessCheck(MicrophoneAccessCheck check)
{
    std::lock_guard lock(accessMutex);
    accessCheck() = std::move(check);
}

// ---- devices --------------------------------------------------------------------------

void BassAudioBackend::setInputDevice(const AudioDevice* inputDevice, bool inputOpen)
{
    // A null device becomes an empty id with open set to false, which is a request to close.
    if (inputDevice)
        emit requestInputDeviceChange(inputDevice->id(), inputDevice->name(), inputOpen);
    else
        emit requestInputDeviceChange({}, {}, false);
}

void BassAudioBackend::setOutputDevice(const AudioDevice* outputDevice, bool outputOpen)
{
    if (outputDevice)
        emit requestOutputDeviceChange(outputDevice->id(), outputDevice->name(), outputOpen);
    else
        emit requestOutputDeviceChange({}, {}, false);
}

void BassAudioBackend::inputDeviceLost()
{
    setInputDevice(nullptr, false);
    emit inputDeviceStateChanged(audio::DeviceLost);
}

void BassAudioBackend::outputDeviceLost()
{
    setOutputDevice(nullptr, false);
    emit outputDeviceStateChanged(audio::DeviceLost);
}

// Closes the current recording device, clears the chain's memory of it and, if asked, opens the
// new one. Closing alone counts as success. Each failure after that emits a state, frees what was
// initialised and returns false, which leaves m_recordChannel at 0.
bool BassAudioBackend::setInputDeviceInternal(const QString& id, const QString& name, bool open)
{
    // Taken to 0 before the device is freed, so that processMediaAudio sees there is no microphone
    // and starts driving the chain itself.
    const HRECORD previous = m_recordChannel.exchange(0);
    BASS_RecordFree();
    if (previous)
        emit inputDeviceStateChanged(audio::Closed);
    {
        // A chain run driven by media audio may be under way on another thread.
        std::lock_guard lock(m_chainMutex);
        // Nothing of the old device may leak into the new one. The hold counter starts at its
        // limit, so a start without speech is silent at once instead of fading out, the gain ramps
        // up from 0, and equal ring indices mean an empty speech ring.
        m_processor.reset(QStringLiteral("INPUT device set"));
        m_sendGateOpen = false;
        m_holdSamples = holdLimit;
        m_microphoneAmp = 0.0f;
        m_speechReadIndex.store(m_speechWriteIndex.load());
        m_recordCarryCount = 0;
    }
    if (!open)
        return true;

    const int device = BassDeviceManager::findDeviceIndex(false, id, name);
    if (device < 0) {
        FLOG_WARNING << "no input device match found" << flog::makeField("obj", this) << flog::makeField("id", id)
                     << flog::makeField("name", name);
        emit inputDeviceStateChanged(audio::Error);
        return false;
    }
    BASS_DEVICEINFO info {};
    BASS_RecordGetDeviceInfo(static_cast<DWORD>(device), &info);
    FLOG_INFO << "init record device" << flog::makeField("obj", this) << flog::makeField("id", device)
              << flog::makeField("uniqueName", info.driver ? info.driver : "")
              << flog::makeField("name", info.name ? info.name : "");
    if (!BASS_RecordInit(device)) {
        FLOG_ERROR << "unable to init recording device" << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
        emit inputDeviceStateChanged(audio::Error);
        return false;
    }
    // Asked after the device was initialised, so a denial has to free it again.
    if (microphoneAccess() == SystemUtilities::DeviceAccessDenied) {
        FLOG_WARNING << "microphone access denied" << flog::makeField("obj", this);
        BASS_RecordFree();
        emit inputDeviceStateChanged(audio::AccessDenied);
        return false;
    }
    BASS_RECORDINFO recordInfo {};
    BASS_RecordGetInfo(&recordInfo);
    FLOG_INFO << "native recording device sample rate" << flog::makeField("obj", this)
              << flog::makeField("freq", recordInfo.freq);

    // Mono float at the engine's rate. BASS_MAKELONG puts the flags in the low word and the
    // callback period of 20 ms in the high word. Recording starts paused, so the handle is stored
    // and the device-loss sync is set before the first samples arrive.
    const HRECORD channel = BASS_RecordStart(
        sampleRate, 1, BASS_MAKELONG(BASS_SAMPLE_FLOAT | BASS_RECORD_PAUSE, 20), &BassAudioBackend::recordProc, this);
    if (!channel) {
        const int error = BASS_ErrorGetCode();
        FLOG_ERROR << "unable to start recording" << flog::makeField("obj", this) << flog::makeField("error", error);
        BASS_RecordFree();
        emit inputDeviceStateChanged(error == BASS_ERROR_DENIED ? audio::AccessDenied : audio::Error);
        return false;
    }
    m_recordChannel.store(channel);
    BASS_ChannelSetAttribute(channel, BASS_ATTRIB_GRANULE, block);
    BASS_ChannelSetSync(channel, BASS_SYNC_DEV_FAIL, 0, &BassAudioBackend::InputDeviceLostProc, this);
    BASS_ChannelPlay(channel, 1);
    {
        // Media is held back for the first runs of a new microphone so that its ring can fill;
        // processCapture counts this down under the same lock.
        std::lock_guard lock(m_chainMutex);
        m_mediaWarmupBlocks = 4;
    }
    emit inputDeviceStateChanged(audio::Opened);
    FLOG_DEBUG << "recording device started successfully" << flog::makeField("obj", this);
    return true;
}

// Replaces the playback device and its mixer. The handle is set to 0 before the mixer is freed, so
// volume changes meanwhile find nothing to act on. Closing alone returns true; a failed open
// reports Error and returns false.
bool BassAudioBackend::setOutputDeviceInternal(const QString& id, const QString& name, bool open)
{
    const HSTREAM previous = m_outputMixer.exchange(0);
    if (previous)
        BASS_StreamFree(previous);
    // Device 0 carries the recording mixer, so it is left alive when it is the current one.
    if (BASS_GetDevice() != 0)
        BASS_Free();
    if (previous)
        emit outputDeviceStateChanged(audio::Closed);
    m_processor.reset(QStringLiteral("OUTPUT device set"));
    if (!open)
        return true;

    const int device = BassDeviceManager::findDeviceIndex(true, id, name);
    if (device < 0) {
        FLOG_WARNING << "no output device match found" << flog::makeField("obj", this) << flog::makeField("id", id)
                     << flog::makeField("name", name);
        emit outputDeviceStateChanged(audio::Error);
        return false;
    }
    BASS_DEVICEINFO info {};
    BASS_GetDeviceInfo(static_cast<DWORD>(device), &info);
    FLOG_INFO << "init playback device" << flog::makeField("obj", this) << flog::makeField("id", device)
              << flog::makeField("uniqueName", info.driver ? info.driver : "")
              << flog::makeField("name", info.name ? info.name : "");
    // Lengths and periods in milliseconds. They are set ahead of BASS_Init because the device
    // buffer settings apply when a device is initialised.
    BASS_SetConfig(BASS_CONFIG_BUFFER, 60);
    BASS_SetConfig(BASS_CONFIG_UPDATEPERIOD, 20);
    BASS_SetConfig(BASS_CONFIG_DEV_BUFFER, 60);
    BASS_SetConfig(BASS_CONFIG_DEV_PERIOD, 20);
    if (!BASS_Init(device, sampleRate, BASS_DEVICE_STEREO, nullptr, nullptr)) {
        FLOG_ERROR << "unable to init playback device" << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
        emit outputDeviceStateChanged(audio::Error);
        return false;
    }
    BASS_INFO deviceInfo {};
    BASS_GetInfo(&deviceInfo);
    FLOG_INFO << "native playback device sample rate" << flog::makeField("obj", this)
              << flog::makeField("freq", deviceInfo.freq);

    // Nonstop keeps the mixer running while it has no sources, so a sound added later starts
    // without restarting the output.
    const HSTREAM mixer = BASS_Mixer_StreamCreate(sampleRate, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    if (!mixer) {
        // Reporting the device open with no mixer would play everything silently.
        FLOG_ERROR << "unable to create output mixer" << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
        BASS_Free();
        emit outputDeviceStateChanged(audio::Error);
        return false;
    }
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_MIXER_THREADS, 2);
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_GRANULE, block);
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_BUFFER, 0);
    // A new mixer starts at full volume, so the stored volume and mute state are applied before it
    // plays.
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_MIXER_VOL, m_muteOutput ? 0.0f : m_outputVolume);
    BASS_ChannelSetSync(mixer, BASS_SYNC_DEV_FAIL, 0, &BassAudioBackend::OutputDeviceLostProc, this);
    BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_SRC, 0);
    BASS_ChannelSetDSP(mixer, &BassAudioBackend::outputDspProc, this, 0);
    // Published once it is configured, so addToOutputMixer and updateVolume do not meet a
    // half-prepared mixer.
    m_outputMixer.store(mixer);
    BASS_ChannelPlay(mixer, 0);
    emit outputDeviceStateChanged(audio::Opened);
    return true;
}

// Maps a slider value to a gain by way of decibels. Up to 1 the range is -40 to 0 dB: 0.5 gives
// -20 dB, a gain of 0.1. Above 1 it rises by 15 dB per 0.2, so 1.2 gives a gain of about 5.6.
// Zero, negative values and NaN give silence.
void BassAudioBackend::setOutputVolumeModifier(float modifier)
{
    float volume = 0.0f;
    if (modifier > 0.0f) {
        const float db = modifier <= 1.0f ? (1.0f - modifier) * -40.0f : (modifier - 1.0f) * 15.0f / 0.20000005f;
        volume = std::pow(10.0f, db / 20.0f);
    }
    // qFuzzyCompare is relative and does not work against 0, so both sides are shifted by 1.
    if (qFuzzyCompare(1.0f + m_outputVolume, 1.0f + volume))
        return;
    m_outputVolume = volume;
    updateVolume();
}

void BassAudioBackend::setMuteOutput(bool muteOutput)
{
    if (m_muteOutput == muteOutput)
        return;
    m_muteOutput = muteOutput;
    updateVolume();
}

// Slides to the new volume over 60 ms, since a jump would click. With no mixer open nothing is
// lost, because setOutputDeviceInternal applies the stored values to the next one.
void BassAudioBackend::updateVolume()
{
    const HSTREAM mixer = m_outputMixer.load();
    if (!mixer)
        return;
    if (!BASS_ChannelSlideAttribute(mixer, BASS_ATTRIB_MIXER_VOL, m_muteOutput ? 0.0f : m_outputVolume, 60)) {
        FLOG_ERROR << "cannot set the volume " << flog::makeField("obj", this)
                   << flog::makeField("error", BASS_ErrorGetCode());
    }
}

bool BassAudioBackend::addToOutputMixer(HSTREAM stream)
{
    // On success the mixer frees the stream once it has ended. With no mixer open the handle is 0
    // and the result is false.
    return BASS_Mixer_StreamAddChannel(m_outputMixer.load(), stream, BASS_MIXER_CHAN_AUTOFREE) != 0;
}

bool BassAudioBackend::addToRecordingMixer(HSTREAM stream)
{
    return BASS_Mixer_StreamAddChannel(m_recordingMixer.load(), stream, BASS_MIXER_CHAN_AUTOFREE) != 0;
}

void BassAudioBackend::setAecEnabled(bool enabled)
{
    if (m_aecEnabled.load() == enabled)
        return;
    m_aecEnabled.store(enabled);
    m_processor.setEchoCancellerEnabled(enabled);
}

bool BassAudioBackend::setMonitorDevice(const AudioDevice*)
{
    FLOG_ERROR << "not available on production builds" << flog::makeField("obj", this);
    return false;
}

// Builds or frees the recording mix: a mixer on the no-sound device with two push streams, the
// voice filled by processCapture and the media filled by mixMedia. Repeating the current state
// does nothing, and a failed start reports false through the signal.
void BassAudioBackend::setRecordingEnabled(bool enabled)
{
    if (enabled == m_recordingEnabled)
        return;
    m_recordingEnabled = enabled;
    if (enabled) {
        // BASS keeps the current device per thread, so it is noted here and restored on both the
        // success and the failure path.
        const DWORD previousDevice = BASS_GetDevice();
        BASS_SetDevice(0);
        const HSTREAM mixer = BASS_Mixer_StreamCreate(sampleRate, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
        HSTREAM mic = 0;
        HSTREAM media = 0;
        if (mixer) {
            BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_MIXER_THREADS, 2);
            BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_GRANULE, block);
            BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_BUFFER, 0);
            BASS_ChannelSetAttribute(mixer, BASS_ATTRIB_SRC, 0);
            BASS_ChannelSetDSP(mixer, &BassAudioBackend::recordingMixDspProc, this, 0);
            mic = BASS_StreamCreate(sampleRate, 1, BASS_SAMPLE_FLOAT | BASS_STREAM_DECODE, STREAMPROC_PUSH, nullptr);
            if (mic)
                BASS_Mixer_StreamAddChannel(mixer, mic, BASS_MIXER_CHAN_AUTOFREE);
            media = BASS_StreamCreate(sampleRate, 2, BASS_SAMPLE_FLOAT | BASS_STREAM_DECODE, STREAMPROC_PUSH, nullptr);
            if (media)
                BASS_Mixer_StreamAddChannel(mixer, media, BASS_MIXER_CHAN_AUTOFREE);
        }
        if (!mixer || !mic || !media) {
            // Left half made, every later enable would be a no-op.
            FLOG_ERROR << "unable to create recording mixer" << flog::makeField("obj", this)
                       << flog::makeField("error", BASS_ErrorGetCode());
            if (mic)
                BASS_StreamFree(mic);
            if (media)
                BASS_StreamFree(media);
            if (mixer)
                BASS_StreamFree(mixer);
            BASS_SetDevice(previousDevice);
            m_recordingEnabled = false;
            emit recordingEnabledChanged(false);
            return;
        }
        // The chain starts pushing as soon as it sees these handles, so they are stored after all
        // three objects exist.
        m_recordingMicStream.store(mic);
        m_recordingMediaStream.store(media);
        m_recordingMixer.store(mixer);
        BASS_ChannelPlay(mixer, 1);
        BASS_SetDevice(previousDevice);
    } else if (const HSTREAM mixer = m_recordingMixer.load()) {
        const DWORD buffered = BASS_ChannelGetData(mixer, nullptr, BASS_DATA_AVAILABLE);
        // BASS reports an error as DWORD(-1), which must not be taken for a buffer size.
        if (buffered != DWORD(-1) && buffered > 0) {
            std::vector<char> drain(buffered);
            BASS_ChannelGetData(mixer, drain.data(), buffered);
        }
        // Each handle is set to 0 before its stream is freed, so later chain runs skip the push.
        // The sources go before the mixer they feed.
        BASS_StreamFree(m_recordingMicStream.exchange(0));
        BASS_StreamFree(m_recordingMediaStream.exchange(0));
        BASS_StreamFree(m_recordingMixer.exchange(0));
    }
    emit recordingEnabledChanged(m_recordingEnabled);
}

bool BassAudioBackend::recordingEnabled() const { return m_recordingEnabled; }

float BassAudioBackend::deviceOpenDebugDelay() const { return m_deviceOpenDebugDelay; }

void BassAudioBackend::setDeviceOpenDebugDelay(float delay) { m_deviceOpenDebugDelay = delay; }

void BassAudioBackend::setInputWaveFile(QString, bool) { }

void BassAudioBackend::setInputWavePaused(bool paused) { m_inputWavePaused.store(paused); }

void BassAudioBackend::setInputWaveLoop(bool) { }

// ---- engine callbacks -----------------------------------------------------------------

BOOL BassAudioBackend::recordProc(HRECORD, const void* buffer, DWORD length, void* user)
{
    auto* self = static_cast<BassAudioBackend*>(user);
    // The length is in bytes. Returning 1 below tells BASS to keep recording.
    if (buffer && length >= sizeof(float))
        self->onRecorded(static_cast<const float*>(buffer), length / sizeof(float));
    return 1;
}

void BassAudioBackend::outputDspProc(HDSP, DWORD, void* buffer, DWORD length, void* user)
{
    auto* self = static_cast<BassAudioBackend*>(user);
    auto* samples = static_cast<float*>(buffer);
    const std::size_t count = length / sizeof(float);
    // Compression comes first, so the echo canceller is given the compressed signal rather than
    // the raw mix.
    self->m_outputCompressor.process(samples, count, samples, count);
    if (self->m_aecEnabled.load(std::memory_order_relaxed))
        self->m_processor.analyzeRender(samples, static_cast<int>(count));
}

void BassAudioBackend::recordingMixDspProc(HDSP, DWORD, void* buffer, DWORD length, void* user)
{
    auto* self = static_cast<BassAudioBackend*>(user);
    auto* samples = static_cast<float*>(buffer);
    const std::size_t count = length / sizeof(float);
    self->m_recordingCompressor.process(samples, count, samples, count);
    // A list of its own per block: its receivers (an encoding thread among
    // them) may still read the previous one while this one is filled.
    const QList<float> block(samples, samples + count);
    emit self->outputMixData(makeBlock(block, 2, false));
}

void BassAudioBackend::InputDeviceLostProc(HSYNC, DWORD, DWORD, void* user)
{
    auto* self = static_cast<BassAudioBackend*>(user);
    FLOG_WARNING << "Lost recording device" << flog::makeField("obj", self);
    // Syncs run on a BASS thread, so the closing is queued to the backend's own thread instead of
    // being done inside the callback.
    QMetaObject::invokeMethod(self, &BassAudioBackend::inputDeviceLost, Qt::QueuedConnection);
}

void BassAudioBackend::OutputDeviceLostProc(HSYNC, DWORD, DWORD, void* user)
{
    auto* self = static_cast<BassAudioBackend*>(user);
    FLOG_WARNING << "Lost playback device" << flog::makeField("obj", self);
    QMetaObject::invokeMethod(self, &BassAudioBackend::outputDeviceLost, Qt::QueuedConnection);
}

void BassAudioBackend::IOSInterruptionNotifyProc(DWORD status)
{
    FLOG_DEBUG << "iOS interruption notification from BASS" << flog::makeField("interrupted", status == 1);
    // Status 2 marks the end of an interruption; other values are just logged. The callback
    // carries no user pointer, so the backend comes from instance() and may be null.
    if (status == 2) {
        if (BassAudioBackend* backend = instance())
            QMetaObject::invokeMethod(backend, &BassAudioBackend::callInterruptionEnded, Qt::AutoConnection);
    }
}

// ---- the microphone chain -------------------------------------------------------------

void BassAudioBackend::enableNoiseReduction(bool noiseReduction)
{
    // The denoiser belongs to the chain, so its state is not touched here. The flag asks the next
    // run that uses it to start it afresh.
    m_noiseReductionEnabled.store(noiseReduction);
    m_denoiserResetPending.store(true);
}

void BassAudioBackend::setPushToTalkActive(bool active) { m_pushToTalkActive.store(active); }

void BassAudioBackend::setInputSendEnabled(bool enabled) { m_inputSendEnabled.store(enabled); }

void BassAudioBackend::setVadLevel(float level)
{
    // Maps 0..1 linearly to -50..20 dB: 0.5 gives -15 dB. NaN becomes 0, the lowest threshold,
    // because std::clamp would let it through.
    const float x = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    m_vadThresholdDb.store(20.0f * x - 50.0f * (1.0f - x));
}

void BassAudioBackend::setVadModes(VADDetector::Modes modes)
{
    if (m_vadModes.load() == static_cast<int>(modes))
        return;
    m_vadModes.store(static_cast<int>(modes));
    FLOG_INFO << "VAD modes changed to" << flog::makeField("obj", this) << flog::makeField("modes", modesText(modes));
    emit vadModesChanged();
}

namespace {
// Six parameters per compressor: 0 to 5 are media, 6 to 11 ducking and 12 to 17 output. Index 8 is
// thus parameter 2 of the ducking compressor. Callers check the range first, so the null result is
// not dereferenced.
Compressor* pick(int index, Compressor& media, Compressor& ducking, Compressor& output)
{
    switch (index / 6) {
    case 0:
        return &media;
    case 1:
        return &ducking;
    case 2:
        return &output;
    default:
        return nullptr;
    }
}
} // namespace

void BassAudioBackend::setMediaCompressorParameter(int index, float value)
{
    if (index < 0 || index >= 18)
        return;
    pick(index, m_mediaCompressor, m_duckingCompressor, m_outputCompressor)->setParameter(index % 6, value);
}

float BassAudioBackend::getMediaCompressorParameter(int index) const
{
    if (index < 0 || index >= 18)
        return 0.0f;
    // pick takes mutable references because the setter shares it; the value is just read here.
    auto& self = const_cast<BassAudioBackend&>(*this);
    return pick(index, self.m_mediaCompressor, self.m_duckingCompressor, self.m_outputCompressor)->parameter(index % 6);
}

QString BassAudioBackend::getMediaCompressorParameterDisplay(int index)
{
    if (index < 0 || index >= 18)
        return {};
    return pick(index, m_mediaCompressor, m_duckingCompressor, m_outputCompressor)->parameterDisplay(index % 6);
}

QString BassAudioBackend::getMediaCompressorParameterName(int index)
{
    // Wraps any index into 0..5, negative ones included: -1 becomes 5 and 8 becomes 2. The names
    // are the same for each compressor.
    return Compressor::parameterName(((index % 6) + 6) % 6);
}

// Cuts callbacks of arbitrary length into whole blocks and keeps the rest, less than one block,
// for the next call. With 200 samples carried over and 2000 arriving, 1920 are processed, 1720 of
// them new, and 280 are kept.
void BassAudioBackend::onRecorded(const float* samples, std::size_t count)
{
    std::size_t used = 0;
    while (m_recordCarryCount + (count - used) >= static_cast<std::size_t>(block)) {
        const auto start = Clock::now();
        // Whole blocks, at most four at a time: first the rest of the last
        // callback, then this one's samples.
        const std::size_t available = m_recordCarryCount + (count - used);
        const std::size_t take = std::min<std::size_t>(available / block, maxBlocksPerRun) * block;
        m_recordBuffer.resize(take);
        std::size_t filled = 0;
        if (m_recordCarryCount > 0) {
            std::copy_n(m_recordCarry.begin(), m_recordCarryCount, m_recordBuffer.begin());
            filled = static_cast<std::size_t>(m_recordCarryCount);
            m_recordCarryCount = 0;
        }
        const std::size_t fromInput = take - filled;
        std::copy_n(samples + used, fromInput, m_recordBuffer.begin() + static_cast<std::ptrdiff_t>(filled));
        used += fromInput;
        // One NaN or infinity would stay in the filters' memory and spoil all later sound, so such
        // samples become 0 and the others are limited.
        for (float& s : m_recordBuffer)
            s = std::isfinite(s) ? std::clamp(s, -2.0f, 2.0f) : 0.0f;
        runChain(m_recordBuffer.data(), static_cast<int>(take));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Processing time as a percentage of the audio's duration: 2 ms for a 20 ms block is 10.
        // The stored value mixes 60 percent of the new figure with 40 percent of the old. Waiting
        // for the chain lock counts too.
        const double load = seconds / (static_cast<double>(take) / sampleRate) * 100.0;
        m_processingLoad.store(0.4 * m_processingLoad.load() + 0.6 * load);
    }
    const std::size_t rest = count - used;
    std::copy_n(samples + used, rest, m_recordCarry.begin() + m_recordCarryCount);
    m_recordCarryCount += static_cast<int>(rest);
}

void BassAudioBackend::runChain(float* samples, int n)
{
    // The recording callback and media audio can both start a run, and the filters, counters and
    // buffers below depend on runs following one another. The signals are emitted with the lock
    // held, so directly connected receivers extend the run.
    std::lock_guard lock(m_chainMutex);
    // Counted inside the lock, so the recorded maximum shows whether two runs ever overlapped. The
    // loop raises it without overwriting a higher value stored meanwhile.
    const int runners = m_runners.fetch_add(1) + 1;
    int seen = m_maxRunners.load();
    while (runners > seen && !m_maxRunners.compare_exchange_weak(seen, runners)) { }
    if (const int delay = m_chainDelayUs.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
    processCapture(samples, n);
    m_runners.fetch_sub(1);
}

void BassAudioBackend::processCapture(float* samples, int n)
{
    // Decides what one run sends: the processed voice alone as mono, or voice and media mixed as
    // stereo, so receivers have to read numChannels on each block.
    const bool pass = applyPreprocessors(samples, n);
    // Test mode returns before the send gate, so the voice can be heard with sending off. Nothing
    // goes to the recording or to audioDataOut, and queued media stays where it is.
    if (m_testMode.load()) {
        m_outputSamples.resize(n);
        std::copy_n(samples, n, m_outputSamples.begin());
        emit testModeAudioDataOut(makeBlock(m_outputSamples, 1, !hasSample(samples, n, soundThreshold)));
        return;
    }
    const bool hasSound = sendGate(samples, n, pass);
    // The recording gets the voice after the gate and before ducking, so it hears what passes the
    // gate and not the raw microphone.
    if (const HSTREAM mic = m_recordingMicStream.load())
        BASS_StreamPutData(mic, samples, static_cast<DWORD>(n) * sizeof(float));

    const std::uint64_t write = m_mediaWriteIndex.load(std::memory_order_acquire);
    const std::uint64_t read = m_mediaReadIndex.load();
    // Adding mediaSlots keeps the unsigned difference from wrapping when the write index has gone
    // round: with 10 slots, write 1 and read 8, three blocks are queued.
    const std::uint64_t queued = (write + mediaSlots - read) % mediaSlots;
    const std::uint64_t need = static_cast<std::uint64_t>(n / block);
    bool mixed = false;
    // Mixing needs more blocks queued than this run uses up, or media would stutter. When they run
    // short, media pauses to refill: with one block per run the counter is set to 5 and drops to 4
    // below, the next four runs stay mono, and the one after them mixes again if the ring has kept
    // its reserve.
    if (queued <= need)
        m_mediaWarmupBlocks = need + 4;
    else if (m_mediaWarmupBlocks == 0 && queued > 0) {
        mixMedia(samples, n);
        mixed = true;
    }
    if (!mixed) {
        m_outputSamples.resize(n);
        std::copy_n(samples, n, m_outputSamples.begin());
        emit audioDataOut(makeBlock(m_outputSamples, 1, !hasSound));
    }
    if (m_mediaWarmupBlocks != 0)
        --m_mediaWarmupBlocks;
}

void BassAudioBackend::mixMedia(const float* samples, int n)
{
    // Two samples per frame. Resizing and the non-const begin() below detach the list from blocks
    // that receivers still hold.
    m_outputSamples.resize(2 * n);
    float* stereo = m_stereoBlock.data();
    const HSTREAM mediaStream = m_recordingMediaStream.load();
    for (int start = 0; start + block <= n; start += block) {
        for (int i = 0; i < block; ++i)
            stereo[2 * i] = stereo[2 * i + 1] = samples[start + i];
        const std::uint64_t read = m_mediaReadIndex.load();
        // The read index names the slot taken last and the write index the slot filled last, so
        // equal indices mean empty. In that case the block goes out as voice on both channels.
        if (read != m_mediaWriteIndex.load(std::memory_order_acquire)) {
            const std::uint64_t next = (read + 1) % mediaSlots;
            // The slot may still be changed after the index is stored: queueMediaRun refuses to
            // fill the slot the read index names, so it becomes free with the next advance.
            m_mediaReadIndex.store(next, std::memory_order_release);
            float* slot = m_mediaRing.data() + next * 2 * block;
            // Quiet media is consumed but neither mixed nor recorded, and it leaves the voice
            // unducked.
            if (hasSample(slot, 2 * block, mediaSoundThreshold)) {
                m_mediaCompressor.process(slot, 2 * block, slot, 2 * block);
                // The voice is processed against the media block that was just compressed, so this
                // has to follow the media compressor and come before the two are added.
                m_duckingCompressor.process(stereo, 2 * block, slot, 2 * block);
                if (mediaStream)
                    BASS_StreamPutData(mediaStream, slot, 2 * block * sizeof(float));
                for (int i = 0; i < 2 * block; ++i)
                    stereo[i] += slot[i];
            }
        }
        std::copy_n(stereo, 2 * block, m_outputSamples.begin() + 2 * start);
    }
    const bool silent = !hasSample(m_outputSamples.constData(), static_cast<std::size_t>(2 * n), soundThreshold);
    emit audioDataOut(makeBlock(m_outputSamples, 2, silent));
}

bool BassAudioBackend::applyPreprocessors(float* samples, int n)
{
    // Works on the samples in place and returns whether they may be sent. The order matters: echo
    // and gain processing first, then denoising, then the volume gate, which measures the result.
    // The speech counter and the hold follow, as they need the gate's verdict.
    bool pass = false;
    m_processor.processCapture(samples, n);

    const VADDetector::Modes modes(m_vadModes.load());
    const bool noiseReduction = m_noiseReductionEnabled.load();
    if (modes.testFlag(VADDetector::RnnoiseVadProbability) || noiseReduction) {
        if (m_denoiserResetPending.exchange(false))
            m_denoiser->reset();
        float p = 0.0f;
        // A 960-sample block holds two 480-sample frames, and the highest probability counts, so a
        // word that starts in the second half is not missed. Without noise reduction the frames
        // are analysed but left unchanged.
        for (int start = 0; start + frame10ms <= n; start += frame10ms) {
            const float frameP = m_denoiser->process(samples + start, !noiseReduction);
            p = start == 0 ? frameP : std::max(p, frameP);
        }
        if (p != m_vadProbability) {
            m_vadProbability = p;
            emit vadProbabilityChanged(p);
        }
        if (modes.testFlag(VADDetector::RnnoiseVadProbability)) {
            const float old = m_microphoneAmp;
            // Speech brings the gain back to 1 within one run; otherwise it falls by a tenth per
            // run down to 0.3: 1, 0.9, 0.81, reaching the floor in the twelfth run. The samples
            // are ramped from the old to the new gain, since a step would click.
            const float target = p >= probabilityThreshold ? 1.0f : std::max(ampFloor, ampDecay * old);
            for (int i = 0; i < n; ++i)
                samples[i] *= old + static_cast<float>(i) * (target - old) / static_cast<float>(n);
            m_microphoneAmp = target;
            if (target != old)
                emit microphoneAmpChanged(target);
        }
    } else if (m_vadProbability > 0.0f) {
        m_vadProbability = 0.0f;
        emit vadProbabilityChanged(0.0f);
    }

    // A factor of 0.7 is about -3 dB. It is applied before the volume gate, so the threshold is
    // compared with the lowered signal.
    if (m_processor.agcEnabled()) {
        for (int i = 0; i < n; ++i)
            samples[i] *= agcAttenuation;
    }

    bool speech = volumeGate(samples, n);

    const int frames = n / block;
    if (modes.testFlag(VADDetector::AdjacentSpeechFramesThreshold)) {
        if (modes.testFlag(VADDetector::AdjacentSpeechBuffer)) {
            // The ring delays the voice while speech blocks are still being counted, so the
            // beginning of a word is not lost. With one block per run, three runs give silence and
            // the fourth returns the first block. From then on the output is three blocks behind,
            // and the gate opens on the fourth speech block just as the first one comes out.
            std::uint64_t write = m_speechWriteIndex.load();
            std::uint64_t read = m_speechReadIndex.load();
            for (int b = 0; b < frames; ++b) {
                const std::uint64_t next = (write + 1) % speechSlots;
                if (next == read)
                    break; // full: the newest blocks are dropped
                std::copy_n(samples + b * block, block, m_speechRing.data() + next * block);
                write = next;
            }
            m_speechWriteIndex.store(write);
            auto queued = [&] { return (write + speechSlots - read) % speechSlots; };
            if (queued() >= adjacentNeeded) {
                // Repeats while four or more blocks remain. Each pass overwrites the last one's
                // output, so a surplus is skipped and the delay shrinks back.
                while (queued() >= adjacentNeeded) {
                    for (int b = 0; b < frames; ++b) {
                        float* target = samples + b * block;
                        if (read == write) {
                            std::fill_n(target, block, 0.0f);
                            continue;
                        }
                        read = (read + 1) % speechSlots;
                        std::copy_n(m_speechRing.data() + read * block, block, target);
                    }
                    if (frames == 0)
                        break;
                }
                m_speechReadIndex.store(read);
            } else {
                // Still filling: the blocks are kept in the ring, and silence goes out in their
                // place.
                std::fill_n(samples, n, 0.0f);
            }
        }
        if (speech) {
            // One block per run counts 1, 2, 3 without speech and passes at 4; later sums of 5 or
            // more keep the verdict and stay capped at 4. A run of four blocks passes at once, and
            // one run without speech starts the count over.
            const int sum = m_adjacentSpeechFrames + frames;
            if (sum < adjacentNeeded + 1) {
                m_adjacentSpeechFrames = sum;
                speech = sum == adjacentNeeded;
            } else {
                m_adjacentSpeechFrames = adjacentNeeded;
            }
        } else {
            m_adjacentSpeechFrames = 0;
        }
    } else {
        m_adjacentSpeechFrames = 0;
    }

    if (speech) {
        m_holdSamples = 0;
        pass = true;
    } else {
        // Without the Hold mode the limit is 1, so the first run after speech already crosses it
        // and fades out.
        const int limit = modes.testFlag(VADDetector::Hold) ? holdLimit : 1;
        const int previous = m_holdSamples;
        const long long reached = static_cast<long long>(previous) + n;
        // Saturated, so that a long silence never wraps around into "speech".
        m_holdSamples = static_cast<int>(std::min<long long>(reached, holdCap));
        // Still within the hold: the samples go out unchanged and the state remains speech.
        if (reached < limit) {
            speech = true;
            pass = true;
        } else if (previous >= limit) {
            std::fill_n(samples, n, 0.0f);
            pass = false;
        } else {
            // The run that crosses the limit fades linearly to almost 0 and still counts as
            // speech; the runs after it are cleared above. Cutting off without this fade would
            // click.
            for (int i = 0; i < n; ++i)
                samples[i] *= 1.0f - static_cast<float>(i) / static_cast<float>(n);
            speech = true;
            pass = true;
        }
    }

    if (speech != m_voiceActivityDetected) {
        m_voiceActivityDetected = speech;
        emit voiceActivityDetectedChanged(speech);
    }
    return pass;
}

bool BassAudioBackend::volumeGate(const float* samples, int n)
{
    // Returns true when the mode is off, which leaves the decision to the other modes. Otherwise
    // one block at or above the threshold makes the whole run count as speech.
    const VADDetector::Modes modes(m_vadModes.load());
    if (!modes.testFlag(VADDetector::VolumeGate))
        return true;
    // The reader of the peak asks for a reset by flag, and the run that sees it starts again from
    // -96 dB. Silence measures minus infinity, which neither passes the threshold nor lowers the
    // peak.
    float peak = m_peakLevelReset.exchange(false) ? -96.0f : m_peakLevelDb.load();
    const float threshold = m_vadThresholdDb.load();
    bool speech = false;
    for (int start = 0; start + block <= n; start += block) {
        for (int i = 0; i < block; ++i)
            m_gateBlock[static_cast<std::size_t>(i)] = audio::roundedSample(samples[start + i] * 32768.0f);
        const double level = m_preprocessor->voiceBandLevel(m_gateBlock.data());
        if (level >= threshold)
            speech = true;
        peak = std::max(peak, static_cast<float>(level));
    }
    m_peakLevelDb.store(peak);
    return speech;
}

bool BassAudioBackend::sendGate(float* samples, int n, bool pass)
{
    // All three must agree: push-to-talk, sending enabled and the verdict of the preprocessors.
    // The values are exactly 0 or 1, so comparing floats for equality is sound here.
    const float target = m_pushToTalkActive.load() && m_inputSendEnabled.load() && pass ? 1.0f : 0.0f;
    float current = m_sendGateOpen ? 1.0f : 0.0f;
    m_sendGateOpen = target == 1.0f;
    bool hasSound = false;
    for (int start = 0; start + block <= n; start += block) {
        float* b = samples + start;
        if (target == 0.0f && current == 0.0f) {
            std::fill_n(b, block, 0.0f);
            continue;
        }
        // A change of state is ramped over the first block of the run. Opening on 1920 samples
        // fades in the first 960 and passes the rest unchanged.
        if (current != target) {
            for (int i = 0; i < block; ++i)
                b[i] *= current + static_cast<float>(i) * (target - current) / block;
            current = target;
        }
        if (hasSample(b, block, soundThreshold))
            hasSound = true;
    }
    return hasSound;
}

// ---- media audio -----------------------------------------------------------------------

void BassAudioBackend::queueMediaRun(const float* stereo)
{
    const std::uint64_t write = m_mediaWriteIndex.load();
    const std::uint64_t next = (write + 1) % mediaSlots;
    // Writing here would make the indices equal, which means empty, so a full ring drops the new
    // block and counts it.
    if (next == m_mediaReadIndex.load(std::memory_order_acquire)) {
        m_droppedMediaRuns.fetch_add(1);
        return;
    }
    std::copy_n(stereo, 2 * block, m_mediaRing.data() + next * 2 * block);
    // Stored after the copy and with release order, so a chain run that loads the index with
    // acquire also sees the samples.
    m_mediaWriteIndex.store(next, std::memory_order_release);
}

void BassAudioBackend::processMediaAudio(AudioData audioData)
{
    // A block without channels cannot be converted and is ignored.
    if (audioData.numChannels <= 0)
        return;
    const QList<float> stereo = AudioData::convertChannels(audioData, 2);
    const qsizetype frames = stereo.size() / 2;
    qsizetype frame = 0;
    while (frame < frames) {
        // Collects stereo frames until a block is full. From an empty carry, 1500 frames queue one
        // block of 960 and keep 540, and the next call then needs 420 frames to complete a block.
        const qsizetype take = std::min<qsizetype>(frames - frame, block - m_mediaCarryFrames);
        std::copy_n(stereo.constData() + 2 * frame, 2 * take, m_mediaCarry.begin() + 2 * m_mediaCarryFrames);
        m_mediaCarryFrames += static_cast<int>(take);
        frame += take;
        if (m_mediaCarryFrames < block)
            break; // kept for the next block
        m_mediaCarryFrames = 0;
        queueMediaRun(m_mediaCarry.data());
        // One silent microphone block is run for each media block queued, so output keeps pace
        // with the media. This happens on the caller's thread, which is why runChain locks.
        if (m_recordChannel.load() == 0) {
            // No microphone drives the chain: media audio is still sent.
            m_zeroBlock.fill(0.0f);
            runChain(m_zeroBlock.data(), block);
        }
    }
}
