import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A directory user and where the user is: the room, the subroom or the
// waiting room. The join button joins the user's room and subroom.
ListItemPlatformRoom {
    id: root

    readonly property string cityOrGuest: platformUser ? (platformUser.isGuest ? I18n.dTr("user", "tr_guest") : platformUser.city) : ""
    property var platformUserRoom: platformUserWithRoom ? platformUserWithRoom.userRoom : null
    property var platformUserWithRoom: null

    boldLabel: true
    description: {
        const waiting = I18n.dTr("subroom", "tr_waiting_room");
        const separator = " \u00b7 ";
        if (!room)
            return platformUser && platformUser.inWaitingRoom ? waiting : "";
        if (platformUser && platformUser.inWaitingRoom)
            return Zentra.Utils.shownName(room.name) + separator + waiting;
        if (subroom && !subroom.isLobby)
            return Zentra.Utils.shownName(room.name) + separator + Zentra.Utils.shownName(app.getSubroomName(subroom, room));
        return Zentra.Utils.shownName(room.name);
    }
    iconOnBreak.visible: !!platformUserRoom && platformUserRoom.isOnBreak
    platformUser: platformUserWithRoom ? platformUserWithRoom.user : null
    room: platformUserRoom ? platformUserRoom.room : null
    showMoreOptionsButton: false
    subroom: platformUserRoom ? platformUserRoom.subroom : null
    text: {
        if (!platformUser)
            return "";
        const name = Zentra.Utils.shownName(platformUser.name);
        return cityOrGuest !== "" ? name + " \u00b7 " + Zentra.Utils.shownName(cityOrGuest) : name;
    }
    userIndicator.opacity: 0
    flatPlatformUserProxyModel.filterSubroomId: platformUserRoom ? platformUserRoom.subroomId : ""

    BadgeUser {
        id: badge

        anchors.centerIn: parent
        parent: root.primary
        platformUser: root.platformUser

        BadgeUserCount {
            count: String(root.flatPlatformUserProxyModel.size)
            objectName: "ListItemPlatformUser count"
            x: parent.width - 2 * width / 3
            y: parent.height - 2 * height / 3
        }
    }
}
