import QtQuick
import Corvane.UIKit

// Stand-in: replaced by the real type later.
// Counts the page views of the tracked view under "AppState/" and sends nothing.
Object {
    id: root

    // The page views recorded so far, each "AppState/<type of the view>".
    property var pageViews: []
    property var properties: ({})
    property Item view: null

    QtObject {
        id: internal

        readonly property bool shown: root.view !== null && root.view.visible && root.view.enabled

        onShownChanged: {
            if (shown)
                root.pageViews = root.pageViews.concat(["AppState/" + root.view.toString().replace(/[_(].*$/, "")]);
        }
    }
}
