import QtQuick
import QtMultimedia
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One application window as a preview tile with its title below, for a
// picker of windows: hovered, selected and shared looks.
ZentraControls.BaseControl {
    id: root

    property bool currentlyShared: false
    property VideoDeviceInfo device: null
    property real radius: DesignTokens.sizeRadiusLarge
    property bool selected: false
    property string title: ""
    readonly property alias videoCapture: captureObject

    signal accessibilityFocusGained

    Accessible.name: title
    Accessible.role: Accessible.Button
    cursorShape: Qt.PointingHandCursor
    hoverEnabled: true
    implicitHeight: 200
    implicitWidth: 356
    objectName: "MediaShareAppPreviewItem"
    state: {
        if (currentlyShared)
            return "currentlyShared";
        if (selected)
            return "selected";
        if (isHovered)
            return "hovered";
        if (!enabled)
            return "disabled";
        return "";
    }

    states: [
        State {
            name: "hovered"

            PropertyChanges {
                border.color: DesignTokens.colorFeedbackInfoBase
                border.width: DesignTokens.sizeBorderSelectionIndicator
                target: frame
            }
            PropertyChanges {
                target: titleText
                weight: DesignTokens.weightFontMedium
            }
        },
        State {
            name: "selected"
            extend: "hovered"

            PropertyChanges {
                color: DesignTokens.colorFeedbackInfoBase
                target: background
            }
            PropertyChanges {
                color: DesignTokens.colorFontButtonAccent
                target: titleText
            }
        },
        State {
            name: "currentlyShared"
            extend: "selected"

            PropertyChanges {
                border.color: DesignTokens.colorFeedbackDangerBase
                target: frame
            }
            PropertyChanges {
                color: DesignTokens.colorFeedbackDangerBase
                target: background
            }
        },
        State {
            name: "disabled"

            PropertyChanges {
                opacity: DesignTokens.opacityItemDisabled
                target: videoOutput
            }
        }
    ]

    onActiveFocusChanged: {
        if (activeFocus)
            root.accessibilityFocusGained();
    }

    QtObject {
        id: internal

        // (Held untyped: the capture takes whole-pixel sizes.)
        readonly property var maxFrameSize: Qt.size(320, 240)
    }
    VideoCapture {
        id: captureObject

        device: root.device
        fps: 2
        maxFrameSize: internal.maxFrameSize
    }
    VideoCaptureScalingHelper {
        id: scalingHelper

        videoCapture: captureObject
        videoOutput: videoOutput
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: "transparent"
        radius: root.radius
    }
    Item {
        id: videoArea

        anchors.bottom: titleText.top
        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingXSmall
        anchors.right: parent.right
        anchors.top: parent.top

        VideoOutput {
            id: videoOutput

            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectFit
            visible: scalingHelper.readyToShow

            VideoOutputAdapter {
                videoOutput: videoOutput
                videoSource: captureObject
            }
        }
        // Around the picture itself when it is letterboxed.
        Rectangle {
            border.color: DesignTokens.colorBorderPanelBase
            border.width: 1
            color: "transparent"
            height: videoOutput.contentRect.height
            visible: videoOutput.visible && videoOutput.fillMode === VideoOutput.PreserveAspectFit
            width: videoOutput.contentRect.width
            x: videoOutput.contentRect.x
            y: videoOutput.contentRect.y
        }
        BusyIndicator {
            Accessible.name: I18n.dTr("accessible", "tr_loading_preview")
            anchors.centerIn: parent
            enabled: (captureObject.status === CaptureDeviceBase.Starting
                      || captureObject.status === CaptureDeviceBase.Capturing) && !scalingHelper.readyToShow
            visible: enabled
        }
    }
    Text {
        id: titleText

        accessible: false
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        leftPadding: DesignTokens.sizeSpacingXSmall
        maximumLineCount: 1
        rightPadding: DesignTokens.sizeSpacingXSmall
        text: Utils.shownName(root.title)
        textFormat: Text.PlainText
        width: parent.width
    }
    Rectangle {
        id: frame

        anchors.fill: parent
        border.color: "transparent"
        border.width: 0
        color: "transparent"
        radius: root.radius
    }
}
