// One block of raw audio between the parts of the audio path: 32-bit float
// samples interleaved by channel, at 48000 Hz in practice.
#pragma once

#include <QList>
#include <QMetaType>

struct AudioData {
    QList<float> samples;
    int sampleRate = 48000;
    int numChannels = 1;
    // The producer judged the block to hold no sound.
    bool silent = true;

    // Frames of the block; 0 without a positive channel count.
    int numFrames() const;

    // The block's samples with |channels| channels: the same list when the count
    // matches; mono to stereo duplicates, stereo to mono averages, other pairs
    // give silence.
    static QList<float> convertChannels(const AudioData& block, int channels);
};

Q_DECLARE_METATYPE(AudioData)
