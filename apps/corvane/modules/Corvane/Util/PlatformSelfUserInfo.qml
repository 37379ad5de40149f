import QtQml
import Corvane.UIKit as UIKit
import ruzazu

// The signed-in user's own directory details. While the directory briefly has
// no entry for the user, the last values seen stay.
UIKit.Object {
    id: root

    readonly property string city: internal.city
    readonly property string email: internal.email
    readonly property string initials: internal.initials
    readonly property string name: internal.name

    QtObject {
        id: internal

        property string city: ""
        property string email: ""
        property string initials: ""
        property string name: ""
        readonly property var selfUser: App.platformManager && App.platformManager.userModel
                                        ? App.platformManager.userModel.selfUser : null

        function refresh() {
            if (!selfUser)
                return;
            city = selfUser.city;
            email = selfUser.email;
            initials = selfUser.initials;
            name = selfUser.name;
        }

        onSelfUserChanged: refresh()
        Component.onCompleted: refresh()
    }

    // The entry's own changes while it exists.
    Connections {
        function onCityChanged() {
            internal.refresh();
        }
        function onEmailChanged() {
            internal.refresh();
        }
        function onInitialsChanged() {
            internal.refresh();
        }
        function onNameChanged() {
            internal.refresh();
        }

        ignoreUnknownSignals: true
        target: internal.selfUser
    }
}
