import QtQuick
import Zentra
import Corvane.Style
import Corvane.Style.Tokens

// The shared content over the whole stage. It counts as an open dialog while
// it exists, closes on a double click (or a press and hold on phones and
// tablets) and when the last share ends.
Rectangle {
    id: root

    readonly property alias mediaView: mediaViewLoader.item

    color: DesignTokens.colorBackgroundBase
    objectName: "TopLayerMediaView"

    Component.onCompleted: {
        if (!app.userMediaSelector.mediaAvailable)
            app.displayTopLayerMediaView = false;
    }

    DialogRefCounter {
        item: root
    }
    // The content view lives in the stage views, which build on these controls.
    Loader {
        id: mediaViewLoader

        anchors.fill: parent

        Component.onCompleted: setSource("qrc:/qt/qml/Corvane/Views/Stage/MediaView.qml", {
                                             "displayThumbVideosOnSelector": false,
                                             "windowedMode": true
                                         })
    }
    // Takes the presses so that its double click is its own; single clicks go on to the content.
    MouseArea {
        anchors.fill: parent
        objectName: "TopLayerMediaView area"
        pressAndHoldInterval: Style.pressAndHoldInterval
        propagateComposedEvents: true

        onClicked: mouse => mouse.accepted = false
        onDoubleClicked: app.helpers.toggleTopLayerMediaView()
        onPressAndHold: mouse => {
            if (Platform.deviceMobile)
                app.helpers.toggleTopLayerMediaView();
            else
                mouse.accepted = false;
        }
    }
    Connections {
        function onMediaAvailableChanged() {
            if (!app.userMediaSelector.mediaAvailable)
                app.displayTopLayerMediaView = false;
        }

        target: app.userMediaSelector
    }
}
