import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The client's log files ("*.log" in the data folder's "logs"), newest name
// first: a filter by a piece of the name, a sort order switch, the folder in
// the file manager; a click opens a file, and its delete button removes it
// from the disk. Names are plain text, whatever they hold.
ListItemAccordion {
    id: root

    readonly property alias fileModel: files
    readonly property alias filterField: filter
    readonly property alias proxyModel: proxy
    property bool sortAscending: false

    function openFile(url) {
        if (!Qt.openUrlExternally(url))
            console.warn("unable to open path:", url);
    }

    icon.name: Icons.iconReceiptLong
    objectName: "ListItemLogFiles"
    text: I18n.dTr("setting", "tr_log_files")
    width: parent ? parent.width : implicitWidth

    FileListModel {
        id: files

        nameFilter: "*.log"
        path: "logs"
    }
    FileListProxyModel {
        id: proxy

        filterString: filter.text
        sourceModel: files

        Component.onCompleted: proxy.sort(0, root.sortAscending ? Qt.AscendingOrder : Qt.DescendingOrder)
    }
    Connections {
        function onSortAscendingChanged() {
            proxy.sort(0, root.sortAscending ? Qt.AscendingOrder : Qt.DescendingOrder);
        }

        target: root
    }

    SpacingXSmall {}
    Item {
        height: DesignTokens.sizeHeightInputMedium
        width: parent ? parent.width : 0

        TextField {
            id: filter

            Accessible.name: I18n.dTr("setting", "tr_filter_log_files").arg(proxy.size)
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
            anchors.right: sortButton.left
            anchors.rightMargin: DesignTokens.sizeSpacingXxSmall
            anchors.verticalCenter: parent.verticalCenter
            objectName: "ListItemLogFiles filter"
            placeholder.text: I18n.dTr("setting", "tr_filter_log_files").arg(proxy.size)
            targetHeight: DesignTokens.sizeHeightInputMedium
        }
        ButtonRound {
            id: sortButton

            anchors.right: folderButton.left
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            icon.name: Icons.iconSortByAlpha
            objectName: "ListItemLogFiles sort"
            text: I18n.dTr("control", "tr_sort_alphabetical")

            onClicked: root.sortAscending = !root.sortAscending
        }
        ButtonRound {
            id: folderButton

            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingXSmall
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            hoverEnabled: true
            icon.name: isHovered ? Icons.iconFolderOpenVariant : Icons.iconFolder
            objectName: "ListItemLogFiles folder"
            text: I18n.dTr("setting", "tr_show_log_files")

            onClicked: App.openLogFolder()
        }
    }
    ListView {
        id: list

        bottomMargin: DesignTokens.sizeSpacingXSmall
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        height: 300
        leftMargin: DesignTokens.sizeSpacingXSmall
        model: proxy
        objectName: "ListItemLogFiles files"
        rightMargin: DesignTokens.sizeSpacingXSmall
        reuseItems: true
        topMargin: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        delegate: ListItemSingleLine {
            id: row

            required property string filename
            required property string prefixedFullPath

            divider.visible: true
            hoverEnabled: true
            interactive: true
            objectName: "ListItemLogFiles file"
            preferredHeight: DesignTokens.sizeHeightListItemXxxSmall
            text: Zentra.Utils.shownName(filename)
            width: ListView.view ? ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin : 0

            onClicked: root.openFile(row.prefixedFullPath)

            // Over the row and its delete button alike.
            HoverHandler {
                id: rowHover
            }

            secondary.children: Row {
                anchors.verticalCenter: parent.verticalCenter

                ButtonRound {
                    id: deleteButton

                    anchors.verticalCenter: parent.verticalCenter
                    flat: !isHovered
                    hoverEnabled: true
                    icon.name: isHovered ? Icons.iconDeleteForever : Icons.iconDelete
                    objectName: "ListItemLogFiles delete"
                    type: isHovered ? ComponentStyle.ButtonType.Danger : ComponentStyle.ButtonType.Base
                    text: I18n.dTr("setting", "tr_delete_log_file")
                    // Shown while the pointer is on the row, or the keyboard on it; it keeps its place.
                    enabled: opacity > 0
                    opacity: rowHover.hovered || row.activeFocus || deleteButton.activeFocus ? 1 : 0

                    onClicked: files.deleteFile(row.filename)
                }
            }
        }
    }
}
