import QtQuick
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// A button of a menu bar: a large flat round button that fills with the default
// (or its style's) colours while checked, with a row of notification chips at
// its bottom-right corner, or centred below it when two or more show. Its name
// and tooltip are given through accessibleName and tooltipText, never through
// the item's own Accessible.name or Tooltip.text.
Item {
    id: root

    enum Style {
        Default = 0,
        Accent = 1,
        Warning = 2,
        Danger = 3
    }

    property string accessibleName: text
    property bool actionAvailable: true
    property alias allowShortcutHandling: buttonItem.allowShortcutHandling
    readonly property alias backdropRectangle: buttonItem.backdropRectangle
    readonly property alias backgroundRectangle: buttonItem.backgroundRectangle
    readonly property alias button: buttonItem
    property alias buttonEnabled: buttonItem.enabled
    property alias checkable: buttonItem.checkable
    property alias flat: buttonItem.flat
    property alias icon: buttonItem.icon
    property bool inDialog: false
    property alias notificationChips: chipRow.children
    property alias radius: buttonItem.radius
    property alias remoteChecked: buttonItem.remoteChecked
    property alias shortcut: buttonItem.shortcut
    property bool show: true
    property alias size: buttonItem.size
    property int style: ButtonMenu.Style.Default
    property string text
    property string tooltipText: text

    signal clicked

    implicitHeight: buttonItem.height
    implicitWidth: buttonItem.width
    visible: actionAvailable && show

    Accessible.onNameChanged: internal.checkOwnNames()
    Component.onCompleted: {
        internal.completed = true;
        internal.checkOwnNames();
    }
    QQC.ToolTip.onTextChanged: internal.checkOwnNames()

    ButtonRound {
        id: buttonItem

        Accessible.name: root.accessibleName
        QQC.ToolTip.text: root.tooltipText
        allowShortcutHandling: root.actionAvailable
        checkable: true
        colorBackgroundChecked.hover: internal.checkedColors[1]
        colorBackgroundChecked.pressed: internal.checkedColors[2]
        colorBackgroundChecked.up: internal.checkedColors[0]
        colorContentChecked: internal.checkedColors[3]
        flat: true
        icon.name: Icons.iconFlask
        size: DesignTokens.sizeHeightButtonXxLarge
        text: root.text

        onClicked: root.clicked()
    }

    Row {
        id: chipRow

        readonly property int visibleCount: {
            let count = 0;
            for (let i = 0; i < children.length; ++i) {
                if (children[i].visible)
                    ++count;
            }
            return count;
        }

        anchors.bottom: buttonItem.bottom
        anchors.bottomMargin: -(height / 2 - DesignTokens.sizeSpacingXxSmall)
        spacing: DesignTokens.sizeSpacingXxxSmall

        // Two or more chips are centred below the button; fewer overhang its
        // right edge by half their width less the extra-small spacing.
        states: [
            State {
                name: "centred"
                when: chipRow.visibleCount >= 2

                PropertyChanges {
                    target: chipRow
                    x: (buttonItem.width - chipRow.width) / 2
                }
            },
            State {
                name: "corner"
                when: true

                PropertyChanges {
                    target: chipRow
                    x: buttonItem.width - chipRow.width / 2 - DesignTokens.sizeSpacingXSmall
                }
            }
        ]
    }

    QtObject {
        id: internal

        // Up, hover, pressed and content while checked.
        readonly property var checkedColors: {
            switch (root.style) {
            case ButtonMenu.Style.Accent:
                return [DesignTokens.colorBackgroundButtonAccentBase, DesignTokens.colorBackgroundButtonAccentHover,
                        DesignTokens.colorBackgroundButtonAccentPressed, DesignTokens.colorFontButtonAccent];
            case ButtonMenu.Style.Warning:
                return [DesignTokens.colorBackgroundButtonWarningBase, DesignTokens.colorBackgroundButtonWarningHover,
                        DesignTokens.colorBackgroundButtonWarningPressed, DesignTokens.colorFontButtonWarning];
            case ButtonMenu.Style.Danger:
                return [DesignTokens.colorBackgroundButtonDangerBase, DesignTokens.colorBackgroundButtonDangerHover,
                        DesignTokens.colorBackgroundButtonDangerPressed, DesignTokens.colorFontButtonDanger];
            default:
                return [DesignTokens.colorBackgroundButtonDefaultBase, DesignTokens.colorBackgroundButtonDefaultHover,
                        DesignTokens.colorBackgroundButtonDefaultPressed, DesignTokens.colorFontButtonDefault];
            }
        }

        property bool completed: false

        // A name or tooltip on the item itself would never reach the button.
        function checkOwnNames() {
            if (!completed)
                return;
            console.assert(root.Accessible.name === "",
                           "ButtonMenu: Accessible name should be set via 'accessibleName' property. text=" + root.text);
            console.assert(root.QQC.ToolTip.text === "",
                           "ButtonMenu: Tooltip text should be set via 'tooltipText' property. text=" + root.text);
        }
    }
}
