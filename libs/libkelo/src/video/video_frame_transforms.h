// The orientation a producer delivers with a raw frame: a clockwise rotation,
// a vertical flip of rows stored bottom to top, and a left-right mirror
// applied after the rotation.
#pragma once

#include <QMetaType>
#include <cstdint>

struct VideoFrameTransforms {
    int32_t rotation = 0; // clockwise degrees; 0, 90, 180, 270 are honoured, others act as 0
    bool verticalFlip = false;
    bool mirrored = false;

    bool operator==(const VideoFrameTransforms&) const = default;
};

Q_DECLARE_METATYPE(VideoFrameTransforms)
