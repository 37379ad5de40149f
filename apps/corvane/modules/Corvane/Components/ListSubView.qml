import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// A page of a page stack: a header row (back button and title), the page's
// content and an optional footer. The content exists only while the page is
// the stack's current one. The back button and the back key emit goBack.
ZentraControls.KeyboardControl {
    id: root

    // Made only while the page is current.
    property bool active: false
    property bool autoSizeHeight: true
    default property Component content: null
    readonly property alias contentItem: contentLoader.item
    property Component footer: null
    readonly property alias footerItem: footerLoader.item
    property real maxAutoHeight: Infinity
    property bool showHeader: true
    property bool showTitleInHeader: true
    property string title: ""

    signal goBack

    height: autoSizeHeight ? Math.min(implicitHeight, maxAutoHeight) : maxAutoHeight
    implicitHeight: column.implicitHeight
    visible: false
    width: parent ? parent.width : 0

    onKeyBackPressed: event => {
        event.accepted = true;
        root.goBack();
    }

    Column {
        id: column

        width: root.width

        Item {
            height: DesignTokens.sizeHeightListItemSmall + DesignTokens.sizeSpacingXSmall
            visible: root.showHeader
            width: parent.width

            ButtonRoundBack {
                id: backButton

                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.verticalCenter: parent.verticalCenter
                objectName: "ListSubView back button"

                onClicked: root.goBack()
            }
            TextH4 {
                anchors.left: backButton.right
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingSmall
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                text: root.title
                visible: root.showTitleInHeader && text !== ""
            }
        }
        Loader {
            id: contentLoader

            active: root.active
            sourceComponent: root.content
            width: parent.width
        }
        Loader {
            id: footerLoader

            active: root.active && root.footer !== null
            sourceComponent: root.footer
            width: parent.width
        }
    }
}
