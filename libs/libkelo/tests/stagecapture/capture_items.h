// Test media of the stage capture: generated pictures and sound as
// MediaFrame items (without FFmpeg; capture_media.h reads outputs back).
#pragma once

#include "stagecapture/media_frame.h"

#include <QSize>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace capturetest {

// Moving colour bars: eight bars with soft edges, shifted 4 pixels per
// picture, over a vertical brightness ramp. Bytes R, G, B, A, tightly packed.
inline std::vector<uint8_t> colourBars(QSize size, int index)
{
    static const uint8_t bars[8][3] = { { 235, 235, 235 }, { 235, 235, 16 }, { 16, 235, 235 }, { 16, 235, 16 },
        { 235, 16, 235 }, { 235, 16, 16 }, { 16, 16, 235 }, { 60, 60, 60 } };
    const int w = size.width();
    const int h = size.height();
    const double barWidth = std::max(1.0, w / 8.0);
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
    for (int x = 0; x < w; ++x) {
        const double position = std::fmod(x + index * 4.0, double(w)) / barWidth;
        const int bar = int(position) % 8;
        const int next = (bar + 1) % 8;
        // The last quarter of each bar blends into the next one.
        const double blend = std::clamp((position - int(position) - 0.75) * 4.0, 0.0, 1.0);
        for (int y = 0; y < h; ++y) {
            const double shade = 0.7 + 0.3 * double(y) / std::max(1, h - 1);
            uint8_t* pixel = bytes.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            for (int c = 0; c < 3; ++c)
                pixel[c] = uint8_t(std::lround((bars[bar][c] * (1 - blend) + bars[next][c] * blend) * shade));
            pixel[3] = 255;
        }
    }
    return bytes;
}

inline QVideoFrame frameOf(const std::vector<uint8_t>& rgba, QSize size,
    QVideoFrameFormat::PixelFormat format = QVideoFrameFormat::Format_RGBA8888)
{
    QVideoFrame frame(QVideoFrameFormat(size, format));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const size_t row = size_t(size.width()) * 4;
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(frame.bits(0) + size_t(y) * size_t(frame.bytesPerLine(0)), rgba.data() + size_t(y) * row, row);
    frame.unmap();
    return frame;
}

inline MediaFrame videoItem(const QVideoFrame& frame, int64_t timestamp)
{
    MediaFrame item;
    item.videoFrame = frame;
    item.timestamp = timestamp;
    return item;
}

// |frames| interleaved stereo (or |channels|) samples of a 440 Hz sine at
// half scale, starting at sample |first| of 48000 Hz.
inline MediaFrame audioItem(int frames, int channels, int64_t first, int64_t timestamp, double hz = 440.0)
{
    MediaFrame item;
    item.isAudio = 1;
    item.timestamp = timestamp;
    item.audioSamples.resize(qsizetype(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float value = float(0.5 * std::sin(2.0 * M_PI * hz * double(first + i) / 48000.0));
        for (int c = 0; c < channels; ++c)
            item.audioSamples[qsizetype(i) * channels + c] = value;
    }
    return item;
}

} // namespace capturetest
