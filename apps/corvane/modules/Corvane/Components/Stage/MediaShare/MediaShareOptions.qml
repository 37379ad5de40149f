import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The root view of the media share menu: what the self user can share, each
// entry present only where the platform offers it. Regions and screens of a
// flat list are shared straight away; the others open a sub-view.
Flickable {
    id: root

    readonly property bool displayingFlatFullScreenShareDeviceList: flatScreenRepeater.count > 0
    readonly property alias firstRegionEntry: internal.firstRegionEntry
    property int highlightScreenIndex: -1
    property real maxHeight: Infinity

    signal itemSelected
    signal selectApplicationShareSubview
    signal selectScreenShareSubview
    signal selectSecondCameraShareSubview

    clip: true
    contentHeight: column.height
    height: Math.min(column.height, maxHeight)
    implicitHeight: Math.min(column.height, maxHeight)
    implicitWidth: DesignTokens.sizeWidthContextMenuSmall
    objectName: "MediaShareOptions"

    // The arrow keys move through the entries.
    Keys.onDownPressed: event => internal.moveFocus(true, event)
    Keys.onUpPressed: event => internal.moveFocus(false, event)
    onVisibleChanged: {
        if (visible)
            contentY = 0;
    }

    QtObject {
        id: internal

        property Item firstRegionEntry: null

        function isEntry(item) {
            return item.objectName === "ListItemMediaShareMenu" && item.enabled && item.visible
                    && ZentraUtils.hasItemAsAncestor(column, item);
        }

        // The next entry along the window's focus chain. The chain is a ring, but
        // the focused item need not lie on it (an item outside the tab order, the
        // menu itself): the walk ends where it began, not only back at that item,
        // or a menu without an entry to go to walked the ring for ever.
        function moveFocus(forward, event) {
            event.accepted = true;
            const current = root.Window.activeFocusItem;
            const first = current ? current.nextItemInFocusChain(forward) : null;
            let next = first;
            while (next && next !== current && !isEntry(next)) {
                next = next.nextItemInFocusChain(forward);
                if (next === first)
                    return;
            }
            if (next && next !== current)
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
        }

        // (A function: the linter reads "Screen" in a binding as the attached screen.)
        function wholeScreenType() {
            return VideoDeviceInfo.Screen;
        }

        function toggle(device) {
            app.video.toggleMediaDeviceInput(device);
            root.itemSelected();
        }
    }

    VideoDeviceFilterProxyModel {
        id: regionDevices

        allowedTypes: [VideoDeviceInfo.Region]
        sourceModel: app.video.regionCaptureSupported ? App.videoDeviceManager : null
    }

    Column {
        id: column

        bottomPadding: DesignTokens.sizeSpacingXSmall
        spacing: DesignTokens.sizeSpacingXxSmall
        topPadding: DesignTokens.sizeSpacingXSmall
        width: root.width

        Repeater {
            model: app.video.regionCaptureSupported ? regionDevices : null

            ListItemMediaShareMenu {
                id: regionEntry

                required property VideoDeviceInfo device
                required property int index

                checked: app.video.enableScreenInput && app.video.selectedScreenCaptureDevice === device
                highlight: !app.video.enableScreenInput && app.regionSelectionWindowOpen
                type: VideoDeviceInfo.Region
                width: column.width

                Component.onCompleted: {
                    if (index === 0) {
                        internal.firstRegionEntry = regionEntry;
                        forceActiveFocus();
                    }
                }
                onClicked: internal.toggle(device)
            }
        }
        ListItemMediaShareMenu {
            checked: app.video.enableApplicationInput
            enabled: app.video.screenInputPossible
            type: VideoDeviceInfo.Application
            visible: app.video.applicationCaptureSupported
            width: column.width

            onClicked: root.selectApplicationShareSubview()
        }
        Repeater {
            id: flatScreenRepeater

            model: app.video.flatScreenCaptureSupported ? app.video.screenCaptureDeviceProxyModel : null

            ListItemMediaShareMenu {
                required property VideoDeviceInfo device

                checked: app.video.enableScreenInput && app.video.selectedScreenCaptureDevice === device
                deviceIndex: app.video.screenCaptureDeviceProxyModel.size > 1 ? device.index + 1 : 0
                isOfferingSubView: false
                type: device.type
                width: column.width

                onClicked: internal.toggle(device)
                onIsHoveredChanged: {
                    if (isHovered)
                        root.highlightScreenIndex = device.index;
                    else if (root.highlightScreenIndex === device.index)
                        root.highlightScreenIndex = -1;
                }
            }
        }
        ListItemMediaShareMenu {
            checked: app.video.enableScreenInput && app.video.selectedScreenCaptureDeviceType === VideoDeviceInfo.Screen
            enabled: app.video.screenInputPossible
            isOfferingSubView: true
            type: internal.wholeScreenType()
            visible: app.video.multiScreenCaptureSupported
            width: column.width

            onClicked: root.selectScreenShareSubview()
        }
        ListItemMediaShareMenu {
            checked: app.video.enableSecondCamInput
            enabled: app.video.actionCamInputPossible
            type: VideoDeviceInfo.Camera
            visible: app.video.secondCameraCaptureSupported && app.video.secondCameraCaptureDeviceCount > 0
            width: column.width

            onClicked: root.selectSecondCameraShareSubview()
        }
    }
}
