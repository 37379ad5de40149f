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

    // One camera mode: its icon, name and what it means for who sees whom.
    component CameraOption: ListItemSelectMenuTwoLine {
        id: option

        property bool danger: false
        property string iconName: ""
        required property int mode

        Accessible.role: Accessible.RadioButton
        checkable: true
        checked: root.parentMenuIsOpen && App.bandwidthManager.bandwidthSavingMode === mode
        displayPrimaryPreferred: true
        multilineText: true
        width: root.width

        primary.children: IconListItem {
            anchors.horizontalCenter: parent.horizontalCenter
            color: option.danger ? DesignTokens.colorIconFeedbackDanger : DesignTokens.colorIconSecondary
            name: option.iconName
        }
    }

    CameraOption {
        description: I18n.dTr("dialog", "tr_camera_on_description")
        iconName: Icons.iconVideocamVariant
        mode: BandwidthManager.Normal
        objectName: "ColumnFaceCameraShareOptions on"
        text: I18n.dTr("dialog", "tr_camera_on")

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraOn();
            root.itemSelected();
        }
    }
    CameraOption {
        description: I18n.dTr("dialog", "tr_camera_to_vip_description")
        iconName: Icons.iconVideocamVipVariant
        mode: BandwidthManager.Reduced
        objectName: "ColumnFaceCameraShareOptions vip"
        text: I18n.dTr("dialog", "tr_camera_to_vip")

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraToVIPOnly();
            root.itemSelected();
        }
    }
    CameraOption {
        danger: true
        description: I18n.dTr("dialog", "tr_camera_off_description")
        iconName: Icons.iconVideocamOff
        mode: BandwidthManager.Minimum
        objectName: "ColumnFaceCameraShareOptions off"
        text: I18n.dTr("dialog", "tr_camera_off")
        visible: !!app.currentRoom && !app.currentRoom.hideCameraOffOption

        onClicked: {
            app.video.faceCameraModeHandler.turnCameraOff();
            root.itemSelected();
        }
    }
}
