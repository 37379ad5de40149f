/*
 * Counts frames and converts between mono and stereo on interleaved samples, where whole-number
 * division ignores an incomplete last frame.
 */
#include "audio/audio_data.h"

int AudioData::numFrames() const
{
    return numChannels > 0 ? static_cast<int>(samples.size() / numChannels) : 0;
}

QList<float> AudioData::convertChannels(const AudioData& block, int channels)
{
    if (channels == block.numChannels)
        return block.samples;
    const qsizetype frames = block.numChannels > 0 ? block.samples.size() / block.numChannels : 0;
    // Zeros are filled in first, so an unhandled pair still gets the right length: 480 stereo
    // frames to 6 channels give 2880 zeros.
    QList<float> out(channels > 0 ? channels * frames : 0, 0.0f);
    if (block.numChannels == 1 && channels == 2) {
        for (qsizetype f = 0; f < frames; ++f) {
            out[2 * f] = block.samples[f];
            out[2 * f + 1] = block.samples[f];
        }
    } else if (block.numChannels == 2 && channels == 1) {
        for (qsizetype f = 0; f < frames; ++f)
            out[f] = (block.samples[2 * f] + block.samples[2 * f + 1]) * 0.5f;
    }
    return out;
}
