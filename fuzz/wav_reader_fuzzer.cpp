// WAV files from arbitrary bytes: a file is read or refused with a reason,
// and what is read has a supported layout within the size bound.
#include "audio/engine/wav_reader.h"
#include "fuzz_support.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    audio_engine::WavData wav;
    std::string error;
    if (!audio_engine::readWav(data, size, wav, &error)) {
        fuzz::check(!error.empty(), "a refused file without a reason");
        return 0;
    }
    fuzz::check(wav.channels == 1 || wav.channels == 2, "a read file with an unsupported channel count",
        QString::number(wav.channels));
    fuzz::check(wav.sampleRate >= 8000 && wav.sampleRate <= 192000, "a read file with an unsupported rate",
        QString::number(wav.sampleRate));
    fuzz::check(wav.samples.size() <= audio_engine::maxWavSamples, "more samples than the bound");
    fuzz::check(wav.samples.size() % std::size_t(wav.channels) == 0, "samples that do not fill whole frames");
    return 0;
}
