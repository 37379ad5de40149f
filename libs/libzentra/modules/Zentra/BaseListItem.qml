import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// The base of every list row: a leading square slot (icon, avatar, check), the
// content and a trailing row of controls, indented for tree levels, over a
// background whose colour follows the interaction state, with a divider along
// its bottom edge. A row is passive until |interactive| is set: it then clicks,
// hovers, takes focus and reads as a button (or a link) to screen readers.
// Colours come only from |colorBackground|. Fill the slots through
// primary.children, content.children and secondary.children.
BaseControl {
    id: root

    property bool allowNavigationFocus: interactive
    readonly property alias background: background
    property ControlStateColor colorBackground: ControlStateColor {}
    readonly property alias content: content
    // The height of the content as a derived row reports it; -1 for none.
    property real contentHeight: -1
    property real contentLeftMargin: 0
    property real contentRightMargin: 0
    property real contentVerticalPadding: 8
    property bool displayPrimaryPreferred: true
    readonly property alias divider: divider
    readonly property real effectivePreferredHeight: preferredHeight
    property bool forceFocusIfChecked: false
    property bool highlight: false
    property bool highlightWhenChecked: false
    property real indentation: 0
    property bool isLinkToExternal: false
    property real leftPadding: 0
    property real preferredHeight: 48
    readonly property alias primary: primary
    property real primarySize: 40
    property real rightPadding: 0
    readonly property alias secondary: secondary
    property bool showPressedBackgroundColor: true

    Accessible.ignored: !enabled || !visible || DialogCheck.isBehindDialog
    Accessible.role: interactive ? (isLinkToExternal ? Accessible.Link : Accessible.Button) : Accessible.ListItem
    acceptedButtons: interactive || isPressed ? Qt.LeftButton : Qt.NoButton
    activeFocusOnKeyboardNav: allowNavigationFocus
    activeFocusOnTab: activeFocus || (ZentraAccessibility.fullTabNavigation && allowNavigationFocus)
    cursorShape: acceptedButtons !== Qt.NoButton && showPressedBackgroundColor ? Qt.PointingHandCursor : Qt.ArrowCursor
    hoverEnabled: interactive
    implicitHeight: Math.max(effectivePreferredHeight, contentHeight + 2 * contentVerticalPadding)
    implicitWidth: parent ? parent.width : 48
    interactive: false
    keyboardInteractionEnabled: interactive
    keyboardNavigationDirection: ZentraAccessibility.fullTabNavigation ? KeyboardControl.None : KeyboardControl.Horizontal
    keyboardNavigationIgnoreEmpty: true
    layer.enabled: ZentraConfig.enableListItemLayer
    // No presses or clicks on the rows a flick passes over.
    mouseInteractionEnabled: !flickableHelper.parentFlickableIsMoving
    visualFocusIndicator.anchors.leftMargin: background.anchors.leftMargin
    visualFocusIndicator.anchors.rightMargin: background.anchors.rightMargin

    onCheckedChanged: {
        if (forceFocusIfChecked && checked && visible)
            Utils.forceActiveFocusWithLastReason(root);
    }
    // Left and Right never leave the row: with nothing left to move to inside
    // it, focus goes back to the row itself.
    onNavigateHorizontal: event => {
        if (!event.accepted)
            Utils.forceActiveFocusWithLastReason(root);
    }
    // In smart navigation the row is the stop the focus tool moves between, so
    // Up and Down from an inner control first bring focus back to the row.
    onVerticalNavKeyPressed: {
        if (!ZentraAccessibility.forceQtFocusChainNavigation && !root.activeFocus)
            Utils.forceActiveFocusWithLastReason(root);
    }
    onVisibleChanged: {
        if (forceFocusIfChecked && checked)
            Utils.forceActiveFocusWithLastReason(root);
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: root.colorBackground.up

        states: [
            State {
                name: "pressed"
                when: root.isPressed && root.showPressedBackgroundColor

                PropertyChanges {
                    color: root.colorBackground.pressed
                    target: background
                }
            },
            State {
                name: "hover"
                when: root.isHovered

                PropertyChanges {
                    color: root.colorBackground.hover
                    target: background
                }
            },
            State {
                name: "highlight"
                when: root.highlight || (root.highlightWhenChecked && root.checked)

                PropertyChanges {
                    color: root.colorBackground.highlight
                    target: background
                }
            }
        ]

        Rectangle {
            id: divider

            anchors.bottom: parent.bottom
            color: Qt.rgba(0, 0, 0, 0)
            height: 0
            visible: color.a > 0 && height > 0
            width: parent.width
            x: 0
        }
    }

    Item {
        id: container

        anchors.left: parent.left
        anchors.leftMargin: root.indentation
        anchors.right: parent.right
        height: parent.height

        Item {
            id: primary

            anchors.left: parent.left
            anchors.leftMargin: root.leftPadding
            anchors.verticalCenter: parent.verticalCenter
            height: root.primarySize
            visible: internal.primaryShown
            width: root.primarySize

            states: State {
                name: "hidden"
                when: !internal.primaryShown

                PropertyChanges {
                    anchors.leftMargin: 0
                    height: 0
                    target: primary
                    width: 0
                }
            }
        }

        Item {
            id: content

            anchors.left: internal.primaryShown ? primary.right : parent.left
            anchors.leftMargin: internal.primaryShown ? root.contentLeftMargin : root.leftPadding
            anchors.right: internal.secondaryPresent ? secondary.left : parent.right
            anchors.rightMargin: internal.secondaryPresent ? root.contentRightMargin : root.rightPadding
            height: parent.height
        }

        Row {
            id: secondary

            anchors.right: parent.right
            anchors.rightMargin: internal.secondaryPresent ? root.rightPadding : 0
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            width: internal.secondaryPresent ? implicitWidth : 0
        }
    }

    ListItemFlickableHelper {
        id: flickableHelper

        target: root
    }

    QtObject {
        id: internal

        readonly property bool primaryShown: root.displayPrimaryPreferred && primary.children.length > 0
        readonly property bool secondaryPresent: secondary.visible && secondary.implicitWidth > 0
    }
}
