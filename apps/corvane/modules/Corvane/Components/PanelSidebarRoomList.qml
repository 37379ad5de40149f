import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The company's rooms beside the stage: the favourite rooms above the room
// tree, level by level or as an expandable tree. The directory is kept
// current while the content shows, and during its first 5000 ms in any case,
// so that it is fetched for the first showing even when hidden at once.
PanelSidebarBase {
    id: root

    title: I18n.dTr("panel", "tr_rooms")

    // A section's heading, announced as one.
    component Heading: ListItemSingleLine {
        Accessible.role: Accessible.Heading
        interactive: false
        leftPadding: DesignTokens.sizeSpacingSmall
        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
        primaryText.color: DesignTokens.colorFontSecondary
        primaryText.weight: DesignTokens.weightFontMedium
        width: parent ? parent.width : 0
    }

    content: Item {
        id: roomList

        // The level-by-level list shows its top level, or the tree is loaded.
        readonly property bool atRoot: !(treeLoader.item instanceof PushViewRoomListStructured)
                                        || (treeLoader.item as PushViewRoomListStructured).atRoot
        readonly property bool loadTreeViewLayout: !!app.uiFeatureAccessManager
                                                   && app.uiFeatureAccessManager.featureRoomListTreeViewAvailable === true
                                                   && !!app.settings && app.settings.layoutTypeSidebarRoomList.value === LayoutTypes.Tree
        readonly property bool preferToShowControlsOnHover: width < 360
        property bool priming: true

        objectName: "PanelSidebarRoomList content"

        PlatformServiceEnabler {
            active: roomList.visible || roomList.priming
            objectName: "PanelSidebarRoomList directory"
        }
        Timer {
            interval: 5000
            running: true

            onTriggered: roomList.priming = false
        }
        Flickable {
            id: flickable

            anchors.fill: parent
            contentHeight: column.height
            contentWidth: width
            objectName: "PanelSidebarRoomList list"

            Column {
                id: column

                width: flickable.width

                Column {
                    objectName: "PanelSidebarRoomList favorites"
                    visible: favorites.model.size > 0 && roomList.atRoot
                    width: parent.width

                    SpacingXSmall {}
                    Heading {
                        text: I18n.dTr("control", "tr_favorite_rooms")
                    }
                    RoomListFlat {
                        id: favorites

                        denseLayout: true
                        model.filterFavorite: true
                        preferToShowControlsOnHover: roomList.preferToShowControlsOnHover
                    }
                    SpacingXSmall {}
                    Divider {
                        anchors.left: parent.left
                        anchors.right: parent.right
                    }
                    SpacingXSmall {}
                    Heading {
                        text: I18n.dTr("control", "tr_rooms")
                    }
                }
                Loader {
                    id: treeLoader

                    height: item ? (item as Item).implicitHeight : 0
                    objectName: "PanelSidebarRoomList tree loader"
                    sourceComponent: roomList.loadTreeViewLayout ? treeList : pushList
                    width: parent.width
                }
            }
        }
        PanelFadeout {
            anchors.top: parent.top
            objectName: "PanelSidebarRoomList top fade"
            show: !flickable.atYBeginning
        }
        PanelFadeout {
            anchors.bottom: parent.bottom
            invert: true
            objectName: "PanelSidebarRoomList bottom fade"
            show: !flickable.atYEnd
        }
        Component {
            id: treeList

            TreeViewRoomListStructured {
                denseLayout: true
                includeTopMargin: !favorites.parent.visible
                preferToShowControlsOnHover: roomList.preferToShowControlsOnHover
            }
        }
        Component {
            id: pushList

            PushViewRoomListStructured {
                breadcrumbDivider.anchors.leftMargin: DesignTokens.sizeSpacingSmall
                breadcrumbDivider.anchors.rightMargin: DesignTokens.sizeSpacingSmall
                denseLayout: true
                includeTopMargin: !favorites.parent.visible
                preferToShowControlsOnHover: roomList.preferToShowControlsOnHover

                onParentRoomChanged: flickable.contentY = 0
            }
        }
    }
    footer: FooterSidebarRoomList {
        objectName: "PanelSidebarRoomList footer"
        visible: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureRoomListTreeViewAvailable === true
        width: root.width
    }
}
