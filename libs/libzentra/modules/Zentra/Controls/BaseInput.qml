import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Controls

// The frame of every input field: a bordered background with a leading icon,
// the field's content and a trailing row, and below it a help text or an error
// message. The border tells the state (hover, shown focus, error, disabled);
// an error with a message grows the field by the message and hides the help.
BaseControl {
    id: root

    property Animation animationBorderColor: null
    property Animation animationHeight: null
    property Animation animatorErrorTextOpacity: null
    property Animation animatorHelpTextOpacity: null
    readonly property alias background: backgroundRect
    property ControlStateColor colorBorder: ControlStateColor {}
    property color colorBorderDisabled
    property color colorError
    property color colorIcon
    property color colorIconDisabled
    property color colorIconFocused
    property color colorSupplementaryText
    property color colorSupplementaryTextDisabled
    // The item between the leading icon and the trailing row; the children of
    // an input go into it.
    readonly property alias content: contentArea
    default property alias contentData: contentArea.data
    readonly property alias cursorShapeArea: cursorArea
    // Shown focus: kept apart from real focus, which some inputs must keep elsewhere.
    property bool displayFocus: false
    property bool displayError: false
    readonly property bool displayHelp: helpText.text !== ""
    readonly property alias error: errorText
    readonly property alias help: helpText
    readonly property alias leadingIcon: leadingIconItem
    property real spacing: 0
    property real spacingLeft: spacing
    property real spacingRight: spacing
    property real supplementaryTextMargin: 0
    property real targetHeight: 40
    readonly property real targetHeightError: targetHeight + errorText.height + supplementaryTextMargin
    readonly property real targetHeightHelp: targetHeight + helpText.height + supplementaryTextMargin
    readonly property alias trailing: trailingRow
    property real widthBorderError: 1
    property real widthBorderFocused: 1
    property real widthBorderUp: 1

    // Removes every character of |input| (a text input or edit) that the global
    // regular expression |pattern| matches; the cursor keeps its place in the
    // text around it, and the edit history stays. (Each removal changes the
    // text again; those changes are not scanned.)
    function _removeFromInput(input, pattern) {
        if (internalInput.removing)
            return;
        const text = input.text;
        const ranges = [];
        pattern.lastIndex = 0;
        let match;
        while ((match = pattern.exec(text)) !== null)
            ranges.push([match.index, match.index + match[0].length]);
        internalInput.removing = true;
        for (let i = ranges.length - 1; i >= 0; --i)
            input.remove(ranges[i][0], ranges[i][1]);
        internalInput.removing = false;
    }

    activeFocusOnKeyboardNav: false
    activeFocusOnTab: false
    hoverEnabled: true
    implicitHeight: displayHelp ? targetHeightHelp : targetHeight
    implicitWidth: 280
    keyboardInteractionEnabled: false
    visualFocusIndicator.enabled: false

    Behavior on implicitHeight {
        animation: root.animationHeight
        enabled: root.animationHeight !== null
    }

    // The first state whose condition holds applies. An error extends the
    // focused state: it shows the focused icon colour, and the error border
    // width in the error colour.
    states: [
        State {
            name: "disabled"
            when: !root.enabled

            PropertyChanges {
                target: cursorArea
                active: false
            }
            PropertyChanges {
                target: leadingIconItem
                color: root.colorIconDisabled
            }
            PropertyChanges {
                target: backgroundRect
                border.color: root.colorBorderDisabled
            }
            PropertyChanges {
                target: helpText
                color: root.colorSupplementaryTextDisabled
            }
        },
        State {
            extend: "error"
            name: "error_with_message"
            when: root.displayError && errorText.text !== ""

            PropertyChanges {
                target: errorText
                opacity: 1
            }
            PropertyChanges {
                target: helpText
                opacity: 0
            }
            PropertyChanges {
                target: root
                implicitHeight: root.targetHeightError
            }
        },
        State {
            extend: "focused"
            name: "error"
            when: root.displayError

            PropertyChanges {
                target: backgroundRect
                border.color: root.colorError
                border.width: root.widthBorderError
            }
        },
        State {
            name: "focused"
            when: root.displayFocus && root.Window.active

            PropertyChanges {
                target: backgroundRect
                border.color: root.colorBorder.focused
                border.width: root.widthBorderFocused
            }
            PropertyChanges {
                target: leadingIconItem
                color: root.colorIconFocused
            }
        },
        State {
            name: "hover"
            when: root.isHovered

            PropertyChanges {
                target: backgroundRect
                border.color: root.colorBorder.hover
            }
        }
    ]

    QtObject {
        id: internalInput

        property bool removing: false
    }

    Rectangle {
        id: backgroundRect

        border.color: root.colorBorder.up
        border.width: root.widthBorderUp
        color: "transparent"
        width: root.width
        height: root.targetHeight

        Behavior on border.color {
            animation: root.animationBorderColor
            enabled: root.animationBorderColor !== null
        }

        CursorShapeArea {
            id: cursorArea

            active: Platform.deviceDesktop
            anchors.fill: parent
            shape: Qt.PointingHandCursor
        }

        Icon {
            id: leadingIconItem

            anchors.left: parent.left
            anchors.leftMargin: root.spacingLeft
            anchors.verticalCenter: parent.verticalCenter
            color: root.colorIcon
            // No room is kept for an icon without a glyph.
            width: sourceIsSet ? size : 0
        }

        Item {
            id: contentArea

            anchors.left: leadingIconItem.right
            anchors.leftMargin: leadingIconItem.width > 0 ? root.spacing / 2 : 0
            anchors.right: trailingRow.left
            anchors.rightMargin: trailingRow.width > 0 ? root.spacing / 2 : 0
            height: parent.height
        }

        Row {
            id: trailingRow

            anchors.right: parent.right
            anchors.rightMargin: root.spacingRight
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Text {
        id: errorText

        anchors.bottom: parent.bottom
        color: root.colorError
        opacity: 0
        visible: opacity > 0 || (root.animatorErrorTextOpacity !== null && root.animatorErrorTextOpacity.running)
        width: root.width
        wrapMode: QQ.Text.Wrap

        Behavior on opacity {
            animation: root.animatorErrorTextOpacity
            enabled: root.animatorErrorTextOpacity !== null
        }
    }

    Text {
        id: helpText

        anchors.bottom: parent.bottom
        color: root.colorSupplementaryText
        opacity: text !== "" ? 1 : 0
        visible: opacity > 0 || (root.animatorHelpTextOpacity !== null && root.animatorHelpTextOpacity.running)
        width: root.width
        wrapMode: QQ.Text.Wrap

        Behavior on opacity {
            animation: root.animatorHelpTextOpacity
            enabled: root.animatorHelpTextOpacity !== null
        }
    }
}
