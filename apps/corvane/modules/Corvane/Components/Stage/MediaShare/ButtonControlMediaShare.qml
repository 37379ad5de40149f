import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// "Share" on a device of the share views, "Stop" while that device is shared.
Button {
    id: root

    property SharableVideoDeviceInfo deviceInfo: null

    QQC.ToolTip.text: deviceInfo ? Utils.shownName(deviceInfo.name) : ""
    QQC.ToolTip.visible: hasKeyboardFocus && QQC.ToolTip.text !== ""
    icon.name: Icons.iconMediaShare
    implicitHeight: DesignTokens.sizeHeightButtonLarge
    objectName: "ButtonControlMediaShare"
    state: deviceInfo && deviceInfo.isActivelySharedDevice ? "stop" : ""
    text: I18n.dTr("control", "tr_share")
    type: ComponentStyle.ButtonType.Accent

    states: State {
        name: "stop"

        PropertyChanges {
            icon.name: Icons.iconStop
            target: root
            text: I18n.dTr("control", "tr_stop")
            type: ComponentStyle.ButtonType.Danger
        }
    }
}
