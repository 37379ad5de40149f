import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The speaker, large: shows the assigned participant and cross-fades to the
// next one by alternating between two tiles, the new one fading in while the
// previous one fades out and unloads.
Item {
    id: root

    property alias assignedUser: internal.assignedUser
    property color backgroundColor: DesignTokens.colorBackgroundPanelBase
    property bool enableNameLabel: true
    property bool enableRadiusLayerMask: false
    property bool enableRecordingIndicator: true
    property bool interactive: true
    // Its radius is the corner radius of the tiles as well.
    property alias radiusOverlay: overlay
    // Upper bound of the state icon's size; the default (the largest number, as
    // Number.MAX_VALUE, which this Qt's linter cannot read) sets none.
    property real userStateIconSize: 1.7976931348623157e308

    QtObject {
        id: internal

        objectName: "internal"

        property Item activeVideo: firstVideo
        property User assignedUser: null
        readonly property bool enableCrossfade: !!app.speakerViewSettings
                                                && app.speakerViewSettings.enableSpeakerVideoCrossfade

        onAssignedUserChanged: {
            // Without cross-fading the active tile takes the new participant.
            if (enableCrossfade)
                activeVideo = activeVideo === firstVideo ? secondVideo : firstVideo;
            activeVideo.user = assignedUser;
        }
    }

    SpeakerViewVideoElement {
        id: firstVideo

        anchors.fill: parent
        backgroundColor: root.backgroundColor
        contextDialogParent: root
        enableNameLabel: root.enableNameLabel
        enableRadiusLayerMask: root.enableRadiusLayerMask
        enableRecordingIndicator: root.enableRecordingIndicator
        interactive: root.interactive
        objectName: "firstVideo"
        radius: overlay.radius
        show: internal.activeVideo === firstVideo && !!user
        userStateIconSize: root.userStateIconSize
    }
    SpeakerViewVideoElement {
        id: secondVideo

        anchors.fill: parent
        backgroundColor: root.backgroundColor
        contextDialogParent: root
        enableNameLabel: root.enableNameLabel
        enableRadiusLayerMask: root.enableRadiusLayerMask
        enableRecordingIndicator: root.enableRecordingIndicator
        interactive: root.interactive
        objectName: "secondVideo"
        radius: overlay.radius
        show: internal.activeVideo === secondVideo && !!user
        userStateIconSize: root.userStateIconSize
    }
    RadiusOverlay {
        id: overlay

        anchors.fill: parent
        color: DesignTokens.colorBackgroundBase
        objectName: "radiusOverlay"
        radius: DesignTokens.sizeRadiusLarge
        visible: !root.enableRadiusLayerMask
    }
}
