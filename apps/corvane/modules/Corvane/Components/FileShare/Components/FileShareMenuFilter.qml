import QtQuick
import Corvane.UIKit

// Whether a file list shows the current sub-room's files only or every group's.
Column {
    id: root

    required property bool filterByCurrentSubroom

    signal filterByCurrentSubroomSelected(bool filter)

    SelectMenuSectionHeader {
        text: I18n.dTr("file_share", "tr_file_share_filter_show_files_from")
        width: parent.width
    }
    ListItemSelectMenuRadioButton {
        checked: root.filterByCurrentSubroom
        objectName: "FileShareMenuFilter current"
        text: I18n.dTr("file_share", "tr_file_share_filter_current_group_only")
        width: parent.width

        onClicked: root.filterByCurrentSubroomSelected(true)
    }
    ListItemSelectMenuRadioButton {
        checked: !root.filterByCurrentSubroom
        objectName: "FileShareMenuFilter all"
        text: I18n.dTr("file_share", "tr_file_share_filter_all_groups")
        width: parent.width

        onClicked: root.filterByCurrentSubroomSelected(false)
    }
}
