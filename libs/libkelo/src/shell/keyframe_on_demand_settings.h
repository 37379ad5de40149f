// When video encoders produce keyframes: one copy per encoder, refreshed from
// FeatureManager's keyframe switches.
#pragma once

#include <QMetaType>
#include <chrono>

struct KeyframeOnDemandSettings {
    // Longest time between two keyframes.
    std::chrono::milliseconds regularKeyframeInterval { 8000 };
    // Wait between a keyframe request and the forced keyframe.
    std::chrono::milliseconds keyframeRequestDelay { 1000 };
    // Exclusive upper bound of the random extra wait added to keyframeRequestDelay.
    std::chrono::milliseconds maxRandomAdditionalDelay { 250 };
    bool flashOnKeyframe = false;
    bool keyframeOnDemand = true;
    bool enableRandomAdditionalDelay = true;

    bool operator==(const KeyframeOnDemandSettings&) const = default;
};

Q_DECLARE_METATYPE(KeyframeOnDemandSettings)
