import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit

// The host-tools chip of a room's administrators: its menu holds the room's
// feature switches. Never in a meeting room.
Loader {
    id: root

    active: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureHostToolsAvailable === true
    objectName: "ToolMenuChipHostTools"
    visible: active

    sourceComponent: ToolMenuChip {
        id: chip

        readonly property alias menu: menuLoader

        Accessible.name: text
        QQC.ToolTip.text: text
        QQC.ToolTip.visible: hovered
        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconSecurity
        objectName: "ToolMenu host tools"
        text: I18n.dTr("control", "tr_host_tools")

        onClicked: {
            menuLoader.toggle();
            if (app.analytics)
                app.analytics.trackUsageEvent("HostTools", {});
        }

        DialogLoader {
            id: menuLoader

            objectName: "ToolMenuChipHostTools menu"

            sourceComponent: SelectMenu {
                Accessible.name: chip.text
                behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                behavior.attached.target: chip
                behavior.attached.verticalMargin: chip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
                behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
                closeOnSelect: false
                objectName: "ToolMenuChipHostTools select menu"
                preferredWidth: 400

                ListItemRoomFeatures {
                    width: parent ? parent.width : 0
                }
            }
        }
    }
}
