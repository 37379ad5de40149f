pragma Singleton

import QtQuick

// The durations (ms) and easing curves of every capture layout, so that the
// layouts, their switcher and the intermission move alike.
QtObject {
    readonly property int easingOutBack: Easing.OutBack
    readonly property int easingOutCubic: Easing.OutCubic

    readonly property int backgroundColorDuration: 300
    readonly property int backgroundEasing: easingOutCubic
    readonly property int galleryMediaEasing: easingOutCubic
    readonly property int galleryMediaOpacityDuration: 300
    readonly property int galleryMediaScaleDuration: 350
    readonly property int galleryMediaScaleEasing: easingOutBack
    readonly property int layoutTransitionDuration: 400
    readonly property int layoutTransitionEasing: easingOutCubic
    readonly property int layoutTransitionScaleDuration: 450
    readonly property int layoutTransitionScaleEasing: easingOutBack
    readonly property int mainContentEasing: easingOutCubic
    readonly property int mainContentOpacityDuration: 400
    readonly property int pipOpacityDuration: 400
    readonly property int pipOpacityEasing: easingOutCubic
    readonly property int pipPositionDuration: 400
    readonly property int pipPositionEasing: easingOutCubic
    readonly property int pipScaleDuration: 450
    readonly property int pipScaleEasing: easingOutBack
    readonly property int pipSizeDuration: 300
    readonly property int pipSizeEasing: easingOutCubic
    readonly property int speakerVideoEasing: easingOutCubic
    readonly property int speakerVideoOpacityDuration: 350
    readonly property int speakerVideoScaleDuration: 400
    readonly property int speakerVideoScaleEasing: easingOutBack
    readonly property int standbyEasing: easingOutCubic
    readonly property int standbyOpacityDuration: 1200
    readonly property int thumbRowMarginDuration: 400
    readonly property int thumbRowMarginEasing: easingOutCubic
    readonly property int thumbRowOpacityDuration: 300
    readonly property int thumbRowOpacityEasing: easingOutCubic
}
