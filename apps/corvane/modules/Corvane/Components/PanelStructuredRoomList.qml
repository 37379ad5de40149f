import QtQuick
import Zentra
import Corvane.UIKit

// A home-view section panel with the company's rooms: the room tree while the
// tree preview is available and the home view's layout setting asks for it,
// else the level-by-level list. A change of either replaces the list at once.
PanelHomeViewSection {
    id: root

    property bool denseLayout: false

    // As wide as the section that holds it unless the host says otherwise.
    implicitWidth: parent ? parent.width : 0

    Loader {
        id: listLoader

        readonly property bool treeLayout: !!app.uiFeatureAccessManager
                                           && app.uiFeatureAccessManager.featureRoomListTreeViewAvailable === true
                                           && !!app.settings && app.settings.layoutTypeHomeViewRoomList.value === LayoutTypes.Tree

        focus: true
        height: item ? (item as Item).implicitHeight : 0
        objectName: "PanelStructuredRoomList loader"
        sourceComponent: treeLayout ? treeList : pushList
        width: root.width
    }
    Component {
        id: treeList

        TreeViewRoomListStructured {
            denseLayout: root.denseLayout
        }
    }
    Component {
        id: pushList

        PushViewRoomListStructured {
            denseLayout: root.denseLayout
        }
    }
}
