import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The scaffold of developer-only views: a "Developer UI" label, an optional
// button for the advanced settings, the view's name and a centred column.
MouseArea {
    id: root

    default property alias column: columnItem.data
    property bool showSettingsButton: false
    property string viewName: ""

    acceptedButtons: Qt.AllButtons

    onPressed: forceActiveFocus()

    Rectangle {
        id: developerLabel

        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingSmall
        color: DesignTokens.colorFeedbackDangerBase
        height: developerText.implicitHeight + DesignTokens.sizeSpacingXxSmall * 2
        radius: DesignTokens.sizeRadiusButtonSmall
        width: developerText.implicitWidth + DesignTokens.sizeSpacingXSmall * 2

        Text {
            id: developerText

            anchors.centerIn: parent
            color: "white"
            size: DesignTokens.sizeFontSmall
            text: "Developer UI"
        }
    }

    ButtonMenu {
        anchors.right: developerLabel.left
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.verticalCenter: developerLabel.verticalCenter
        icon.name: Icons.iconSettings
        remoteChecked: app.advancedSettingsOpen
        text: app.advancedSettingsOpen ? I18n.dTr("control", "tr_hide_advanced_settings")
                                       : I18n.dTr("control", "tr_show_advanced_settings")
        visible: root.showSettingsButton

        onClicked: app.helpers.showAdvancedSettings()
    }

    Text {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: DesignTokens.sizeSpacingSmall
        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        text: root.viewName
    }

    Column {
        id: columnItem

        anchors.centerIn: parent
        spacing: DesignTokens.sizeSpacingSmall
    }
}
