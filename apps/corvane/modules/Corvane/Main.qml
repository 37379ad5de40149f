import QtQuick
import Zentra
import ruzazu

// The main window, which every document of the interface reaches by its id.
// Closing it shuts the client down in order.
ZentraWindowBase {
    id: app

    height: 720
    title: App.appInfo.productDisplayName
    visible: true
    width: 1280

    onClosing: App.shutdown()
}
