import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The room's three camera modes: on, to VIPs only and off (where the room
// offers it). A choice goes to the camera mode handler, then the menu closes.
Column {
    id: root

    property bool parentMenuIsOpen: true

    signal itemSelected

    spacing: DesignTokens.sizeSpacingXxSmall
    width: parent ? parent.width : 0

    ListItemPrimaryMenuCameraOption {
        checked: root.parentMenuIsOpen && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Normal
        description: I18n.dTr("dialog", "tr_camera_on_description")
        icon.name: Icons.iconVideocamVariant
        objectName: "ColumnFaceCameraShareOptions on"
        text: I18n.dTr("dialog", "tr_camera_on")
        width: root.width

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraOn();
            root.itemSelected();
        }
    }
    ListItemPrimaryMenuCameraOption {
        checked: root.parentMenuIsOpen && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Reduced
        description: I18n.dTr("dialog", "tr_camera_to_vip_description")
        icon.name: Icons.iconVideocamVipVariant
        objectName: "ColumnFaceCameraShareOptions vip"
        text: I18n.dTr("dialog", "tr_camera_to_vip")
        width: root.width

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraToVIPOnly();
            root.itemSelected();
        }
    }
    ListItemPrimaryMenuCameraOption {
        checked: root.parentMenuIsOpen && App.bandwidthManager.bandwidthSavingMode === BandwidthManager.Minimum
        description: I18n.dTr("dialog", "tr_camera_off_description")
        feedbackType: ListItemPrimaryMenuOption.FeedbackType.Danger
        icon.name: Icons.iconVideocamOff
        objectName: "ColumnFaceCameraShareOptions off"
        text: I18n.dTr("dialog", "tr_camera_off")
        visible: !!app.currentRoom && !app.currentRoom.hideCameraOffOption
        width: root.width

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraOff();
            root.itemSelected();
        }
    }
}
