/*
 * Swaps the source feeding a capture sink by dropping the old source's connections and making two
 * new ones, for sound blocks and for the source's destruction.
 */
#include "stagecapture/capture_audio_input.h"

#include "flog.h"

namespace stagecapture {

bool switchAudioSource(QObject* sink, AudioSource*& current, AudioSource* source,
    std::function<void(const AudioData&)> onData, std::function<void()> onGone)
{
    if (source == current)
        return false;
    if (source && source->numChannels() != captureChannels) {
        FLOG_ERROR << "audioSource number of channels is unexpected" << flog::makeField("obj", sink)
                   << flog::makeField("audioSource", static_cast<const void*>(source))
                   << flog::makeField("channels", source->numChannels());
        return false;
    }
    // Reached only after both checks, so a refused source leaves the current one connected; a null
    // source just disconnects.
    if (current)
        QObject::disconnect(current, nullptr, sink, nullptr);
    current = source;
    if (source) {
        QObject::connect(source, &AudioSource::audioDataOut, sink, std::move(onData));
        // |current| is captured by reference, so that variable must outlive this connection.
        QObject::connect(source, &QObject::destroyed, sink, [&current, source, onGone = std::move(onGone)] {
            if (current != source)
                return;
            current = nullptr;
            onGone();
        });
    }
    return true;
}

} // namespace stagecapture
