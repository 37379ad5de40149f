import QtQuick
import Zentra as Zentra

// A subroom of a directory room; its occupancy counts that subroom only.
ListItemPlatformRoom {
    showMoreOptionsButton: false
    text: subroom && room ? Zentra.Utils.shownName(app.getSubroomName(subroom, room)) : ""
    // Without a subroom the occupancy matches nobody.
    flatPlatformUserProxyModel.filterSubroomId: subroom ? subroom.id : "invalid"
}
