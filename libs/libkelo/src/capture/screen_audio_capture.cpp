/*
 * Runs a system-sound source while sound is on and a target is known, and emits its blocks after
 * the pause ramp. start() keeps the target, so setEnabled() can later create or drop the source by
 * itself. A non-null m_source means a source whose start succeeded, and the other methods test
 * that pointer instead of a separate flag.
 */
#include "capture/screen_audio_capture.h"

#include "flog.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float silenceThreshold = 6.103515625e-05f;

bool isSilent(const QList<float>& samples)
{
    // An empty block counts as silent, since all_of holds for an empty range.
    return std::all_of(samples.begin(), samples.end(), [](float s) { return std::fabs(s) < silenceThreshold; });
}

} // namespace

ScreenAudioCapture::ScreenAudioCapture(bool enabled, QObject* parent)
    : QObject(parent)
    , m_enabled(enabled)
{
}

ScreenAudioCapture::~ScreenAudioCapture() { stopSource(); }

AudioData ScreenAudioCapture::endOfSound()
{
    AudioData block;
    block.sampleRate = SystemSoundSource::sampleRate;
    block.numChannels = SystemSoundSource::channels;
    block.silent = true;
    return block;
}

AudioData ScreenAudioCapture::applyPause(AudioData data, bool paused, bool& previousPaused)
{
    const qsizetype n = data.samples.size();
    if (paused && previousPaused) {
        std::fill(data.samples.begin(), data.samples.end(), 0.0f);
    } else if (paused != previousPaused && n > 0) {
        // A ramp over the interleaved samples, down when pausing, up when resuming.
        float* samples = data.samples.data();
        // With n = 4 the step is 0.25: pausing scales the samples by 1, 0.75, 0.5, 0.25 and
        // resuming by 0, 0.25, 0.5, 0.75.
        const float step = 1.0f / float(n);
        for (qsizetype i = 0; i < n; ++i) {
            const float rise = float(i) * step;
            samples[i] *= paused ? 1.0f - rise : rise;
        }
    }
    previousPaused = paused;
    data.silent = isSilent(data.samples);
    return data;
}

void ScreenAudioCapture::start(SystemSoundSource::Target target)
{
    if (m_target)
        return;
    m_target = target;
    if (m_enabled)
        startSource();
}

void ScreenAudioCapture::finish()
{
    if (m_finished)
        return;
    // Set before the end block goes out, so a listener that calls setEnabled() or finish() in
    // response changes nothing.
    m_finished = true;
    stopSource();
    if (m_enabled)
        emit audioDataOut(endOfSound());
}

void ScreenAudioCapture::setEnabled(bool enabled)
{
    if (enabled == m_enabled || m_finished)
        return;
    m_enabled = enabled;
    if (enabled) {
        if (m_target)
            startSource();
        return;
    }
    // Read before stopSource(), which clears m_source; without a running source no end block is
    // due.
    const bool running = isRunning();
    stopSource();
    if (running)
        emit audioDataOut(endOfSound());
}

void ScreenAudioCapture::setPaused(bool paused) { m_paused = paused; }

void ScreenAudioCapture::onAudioDataIn(AudioData data)
{
    // Blocks queued before the source stopped are not handed on.
    if (!m_source || sender() != m_source)
        return;
    emit audioDataOut(applyPause(std::move(data), m_paused, m_previousPaused));
}

void ScreenAudioCapture::startSource()
{
    if (m_source || !m_target)
        return;
    auto* source = new SystemSoundSource(*m_target, this);
    connect(source, &SystemSoundSource::audioDataOut, this, &ScreenAudioCapture::onAudioDataIn, Qt::QueuedConnection);
    if (!source->start()) {
        delete source;
        return;
    }
    // Stored only after a successful start, so turning sound off and on again can try anew after a
    // failure.
    m_source = source;
}

void ScreenAudioCapture::stopSource()
{
    if (!m_source)
        return;
    m_source->stop();
    delete m_source;
    m_source = nullptr;
}
