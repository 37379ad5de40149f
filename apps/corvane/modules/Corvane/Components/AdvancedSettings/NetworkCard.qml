import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// One proxy mode on the network page: title, description and a status mark.
ZentraControls.BaseControl {
    id: root

    enum CardState {
        Empty = 0,
        Busy = 1,
        Editing = 2,
        Error = 3,
        Checked = 4
    }

    property int cardState: NetworkCard.Empty
    property string desc: ""
    property string text: ""

    Accessible.description: desc
    Accessible.name: text
    Accessible.role: Accessible.Button
    acceptedButtons: Qt.LeftButton
    height: 120
    hoverEnabled: true

    Keys.onReturnPressed: clicked(null)
    Keys.onSpacePressed: clicked(null)

    Rectangle {
        anchors.fill: parent
        border.color: root.cardState === NetworkCard.Error ? DesignTokens.colorFeedbackDangerBase
                                                           : DesignTokens.colorBackgroundButtonAccentBase
        border.width: root.cardState !== NetworkCard.Empty || root.isHovered || root.isPressed
                      ? DesignTokens.sizeBorderInputFocused : 0
        color: DesignTokens.colorBackgroundBase
        radius: DesignTokens.sizeRadiusMedium
    }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingSmall
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall

        Text {
            elide: Text.ElideRight
            text: root.text
            weight: DesignTokens.weightFontBold
            width: parent.width - DesignTokens.sizeIconSmall - DesignTokens.sizeSpacingXSmall

            Accessible.ignored: true
        }
        Text {
            color: DesignTokens.colorFontSecondary
            text: root.desc
            width: parent.width
            wrapMode: Text.Wrap

            Accessible.ignored: true
        }
    }
    Loader {
        active: root.cardState === NetworkCard.Busy
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXSmall

        sourceComponent: BusyIndicator {
            size: DesignTokens.sizeIconSmall

            Accessible.name: I18n.dTr("accessible", "tr_connecting")
        }
    }
    Icon {
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXSmall
        color: root.cardState === NetworkCard.Error ? DesignTokens.colorFeedbackDangerBase
                                                    : DesignTokens.colorBackgroundButtonAccentBase
        name: root.cardState === NetworkCard.Editing ? Icons.iconEdit
                                                     : root.cardState === NetworkCard.Error ? Icons.iconError
                                                                                            : Icons.iconCheck
        objectName: "NetworkCard mark"
        size: DesignTokens.sizeIconSmall
        visible: root.cardState >= NetworkCard.Editing
    }
}
