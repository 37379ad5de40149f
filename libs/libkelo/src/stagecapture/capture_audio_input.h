// The sound input of a capture sink (the recorder, the streamer): which
// sources it takes, and how it moves from one source to the next.
#pragma once

#include "audio/audio_source.h"

#include <functional>

namespace stagecapture {

// The channel count of the blocks a capture encodes.
inline constexpr int captureChannels = 2;

// Moves |sink|'s input from |current| to |source| and tells whether it
// changed: the same source changes nothing; one whose channel count is not
// captureChannels is refused (logged); otherwise the previous source's
// connections to |sink| go, |current| becomes |source|, and its blocks reach
// |onData| (queued when they come from another thread). When the source is
// destroyed, |current| is cleared and |onGone| runs.
bool switchAudioSource(QObject* sink, AudioSource*& current, AudioSource* source,
    std::function<void(const AudioData&)> onData, std::function<void()> onGone);

} // namespace stagecapture
