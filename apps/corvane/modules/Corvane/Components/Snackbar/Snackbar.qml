import QtQuick
import QtQuick as QQ
import Qt5Compat.GraphicalEffects
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// One message card floating over the bottom edge: an icon, a busy indicator,
// a title and a styled description, a close button, and room for buttons
// below. The card is as wide as its texts need (the text capped at 480) within
// its minimum and maximum and its parent; it fades and scales in once built
// and out again when show turns false, and reports hidden() when gone.
Item {
    id: root

    // The content's natural width, rounded up.
    readonly property real contentWidth: Math.ceil(column.anchors.leftMargin + column.anchors.rightMargin
                                                   + (iconItem.visible ? iconItem.width + row.spacing : 0)
                                                   + (busyIndicatorItem.visible ? busyIndicatorItem.width + row.spacing : 0)
                                                   + Math.min(measuredTextWidth, 480)
                                                   + (closeButtonItem.visible ? closeButtonItem.width + row.spacing : 0))
    readonly property real measuredTextWidth: titleItem.text === "" && descriptionItem.text === "" ? 0
                                              : Math.ceil(Math.max(titleMetrics.advanceWidth, descriptionItem.implicitWidth)) + 4
    readonly property real preferredWidth: Math.min(Math.max(contentWidth, minimumWidth), maximumWidth)

    property alias additionalControls: additionalColumn.data
    readonly property alias baseControl: body
    readonly property alias busyIndicator: busyIndicatorItem
    readonly property alias closeButton: closeButtonItem
    property bool completed: false
    readonly property alias description: descriptionItem
    readonly property alias icon: iconItem
    property bool interactive: false
    property real maximumWidth: Infinity
    property int minimumWidth: 120
    property bool show: true
    readonly property bool shouldShow: show && completed
    readonly property alias title: titleItem
    property int type: NotificationType.Discreet

    signal clicked(var mouse)
    signal hidden

    implicitHeight: body.height
    implicitWidth: parent ? parent.width : 0
    opacity: shouldShow ? 1 : 0
    scale: shouldShow ? 1 : 0.9
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: 200
            easing.type: Easing.OutQuad
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: 200
            easing.type: root.shouldShow ? Easing.OutBack : Easing.OutQuad
        }
    }

    Component.onCompleted: completed = true
    onVisibleChanged: {
        if (!visible)
            hidden();
    }

    QtObject {
        id: look

        readonly property color background: {
            switch (root.type) {
            case NotificationType.Info:
                return DesignTokens.colorFeedbackInfoBase;
            case NotificationType.Warning:
                return DesignTokens.colorFeedbackWarningBase;
            case NotificationType.Error:
                return DesignTokens.colorFeedbackDangerBase;
            default:
                return DesignTokens.colorBackgroundPanelBase;
            }
        }
        readonly property color buttonHover: {
            switch (root.type) {
            case NotificationType.Info:
                return DesignTokens.colorFeedbackInfoDark1;
            case NotificationType.Warning:
                return DesignTokens.colorFeedbackWarningDark1;
            default:
                return DesignTokens.colorFeedbackDangerDark1;
            }
        }
        readonly property color buttonPressed: {
            switch (root.type) {
            case NotificationType.Info:
                return DesignTokens.colorFeedbackInfoDark2;
            case NotificationType.Warning:
                return DesignTokens.colorFeedbackWarningDark2;
            default:
                return DesignTokens.colorFeedbackDangerDark2;
            }
        }
        readonly property bool coloured: root.type === NotificationType.Info || root.type === NotificationType.Warning
                                         || root.type === NotificationType.Error
    }
    TextMetrics {
        id: titleMetrics

        font: titleItem.font
        text: titleItem.text
    }

    DropShadow {
        anchors.fill: body
        color: Qt.rgba(0, 0, 0, 0.2)
        horizontalOffset: 0
        radius: DesignTokens.sizeShadowMediumBlur
        source: body
        verticalOffset: 2
        visible: DesignTokens.sizeShadowMediumBlur > 0 && Platform.platformFullySupportsDropshadows
    }
    ZentraControls.BaseControl {
        id: body

        Accessible.name: titleItem.text
        Accessible.role: root.interactive ? Accessible.Button : Accessible.StaticText
        anchors.horizontalCenter: parent.horizontalCenter
        height: column.height
        interactive: root.interactive
        objectName: "Snackbar body"
        width: Math.min(root.preferredWidth, root.width)

        onClicked: mouse => root.clicked(mouse)

        Rectangle {
            id: background

            anchors.fill: parent
            border.color: look.coloured ? Qt.darker(look.background, 1.2) : DesignTokens.colorBorderPanelMenu
            border.width: look.coloured || DesignTokens.isDarkTheme ? 1 : 0
            color: look.background
            objectName: "Snackbar background"
            radius: DesignTokens.sizeRadiusXxLarge
        }
        // Clicks never reach what lies beneath the card.
        Mousetrap {
            anchors.fill: parent
            enabled: !root.interactive
        }
        Column {
            id: column

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingMedium
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingMedium
            bottomPadding: DesignTokens.sizeSpacingSmall
            spacing: DesignTokens.sizeSpacingSmall
            topPadding: DesignTokens.sizeSpacingSmall

            Row {
                id: row

                spacing: DesignTokens.sizeSpacingSmall
                width: parent.width

                EmojiIcon {
                    id: iconItem

                    anchors.verticalCenter: parent.verticalCenter
                    color: look.coloured ? DesignTokens.colorBaseWhite : DesignTokens.colorIconPrimary
                    size: DesignTokens.sizeIconMedium
                    visible: sourceIsSet || emojiIconIsSet
                    width: size
                    height: size
                }
                BusyIndicator {
                    id: busyIndicatorItem

                    Accessible.ignored: true
                    anchors.verticalCenter: parent.verticalCenter
                    borderWidth: 2
                    color: look.coloured ? DesignTokens.colorBaseWhite : DesignTokens.colorBackgroundBusyIndicatorBase
                    size: DesignTokens.sizeIconSmall
                    visible: false
                }
                Column {
                    id: textColumn

                    anchors.verticalCenter: parent.verticalCenter
                    bottomPadding: 1
                    spacing: DesignTokens.sizeSpacingXxSmall
                    width: row.width - x - (closeButtonItem.visible ? closeButtonItem.width + row.spacing : 0)

                    Text {
                        id: titleItem

                        color: look.coloured ? DesignTokens.colorBaseWhite : DesignTokens.colorFontPrimary
                        elide: QQ.Text.ElideRight
                        maximumLineCount: 5
                        objectName: "Snackbar title"
                        size: DesignTokens.sizeFontMedium
                        visible: text !== ""
                        weight: DesignTokens.weightFontMedium
                        width: parent.width
                        wrapMode: QQ.Text.Wrap
                    }
                    Text {
                        id: descriptionItem

                        color: look.coloured ? DesignTokens.colorBaseWhite : DesignTokens.colorFontSecondary
                        elide: QQ.Text.ElideRight
                        maximumLineCount: 5
                        objectName: "Snackbar description"
                        size: DesignTokens.sizeFontSmall
                        textFormat: QQ.Text.StyledText
                        visible: text !== ""
                        width: parent.width
                        wrapMode: QQ.Text.Wrap
                    }
                }
                ButtonRoundClose {
                    id: closeButtonItem

                    anchors.verticalCenter: parent.verticalCenter
                    colorBackground.hover: look.coloured ? look.buttonHover : DesignTokens.colorBackgroundButtonDefaultHover
                    colorBackground.pressed: look.coloured ? look.buttonPressed : DesignTokens.colorBackgroundButtonDefaultPressed
                    colorBackground.up: look.coloured ? look.buttonHover : DesignTokens.colorBackgroundButtonDefaultBase
                    colorContent: look.coloured ? DesignTokens.colorBaseWhite : DesignTokens.colorFontButtonDefault
                    objectName: "Snackbar close"
                    size: DesignTokens.sizeHeightButtonSmall
                    visible: false
                }
            }
            Column {
                id: additionalColumn

                spacing: DesignTokens.sizeSpacingXSmall
                visible: children.length > 0
                width: parent.width
            }
        }
    }
}
