import QtQuick
import QtQuick as QQ
import Zentra
import Zentra.Controls

// An alert: a centred icon and a heading title over a description, extra
// footer items and the action rows. The title takes the first focus and is a
// Tab stop, so that a screen reader announces it; the primary actions are
// centred while the dialog is squeezed to the room of a narrow window.
Dialog {
    id: root

    readonly property alias description: descriptionText
    readonly property alias dialogActions: actions
    readonly property alias footerColumn: footerExtras
    readonly property alias headerColumn: headerColumnItem
    readonly property alias icon: iconItem
    // The heading; its text is also the dialog's accessible title.
    readonly property alias title: titleText

    contentColumn: Text {
        id: descriptionText

        visible: text !== ""
        width: parent ? parent.width : 0
        wrapMode: QQ.Text.Wrap
    }
    footer: Column {
        width: parent ? parent.width : 0

        Column {
            id: footerExtras

            visible: children.length > 0
            width: parent.width
        }

        DialogActions {
            id: actions

            horizontalCenterPrimaryRow: root.squeezedHorizontally
        }
    }
    header: Column {
        id: headerColumnItem

        width: parent ? parent.width : 0

        Icon {
            id: iconItem

            anchors.horizontalCenter: parent.horizontalCenter
            visible: sourceIsSet
        }

        Text {
            id: titleText

            activeFocusOnTab: true
            heading: true
            visible: text !== ""
            width: parent.width
            wrapMode: QQ.Text.Wrap
        }
    }
    panel.title: titleText.text
}
