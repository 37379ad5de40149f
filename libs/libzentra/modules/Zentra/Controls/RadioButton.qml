import QtQuick
import QtQuick as QQ
import QtQuick.Templates as T
import Zentra
import Zentra.Accessibility
import Zentra.Controls
import Zentra.Utils

// A radio button whose state its owner sets (remoteChecked): a click, an interact
// key or a screen reader's toggle asks through wantsToggle() and changes nothing;
// buttons of one group are made exclusive by their owner.
T.RadioButton {
    id: root

    property bool activeFocusOnKeyboardNav: true
    property alias colorIndicatorChecked: indicatorIcon.colorChecked
    property alias colorIndicatorDisabled: indicatorIcon.colorDisabled
    property color colorText
    property color colorTextChecked: colorText
    property color colorTextDisabled: colorText
    property alias colorUnchecked: indicatorIcon.colorUnchecked
    readonly property bool hasKeyboardFocus: FocusTool.isKeyboardLastFocusReason && enabled && activeFocus
    property color linkColor
    property bool remoteChecked: false
    property alias sizeIcon: indicatorIcon.size
    property real sizeText: 15
    property alias sourceIndicatorChecked: indicatorIcon.sourceChecked
    property alias sourceIndicatorUnchecked: indicatorIcon.sourceUnchecked
    property int textFormat: QQ.Text.PlainText
    property int weightFont: Font.Normal

    signal linkActivated(string link)
    signal wantsToggle

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.name: text
    activeFocusOnTab: tabFocusHelper.controlCanHaveActiveFocusOnTab(root)
    implicitWidth: indicatorIcon.width + (text !== "" ? spacing + labelLoader.implicitWidth : 0)
    implicitHeight: Math.max(indicatorIcon.height, labelLoader.implicitHeight)
    autoExclusive: false
    padding: 0
    spacing: 8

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
        root.released();
        root.clicked();
    }
    Keys.onReleased: event => event.accepted = ZentraAccessibility.keyInteract.indexOf(event.key) !== -1

    contentItem: labelArea
    indicator: indicatorIcon

    Item {
        id: labelArea

        Loader {
            id: labelLoader

            active: root.text !== ""
            anchors.verticalCenter: parent.verticalCenter
            x: indicatorIcon.width + root.spacing - root.leftPadding

            sourceComponent: Text {
                accessible: false
                color: !root.enabled ? root.colorTextDisabled : root.checked ? root.colorTextChecked : root.colorText
                linkColor: root.linkColor
                size: root.sizeText
                text: root.text
                textFormat: root.textFormat
                weight: root.weightFont

                onLinkActivated: link => root.linkActivated(link)
            }
        }
    }

    ControlIndicatorIcon {
        id: indicatorIcon

        checked: root.checked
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
