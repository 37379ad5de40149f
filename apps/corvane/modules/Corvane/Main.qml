import QtQuick
import Zentra
import ruzazu

// The main window, which every document of the interface reaches by its id.
// Closing it shuts the client down in order.
ZentraWindowBase {
    id: app

    title: App.appInfo.productDisplayName
    visible: true

    onClosing: App.shutdown()
}
