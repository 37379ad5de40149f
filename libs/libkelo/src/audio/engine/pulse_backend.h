// The PulseAudio device backend (PipeWire answers it through pipewire-pulse):
// a threaded main loop and context, device lists kept current from
// subscription events, float streams with 20 ms fragments.
#pragma once

#include "audio/engine/device_backend.h"

namespace audio_engine {

// A backend connected to the server that libpulse finds from the environment;
// null when none answers and |evenUnconnected| is false.
std::unique_ptr<DeviceBackend> makePulseBackend(bool evenUnconnected);

} // namespace audio_engine
