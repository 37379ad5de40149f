import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// The camera button of the main menu, without its menus: its look follows
// the bandwidth mode (video to all, video to VIPs only, or off) and whether
// the camera can be turned on at all.
ButtonStagePrimaryMenu {
    id: root

    readonly property var handler: app.video ? app.video.faceCameraModeHandler : null
    property bool menuOpen: false

    accessibleName: I18n.dTr("control", "tr_camera")
    buttonEnabled: !!handler && handler.canTurnOnCamera === true
    icon.name: Icons.iconVideocamOff
    objectName: "ButtonMenuCamera"
    remoteChecked: menuOpen
    shortcut: UserShortcuts.cameraMenuToggle
    state: {
        if (!handler || !handler.canTurnOnCamera)
            return "disabled";
        const mode = App.bandwidthManager ? App.bandwidthManager.bandwidthSavingMode : BandwidthManager.Invalid;
        if (mode === BandwidthManager.Normal)
            return "video_to_all";
        if (mode === BandwidthManager.Reduced)
            return "video_to_vip";
        return "";
    }
    style: ButtonMenu.Style.Default
    text: tooltipText
    tooltipText: menuOpen ? I18n.dTr("tooltip", "tr_close_camera_controls") : I18n.dTr("tooltip", "tr_open_camera_controls")

    states: [
        State {
            name: "disabled"

            PropertyChanges {
                root.icon.name: Icons.iconVideocamOff
            }
        },
        State {
            name: "video_to_all"

            PropertyChanges {
                root.icon.name: Icons.iconVideocam
                root.remoteChecked: true
                root.style: ButtonMenu.Style.Accent
            }
        },
        State {
            name: "video_to_vip"

            PropertyChanges {
                root.icon.name: Icons.iconVideocamVip
                root.remoteChecked: true
                root.style: ButtonMenu.Style.Accent
            }
        }
    ]
}
