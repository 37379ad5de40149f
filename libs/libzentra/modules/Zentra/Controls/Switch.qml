import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// A switch whose state its owner sets (remoteChecked); its indicator shows
// remoteChecked, never the passing state of a toggle being undone.
T.Switch {
    id: root

    property bool activeFocusOnKeyboardNav: true
    property alias animatorHandle: indicatorSwitch.animatorHandle
    property alias backgroundRadius: indicatorSwitch.backgroundRadius
    property alias colorBackground: indicatorSwitch.colorBackground
    property alias colorBackgroundChecked: indicatorSwitch.colorBackgroundChecked
    property alias colorBackgroundDisabled: indicatorSwitch.colorBackgroundDisabled
    property alias colorHandle: indicatorSwitch.colorHandle
    property alias colorHandleChecked: indicatorSwitch.colorHandleChecked
    property alias colorHandleDisabled: indicatorSwitch.colorHandleDisabled
    property color colorText
    property color colorTextChecked: colorText
    property color colorTextDisabled: colorText
    property alias handleHeight: indicatorSwitch.handleHeight
    property alias handleRadius: indicatorSwitch.handleRadius
    readonly property bool hasKeyboardFocus: FocusTool.isKeyboardLastFocusReason && enabled && activeFocus
    property alias indicatorBottomMargin: indicatorSwitch.indicatorBottomMargin
    property alias indicatorHeight: indicatorSwitch.indicatorHeight
    property alias indicatorTopMargin: indicatorSwitch.indicatorTopMargin
    property bool remoteChecked: false
    property real sizeText: 15
    property int textFormat: QQ.Text.PlainText
    property int weightFont: Font.Normal

    signal wantsToggle

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.name: text
    activeFocusOnTab: tabFocusHelper.controlCanHaveActiveFocusOnTab(root)
    implicitWidth: indicatorSwitch.width + spacing + labelLoader.implicitWidth
    implicitHeight: Math.max(indicatorSwitch.height, labelLoader.implicitHeight)
    padding: 0
    spacing: 8

    Accessible.onPressAction: {
        root.released();
        root.clicked();
        root.toggled();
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
        root.released();
        root.clicked();
        root.toggled();
    }
    Keys.onReleased: event => event.accepted = ZentraAccessibility.keyInteract.indexOf(event.key) !== -1
    onRemoteCheckedChanged: checked = remoteChecked

    contentItem: labelArea
    indicator: indicatorSwitch

    Item {
        id: labelArea

        Loader {
            id: labelLoader

            active: root.text !== ""
            anchors.verticalCenter: parent.verticalCenter
            x: indicatorSwitch.width + root.spacing - root.leftPadding

            sourceComponent: Text {
                accessible: false
                color: !root.enabled ? root.colorTextDisabled : root.checked ? root.colorTextChecked : root.colorText
                size: root.sizeText
                text: root.text
                textFormat: root.textFormat
                weight: root.weightFont
            }
        }
    }

    ControlIndicatorSwitch {
        id: indicatorSwitch

        checked: root.remoteChecked
        enabled: root.enabled
        y: (root.height - height) / 2
    }

    CursorShapeArea {
        active: Platform.deviceDesktop
        anchors.fill: parent
        shape: Qt.PointingHandCursor
    }

    VisualFocusIndicator {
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
}
