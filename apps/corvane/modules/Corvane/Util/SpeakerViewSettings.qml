import QtQml
import Zentra

// What the speaker view's promotion logic and its layout read: times in
// milliseconds, factors of the importance (0 to 1), sizes in pixels.
QtObject {
    // Continuous talking before a participant counts as a contributor (short coughs do not).
    property int activeContributorThresholdTime: 1500
    // Silence after which a contributor stops counting.
    property int activeContributorCooldownTime: 20000
    // Importance falls by importance times this per update while not talking (at least 0).
    property real decayFactor: 0.05
    // Above this importance the face video keeps being fetched after the participant stopped talking.
    property real downstreamCutoffImportanceThreshold: 0.5
    property bool enableSpeakerVideoCrossfade: !Platform.osWasm
    // Importance grows by importance times this per update while a contributor talks (at most 1).
    property real growthFactor: 0.5
    property int importanceDeterminatorTimerInterval: 1000
    // -1: no limit.
    property int maxFaceVideoThumbVideoCount: Platform.osWasm ? 13 : -1
    // Talking time needed for the main speaker tile, from maximum importance (min)
    // to minimum importance (max), linear in between.
    property int maxThresholdTime: 1500
    readonly property int mediaSplitLayoutLeftMaxWidth: 864
    readonly property int mediaSplitLayoutLeftMinWidth: 216
    readonly property int mediaSplitLayoutLeftPhoneWidth: 230
    readonly property int mediaSplitLayoutLeftTabletWidth: 320
    property int minThresholdTime: 1200
    readonly property int participantThumbVideosMaxAutoHeight: 144
    readonly property int participantThumbVideosMinHeight: 64
    readonly property int participantThumbVideosPhoneLandscapeHeight: 56
    readonly property int participantThumbVideosPhonePortraitHeight: 96
    // Period at which a talking participant is offered for promotion again.
    property int promotionTimerInterval: 1200
    property bool showMediaThumbnails: !Platform.osWasm
}
