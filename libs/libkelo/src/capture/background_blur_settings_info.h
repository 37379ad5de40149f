// The plain background blur's settings as one value, carried by queued
// signals from the interface's settings object to the camera handler.
#pragma once

#include <QMetaType>
#include <ostream>

struct BackgroundBlurSettingsInfo {
    bool enabled = false; // whether the camera handler runs a blur processor at all
    bool blurTwice = false; // blur the blurred picture once more
    double radius = 0; // box-blur radius in pixels of the downscaled picture; below 1 no blur
    int scaleDownFactor = 0; // divisor of the picture size before blurring; below 2 means 1
    bool smoothDownscale = false; // linear filtering when scaling down
    bool smoothUpscale = false; // bilinear filtering when scaling back up
    int cutoutSizeFactor = 0; // height of the sharp ellipse in percent of the picture width
    int cutoutXOffset = 0; // 0 flush left .. 100 flush right
    int cutoutYOffset = 0; // 0 top .. 100 bottom

    bool operator==(const BackgroundBlurSettingsInfo&) const = default;
};

// "BlurSettingsInfo{enabled=1,radius=2,scaleDownFactor=2,…,coX=50,coY=50}"
std::ostream& operator<<(std::ostream& os, const BackgroundBlurSettingsInfo& info);

Q_DECLARE_METATYPE(BackgroundBlurSettingsInfo)
