import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Components.Stage.SpeakerView
import Corvane.Style.Tokens
import ruzazu

// The speaker view's split layout: the speaker and the list of shares in a
// resizable left column, the selected share on the right (2 : 3).
Row {
    id: root

    readonly property int columnWidthLimit: {
        const settings = app.speakerViewSettings;
        if (Platform.devicePhone)
            return settings.mediaSplitLayoutLeftPhoneWidth;
        if (Platform.deviceTablet)
            return settings.mediaSplitLayoutLeftTabletWidth;
        // A stored width outside the range is used within it.
        return Math.min(Math.max(app.settings.speakerViewLeftColumnWidth.value, settings.mediaSplitLayoutLeftMinWidth),
                        settings.mediaSplitLayoutLeftMaxWidth);
    }
    property bool showLeftColumn: true
    property User speaker: null

    spacing: DesignTokens.sizeSpacingXSmall

    Item {
        id: leftColumn

        // The column's width when a drag of the grip started.
        property real dragStartWidth: 0

        height: root.height
        objectName: "StageLayoutSpeakerView left column"
        visible: root.showLeftColumn
        width: visible ? Math.min((root.width - root.spacing) * 2 / 5, root.columnWidthLimit) : 0

        SpeakerVideo {
            id: columnSpeaker

            assignedUser: root.speaker
            height: Platform.devicePhone ? parent.height : parent.width * 3 / 4
            objectName: "StageLayoutSpeakerView column speaker"
            width: parent.width
        }
        Loader {
            active: !Platform.devicePhone && !!app.userMediaSelector && app.userMediaSelector.mediaCount > 1
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: columnSpeaker.bottom
            anchors.topMargin: DesignTokens.sizeSpacingXSmall
            objectName: "StageLayoutSpeakerView media selection"

            sourceComponent: ZentraControls.KeyboardControl {
                keyboardNavigationDirection: ZentraControls.KeyboardControl.Vertical

                Column {
                    spacing: DesignTokens.sizeSpacingXSmall
                    width: parent.width

                    MediaPreviewHeader {
                        width: parent.width
                    }
                    ListViewMediaSelection {
                        allowMediaPopoutContextMenu: true
                        onStage: true
                        width: parent.width
                    }
                }
            }
        }
        ResizeGrip {
            height: parent.height
            objectName: "StageLayoutSpeakerView grip"
            width: root.spacing
            x: parent.width

            onReset: app.settings.speakerViewLeftColumnWidth.value = app.settings.speakerViewLeftColumnWidth.defaultValue
            onResize: offset => {
                const settings = app.speakerViewSettings;
                app.settings.speakerViewLeftColumnWidth.value = Math.min(Math.max(Math.round(leftColumn.dragStartWidth + offset),
                                                                                  settings.mediaSplitLayoutLeftMinWidth),
                                                                         settings.mediaSplitLayoutLeftMaxWidth);
            }
            onStart: leftColumn.dragStartWidth = leftColumn.width
        }
    }
    Item {
        height: root.height
        width: root.showLeftColumn ? root.width - leftColumn.width - root.spacing : root.width

        UserVideoElement {
            anchors.fill: parent
            objectName: "StageLayoutSpeakerView media"
            radius: DesignTokens.sizeRadiusMedium
            type: UserVideoElement.Type.TypeScreen
            user: app.userMediaSelector ? app.userMediaSelector.selectedUser : null

            MediaViewPopoutArea {}
        }
    }
}
