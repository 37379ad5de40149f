import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls

// The library's surface: a content structure (filled exactly like one) on a
// background rectangle, with an optional border drawn over the content and an
// optional drop shadow. While the shadow shows, the shadow effect draws the
// background from its source, so the plain rectangle is hidden. Mouse input is
// left to the content; the panel takes Tab focus, moves focus among its
// controls with the arrow keys, and an interact key on it emits clicked(null).
// Without auto-size the panel needs a height from outside.
BaseControl {
    id: root

    // Read by the controls inside (NestedTabFocusHelper): true keeps them out of
    // the Tab chain unless full tab navigation is on.
    property bool allowTabShielding: false
    property alias autoSizeHeight: contentStructure.autoSizeHeight
    property alias background: background
    property alias backgroundLayer: contentStructure.backgroundLayer
    property alias backgroundLayerItem: contentStructure.backgroundLayerItem
    property color borderColor
    property alias borderItem: borderItem
    property int borderWidth: 0
    property alias bottomPadding: contentStructure.bottomPadding
    default property alias contentColumn: contentStructure.contentColumn
    property alias contentColumnItem: contentStructure.contentColumnItem
    property alias contentFixed: contentStructure.contentFixed
    property alias contentFixedItem: contentStructure.contentFixedItem
    property alias contentStructure: contentStructure
    property alias contentWrapItem: contentStructure.contentWrapItem
    property real dropShadowBlur: 0
    property color dropShadowColor
    property real dropShadowHorizontalOffset: 0
    property alias dropShadowLoaderItem: dropShadowLoaderItem
    property real dropShadowVerticalOffset: 0
    property bool enableDropShadow: false
    property alias footer: contentStructure.footer
    property alias footerItem: contentStructure.footerItem
    property alias foregroundLayer: contentStructure.foregroundLayer
    property alias foregroundLayerItem: contentStructure.foregroundLayerItem
    property alias header: contentStructure.header
    property alias headerItem: contentStructure.headerItem
    property alias maximumAutoHeight: contentStructure.maximumAutoHeight
    readonly property alias maximumContentHeight: contentStructure.maximumContentHeight
    property alias radius: background.radius
    property string title: ""
    property alias topPadding: contentStructure.topPadding

    Accessible.ignored: title === "" || !visible || DialogCheck.isBehindDialog
    Accessible.name: ZentraAccessibility.i18n.panelTitle(title)
    Accessible.role: title !== "" ? Accessible.Grouping : Accessible.NoRole
    activeFocusOnKeyboardNav: false
    activeFocusOnTab: true
    cursorShape: Qt.ArrowCursor
    height: implicitHeight
    implicitHeight: contentStructure.height
    implicitWidth: 320
    keyboardNavigationDirection: KeyboardControl.Any
    keyboardNavigationTarget: root
    mouseInteractionEnabled: false

    Loader {
        id: dropShadowLoaderItem

        readonly property bool showDropShadow: root.dropShadowColor.a > 0 && root.enableDropShadow && Platform.platformFullySupportsDropshadows

        active: showDropShadow
        anchors.fill: background
        visible: showDropShadow

        // Draws the hidden background from its source, with the shadow beneath.
        sourceComponent: DropShadow {
            blur: root.dropShadowBlur
            color: root.dropShadowColor
            horizontalOffset: root.dropShadowHorizontalOffset
            opacity: background.opacity
            source: background
            verticalOffset: root.dropShadowVerticalOffset
        }
    }

    Rectangle {
        id: background

        anchors.fill: contentStructure
        visible: !dropShadowLoaderItem.active
    }

    BaseContentStructure {
        id: contentStructure

        height: autoSizeHeight ? autoHeightValue : root.height
    }

    Rectangle {
        id: borderItem

        anchors.fill: background
        border.color: root.borderColor
        border.pixelAligned: true
        border.width: root.borderWidth
        color: Qt.rgba(0, 0, 0, 0)
        radius: background.radius
        visible: border.width > 0
    }
}
