import QtQuick
import Corvane.UIKit

// Under the waiting-room admission list: the waiting-room switch with its
// options.
Column {
    id: root

    property bool denseLayout: false

    readonly property alias controls: controlsItem

    signal goToWaitingRoomCustomMessage
    signal goToWaitingUserJoin

    width: parent ? parent.width : 0

    ListDivider {}
    ListItemWaitingUserAdmitControls {
        id: controlsItem

        denseLayout: root.denseLayout
        width: root.width

        onGoToWaitingRoomCustomMessage: root.goToWaitingRoomCustomMessage()
        onGoToWaitingUserJoin: root.goToWaitingUserJoin()
    }
}
