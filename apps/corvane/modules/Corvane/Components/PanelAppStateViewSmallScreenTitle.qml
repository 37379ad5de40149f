import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// The title row that a panel of an application-state view shows on small
// screens, where the view hides its own header: the title, the back button
// and copies of the view's settings and help buttons. Every button forwards
// its click to the view's own; the row decides nothing itself.
Loader {
    id: root

    required property Item parentBaseAppStateView
    property bool showBackButton: false
    property string text: ""

    active: false
    visible: active
    width: parent ? parent.width : 0

    sourceComponent: ListItemTitleStackSubView {
        buttonBack.visible: root.showBackButton
        objectName: "PanelAppStateViewSmallScreenTitle title"
        preferredHeight: DesignTokens.sizeHeightListItemSmall
        secondaryItem.spacing: DesignTokens.sizeSpacingXxSmall
        secondaryItem.visible: true
        text: root.text

        onGoBack: root.parentBaseAppStateView.backButton.clicked()

        // Laid out from right to left: settings at the edge, help beside it.
        ButtonRound {
            flat: true
            icon.name: root.parentBaseAppStateView.settingsButton.icon.name
            iconSize: DesignTokens.sizeIconSmall
            objectName: "PanelAppStateViewSmallScreenTitle settings"
            text: root.parentBaseAppStateView.settingsButton.text

            onClicked: root.parentBaseAppStateView.settingsButton.clicked()
        }
        ButtonRound {
            flat: true
            icon.name: root.parentBaseAppStateView.helpButton.icon.name
            iconSize: DesignTokens.sizeIconSmall
            objectName: "PanelAppStateViewSmallScreenTitle help"
            text: root.parentBaseAppStateView.helpButton.text

            onClicked: root.parentBaseAppStateView.helpButton.clicked()
        }
    }
}
