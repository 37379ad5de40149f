// One item of a capture's encoding queue: a rendered picture or a block of
// interleaved float samples, with its capture time (capture_time.h).
#pragma once

#include <QList>
#include <QMetaType>
#include <QVideoFrame>
#include <cstdint>

struct MediaFrame {
    // Non-zero: an audio block; zero: a video frame.
    int32_t isAudio = 0;
    QVideoFrame videoFrame;
    QList<float> audioSamples;
    // Milliseconds on the epoch's scale: for video the frame's start time, for
    // audio the time the block was built.
    int64_t timestamp = 0;
};

Q_DECLARE_METATYPE(MediaFrame)
