import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The title row of a share sub-view: back button, centred title over its
// description, and the button that switches between grid and list. In the
// list layout the row is compact and drops the description.
ListItemTitle {
    id: root

    readonly property alias backButton: backButtonItem
    property int layoutType: LayoutTypes.Grid
    readonly property alias layoutButton: layoutButtonItem
    property string titleDescription: ""

    signal goBack
    signal toggleLayout

    centeredTitle: true
    secondaryText.horizontalAlignment: Text.AlignHCenter
    description: layoutType === LayoutTypes.List ? "" : titleDescription
    objectName: "ListItemTitleVideoDeviceSelection"
    preferredHeight: layoutType === LayoutTypes.List ? DesignTokens.sizeHeightListItemSmall
                                                     : DesignTokens.sizeHeightListItemLarge
    primarySize: DesignTokens.sizeHeightButtonMedium
    showDivider: false

    primary.children: ButtonRoundBack {
        id: backButtonItem

        anchors.verticalCenter: parent.verticalCenter
        flat: true
        objectName: "ListItemTitleVideoDeviceSelection back"

        onClicked: root.goBack()
    }
    secondary.children: ButtonRound {
        id: layoutButtonItem

        anchors.verticalCenter: parent.verticalCenter
        flat: true
        icon.name: root.layoutType === LayoutTypes.List ? Icons.iconApps : Icons.iconReorder
        objectName: "ListItemTitleVideoDeviceSelection layout"
        text: root.layoutType === LayoutTypes.List ? I18n.dTr("control", "tr_grid_layout")
                                                   : I18n.dTr("control", "tr_list_layout")

        onClicked: root.toggleLayout()
    }
}
