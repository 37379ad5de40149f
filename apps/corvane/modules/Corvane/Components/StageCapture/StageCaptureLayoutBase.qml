import QtQuick
import Corvane.Components.StageCapture
import Corvane.Models
import Corvane.Style.Tokens
import ruzazu

// The base of every capture layout: the capture options, the background and
// the participants to show.
Item {
    id: root

    enum BackgroundColor {
        Auto,
        Dark,
        Light
    }

    property int backgroundColorMode: StageCaptureLayoutBase.Auto
    readonly property bool darkTheme: {
        switch (backgroundColorMode) {
        case StageCaptureLayoutBase.Dark:
            return true;
        case StageCaptureLayoutBase.Light:
            return false;
        default:
            return DesignTokens.isDarkTheme;
        }
    }
    property bool excludeSelfVideo: false
    readonly property bool hasMedia: !!app.userMediaSelector && app.userMediaSelector.mediaAvailable && showSharedMedia
    property bool showParticipantNameLabels: false
    property bool showSharedMedia: true
    property bool showVIPNameLabels: true
    readonly property alias userProxyModel: userProxyModelObject
    property bool vipOnly: false

    Rectangle {
        anchors.fill: parent
        color: root.darkTheme ? DesignTokens.colorBaseGray950 : DesignTokens.colorBaseGray100
        objectName: "captureBackground"

        Behavior on color {
            ColorAnimation {
                duration: StageCaptureAnimations.backgroundColorDuration
                easing.type: StageCaptureAnimations.backgroundEasing
            }
        }
    }
    UserProxyModelBase {
        id: userProxyModelObject

        excludeSelf: root.excludeSelfVideo
        filterFlagsUserAttribute: root.vipOnly ? UserProxyModel.FilterFlagsUserAttributeVIP : 0
        sortType: !!app.currentRoom && app.currentRoom.sortVideoGridAlphabetically ? UserProxyModel.SortName
                                                                                    : UserProxyModel.SortStageAppearanceTime
    }
}
