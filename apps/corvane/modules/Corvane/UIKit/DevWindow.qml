import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import ruzazu

// A developer playground: a window of its own showing `component`, open while
// developer mode and `show` are both on. Closing the window clears `show`.
Zentra.Object {
    id: root

    property Component component: null
    property int height: 480
    readonly property alias loader: windowLoader
    property bool show: false
    property bool staysOnTop: false
    property string title: "Playground"
    property int width: 640
    property color windowColor: DesignTokens.colorBackgroundBase

    Loader {
        id: windowLoader

        active: App.devMode && root.show

        sourceComponent: Zentra.ZentraWindow {
            id: window

            readonly property alias contentLoader: contentLoader

            color: root.windowColor
            height: root.height
            title: root.title
            visible: true
            width: root.width
            windowFlagStaysOnTop: root.staysOnTop

            onClosing: root.show = false

            Loader {
                id: contentLoader

                anchors.fill: parent
                anchors.margins: DesignTokens.sizeSpacingSmall
                sourceComponent: root.component
            }
        }
    }
}
