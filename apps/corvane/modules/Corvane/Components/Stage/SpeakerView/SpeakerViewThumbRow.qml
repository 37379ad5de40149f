import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The strip of participants' face videos below the speaker: it grows with the
// room until the thumbnails fill its width, requests only the videos of
// visible cells and pages by buttons and the arrow keys.
Item {
    id: root

    property bool center: true
    property bool enableNameLabels: true
    property bool enableParticipantNameLabels: true
    property bool enablePipMode: false
    property bool enableRecordingIndicator: true
    property bool enableThumbVideoRadiusLayerMask: false
    property bool enableVIPNameLabels: true
    property bool forceSquareAspectRatio: false
    property bool interactiveThumbs: true
    readonly property alias listView: list
    property int maxAutoHeight: 200
    property real maxSupportedThumbItemAspectRatio: 16 / 9
    // The number of thumbnails the width is computed for; -1: no limit.
    property int maxThumbCount: -1
    property int minHeight: 32
    property var model: null
    readonly property alias paginationControls: pagination
    property bool show: true
    property bool showDedicatedSpeakerVideo: false
    property User speaker: null

    // Scrolls one page: 0 to the left, 1 to the right.
    function page(direction) {
        const n = list.count;
        // Nothing to page, or no room to show a page in.
        if (n < 1 || list.width <= 0 || internal.contentWidth <= list.width)
            return;
        const step = internal.thumbWidth + internal.spacing;
        if (step <= 0)
            return;
        const x = list.contentX - list.originX;
        const visibleCount = Math.ceil(list.width / step);
        let leftmost = Math.floor(x / step);
        // In a gap: the thumbnail after it.
        if (x - leftmost * step >= internal.thumbWidth)
            leftmost = Math.floor((x + internal.spacing + 1) / step);
        let offset = visibleCount;
        if (direction === 0) {
            offset = -offset;
            if (x > leftmost * step)
                offset += 1;
        }
        const target = Math.min(Math.max(leftmost + offset, 0), n - 1);
        const maxX = Math.max(internal.contentWidth - list.width, 0);
        if (list.width < internal.thumbWidth && direction === 1 && target === leftmost) {
            list.contentX = list.originX + Math.min(Math.max(target * step + internal.thumbWidth - list.width, 0), maxX);
            return;
        }
        list.contentX = list.originX + Math.min(target * step, maxX);
    }

    implicitHeight: internal.autoHeight
    visible: show

    QtObject {
        id: internal

        readonly property real aspectRatio: Platform.devicePhone || root.forceSquareAspectRatio ? 1
                                            : app.video.currentRoomUsesSixteenByNine ? root.maxSupportedThumbItemAspectRatio : 4 / 3
        readonly property real autoHeight: {
            const n = list.count;
            if (n < 1)
                return 0;
            const b = Math.max(availableWidth - spacing * (n - 1), 0) / (aspectRatio * n);
            return Math.min(Math.max(b, root.minHeight), root.maxAutoHeight);
        }
        // The width the automatic height is computed for.
        readonly property real availableWidth: root.maxThumbCount > 0
                                               ? Math.min((root.minHeight * aspectRatio + spacing) * root.maxThumbCount - spacing, root.width)
                                               : root.width
        readonly property real contentWidth: list.count > 0 ? (thumbWidth + spacing) * list.count - spacing : 0
        readonly property bool mouseHovers: hover.hovered && !DialogCheck.isBehindDialog
        // Beside the strip when it and the paging buttons fit into the area.
        readonly property real outsideMargin: DesignTokens.sizeHeightButtonLarge + DesignTokens.sizeSpacingXSmall
        readonly property real spacing: DesignTokens.sizeSpacingXxSmall
        readonly property real stripArea: Math.max(root.width - speakerPart.width, 0)
        readonly property int thumbWidth: Math.round(root.height * aspectRatio)
    }

    Row {
        id: speakerPart

        readonly property real partSpacing: Platform.devicePhone ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall

        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.top: parent.top
        spacing: partSpacing
        visible: root.showDedicatedSpeakerVideo
        width: visible ? implicitWidth : 0

        SpeakerVideo {
            assignedUser: root.showDedicatedSpeakerVideo ? root.speaker : null
            enableNameLabel: root.enableNameLabels && root.enableParticipantNameLabels
            enableRadiusLayerMask: root.enableThumbVideoRadiusLayerMask
            enableRecordingIndicator: root.enableRecordingIndicator
            height: parent.height
            interactive: root.interactiveThumbs
            objectName: "SpeakerViewThumbRow speaker"
            radiusOverlay.radius: DesignTokens.sizeRadiusSmall
            width: internal.thumbWidth
        }
        Rectangle {
            color: DesignTokens.colorBackgroundDividerBase
            height: parent.height
            width: 1
        }
        Item {
            height: 1
            width: 1
        }
    }
    Item {
        id: stripArea

        anchors.bottom: parent.bottom
        anchors.left: speakerPart.right
        anchors.right: parent.right
        anchors.top: parent.top

        ListView {
            id: list

            anchors.bottom: parent.bottom
            anchors.horizontalCenter: root.center ? parent.horizontalCenter : undefined
            anchors.right: root.center ? undefined : parent.right
            anchors.rightMargin: root.center ? 0 : -pagination.anchors.rightMargin
            anchors.top: parent.top
            boundsBehavior: Flickable.StopAtBounds
            cacheBuffer: 0
            clip: true
            interactive: internal.contentWidth > stripArea.width
            model: root.model
            objectName: "SpeakerViewThumbRow list"
            orientation: ListView.Horizontal
            reuseItems: true
            spacing: internal.spacing
            width: Math.min(internal.contentWidth, stripArea.width)

            delegate: Item {
                id: cell

                required property int index
                required property User user
                readonly property real cellStart: index * (internal.thumbWidth + internal.spacing)
                // (A strip 0 high or 0 wide shows nobody.)
                readonly property bool inView: internal.thumbWidth > 0 && list.width > 0
                                               && cellStart + internal.thumbWidth >= list.contentX - list.originX
                                               && cellStart <= list.contentX - list.originX + list.width

                height: list.height
                width: internal.thumbWidth

                UserVideoElement {
                    anchors.fill: parent
                    enableNameLabel: (root.enableNameLabels && root.enableParticipantNameLabels)
                                     || (root.enableVIPNameLabels && !!cell.user && cell.user.vip === true)
                    enablePipMode: root.enablePipMode
                    enableRadiusLayerMask: root.enableThumbVideoRadiusLayerMask
                    enableRecordingIndicator: root.enableRecordingIndicator
                    interactive: root.interactiveThumbs
                    objectName: "SpeakerViewThumbRow thumb " + cell.index
                    radius: DesignTokens.sizeRadiusSmall
                    requestStreamQuality: StreamQuality.MediumQuality
                    style: UserVideoElement.Style.StyleSpeakerViewFaceThumb
                    // Cells outside the visible part request no video.
                    user: cell.inView ? cell.user : null
                }
            }
        }
        HoverHandler {
            id: hover

            enabled: Platform.primaryInputDeviceMouse
        }
        ZentraControls.KeyboardControl {
            id: pagination

            readonly property bool outside: list.interactive && list.width + 2 * internal.outsideMargin <= stripArea.width

            Accessible.ignored: true
            activeFocusOnKeyboardNav: true
            activeFocusOnTab: true
            anchors.bottom: list.bottom
            anchors.left: list.left
            anchors.leftMargin: outside ? -internal.outsideMargin : 0
            anchors.right: list.right
            anchors.rightMargin: outside ? -internal.outsideMargin : 0
            anchors.top: list.top
            objectName: "SpeakerViewThumbRow pagination"
            visible: Platform.primaryInputDeviceMouse

            onKeyLeftPressed: event => {
                if (!list.atXBeginning && list.interactive) {
                    event.accepted = true;
                    root.page(0);
                }
            }
            onKeyRightPressed: event => {
                if (!list.atXEnd && list.interactive) {
                    event.accepted = true;
                    root.page(1);
                }
            }

            VisualFocusIndicator {}
            SpeakerViewPageButton {
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                enabled: list.interactive && !list.atXBeginning
                icon.name: Icons.iconChevronLeft
                objectName: "SpeakerViewThumbRow page left"
                outside: pagination.outside
                shown: internal.mouseHovers
                text: I18n.dTr("control", "tr_page_left")

                onClicked: root.page(0)
            }
            SpeakerViewPageButton {
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                enabled: list.interactive && !list.atXEnd
                icon.name: Icons.iconChevronRight
                objectName: "SpeakerViewThumbRow page right"
                outside: pagination.outside
                shown: internal.mouseHovers
                text: I18n.dTr("control", "tr_page_right")

                onClicked: root.page(1)
            }
        }
    }
}
