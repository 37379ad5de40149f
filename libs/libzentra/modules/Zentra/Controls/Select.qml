import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Accessibility
import Zentra.Controls

// A field that shows the current choice (and an optional second line) with a
// drop-down icon that turns while its menu is open. It only displays: its
// owner opens the menu on a click or an interact key and sets isOpen. To a
// screen reader it is a button named by its description.
BaseInput {
    id: root

    property color colorDropDownIcon
    property color colorDropDownIconDisabled
    property color colorDropDownIconFocused
    property color colorSecondaryText: colorText
    property color colorSecondaryTextDisabled
    property color colorSecondaryTextFocused
    property color colorText
    property color colorTextDisabled
    property color colorTextFocused
    property string description: ""
    readonly property alias dropDownIcon: dropDownIconItem
    property bool isOpen: false
    readonly property alias primaryText: primaryTextItem
    readonly property alias screenBreakpointHelper: breakpointHelper
    readonly property alias secondaryText: secondaryTextItem
    // The current choice (the primary text's).
    property alias text: primaryTextItem.text

    Accessible.description: primaryTextItem.rawText
    Accessible.name: ZentraAccessibility.i18n.context_menu_name(description)
    Accessible.role: Accessible.Button
    activeFocusOnKeyboardNav: true
    activeFocusOnTab: true
    displayFocus: activeFocus && FocusTool.isKeyboardLastFocusReason
    keyboardInteractionEnabled: true

    // The texts' and icon's look; the first state whose condition holds applies.
    StateGroup {
        states: [
            State {
                name: "focused"
                when: root.displayFocus

                PropertyChanges {
                    target: primaryTextItem
                    color: root.colorTextFocused
                }
                PropertyChanges {
                    target: secondaryTextItem
                    color: root.colorSecondaryTextFocused
                }
                PropertyChanges {
                    target: dropDownIconItem
                    color: root.colorDropDownIconFocused
                }
            },
            State {
                name: "disabled"
                when: !root.enabled

                PropertyChanges {
                    target: primaryTextItem
                    color: root.colorTextDisabled
                }
                PropertyChanges {
                    target: secondaryTextItem
                    color: root.colorSecondaryTextDisabled
                }
                PropertyChanges {
                    target: dropDownIconItem
                    color: root.colorDropDownIconDisabled
                }
            }
        ]
    }

    ScreenBreakpointHelper {
        id: breakpointHelper
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width

        Text {
            id: primaryTextItem

            accessible: false
            color: root.colorText
            elide: QQ.Text.ElideRight
            text: "Select"
            width: parent.width
        }

        Text {
            id: secondaryTextItem

            accessible: false
            color: root.colorSecondaryText
            elide: QQ.Text.ElideRight
            visible: text !== ""
            width: parent.width
        }
    }

    Icon {
        id: dropDownIconItem

        property real iconRotationOpen: 180

        color: root.colorDropDownIcon
        parent: root.trailing
        rotation: root.isOpen ? iconRotationOpen : 0
    }
}
