// The PulseAudio device backend (PipeWire answers it through pipewire-pulse):
// a threaded main loop and context, device lists kept current from
// subscription events, float streams. A playback stream keeps one and a half
// periods queued at the server, refilled every half period, and never more
// than the device buffer length, and is corked while its device has nothing to
// play; a recording stream gets half-period fragments.
#pragma once

#include "audio/engine/device_backend.h"

#include <cstdint>

namespace audio_engine {

// A backend connected to the server that libpulse finds from the environment;
// null when none answers and |evenUnconnected| is false.
std::unique_ptr<DeviceBackend> makePulseBackend(bool evenUnconnected);

// Times a playback stream of this process ran empty while playing.
std::uint64_t pulsePlaybackUnderruns();

} // namespace audio_engine
