import QtQuick
import Zentra as Zentra
import QtQuick.Controls as QQC
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Over the tile of an interpreter: while the pointer rests on it, one button
// makes this interpreter the one the local user listens to, or turns that off.
// Title and name give way on narrow tiles, and the full button then gives way
// to a slim icon-only one.
Item {
    id: root

    property User user: null

    readonly property bool __isActive: userId !== "" && App.interpreterManager.activeInterpreter === userId
    readonly property string userId: user ? user.id : ""
    readonly property string userName: user ? user.name : ""

    function toggle() {
        App.interpreterManager.activeInterpreter = App.interpreterManager.activeInterpreter !== userId ? userId : "";
    }

    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: hover.hovered ? 0.7 : 0

        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }
    }

    Column {
        id: column

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        anchors.verticalCenter: parent.verticalCenter
        opacity: hover.hovered ? 1 : 0
        spacing: DesignTokens.sizeSpacingXSmall
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: 250
            }
        }

        Text {
            id: title

            color: DesignTokens.colorBaseWhite
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            objectName: "interpreterTitle"
            size: DesignTokens.sizeFontXLarge
            text: I18n.dTr("control", "tr_interpreter")
            visible: implicitWidth < column.width
            weight: DesignTokens.weightFontMedium
            width: column.width
        }
        Text {
            color: DesignTokens.colorBaseWhite
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            objectName: "interpreterName"
            size: DesignTokens.sizeFontLarge
            text: Zentra.Utils.shownName(root.userName)
            textFormat: Text.PlainText
            visible: title.visible && implicitWidth < column.width
            weight: DesignTokens.weightFontMedium
            width: column.width
        }
        InterpreterButton {
            id: fullButton

            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "interpreterFullButton"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthLarge
            visible: implicitWidth < column.width - DesignTokens.sizeSpacingSmall
        }
        InterpreterButton {
            display: QQC.AbstractButton.IconOnly
            objectName: "interpreterSlimButton"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXSmall
            visible: !fullButton.visible
            width: column.width
        }
    }

    component InterpreterButton: ButtonAccent {
        id: button

        Accessible.ignored: true
        Accessible.role: Accessible.NoRole
        activeFocusOnKeyboardNav: false
        activeFocusOnTab: false
        icon.name: root.__isActive ? Icons.iconVolumeOff : Icons.iconVolumeUp
        text: root.__isActive ? I18n.dTr("control", "tr_turn_off") : I18n.dTr("control", "tr_turn_on")

        onClicked: root.toggle()

        states: State {
            name: "muted"
            when: root.__isActive

            PropertyChanges {
                hover: DesignTokens.colorBackgroundButtonDangerHover
                pressed: DesignTokens.colorBackgroundButtonDangerPressed
                target: button.colorBackground
                up: DesignTokens.colorBackgroundButtonDangerBase
            }
            PropertyChanges {
                button.colorContent: DesignTokens.colorFontButtonDanger
            }
        }
    }
}
