import QtQuick
import Corvane.Components.Snackbar
import Corvane.Style.Tokens

// The column of message cards over the bottom edge: the queue of the core's
// notifications, then the condition-driven messages in their fixed order. The
// messages' postponements and counters last as long as the column.
Column {
    id: root

    readonly property alias notificationManager: queue

    spacing: DesignTokens.sizeSpacingXSmall

    SnackbarNotificationManager {
        id: queue
    }
    SnackbarAudioReconnect {}
    SnackbarStalePlatformData {}
    SnackbarMeetingCreateError {}
    SnackbarMicrophoneAccessDenied {}
    SnackbarMicrophoneCaptureError {}
    SnackbarSpeakerOutputError {}
    SnackbarNoSpeakerFoundError {}
    SnackbarFacecamCaptureError {}
    SnackbarSecondCamCaptureError {}
    SnackbarScreenShareError {}
    SnackbarCameraAccessDenied {}
    SnackbarSpectatorJoin {}
    SnackbarWaitingUserJoin {}
    SnackbarSelfUserSpectatorDowngrade {}
    SnackbarLinkedAudioDevicePluggedIn {}
    SnackbarCoffeeBreak {}
    SnackbarHandRaised {}
    SnackbarTranscription {}
    SnackbarGPUDriverMissing {}
}
