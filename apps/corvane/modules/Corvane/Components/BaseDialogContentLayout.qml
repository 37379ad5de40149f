import QtQuick
import Zentra as Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The page of a small dialog: a title row with an optional back button, free
// content, and a centred accent button at the foot. The back key clicks the
// back button.
ZentraControls.KeyboardControl {
    id: root

    default property alias __data: contentColumn.data
    readonly property alias backButton: backButtonItem
    readonly property alias footer: footerColumn
    readonly property alias footerButton: footerButtonItem
    readonly property alias header: headerItem
    property alias opacityAnimationEnabled: opacityBehavior.enabled
    readonly property alias title: titleItem

    anchors.left: parent ? parent.left : undefined
    anchors.leftMargin: DesignTokens.sizeSpacingSmall
    anchors.right: parent ? parent.right : undefined
    anchors.rightMargin: DesignTokens.sizeSpacingSmall
    height: visible ? column.implicitHeight : 0
    opacity: visible ? 1 : 0

    Behavior on opacity {
        id: opacityBehavior

        enabled: false

        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }

    // The focus goes to the first focusable item of the content; the title row
    // and the foot are not searched.
    function focusFirstInContent() {
        Zentra.FocusTool.autoFocusFirst(contentColumn);
    }

    onKeyBackPressed: event => {
        if (!backButtonItem.visible)
            return;
        event.accepted = true;
        backButtonItem.clicked();
    }

    Column {
        id: column

        width: parent.width

        Item {
            id: headerItem

            readonly property real sideMargin: DesignTokens.sizeSpacingMedium + DesignTokens.sizeSpacingXSmall

            height: Math.max(backButtonItem.visible ? backButtonItem.height : 0, titleItem.visible ? titleItem.implicitHeight : 0)
            objectName: "BaseDialogContentLayout header"
            width: parent.width

            ButtonRoundBack {
                id: backButtonItem

                anchors.left: parent.left
                anchors.top: parent.top
                flat: true
                objectName: "BaseDialogContentLayout back"
                visible: false
            }
            Text {
                id: titleItem

                anchors.left: parent.left
                anchors.leftMargin: backButtonItem.visible ? headerItem.sideMargin : DesignTokens.sizeSpacingMedium
                anchors.right: parent.right
                anchors.rightMargin: backButtonItem.visible ? headerItem.sideMargin : DesignTokens.sizeSpacingMedium
                anchors.verticalCenter: backButtonItem.visible && backButtonItem.height >= implicitHeight ? parent.verticalCenter : undefined
                color: DesignTokens.colorFontPrimary
                horizontalAlignment: Text.AlignHCenter
                objectName: "BaseDialogContentLayout title"
                size: DesignTokens.sizeFontMedium
                textFormat: Text.StyledText
                visible: text !== ""
                weight: DesignTokens.weightFontMedium
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: contentColumn

            width: parent.width
        }
        Column {
            id: footerColumn

            width: parent.width

            ButtonAccent {
                id: footerButtonItem

                anchors.horizontalCenter: parent.horizontalCenter
                implicitHeight: DesignTokens.sizeHeightButtonLarge
                leftPadding: DesignTokens.sizeSpacingMedium
                objectName: "BaseDialogContentLayout footer button"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXLarge
                rightPadding: DesignTokens.sizeSpacingMedium
            }
        }
    }
}
