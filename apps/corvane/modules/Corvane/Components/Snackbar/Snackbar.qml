import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// Stand-in: replaced by the real type later.
// One message card: a title on the colour of its type, clickable while
// interactive.
Item {
    id: root

    property bool interactive: false
    property bool show: true
    readonly property alias title: titleText
    property int type: NotificationType.Discreet

    signal clicked(var mouse)

    implicitHeight: Math.max(DesignTokens.sizeHeightListItemSmall, titleText.implicitHeight + 2 * DesignTokens.sizeSpacingXSmall)
    implicitWidth: titleText.implicitWidth + 2 * DesignTokens.sizeSpacingSmall
    visible: show

    Accessible.name: titleText.text
    Accessible.role: interactive ? Accessible.Button : Accessible.StaticText

    Rectangle {
        anchors.fill: parent
        color: root.type === NotificationType.Error ? DesignTokens.colorFeedbackDangerBase
                                                    : DesignTokens.colorBackgroundPanelBase
        radius: DesignTokens.sizeRadiusPanelBase
    }
    Text {
        id: titleText

        anchors.left: parent.left
        anchors.margins: DesignTokens.sizeSpacingSmall
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        color: root.type === NotificationType.Error ? "white" : DesignTokens.colorFontPrimary
        wrapMode: Text.Wrap

        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: root.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
        enabled: root.interactive

        onClicked: mouse => root.clicked(mouse)
    }
}
