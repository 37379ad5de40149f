import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// The small-screen title row of a panel view: the title, the back button and
// copies of the view's settings and help buttons, each forwarding its click
// to the view's own button.
Loader {
    id: root

    required property Item parentBaseAppStateView
    property bool showBackButton: false
    property string text: ""

    active: false
    visible: active
    width: parent ? parent.width : 0

    sourceComponent: Item {
        implicitHeight: DesignTokens.sizeHeightListItemSmall

        ButtonRoundBack {
            id: back

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingXxSmall
            anchors.verticalCenter: parent.verticalCenter
            visible: root.showBackButton

            onClicked: root.parentBaseAppStateView.backButton.clicked()
        }
        TextH4 {
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: buttons.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: root.text
        }
        Row {
            id: buttons

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
            anchors.verticalCenter: parent.verticalCenter
            layoutDirection: Qt.RightToLeft
            spacing: DesignTokens.sizeSpacingXxSmall

            ButtonRound {
                flat: true
                icon.name: root.parentBaseAppStateView.settingsButton.icon.name
                iconSize: DesignTokens.sizeIconSmall
                text: root.parentBaseAppStateView.settingsButton.text

                onClicked: root.parentBaseAppStateView.settingsButton.clicked()
            }
            ButtonRound {
                flat: true
                icon.name: root.parentBaseAppStateView.helpButton.icon.name
                iconSize: DesignTokens.sizeIconSmall
                text: root.parentBaseAppStateView.helpButton.text

                onClicked: root.parentBaseAppStateView.helpButton.clicked()
            }
        }
    }
}
