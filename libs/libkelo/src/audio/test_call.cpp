/*
 * Records sound from the audio backend into a mono buffer, then plays it back once, moving through
 * Stopped, Recording and Playing. record(), play() and stop() set the state first and then emit
 * stateChanged; onStateChanged() answers by taking or releasing the backend's test-mode hold and
 * by discarding the player. A full buffer moves recording on to playback by itself, and the
 * player's end signal leads back to Stopped.
 */
#include "audio/test_call.h"

#include "audio/audio_device_manager.h"
#include "audio/audio_player_base.h"
#include "audio/bass_audio_backend.h"
#include "core/ref_counter.h"
#include "flog.h"

#include <QMetaEnum>
#include <QtGlobal>
#include <algorithm>

TestCall::TestCall(QObject* parent)
    : QObject(parent)
{
    if (BassAudioBackend* backend = BassAudioBackend::instance())
        connect(backend, &BassAudioBackend::testModeAudioDataOut, this, &TestCall::recordingInput);
    connect(this, &TestCall::stateChanged, this, &TestCall::onStateChanged);
}

TestCall::~TestCall() { stop(); }

void TestCall::advance()
{
    FLOG_DEBUG << "[ADVANCE]" << flog::makeField("obj", this);
    switch (m_state) {
    case Stopped:
        record();
        break;
    case Recording:
        play();
        break;
    case Playing:
        stop();
        break;
    }
}

void TestCall::record()
{
    if (m_state == Recording)
        return;
    m_recording.clear();
    m_recording.reserve(recordingLimit);
    setProgress(0.0f);
    FLOG_DEBUG << "[RECORD]" << flog::makeField("obj", this);
    setState(Recording);
    emit stateChanged();
}

void TestCall::recordingInput(const AudioData& data)
{
    // Blocks that arrive outside Recording are dropped, so late input cannot alter the buffer once
    // playback has begun.
    if (m_state != Recording)
        return;
    m_recording.append(AudioData::convertChannels(data, 1));
    const float progress = std::min(float(m_recording.size()) / float(recordingLimit), 1.0f);
    setProgress(progress);
    if (m_recording.size() >= recordingLimit)
        advance();
}

void TestCall::applyFades(QList<float>& samples)
{
    const auto n = static_cast<int>(samples.size());
    const int length = std::min(fadeSamples, n);
    if (length == 0)
        return;
    // With a length of 4 the gains rise 0, 0.25, 0.5, 0.75 and the tail falls 1, 0.75, 0.5, 0.25;
    // a recording shorter than fadeSamples gets both ramps over all its samples.
    for (int i = 0; i < length; ++i)
        samples[i] *= float(i) / float(length);
    for (int k = 0; k < length; ++k)
        samples[n - length + k] *= float(length - k) / float(length);
}

void TestCall::play()
{
    if (m_state == Playing)
        return;
    FLOG_DEBUG << "[PLAY]" << flog::makeField("obj", this);
    if (m_recording.isEmpty()) {
        FLOG_WARNING << "play called but buffer is empty" << flog::makeField("obj", this);
        stop();
        return;
    }
    applyFades(m_recording);
    AudioPlayerBase* player = AudioDeviceManager::getAudioPlayer(m_recording, 1, sampleRate);
    if (!player) {
        stop();
        return;
    }
    // A child, so that an end reported from the library's thread never reaches
    // a call that is gone.
    player->setParent(this);
    m_player = player;
    // The player is also the context object, so deleting it removes this connection.
    connect(player, &AudioPlayerBase::playbackFinished, player, [this] { stop(); });
    player->play(false);
    setState(Playing);
    setProgress(0.0f);
    emit stateChanged();
}

void TestCall::stop()
{
    if (m_state == Stopped)
        return;
    FLOG_DEBUG << "[STOP]" << flog::makeField("obj", this);
    setState(Stopped);
    setProgress(0.0f);
    emit stateChanged();
}

void TestCall::setState(State state) { m_state = state; }

void TestCall::setProgress(float progress)
{
    if (qFuzzyCompare(1.0f + progress, 1.0f + m_recordingProgress))
        return;
    m_recordingProgress = progress;
    emit recordingProgressChanged();
}

void TestCall::onStateChanged()
{
    FLOG_DEBUG << "state changed" << flog::makeField("obj", this) << flog::makeField("state", m_state);
    if (m_state == Recording || m_state == Playing) {
        BassAudioBackend* backend = BassAudioBackend::instance();
        // The new guard exists before the assignment below destroys the old one, so the holds
        // overlap when Recording passes to Playing.
        auto hold = backend ? std::make_unique<RefCounterScopedGuard>(&backend->testModeRefCounter, nullptr)
                            : std::unique_ptr<RefCounterScopedGuard>();
        m_testModeHold = std::move(hold);
    } else {
        m_testModeHold.reset();
    }
    if (m_state != Playing && m_player) {
        // stop() can be running inside this player's own playbackFinished signal, so deletion is
        // left to the event loop.
        m_player->deleteLater();
        m_player = nullptr;
    }
}
