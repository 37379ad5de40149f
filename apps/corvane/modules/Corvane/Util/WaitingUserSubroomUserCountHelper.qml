import QtQml
import Corvane.UIKit as UIKit

// The number of waiting users of one subroom. With an empty subroomId the last count stays.
UIKit.Object {
    id: root

    readonly property var model: app.waitingUserSubroomModel ? app.waitingUserSubroomModel : null
    property string subroomId: ""
    property int userCount: 0

    function __recompute() {
        if (subroomId === "")
            return;
        const users = model ? model.getUsersForSubroomId(subroomId) : null;
        userCount = users ? users.length : 0;
    }

    onModelChanged: __recompute()
    onSubroomIdChanged: __recompute()
    Component.onCompleted: __recompute()

    Connections {
        function onUsersChanged() {
            root.__recompute();
        }

        ignoreUnknownSignals: true
        target: root.model
    }
}
