import QtQuick
import Corvane.Style.Tokens
import ruzazu

// One participant tile in the speaker style that fades in and out. The tile
// exists only while the element is shown or still fading, so a tile that has
// faded out is gone and no longer holds the participant's downstream.
Loader {
    id: root

    property color backgroundColor: DesignTokens.colorBackgroundPanelBase
    property Item contextDialogParent: root
    property bool enableNameLabel: true
    property bool enableRadiusLayerMask: false
    property bool enableRecordingIndicator: true
    property bool interactive: true
    property real radius: DesignTokens.sizeRadiusLarge
    property bool show: false
    property User user: null
    // Upper bound of the state icon's size; the default (the largest number, as
    // Number.MAX_VALUE, which this Qt's linter cannot read) sets none.
    property real userStateIconSize: 1.7976931348623157e308

    active: opacity > 0 || fadeAnimator.running || (show && !!user)
    opacity: show && !!user ? 1 : 0

    sourceComponent: UserVideoElement {
        backgroundColor: root.backgroundColor
        contextDialogParent: root.contextDialogParent
        cropMaxDiffRatio: 2
        enableNameLabel: root.enableNameLabel
        enableRadiusLayerMask: root.enableRadiusLayerMask
        enableRecordingIndicator: root.enableRecordingIndicator
        interactive: root.interactive
        maxUserStateIconSize: root.userStateIconSize
        radius: root.radius
        style: UserVideoElement.Style.StyleSpeakerViewPrimary
        user: root.user
    }

    Behavior on opacity {
        OpacityAnimator {
            id: fadeAnimator

            duration: DesignTokens.timeDurationSlow
        }
    }
}
