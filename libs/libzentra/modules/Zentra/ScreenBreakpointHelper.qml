import QtQuick
import QtQuick.Window
import Zentra

// Compares the size of the window it sits in with the screen breakpoints. A
// hidden window, no window or a window that is no ZentraWindow gives infinite
// sizes, so that no "below" flag holds.
Item {
    id: root

    readonly property bool heightBelowLG: windowHeight < ScreenBreakpoints.breakpointLG
    readonly property bool heightBelowMD: windowHeight < ScreenBreakpoints.breakpointMD
    readonly property bool heightBelowSM: windowHeight < ScreenBreakpoints.breakpointSM
    readonly property bool heightBelowXL: windowHeight < ScreenBreakpoints.breakpointXL
    readonly property bool heightBelowXS: windowHeight < ScreenBreakpoints.breakpointXS
    readonly property bool heightBelowXXL: windowHeight < ScreenBreakpoints.breakpointXXL
    readonly property bool heightBelowXXS: windowHeight < ScreenBreakpoints.breakpointXXS
    readonly property bool isSmallScreen: smallScreenWidthBreakpoint || smallScreenHeightBreakpoint
                                          || Platform.devicePhone
    property bool smallScreenHeightBreakpoint: heightBelowSM
    property bool smallScreenWidthBreakpoint: widthBelowSM
    readonly property bool widthBelowLG: windowWidth < ScreenBreakpoints.breakpointLG
    readonly property bool widthBelowMD: windowWidth < ScreenBreakpoints.breakpointMD
    readonly property bool widthBelowSM: windowWidth < ScreenBreakpoints.breakpointSM
    readonly property bool widthBelowXL: windowWidth < ScreenBreakpoints.breakpointXL
    readonly property bool widthBelowXS: windowWidth < ScreenBreakpoints.breakpointXS
    readonly property bool widthBelowXXL: windowWidth < ScreenBreakpoints.breakpointXXL
    readonly property bool widthBelowXXS: windowWidth < ScreenBreakpoints.breakpointXXS
    readonly property ZentraWindow window: Window.window instanceof ZentraWindow ? Window.window : null
    readonly property Item windowContentItem: window ? window.contentItem : null
    readonly property real windowHeight: windowIsVisible ? window.height : Infinity
    readonly property bool windowIsVisible: window !== null && window.visible
    readonly property real windowWidth: windowIsVisible ? window.width : Infinity
}
