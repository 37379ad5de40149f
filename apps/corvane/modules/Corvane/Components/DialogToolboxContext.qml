import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A list of toolbox options: a click hands the option to the toolbox manager
// (an external one opens its link) and closes the menu. An option whose icon
// is unknown shows its text alone; a disabled one is greyed and not chosen.
SelectMenu {
    id: root

    property var options: null

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
    behavior.attached.target: parent ? parent : root
    behavior.attached.verticalMargin: parent ? parent.height + DesignTokens.sizeSpacingXSmall : 0
    closeOnSelect: false
    model: options
    preferredWidth: DesignTokens.sizeWidthContextMenuSmall

    delegate: ListItemSelectMenuSingleLine {
        id: row

        required property var option
        readonly property string iconName: IconHelpers.iconFromId(option ? option.icon : "")

        displayPrimaryPreferred: iconName !== ""
        enabled: !!option && option.enabled
        objectName: "DialogToolboxContext option"
        text: option ? app.getToolboxTranslation(option.text) : ""
        width: root.menuItems ? root.menuItems.width : 0

        primary.children: IconListItem {
            anchors.centerIn: parent
            color: row.enabled ? DesignTokens.colorIconSecondary : DesignTokens.colorIconHint
            name: row.iconName
        }

        onClicked: {
            if (!row.enabled)
                return;
            if (App.toolboxManager)
                App.toolboxManager.processAction(row.option);
            root.close();
        }
    }
}
