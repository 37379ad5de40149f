import QtQuick
import Corvane.UIKit

// The content of the connecting view once the connection takes too long:
// title, description, the inline busy indicator and up to two buttons. It
// fades with show and exists while it is not fully faded out.
Loader {
    id: root

    property bool busy: false
    property bool primaryBusy: false
    property string primaryText: ""
    property string secondaryText: ""
    property bool show: true

    signal primaryButtonClicked
    signal secondaryButtonClicked

    active: opacity > 0
    opacity: show ? 1 : 0
    width: parent ? parent.width : 0

    Behavior on opacity {
        NumberAnimation {}
    }

    sourceComponent: BaseAppStateErrorContent {
        id: content

        busyIndicator.visible: root.busy
        description.text: I18n.dTr("app", "tr_connection_timeout_description")
        primaryButton.busy: root.primaryBusy
        primaryButton.text: root.primaryText
        secondaryButton.flat: true
        secondaryButton.text: root.secondaryText
        title.text: I18n.dTr("app", "tr_connection_timeout_title")

        Connections {
            function onClicked() {
                root.primaryButtonClicked();
            }

            target: content.primaryButton
        }
        Connections {
            function onClicked() {
                root.secondaryButtonClicked();
            }

            target: content.secondaryButton
        }
    }
}
