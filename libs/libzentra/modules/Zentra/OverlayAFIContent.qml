import QtQuick
import QtQuick as QtQuick
import Zentra

// The focus crosshair and label of OverlayAFI, made only while it is
// switched on (the document is compiled then, not with every window).
Item {
    id: indicator

    readonly property Item afi: window && window.activeFocusItem ? window.activeFocusItem : null
    readonly property bool isWindowRootItem: !!afi && afi === window.contentItem
    readonly property ZentraWindow window: Window.window as ZentraWindow

    visible: label.text !== ""

    // The notification may come from the render thread; the engine hands it
    // to this thread as a queued call, so items are touched here only.
    Connections {
        function onBeforeRendering() {
            const item = indicator.afi;
            if (!item)
                return;
            const corner = item.mapToItem(null, 0, 0);
            crosshair.x = corner.x;
            crosshair.y = corner.y;
            crosshair.width = item.width;
            crosshair.height = item.height;
        }

        enabled: !!indicator.afi
        target: indicator.window
    }

    Rectangle {
        anchors.fill: label
        color: Qt.rgba(0, 0, 0, 0.8)
    }

    QtQuick.Text {
        id: label

        readonly property real padding: 2

        bottomPadding: padding
        color: Qt.rgba(1, 1, 1, 1)
        font.bold: true
        font.pixelSize: 10
        leftPadding: padding
        rightPadding: padding
        text: {
            const window = indicator.window;
            if (!window)
                return "";
            const head = window.width + "x" + window.height + "@" + window.devicePixelRatio + " | ";
            return head + (indicator.afi ? "[" + FocusTool.lastFocusReason + "] " + indicator.afi : "No AFI");
        }
        textFormat: QtQuick.Text.PlainText
        topPadding: padding
        width: indicator.width - 10
        wrapMode: QtQuick.Text.WrapAnywhere
        x: indicator.width - contentWidth - Platform.mobileDeviceUtils.safeArea.marginRight - 10
        y: indicator.height - height - Platform.mobileDeviceUtils.safeArea.marginBottom - 5
    }

    Crosshair {
        id: crosshair

        crosshairColor: Qt.rgba(1, 0, indicator.isWindowRootItem ? 0 : 1, 1)
        lineWidth: indicator.isWindowRootItem ? 4 : 1
    }
}
