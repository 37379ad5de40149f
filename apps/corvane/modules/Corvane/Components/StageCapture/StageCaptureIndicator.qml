import QtQuick
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The red "Recording" / "Live" badges of a participant who records or streams
// the stage (or, without a user, of the room as its owner tells). Nothing is
// created while there is nothing to show.
Loader {
    id: root

    enum Layout {
        Normal,
        Dense
    }

    property bool isLiveStreaming: !!user && user.liveStreamingState === UserStageCaptureState.Active
    property bool isRecording: !!user && user.localRecordingState === UserStageCaptureState.Active
    property int layout: StageCaptureIndicator.Layout.Normal
    property bool show: true
    property bool showIcons: true
    property User user: null

    active: show && (isRecording || isLiveStreaming)

    sourceComponent: Row {
        spacing: DesignTokens.sizeSpacingXxSmall

        IndicatorBadge {
            iconSource: Style.featureIcons.recordingRemote
            layout: root.layout
            objectName: "recordingBadge"
            showIcon: root.showIcons
            text: I18n.dTr("recording", "tr_indicator_recording")
            visible: root.isRecording
        }
        IndicatorBadge {
            iconSource: Style.featureIcons.streaming
            layout: root.layout
            objectName: "liveBadge"
            showIcon: root.showIcons
            text: I18n.dTr("recording", "tr_indicator_live")
            visible: root.isLiveStreaming
        }
    }

    component IndicatorBadge: Rectangle {
        id: badge

        property string iconSource: ""
        property int layout: StageCaptureIndicator.Layout.Normal
        property bool showIcon: true
        property string text: ""

        readonly property bool __dense: layout === StageCaptureIndicator.Layout.Dense

        color: __dense ? DesignTokens.colorBaseTransparent : DesignTokens.colorFeedbackDangerBase
        height: __dense ? DesignTokens.sizeIconSmall : DesignTokens.sizeHeightButtonSmall
        radius: height / 2
        width: __dense ? content.implicitWidth : content.implicitWidth + DesignTokens.sizeSpacingSmall

        Row {
            id: content

            anchors.centerIn: parent
            spacing: DesignTokens.sizeSpacingXxSmall

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                color: badge.__dense ? DesignTokens.colorFeedbackDangerBase : DesignTokens.colorBaseWhite
                name: badge.iconSource
                size: badge.__dense ? DesignTokens.sizeIconXSmall : DesignTokens.sizeIconSmall
                visible: badge.showIcon
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorBaseWhite
                renderType: Text.QtRendering
                size: DesignTokens.sizeFontSmall
                text: badge.text
                visible: !badge.__dense
                weight: DesignTokens.weightFontBold
            }
        }
    }
}
