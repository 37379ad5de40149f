import QtQuick
import QtTest
import ruzazu 1.0

TestCase {
    name: "RoomModels"

    // The filled model comes from this folder's test program.
    readonly property var rooms: typeof roomModel !== "undefined" ? roomModel : null

    function init() {
        if (!rooms)
            fail("the test program gave no filled room model")
    }

    RoomProxyModel {
        id: proxy
        sourceModel: rooms
    }

    FlatPlatformRoomStructureModel {
        id: tree
        sourceModel: rooms
    }

    Repeater {
        id: rows
        model: tree
        delegate: Item {
            required property var model
            readonly property string roomId: model.id
            readonly property int depth: model.depth
            readonly property bool expanded: model.expanded
            readonly property int type: model.type
            readonly property var room: model.data
        }
    }

    function test_proxyRowsThroughGet() {
        compare(proxy.size, 3)
        compare(proxy.get(0).name, "First room")
        compare(proxy.get(1).name, "Second room")
        compare(proxy.get(2).name, "Terrace")
        compare(proxy.get(3), undefined)
        proxy.filterRoomName = "sec"
        compare(proxy.size, 1)
        compare(proxy.get(0).id, "D2")
        proxy.filterRoomName = ""
        proxy.departmentFilter = RoomProxyModel.ShowDepartmentsWithStaticRooms
        proxy.sortType = RoomProxyModel.SortIndex
        proxy.filterParentId = rooms.topLevelParentId
        compare(proxy.size, 2)
        compare(proxy.get(0).id, "D")
        compare(proxy.get(0).staticRoomCount, 2)
        compare(proxy.get(1).parentRoom, null)
    }

    function test_treeRowsThroughRoles() {
        compare(rows.count, 2)
        compare(rows.itemAt(0).roomId, "D")
        compare(rows.itemAt(0).depth, 1)
        compare(rows.itemAt(0).type, 1)
        compare(rows.itemAt(0).expanded, false)
        compare(rows.itemAt(1).room.name, "Terrace")
        verify(tree.setExpandedForNode("D", true))
        compare(tree.expandedNodes, ["D"])
        compare(rows.count, 4)
        compare(rows.itemAt(0).expanded, true)
        compare(rows.itemAt(1).roomId, "D1")
        compare(rows.itemAt(1).depth, 2)
        compare(rows.itemAt(2).room.name, "Second room")
        compare(rows.itemAt(2).room.parentRoom.id, "D")
        compare(rows.itemAt(3).roomId, "T")
        verify(tree.setExpandedForNode("D", false))
        compare(rows.count, 2)
    }
}
