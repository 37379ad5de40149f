import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.UIKit

// The stage's status-row chip that switches to the floating mini window,
// there only where the mini window is available.
Loader {
    id: root

    active: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMiniWindowAvailable === true
    objectName: "ToolMenuChipMiniWindow"
    visible: active

    sourceComponent: ToolMenuChip {
        Accessible.name: text
        QQC.ToolTip.text: text
        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconMiniWindowFilledVariant
        objectName: "ToolMenuChipMiniWindow chip"
        text: I18n.dTr("control", "tr_show_mini_window")

        onClicked: app.activateMiniWindowMode()
    }
}
