// The engine as the client plays its sounds, for the tests of the module
// decoder's library: decoding channels of a playing mixer on the null
// device "spk", run by the manual clock.
#pragma once

#include "audio/engine/bass_compat.h"
#include "audio/engine/null_device_script.h"
#include "engine_test_helpers.h"

namespace engine_test {

// A fresh engine with the one playback device and its playing mixer; 0 when
// it cannot be had.
inline HSTREAM playingNullMixer()
{
    using namespace audio_engine::testing;
    resetEngine(Backend::Null);
    setManualClock(true);
    setNullDevices(true, { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
    if (!BASS_Init(2, 48000, BASS_DEVICE_STEREO, nullptr, nullptr))
        return 0;
    const HSTREAM mixer = BASS_Mixer_StreamCreate(48000, 2, BASS_SAMPLE_FLOAT | BASS_MIXER_NONSTOP);
    return mixer && BASS_ChannelPlay(mixer, 1) ? mixer : 0;
}

// The loudest sample the device played in 200 ms of a tone from a WAV file
// on |mixer|; 0 when the tone cannot be played.
inline float peakOfTone(HSTREAM mixer)
{
    using namespace audio_engine::testing;
    const auto tone = wavFile(sine(440, 48000, 4800, 2), 2, 48000);
    const HSAMPLE sample = BASS_SampleLoad(1, tone.data(), 0, static_cast<DWORD>(tone.size()), 1, 0);
    const HCHANNEL channel = BASS_SampleGetChannel(sample, BASS_SAMCHAN_STREAM | BASS_STREAM_DECODE);
    if (!channel || !BASS_Mixer_StreamAddChannel(mixer, channel, BASS_MIXER_CHAN_AUTOFREE))
        return 0;
    takeNullOutput("spk");
    advanceClock(200);
    return peakOf(takeNullOutput("spk"));
}

} // namespace engine_test
