import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC
import Zentra

// The window's tooltip. One instance, registered with the engine by the
// application, serves the attached Tooltip.text and Tooltip.visible of every
// item: it moves to the item whose tooltip shows. The attached property decides
// whether it is visible; it turns opaque only once it has stayed visible for
// delayInterval, and it places itself below its item, above it at the window's
// bottom edge, and inside the window horizontally.
//
// The text is plain: what the attached Tooltip.text of any item gives (names
// of files, people and rooms among it) shows as it is written. A tooltip of
// its own (not the window's one) may set textFormat to Text.StyledText for
// text it composed itself: a catalogue string, into which outside text goes
// only through Utils.escapeHtml; its relative image sources resolve into qrc:.
QQC.ToolTip {
    id: root

    property color colorBackground
    property color colorBorder
    property color colorFont
    property int delayInterval: 1000
    readonly property real maximumWidth: 320
    property real radius: 0
    property int sizeFont: 15
    // Text.PlainText, or a styled format for text of our own (see above).
    property int textFormat: QQ.Text.PlainText
    // Stored for callers; the placement does not read it.
    property real targetHeight: 0
    property real verticalMargin: 0
    property int weightFont: Font.Normal
    property real widthBorder: 0

    closePolicy: QQC.Popup.CloseOnPressOutside | QQC.Popup.CloseOnReleaseOutside
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, implicitContentHeight + topPadding + bottomPadding)
    // The text at its natural width (rounded up, so that it never wraps) up to
    // maximumWidth; only a wider text wraps.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, Math.ceil(Math.min(implicitContentWidth, maximumWidth)) + leftPadding + rightPadding)
    // It places itself; the toolkit pushes nothing.
    margins: -1
    opacity: 0
    text: "Tooltip"

    onImplicitWidthChanged: {
        if (visible)
            internal.updatePosition();
    }
    onParentChanged: internal.restartDelay()
    onVisibleChanged: internal.restartDelay()

    background: Rectangle {
        border.color: root.colorBorder
        border.width: root.widthBorder
        color: root.colorBackground
        radius: root.radius
    }
    contentItem: Text {
        accessible: false
        baseUrl: "qrc:/"
        color: root.colorFont
        // A name of thousands of characters ends in an ellipsis after its
        // tenth line rather than reaching past the window.
        elide: QQ.Text.ElideRight
        horizontalAlignment: QQ.Text.AlignHCenter
        maximumLineCount: 10
        size: root.sizeFont
        text: root.text
        textFormat: root.textFormat
        weight: root.weightFont
        // (Its implicit width stays the unwrapped width.)
        wrapMode: QQ.Text.Wrap
    }

    QtObject {
        id: internal

        function restartDelay() {
            root.opacity = 0;
            if (root.visible) {
                delayTimer.restart();
                updatePosition();
            } else {
                delayTimer.stop();
            }
        }

        // Below the item and centred on it; above it when it would reach past the
        // window's bottom, and inside the window's width.
        function updatePosition() {
            const target = root.parent;
            if (!target)
                return;
            const overlay = QQC.Overlay.overlay;
            const overlayWidth = overlay ? overlay.width : Infinity;
            const overlayHeight = overlay ? overlay.height : Infinity;
            const wishedX = (target.width - root.width) / 2;
            const wishedY = target.height + root.verticalMargin;
            const scene = target.mapToItem(null, wishedX, wishedY);
            let x = wishedX;
            if (scene.x <= 0)
                x = 0;
            else if (scene.x + root.width > overlayWidth)
                x = target.width - root.width;
            root.x = x;
            root.y = scene.y + root.height > overlayHeight ? -root.verticalMargin - root.height : wishedY;
        }
    }

    Timer {
        id: delayTimer

        interval: root.delayInterval

        onTriggered: {
            if (root.visible)
                root.opacity = 1;
        }
    }
}
