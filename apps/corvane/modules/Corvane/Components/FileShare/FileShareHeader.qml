import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components.FileShare.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The head of a file list: its title (or the selection's count), the
// select-all box, search, and the sort-and-group menu. Searching swaps all of
// it for the search field; Escape released in the field, Cancel, or the field
// losing the focus while empty ends the search, which empties searchText.
ListItemTwoLine {
    id: root

    property int currentGroupKey: FileShareProxyModel.GroupByFileType
    property int currentSortKey: FileShareProxyModel.ByDate
    required property int fileShareCategory
    required property FileShareProxyModel fileModel
    property bool hasManagePermissions: false
    required property MultiSelector multiSelector
    property bool searchActive: false
    readonly property alias searchField: searchFieldItem
    property string searchText: ""
    readonly property alias selectAllBox: selectAllBoxItem
    readonly property alias searchButton: searchButtonItem
    readonly property alias sortButton: sortButtonItem
    property bool showGroupBySubroomOption: true
    readonly property string stateName: multiSelector.hasSelection && !searchActive ? "is_in_multi_select"
                                        : searchActive ? "is_searching" : ""

    signal groupKeySelected(int groupKey)
    signal sortKeySelected(int sortKey)

    function activateSearch() {
        searchFieldItem.text = root.searchText;
        root.searchActive = true;
        searchFieldItem.input.forceActiveFocus();
    }
    function deactivateSearch() {
        root.searchActive = false;
        root.searchText = "";
        searchFieldItem.text = "";
    }

    boldLabel: true
    contentLeftMargin: 0
    divider.height: 1
    divider.visible: true
    objectName: "FileShareHeader"
    preferredHeight: DesignTokens.sizeHeightListItemSmall
    primaryText.visible: !searchActive
    text: stateName === "is_in_multi_select"
          ? I18n.dTr("file_share", "tr_file_share_x_files_selected", "", multiSelector.count)
          : fileShareCategory === FileShareCategory.ModeratorFiles ? I18n.dTr("file_share", "tr_file_share_all_moderator_files")
                                                                  : I18n.dTr("file_share", "tr_file_share_all_participant_files")

    primary.children: CheckBox {
        id: selectAllBoxItem

        Accessible.name: root.text
        anchors.centerIn: parent
        checkState: !root.multiSelector.hasSelection ? Qt.Unchecked
                    : root.multiSelector.allSelected ? Qt.Checked : Qt.PartiallyChecked
        enabled: root.multiSelector.hasAllowed
        objectName: "FileShareHeader select all"
        remoteChecked: root.multiSelector.allSelected
        visible: !root.searchActive

        onWantsToggle: root.multiSelector.toggleAll()
    }
    secondary.children: Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: DesignTokens.sizeSpacingXxSmall
        visible: !root.searchActive

        ButtonRound {
            id: searchButtonItem

            Accessible.name: text
            QQC.ToolTip.text: text
            QQC.ToolTip.visible: isHovered
            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            flat: true
            icon.name: Icons.iconSearch
            objectName: "FileShareHeader search"
            text: I18n.dTr("file_share", "tr_file_share_search_files")

            onClicked: root.activateSearch()
        }
        FileShareContextMenuButton {
            id: sortButtonItem

            anchors.verticalCenter: parent.verticalCenter
            display: QQC.AbstractButton.IconOnly
            icon.name: Icons.iconSort
            objectName: "FileShareHeader sort"
            text: I18n.dTr("file_share", "tr_file_share_sort_and_group")

            menuContent: FileShareMenuSort {
                currentGroupKey: root.currentGroupKey
                currentSortKey: root.currentSortKey
                showGroupBySubroomOption: root.showGroupBySubroomOption

                onGroupKeySelected: groupKey => {
                    sortButtonItem.menuDialog.close();
                    root.groupKeySelected(groupKey);
                }
                onSortKeySelected: sortKey => {
                    sortButtonItem.menuDialog.close();
                    root.sortKeySelected(sortKey);
                }
            }
        }
    }

    TextField {
        id: searchFieldItem

        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        background.radius: DesignTokens.sizeRadiusInputRound
        colorBorder.focused: DesignTokens.colorBorderInputBase
        colorBorder.hover: DesignTokens.colorBorderInputBase
        defocusOnEscape: false
        leadingIcon.source: Icons.iconSearch
        objectName: "FileShareHeader search field"
        placeholder.text: I18n.dTr("file_share", "tr_file_share_search_placeholder")
        spacing: DesignTokens.sizeSpacingSmall
        spacingRight: DesignTokens.sizeSpacingXxSmall
        targetHeight: DesignTokens.sizeHeightInputMedium
        visible: root.searchActive
        widthBorderFocused: widthBorderUp
        width: root.width - root.rightPadding - DesignTokens.sizeSpacingSmall
        x: DesignTokens.sizeSpacingSmall

        // (The field's input takes every key release itself, so the release of
        // Escape is read there.)
        Component.onCompleted: input.Keys.released.connect(event => {
            if (event.key !== Qt.Key_Escape || !root.searchActive)
                return;
            event.accepted = true;
            root.deactivateSearch();
        })
        onTextChanged: {
            if (root.searchActive)
                root.searchText = text;
        }
        onTextInputKeyPressed: event => {
            if (event.key === Qt.Key_Escape)
                event.accepted = true;
        }

        Connections {
            function onActiveFocusChanged() {
                if (!searchFieldItem.input.activeFocus && root.searchActive && searchFieldItem.text === "")
                    root.deactivateSearch();
            }

            target: searchFieldItem.input
        }
        Button {
            Accessible.name: text
            implicitHeight: DesignTokens.sizeHeightButtonSmall
            objectName: "FileShareHeader search cancel"
            parent: searchFieldItem.trailing
            preferredWidth: 0
            text: I18n.dTr("control", "tr_cancel")
            type: ComponentStyle.ButtonType.Base

            flat: true

            onClicked: root.deactivateSearch()
        }
    }
}
