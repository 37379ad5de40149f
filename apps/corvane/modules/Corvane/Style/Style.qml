pragma Singleton
import QtQuick
import Zentra
import Zentra.Accessibility
import Corvane.Style
import Corvane.Style.Tokens

// Interface constants that are no design tokens. Created on first use (the
// main window reads the minimum sizes before any view exists), it styles the
// library's keyboard-focus ring from the tokens and registers the icon font.
QtObject {
    id: root

    property real appMinimumHeight: Platform.osWasm ? 120 : 536
    property real appMinimumWidth: Platform.osWasm ? 120 : 320
    readonly property real defaultSidebarWidth: DesignTokens.sizeWidthSidebarStageBase
    readonly property real minimumSidebarWidth: DesignTokens.sizeWidthSidebarStageMinimum
    readonly property real maximumSidebarWidth: DesignTokens.sizeWidthSidebarStageMaximum
    readonly property FeatureIcons featureIcons: FeatureIcons {}
    readonly property color mediaShareVideoBackgroundColor: DesignTokens.isDarkTheme ? Qt.rgba(0, 0, 0, 0.28)
        : Qt.rgba(0, 0, 0.01, 0.05)
    readonly property real mediaWindowMinimumHeight: 320
    readonly property real mediaWindowMinimumWidth: 480
    // A 4:3 window at the minimum width.
    readonly property real popoutWindowMinimumHeight: 198
    // Room for a title bar with the window controls, the application icon
    // and some space to drag the window by.
    readonly property real popoutWindowMinimumWidth: 264
    readonly property real pressAndHoldInterval: 300
    // A Qt Quick Bezier easing list: two control points and the end point of
    // one cubic segment from (0, 0).
    readonly property var standardEasingCurve: [DesignTokens.motionEasingStandardCx1,
        DesignTokens.motionEasingStandardCy1, DesignTokens.motionEasingStandardCx2,
        DesignTokens.motionEasingStandardCy2, 1, 1]

    readonly property Item __resources: Item {
        Binding {
            property: "focusIndicatorColor"
            target: ZentraAccessibility
            value: DesignTokens.colorBorderControlVisualfocus
        }
        Binding {
            property: "focusIndicatorBorderWidth"
            target: ZentraAccessibility
            value: DesignTokens.sizeBorderControlVisualfocus
        }
        Binding {
            property: "focusIndicatorRadius"
            target: ZentraAccessibility
            value: DesignTokens.sizeRadiusControlVisualfocus
        }
        FontLoader {
            source: "qrc:/qt/qml/Corvane/Assets/Icons/CorvaneIcons.ttf"
        }
    }
}
