import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// "Appearance": the light or the dark theme, the dark theme for the meeting
// room only, and the animation switches. Choosing a theme turns the
// accessible theme off; while it is on, neither theme is checked.
ListItemAccordion {
    id: root

    readonly property bool accessibleTheme: app.settings.a11yTheme.value === true
    readonly property bool darkChosen: app.settings.darkTheme.value === true && !accessibleTheme
    readonly property bool lightChosen: app.settings.darkTheme.value !== true && !accessibleTheme

    icon.name: Icons.iconDarkMode
    objectName: "ListItemAppearanceSettings"
    text: I18n.dTr("setting", "tr_category_appearance")
    width: parent ? parent.width : 0

    ListItemAccordionRadioButton {
        checked: root.lightChosen
        description: I18n.dTr("setting", "tr_theme_light_description")
        objectName: "ListItemAppearanceSettings light"
        preferredHeight: DesignTokens.sizeHeightListItemMedium
        text: I18n.dTr("setting", "tr_theme_light")
        width: parent ? parent.width : 0

        secondary.children: IconListItem {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.iconLightMode
        }

        onClicked: {
            app.settings.a11yTheme.value = false;
            app.settings.darkTheme.value = false;
        }
    }
    ListItemAccordionRadioButton {
        checked: root.darkChosen
        description: I18n.dTr("setting", "tr_theme_dark_description")
        objectName: "ListItemAppearanceSettings dark"
        preferredHeight: DesignTokens.sizeHeightListItemMedium
        text: I18n.dTr("setting", "tr_theme_dark")
        width: parent ? parent.width : 0

        secondary.children: IconListItem {
            anchors.verticalCenter: parent.verticalCenter
            name: Icons.iconDarkMode
        }

        onClicked: {
            app.settings.a11yTheme.value = false;
            app.settings.darkTheme.value = true;
        }
    }
    ListDivider {
        visible: root.darkChosen
        width: parent ? parent.width : 0
    }
    ListItemAccordionSwitch {
        checked: app.settings.darkStageOnly.value === true
        icon.name: Icons.iconDarkMode
        objectName: "ListItemAppearanceSettings only in room"
        text: I18n.dTr("setting", "tr_theme_only_in_room")
        visible: root.darkChosen
        width: parent ? parent.width : 0

        onClicked: app.settings.darkStageOnly.value = !(app.settings.darkStageOnly.value === true)
    }
    ListDivider {
        width: parent ? parent.width : 0
    }
    ListItemSwitchVideoGridAnimations {
        preferredHeight: DesignTokens.sizeHeightListItemXSmall
        style: ComponentStyle.ListItem.Accordion
    }
    ListItemSwitchUiAnimations {
        preferredHeight: DesignTokens.sizeHeightListItemXSmall
        style: ComponentStyle.ListItem.Accordion
    }
}
