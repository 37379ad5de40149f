import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// A flat button that opens a menu of the given content below or above it.
// The menu exists only while open; hiding the button closes it.
ButtonRound {
    id: root

    property bool enableTopPadding: true
    property Component menuContent: null
    readonly property alias menuDialog: menuLoader
    property real preferredMenuWidth: DesignTokens.sizeWidthContextMenuXSmall
    property int verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom

    Accessible.name: text
    QQC.ToolTip.text: text
    QQC.ToolTip.visible: showTooltip && isHovered
    flat: true
    showTooltip: true

    onClicked: menuLoader.toggle()
    onVisibleChanged: {
        if (!visible)
            menuLoader.close();
    }

    DialogLoader {
        id: menuLoader

        objectName: "FileShareContextMenuButton menu"

        sourceComponent: SelectMenu {
            id: menu

            behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
            behavior.attached.target: root
            behavior.attached.verticalMargin: root.height + DesignTokens.sizeSpacingXSmall
            behavior.attached.verticalPreference: root.verticalPreference
            enableTopPadding: root.enableTopPadding
            preferredWidth: root.preferredMenuWidth

            Loader {
                sourceComponent: root.menuContent
                width: parent ? parent.width : 0
            }
        }
    }
}
