import QtQuick
import QtQml.Models
import QtQuick.Window
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// The numbered badges of the attached screens: one small frameless window at
// the top-left corner of each screen, the highlighted one in the info colour.
Item {
    id: root

    property int highlightIndex: -1
    readonly property alias badges: windowInstantiator
    // (Held untyped: the linter knows the application object without its screens.)
    readonly property var application: Qt.application
    property var screens: application.screens
    property bool show: true

    // (Windows, so an instantiator rather than a repeater.)
    Instantiator {
        id: windowInstantiator

        model: root.screens

        ZentraWindow {
            id: badgeWindow

            required property int index
            required property var modelData
            readonly property bool highlighted: index === root.highlightIndex

            color: "transparent"
            height: panel.height + Math.abs(DesignTokens.sizeShadowMediumVOffset) + 2 * DesignTokens.sizeShadowMediumBlur
            title: panelText.text
            visible: root.show
            width: panel.width + Math.abs(DesignTokens.sizeShadowMediumHOffset) + 2 * DesignTokens.sizeShadowMediumBlur
            windowFlagAcceptsFocus: false
            windowFlagFramelessWindow: true
            windowFlagNoDropShadow: true
            windowFlagStaysOnTop: true
            windowType: Platform.osMacOS ? ZentraWindow.Window : ZentraWindow.ToolTip
            x: modelData.virtualX + DesignTokens.sizeSpacingSmall
            y: modelData.virtualY + DesignTokens.sizeSpacingSmall
               + (Platform.deviceMobile ? Platform.mobileDeviceUtils.safeArea.top : 0)

            DropShadow {
                anchors.fill: panel
                blur: DesignTokens.sizeShadowMediumBlur
                color: DesignTokens.colorShadowMedium
                horizontalOffset: DesignTokens.sizeShadowMediumHOffset
                source: panel
                verticalOffset: DesignTokens.sizeShadowMediumVOffset
                visible: DesignTokens.sizeShadowMediumBlur > 0
            }
            Rectangle {
                id: panel

                Accessible.ignored: true
                border.color: DesignTokens.colorIconHint
                border.width: 1
                color: badgeWindow.highlighted ? DesignTokens.colorFeedbackInfoBase : DesignTokens.colorBackgroundPanelBase
                height: 72
                objectName: "ScreenIndexInfoItem panel"
                radius: DesignTokens.sizeRadiusMedium
                width: 72
                x: DesignTokens.sizeShadowMediumBlur
                y: DesignTokens.sizeShadowMediumBlur

                Text {
                    id: panelText

                    accessible: false
                    anchors.centerIn: parent
                    color: badgeWindow.highlighted ? DesignTokens.colorBaseWhite : DesignTokens.colorFontPrimary
                    size: DesignTokens.sizeFontXxLarge
                    text: String(badgeWindow.index + 1)
                }
            }
        }
    }
}
