import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// One card of the toolbox: its icon, title and description, the card's first
// button as an accent button (usable only with an address), and "more" for
// the card's context options while it has any.
ListItemTwoLine {
    id: root

    property var card: null
    readonly property var firstButton: card ? card.firstButton : null
    readonly property alias moreButton: moreButtonItem

    colorBackground.hover: DesignTokens.colorBackgroundPanelChatBubbleOtherBase
    colorBackground.pressed: DesignTokens.colorBackgroundPanelChatBubbleOtherBase
    colorBackground.up: DesignTokens.colorBackgroundPanelChatBubbleOtherBase
    contentRightMargin: moreButtonItem.visible ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingSmall
    description: card ? card.description : ""
    implicitWidth: 320
    interactive: true
    keyboardInteractionEnabled: true
    objectName: "ListItemToolboxCard"
    text: card ? app.getToolboxTranslation(card.title) : ""
    visible: !!card

    background.radius: DesignTokens.sizeRadiusMedium

    onKeyInteractPressed: event => {
        if (event)
            event.accepted = true;
        if (root.firstButton && App.toolboxManager)
            App.toolboxManager.processAction(root.firstButton);
    }

    ToolboxOptionProxyModel {
        id: contextOptions

        filterType: ToolboxOptionType.Context
        sourceModel: root.card ? root.card.optionModel : null
    }

    primary.children: IconListItem {
        anchors.centerIn: parent
        color: DesignTokens.colorIconSecondary
        name: root.card ? IconHelpers.iconFromId(root.card.icon) : ""
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall

        ButtonAccent {
            anchors.verticalCenter: parent.verticalCenter
            enabled: !!root.firstButton && !!root.firstButton.url && String(root.firstButton.url) !== ""
            maximumWidth: DesignTokens.sizeWidthButtonMinWidthLarge
            objectName: "ListItemToolboxCard first button"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthSmall
            text: root.firstButton ? app.getToolboxTranslation(root.firstButton.text) : ""
            visible: !!root.firstButton

            onClicked: {
                if (ExternalLink.allowExternalLinks && App.toolboxManager)
                    App.toolboxManager.processAction(root.firstButton);
            }
        }
        ButtonRoundMore {
            id: moreButtonItem

            anchors.verticalCenter: parent.verticalCenter
            flat: !contextMenu.isOpen && !Platform.primaryInputDeviceTouch
            objectName: "ListItemToolboxCard more button"
            visible: contextOptions.size > 0

            onClicked: contextMenu.toggle()
            onVisibleChanged: {
                if (!visible)
                    contextMenu.close();
            }

            DialogToolboxContext {
                id: contextMenu

                options: contextOptions
            }
        }
    }
}
