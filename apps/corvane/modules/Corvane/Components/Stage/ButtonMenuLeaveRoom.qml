import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.UIKit
import ruzazu

// Leaves the room through the leave dialog; the last button of the header.
ButtonMenu {
    id: root

    readonly property bool legacyLook: !!app.settings && app.settings.legacyRoomLeaveUI.value === true

    actionAvailable: App.leaveRoomDisabled !== true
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
