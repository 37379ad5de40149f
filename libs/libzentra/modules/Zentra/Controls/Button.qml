import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// The library's push button: state colours, icon, label and trailing content,
// a busy state that keeps the button in the Tab order, shortcuts, a tooltip
// policy and a check state owned by its user (remoteChecked).
QQC.Button {
    id: root

    enum TooltipAutoShowPolicy {
        Never = 0,
        Hover = 1,
        Focus = 2
    }

    // A stop of the library's arrow-key navigation, as the check box, radio
    // button and switch are: a group that keeps its buttons out of the Tab
    // chain (a control row) walks them with the arrow keys.
    property bool activeFocusOnKeyboardNav: true
    property bool allowShortcutHandling: visible && enabled
    property Animation animationBackgroundColor: null
    property Animation animatorBackgroundOpacity: null
    readonly property alias backdropRectangle: backdrop
    readonly property alias backgroundRectangle: backgroundRect
    property bool busy: false
    readonly property alias busyIndicator: busyIndicatorItem
    property ControlStateColor colorBackground: ControlStateColor {}
    property ControlStateColor colorBackgroundChecked: ControlStateColor {}
    property color colorBackgroundDisabled
    property color colorBorderFlat
    property color colorContent
    property color colorContentChecked
    property color colorContentDisabled
    property color colorContentFlat
    readonly property bool containsMouse: cursorArea.containsMouse
    readonly property alias contentItemRoot: contentRoot
    readonly property alias contentItemRow: contentRow
    property alias cursorShape: cursorArea.shape
    readonly property string effectiveFontFamily: fontFamily !== "" ? fontFamily : SystemFont.fontFamily
    property color effectiveContentColor: flat ? colorContentFlat : colorContent
    property bool enableFocusScaleAnimation: true
    property bool enableGradient: true
    property bool enableTooltipSupport: Platform.primaryInputDeviceMouse
    readonly property real feebackScale: containsMouse || hasKeyboardFocus ? focusScale : 1
    property real focusScale: 1.03
    property Animation focusScaleAnimation: null
    property string fontFamily: ""
    readonly property bool hasKeyboardFocus: FocusTool.isKeyboardLastFocusReason && enabled && activeFocus
    property color iconColor: effectiveContentColor
    property bool interactionKeyIsPressed: false
    property bool interactive: true
    readonly property bool isHovered: containsMouse || hasKeyboardFocus || Accessible.focused
    property real maximumWidth: Infinity
    property real minTextContentWidth: -1
    property real preferredWidth: 0
    property real radius: 0
    property bool remoteChecked: false
    property var shortcut: []
    property bool showTooltip: false
    property bool showTrailing: true
    property real sizeFont: 15
    readonly property bool tooltipAutoShow: (((tooltipAutoShowPolicy & Button.Hover) && containsMouse) || ((tooltipAutoShowPolicy & Button.Focus) && hasKeyboardFocus))
                                            && (display === QQC.AbstractButton.IconOnly || Tooltip.text !== text || internal.labelElided)
    property int tooltipAutoShowPolicy: Button.Hover | Button.Focus
    property Component trailing: null
    readonly property alias visualFocusIndicator: focusIndicator
    property int weightFont: Font.Normal
    property real widthBorderFlat: 0

    signal wantsToggle

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.name: text
    Keys.enabled: enabled
    Tooltip.text: text
    Tooltip.visible: enableTooltipSupport && Tooltip.text !== "" && (showTooltip || tooltipAutoShow)
    activeFocusOnTab: tabFocusHelper.controlCanHaveActiveFocusOnTab(root)
    bottomInset: 0
    display: QQC.AbstractButton.TextBesideIcon
    leftInset: 0
    leftPadding: 0
    rightInset: 0
    rightPadding: 0
    spacing: 0
    topInset: 0

    Accessible.onPressAction: {
        root.released();
        root.clicked();
    }
    Accessible.onToggleAction: {
        root.released();
        root.clicked();
        root.toggled();
    }
    Keys.onPressed: event => {
        if (event.isAutoRepeat || ZentraAccessibility.keyInteract.indexOf(event.key) === -1) {
            event.accepted = false;
            return;
        }
        event.accepted = true;
        root.interactionKeyIsPressed = true;
        root.released();
        // As a click does, a key asks a checkable button's owner to toggle it.
        if (root.checkable)
            root.toggled();
        root.clicked();
    }
    Keys.onReleased: event => {
        if (ZentraAccessibility.keyInteract.indexOf(event.key) === -1) {
            event.accepted = false;
            return;
        }
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.interactionKeyIsPressed = false;
    }
    onActiveFocusChanged: {
        if (!activeFocus)
            interactionKeyIsPressed = false;
    }
    onRemoteCheckedChanged: checked = remoteChecked

    states: [
        State {
            name: "disabled"
            when: !root.enabled

            PropertyChanges {
                target: backgroundRect
                color: root.colorBackgroundDisabled
            }
            PropertyChanges {
                target: iconLoader
                color: root.colorContentDisabled
            }
            PropertyChanges {
                target: labelLoader
                color: root.colorContentDisabled
            }
        },
        State {
            extend: "checked_up"
            name: "checked_pressed"
            when: root.checked && root.pressed

            PropertyChanges {
                target: backgroundRect
                color: root.colorBackgroundChecked.pressed
            }
        },
        State {
            extend: "checked_up"
            name: "checked_hover"
            when: root.checked && root.containsMouse

            PropertyChanges {
                target: backgroundRect
                color: root.colorBackgroundChecked.hover
            }
        },
        State {
            name: "checked_up"
            when: root.checked || root.highlighted

            PropertyChanges {
                target: backgroundRect
                border.width: 0
                color: root.colorBackgroundChecked.up
                opacity: 1
            }
            PropertyChanges {
                target: iconLoader
                color: root.colorContentChecked
            }
            PropertyChanges {
                target: labelLoader
                color: root.colorContentChecked
            }
            PropertyChanges {
                target: root
                effectiveContentColor: root.colorContent
            }
        },
        State {
            extend: "hover"
            name: "pressed"
            when: root.pressed || root.interactionKeyIsPressed

            PropertyChanges {
                target: backgroundRect
                color: root.colorBackground.pressed
            }
        },
        State {
            name: "hover"
            when: root.isHovered

            PropertyChanges {
                target: backgroundRect
                border.width: 0
                color: root.colorBackground.hover
                opacity: 1
            }
            PropertyChanges {
                target: root
                effectiveContentColor: root.colorContent
            }
        }
    ]

    background: backgroundRoot
    contentItem: contentRoot

    Item {
        id: backgroundRoot

        implicitWidth: 0
        implicitHeight: 0
        scale: root.feebackScale

        Behavior on scale {
            animation: root.focusScaleAnimation
            enabled: root.enableFocusScaleAnimation && root.focusScaleAnimation !== null
        }

        // A permanent background that styled variants may show.
        Rectangle {
            id: backdrop

            anchors.fill: parent
            radius: root.radius
            visible: false
        }

        Rectangle {
            id: backgroundRect

            anchors.fill: parent
            border.color: root.flat ? root.colorBorderFlat : "transparent"
            border.width: root.flat && root.enabled ? root.widthBorderFlat : 0
            color: root.flat ? root.colorBackground.flat : root.colorBackground.up
            gradient: GradientControlBackground {
                color: backgroundRect.color
                enabled: root.enableGradient
            }
            opacity: root.flat && !(root.widthBorderFlat > 0) ? 0 : 1
            radius: root.radius

            Behavior on color {
                animation: root.animationBackgroundColor
                enabled: root.animationBackgroundColor !== null
            }
            Behavior on opacity {
                animation: root.animatorBackgroundOpacity
                enabled: root.animatorBackgroundOpacity !== null
            }
        }
    }

    Item {
        id: contentRoot

        readonly property real sideInsets: root.leftPadding + root.rightPadding

        implicitWidth: Math.min(Math.max(contentRow.implicitWidth, root.preferredWidth - sideInsets), root.maximumWidth - sideInsets)
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow

            anchors.centerIn: parent
            spacing: root.spacing
            visible: !root.busy

            Loader {
                id: iconLoader

                property color color: root.iconColor

                active: internal.iconSource !== "" && (root.display === QQC.AbstractButton.IconOnly || root.display === QQC.AbstractButton.TextBesideIcon)
                anchors.verticalCenter: parent.verticalCenter
                visible: active

                sourceComponent: Icon {
                    color: iconLoader.color
                    size: root.icon.height
                    source: internal.iconSource
                }
            }

            Loader {
                id: labelLoader

                property color color: root.effectiveContentColor

                active: root.text !== "" && (root.display === QQC.AbstractButton.TextOnly || root.display === QQC.AbstractButton.TextBesideIcon)
                anchors.verticalCenter: parent.verticalCenter
                visible: active

                sourceComponent: Text {
                    accessible: false
                    color: labelLoader.color
                    elide: QQ.Text.ElideRight
                    font.family: root.effectiveFontFamily
                    size: root.sizeFont
                    text: root.text
                    weight: root.weightFont
                    width: internal.labelWidth

                    onTruncatedChanged: internal.labelElided = truncated
                    Component.onCompleted: internal.labelElided = truncated
                }
            }

            Loader {
                id: trailingLoader

                active: root.showTrailing && root.trailing !== null
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.trailing
                visible: active
            }
        }

        BusyIndicator {
            id: busyIndicatorItem

            anchors.centerIn: parent
            borderWidth: 1
            color: root.effectiveContentColor
            size: root.height * 0.6
            visible: root.busy

            // A busy button is still the button, which screen readers name.
            Accessible.ignored: true
        }
    }

    QtObject {
        id: internal

        readonly property string iconSource: root.icon.name !== "" ? root.icon.name : String(root.icon.source)
        property bool labelElided: false
        // The measured label, limited by the room the other parts leave and kept
        // at least minTextContentWidth. Measured in bold, so that a change of
        // weight at run time does not change the button's width.
        readonly property real labelWidth: {
            const others = (iconLoader.active ? iconLoader.width + root.spacing : 0) + (trailingLoader.active ? trailingLoader.width + root.spacing : 0);
            const room = root.maximumWidth - root.leftPadding - root.rightPadding - others;
            return Math.max(Math.min(metrics.tightBoundingRect.width + 4, room), root.minTextContentWidth);
        }
    }

    TextMetrics {
        id: metrics

        font.family: root.effectiveFontFamily
        font.pixelSize: root.sizeFont * SystemFont.fontScaleFactor
        font.weight: Font.Bold
        text: root.text
    }

    CursorShapeArea {
        id: cursorArea

        active: Platform.deviceDesktop && !root.DialogCheck.isBehindDialog && !root.busy && root.interactive
        anchors.fill: parent
        shape: Qt.PointingHandCursor
    }

    VisualFocusIndicator {
        id: focusIndicator

        anchors.margins: -3
        scale: root.feebackScale
        target: root
    }

    NestedTabFocusHelper {
        id: tabFocusHelper
    }

    RemoteCheckable {
        remoteChecked: root.remoteChecked
        target: root

        onWantsToggle: root.wantsToggle()
    }

    Shortcut {
        enabled: root.allowShortcutHandling && root.shortcut.length > 0 && ZentraAccessibility.enableShortcuts
        shortcut: root.shortcut

        onActivated: root.clicked()
    }
}
