import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Leaves the room through the leave dialog; the last button of the header, a
// red one (or, with the legacy look, a flat one).
ButtonMenu {
    id: root

    readonly property bool legacyLook: !!app.settings && app.settings.legacyRoomLeaveUI.value === true

    actionAvailable: App.leaveRoomDisabled !== true
    button.colorBackground.hover: legacyLook ? DesignTokens.colorBackgroundButtonDefaultHover : DesignTokens.colorBackgroundButtonDangerHover
    button.colorBackground.pressed: legacyLook ? DesignTokens.colorBackgroundButtonDefaultPressed
                                               : DesignTokens.colorBackgroundButtonDangerPressed
    button.colorBackground.up: legacyLook ? DesignTokens.colorBackgroundButtonDefaultBase : DesignTokens.colorBackgroundButtonDangerBase
    button.colorContent: legacyLook ? DesignTokens.colorFontButtonDefault : DesignTokens.colorFontButtonDanger
    checkable: false
    flat: legacyLook
    icon.name: legacyLook ? Icons.iconExitRoom : Icons.iconCallEnd
    objectName: "ButtonMenuLeaveRoom"
    remoteChecked: !!app.dialogLeaveRoom && app.dialogLeaveRoom.isOpen === true
    shortcut: UserShortcuts.exitRoom
    style: legacyLook ? ButtonMenu.Style.Default : ButtonMenu.Style.Danger
    text: I18n.dTr("control", "tr_leave_room")

    onClicked: {
        if (app.dialogLeaveRoom)
            app.dialogLeaveRoom.open();
    }
}
