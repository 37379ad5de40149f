import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// A view whose content sits on a centred panel with a large shadow, above the
// frame of BaseAppStateView. On a small screen the panel becomes the whole
// view (no margins, shadow or radius), the frame's header and footer give way
// and the panel's own title row repeats the back, help and settings buttons.
BaseAppStateView {
    id: root

    property alias background: backgroundArea.data
    default property alias panelContent: panelItem.contentColumn
    property alias footer: panelItem.footer
    readonly property alias footerItem: panelItem.footerItem
    property alias header: panelItem.header
    readonly property alias headerItem: panelItem.headerItem
    readonly property alias backgroundLayer: panelItem.backgroundLayer
    readonly property alias foregroundLayer: panelItem.foregroundLayer
    readonly property real maxContentHeight: panelItem.maximumContentHeight
    property real padding: DesignTokens.sizeSpacingSmall
    readonly property alias panel: panelItem
    property real preferredWidth: 460
    readonly property alias screenBreakpointHelper: breakpoints
    readonly property bool screenBreakpointIsSmallScreen: breakpoints.isSmallScreen
    property bool showSmallScreenTitle: true
    property string smallScreenHeaderItemText: ""
    property alias title: panelItem.title
    property bool viewSupportsXSSmallScreenHeightBreakpoint: false

    fullscreenBackgroundItem.color: panelItem.background.color
    fullscreenBackgroundItem.visible: screenBreakpointIsSmallScreen && panelItem.visible
    showBackgroundItems: !screenBreakpointIsSmallScreen

    ScreenBreakpointHelper {
        id: breakpoints

        smallScreenHeightBreakpoint: root.viewSupportsXSSmallScreenHeightBreakpoint ? heightBelowXS : heightBelowSM
        visible: false
    }

    Item {
        id: backgroundArea

        anchors.fill: parent
    }

    Panel {
        id: panelItem

        readonly property real margin: root.screenBreakpointIsSmallScreen ? 0 : root.padding

        anchors.centerIn: parent
        autoSizeHeight: !root.screenBreakpointIsSmallScreen
        elevation: root.screenBreakpointIsSmallScreen ? 0 : 3
        // The panel never covers the header rows.
        maximumAutoHeight: root.keyboardControl.height - 2 * margin
                           - 2 * (root.headerHeight + DesignTokens.sizeSpacingSmall)
        height: root.screenBreakpointIsSmallScreen ? root.height : implicitHeight
        objectName: "PanelAppStateView panel"
        radius: root.screenBreakpointIsSmallScreen ? 0 : DesignTokens.sizeRadiusPanelBase
        width: root.screenBreakpointIsSmallScreen ? root.width
                                                  : Math.min(root.preferredWidth, root.keyboardControl.width - 2 * margin)

        Behavior on opacity {
            NumberAnimation {}
        }
        Behavior on scale {
            NumberAnimation {
                duration: DesignTokens.timeDurationSlow
            }
        }

        header: PanelAppStateViewSmallScreenTitle {
            active: root.screenBreakpointIsSmallScreen && root.showSmallScreenTitle
            parentBaseAppStateView: root
            showBackButton: root.allowGoBackAction
            text: root.smallScreenHeaderItemText
        }
    }
}
