import QtQuick
import Corvane.Style.Tokens

// One camera mode of the camera menu: its name on one line, and what the mode
// means for who sees whom as the row's accessible description and as the
// tooltip of the information icon at its end.
ListItemPrimaryMenuOption {
    id: root

    Accessible.role: Accessible.RadioButton
    // The description shows in the tooltip only, not as a second line.
    secondaryText.visible: false

    secondary.children: TooltipIcon {
        id: tooltipIcon

        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        color: root.checked ? DesignTokens.colorFontButtonColored
                            : tooltipIcon.hovered ? DesignTokens.colorIconPrimary : DesignTokens.colorIconHint
        objectName: "ListItemPrimaryMenuCameraOption tooltip"
        text: root.description
    }
}
