import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The sort and group choices of a file list, the current ones ticked.
Column {
    id: root

    required property int currentGroupKey
    required property int currentSortKey
    property bool showGroupBySubroomOption: true

    signal groupKeySelected(int groupKey)
    signal sortKeySelected(int sortKey)

    spacing: DesignTokens.sizeSpacingXxSmall

    SelectMenuSectionHeader {
        text: I18n.dTr("file_share", "tr_file_share_sort_header")
        width: parent.width
    }
    Repeater {
        model: [
            { "key": FileShareProxyModel.ByDate, "text": I18n.dTr("file_share", "tr_file_share_sort_by_date") },
            { "key": FileShareProxyModel.ByName, "text": I18n.dTr("file_share", "tr_file_share_sort_by_name") },
            { "key": FileShareProxyModel.BySize, "text": I18n.dTr("file_share", "tr_file_share_sort_by_size") }
        ]

        ListItemSelectMenuRadioButton {
            required property var modelData

            checked: root.currentSortKey === modelData.key
            objectName: "FileShareMenuSort sort " + modelData.key
            text: modelData.text
            width: parent ? parent.width : 0

            onClicked: root.sortKeySelected(modelData.key)
        }
    }
    DividerFullBleed {}
    SelectMenuSectionHeader {
        text: I18n.dTr("file_share", "tr_file_share_group_header")
        width: parent.width
    }
    Repeater {
        model: [
            { "key": FileShareProxyModel.GroupByUploader, "shown": true,
              "text": I18n.dTr("file_share", "tr_file_share_group_by_uploader") },
            { "key": FileShareProxyModel.GroupBySubroom, "shown": root.showGroupBySubroomOption,
              "text": I18n.dTr("file_share", "tr_file_share_group_by_subroom") },
            { "key": FileShareProxyModel.GroupByFileType, "shown": true,
              "text": I18n.dTr("file_share", "tr_file_share_group_by_file_type") }
        ]

        ListItemSelectMenuRadioButton {
            required property var modelData

            checked: root.currentGroupKey === modelData.key
            objectName: "FileShareMenuSort group " + modelData.key
            text: modelData.text
            visible: modelData.shown
            width: parent ? parent.width : 0

            onClicked: root.groupKeySelected(modelData.key)
        }
    }
}
