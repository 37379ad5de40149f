import QtQuick

// A subroom of a directory room; its occupancy counts that subroom only.
ListItemPlatformRoom {
    showMoreOptionsButton: false
    text: subroom && room ? app.getSubroomName(subroom, room) : ""
    // Without a subroom the occupancy matches nobody.
    flatPlatformUserProxyModel.filterSubroomId: subroom ? subroom.id : "invalid"
}
