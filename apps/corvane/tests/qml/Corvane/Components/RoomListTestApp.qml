import QtQuick
import Corvane

// The home view's test window with what the room lists read of the main
// window besides: the shared room-tree model (made while the tree preview is
// available, from and into the stored open departments) and the room details
// dialog's signal, recorded.
HomeTestApp {
    id: root

    readonly property var flatPlatformRoomStructureModel: sharedModels.flatPlatformRoomStructureModel
    property var roomDetailsRequests: []

    signal openRoomDetailsDialog(var room, int contentType)

    onOpenRoomDetailsDialog: (room, contentType) => roomDetailsRequests = roomDetailsRequests.concat([{ "room": room, "contentType": contentType }])

    SharedModels {
        id: sharedModels
    }
}
