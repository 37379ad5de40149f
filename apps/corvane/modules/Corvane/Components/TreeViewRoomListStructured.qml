import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The company's whole room tree in one column: departments open and close in
// place and their rooms follow them, indented by depth. Which departments are
// open lives in the window's one tree model (and its setting), so every tree
// of the window shows the same, and so does a tree made anew.
Column {
    id: root

    property bool allowMoreOptionsContextMenu: false
    property bool denseLayout: false
    property bool denseTreeLayout: width < 360
    property bool includeTopMargin: true
    property bool preferToShowControlsOnHover: denseTreeLayout
    readonly property real preferredVerticalMargin: DesignTokens.sizeSpacingXSmall

    bottomPadding: preferredVerticalMargin
    topPadding: includeTopMargin ? preferredVerticalMargin : 0
    width: parent ? parent.width : 0

    QtObject {
        id: internal

        readonly property int indentationStep: root.denseTreeLayout ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
        readonly property var model: typeof app !== "undefined" && app ? app.flatPlatformRoomStructureModel : null
    }
    Repeater {
        model: internal.model

        PlatformFlickableItemLoader {
            id: rowLoader

            // (The row's room is the model's "data", which an item's own data hides.)
            readonly property int depth: rowLoader.model.depth
            readonly property bool expanded: rowLoader.model.expanded
            // The loader's own index: its viewport check reads it.
            required index
            required property var model
            readonly property Room room: rowLoader.model.data ? rowLoader.model.data : null

            height: DesignTokens.sizeHeightListItemSmall
            width: root.width

            sourceComponent: ListItemPlatformRoom {
                id: row

                // The list's own more-options rule (below) answers the button.
                moreOptionsOpensRoomContext: false
                // Opens or closes the row's department in the shared model.
                function toggle() {
                    if (row.room && row.room.isDepartment && internal.model)
                        internal.model.setExpandedForNode(row.room.id, !rowLoader.expanded);
                }

                denseLayout: root.denseLayout
                expandable: true
                expanded: rowLoader.expanded
                indentation: internal.indentationStep * Math.max(0, rowLoader.depth - 1)
                moreOptionsButton.enabled: true
                preferToShowControlsOnHover: root.preferToShowControlsOnHover
                room: rowLoader.room

                onClicked: row.toggle()
                onToggleExpanded: row.toggle()

                RoomRowMoreOptions {
                    allowContextMenu: root.allowMoreOptionsContextMenu
                    roomRow: row
                }
            }
        }
    }
}
