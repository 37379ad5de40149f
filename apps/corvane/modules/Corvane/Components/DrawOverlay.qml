import QtQuick
import Corvane.Components
import Corvane.UIKit

// Freehand annotation over a shared area: the left button draws smoothed
// strokes, the right button places a pulsing pointer. Finished strokes stay
// as pixels on the lower canvas; the stroke in progress is redrawn on the
// upper one at every move. A long stroke hands its settled beginning to the
// lower canvas in pieces, so a move costs the same however long the stroke is.
MouseArea {
    id: root

    property string drawColor: "red"
    property int lineWidth: 4

    // Erases every stroke and the stroke in progress.
    function clear() {
        internal.points = [];
        internal.startPoint = null;
        internal.drawingStarted = false;
        for (const canvas of [memoryCanvas, liveCanvas]) {
            const context = canvas.context;
            if (!context)
                continue;
            context.reset();
            context.clearRect(0, 0, root.width, root.height);
            canvas.requestPaint();
        }
    }

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    hoverEnabled: true

    onEnabledChanged: clear()
    onPositionChanged: mouse => {
        if (!internal.drawingStarted)
            return;
        internal.points.push(Qt.point(mouse.x, mouse.y));
        internal.commitSettledPart();
        internal.redrawLive();
    }
    onPressed: mouse => {
        if (mouse.button === Qt.RightButton) {
            pointerComponent.createObject(root, { targetX: mouse.x, targetY: mouse.y });
            return;
        }
        if (internal.drawingStarted)
            return;
        internal.strokeColor = root.drawColor;
        internal.strokeWidth = root.lineWidth;
        internal.points = [Qt.point(mouse.x, mouse.y)];
        internal.startPoint = null;
        internal.moved = false;
        internal.drawingStarted = true;
    }
    onReleased: mouse => {
        if (mouse.button !== Qt.LeftButton || !internal.drawingStarted)
            return;
        internal.drawingStarted = false;
        // The stroke's picture moves onto the lower canvas; the upper one
        // keeps it until the next stroke clears it.
        if (internal.moved && memoryCanvas.context) {
            internal.strokePath(memoryCanvas.context, internal.smoothedPoints(), false);
            memoryCanvas.requestPaint();
        }
        internal.points = [];
        internal.startPoint = null;
    }

    QtObject {
        id: internal

        // The settled part of a long stroke is handed to the lower canvas once
        // this many averaged points are final.
        readonly property int commitThreshold: 60
        property bool drawingStarted: false
        property bool moved: false
        // Positions of the stroke in progress not yet handed to the lower canvas.
        property var points: []
        // Where the part in progress begins once a settled part was handed over.
        property var startPoint: null
        property string strokeColor: "red"
        property int strokeWidth: 4

        function applyStyle(context) {
            context.lineWidth = strokeWidth;
            context.strokeStyle = strokeColor;
            context.fillStyle = strokeColor;
            context.lineJoin = "round";
            context.lineCap = "round";
        }

        // Averages of consecutive groups of three positions, after the start
        // point when there is one.
        function smoothedPoints() {
            const result = startPoint ? [startPoint] : [];
            for (let i = 0; i < points.length; i += 3) {
                const group = points.slice(i, i + 3);
                let x = 0, y = 0;
                for (const p of group) {
                    x += p.x;
                    y += p.y;
                }
                result.push(Qt.point(x / group.length, y / group.length));
            }
            return result;
        }

        function midpoint(a, b) {
            return Qt.point((a.x + b.x) / 2, (a.y + b.y) / 2);
        }

        // Draws the smoothed stroke through the averaged points: a dot of the
        // line width for fewer than three of them, else quadratic curves
        // through the midpoints. With partial, the path ends at the midpoint
        // after the second-last point instead of at the last one.
        function strokePath(context, averaged, partial) {
            applyStyle(context);
            context.beginPath();
            if (averaged.length < 3) {
                context.arc(averaged[0].x, averaged[0].y, strokeWidth / 2, 0, 2 * Math.PI, false);
                context.fill();
                return;
            }
            context.moveTo(averaged[0].x, averaged[0].y);
            for (let i = 1; i < averaged.length - 2; ++i) {
                const end = midpoint(averaged[i], averaged[i + 1]);
                context.quadraticCurveTo(averaged[i].x, averaged[i].y, end.x, end.y);
            }
            const last = averaged.length - 1;
            if (partial) {
                const end = midpoint(averaged[last - 1], averaged[last]);
                context.quadraticCurveTo(averaged[last - 1].x, averaged[last - 1].y, end.x, end.y);
            } else {
                context.quadraticCurveTo(averaged[last - 1].x, averaged[last - 1].y, averaged[last].x, averaged[last].y);
            }
            context.stroke();
        }

        // Once enough averaged points are final, the curve up to the midpoint
        // before the last two of them no longer changes: it goes to the lower
        // canvas and the stroke in progress continues from that midpoint, with
        // the same control points, so the two parts meet without a seam.
        function commitSettledPart() {
            const offset = startPoint ? 1 : 0;
            const complete = offset + Math.floor(points.length / 3);
            if (complete < commitThreshold || !memoryCanvas.context)
                return;
            // Keep the start, two final averaged points and any group in progress.
            const averaged = smoothedPoints();
            const last = complete - 3;
            strokePath(memoryCanvas.context, averaged.slice(0, last + 2), true);
            memoryCanvas.requestPaint();
            startPoint = midpoint(averaged[last], averaged[last + 1]);
            points = points.slice((last + 1 - offset) * 3);
        }

        function redrawLive() {
            const context = liveCanvas.context;
            if (!context)
                return;
            moved = true;
            context.reset();
            context.clearRect(0, 0, root.width, root.height);
            strokePath(context, smoothedPoints(), false);
            liveCanvas.requestPaint();
        }
    }

    Canvas {
        id: memoryCanvas

        anchors.fill: parent

        onAvailableChanged: {
            if (available) {
                getContext("2d");
                requestPaint();
            }
        }
    }
    Canvas {
        id: liveCanvas

        anchors.fill: parent

        onAvailableChanged: {
            if (available) {
                getContext("2d");
                requestPaint();
            }
        }
    }
    Rectangle {
        border.color: root.drawColor
        border.width: 2
        color: "transparent"
        height: width
        opacity: root.containsMouse ? 1 : 0
        radius: width / 2
        width: 12
        x: root.mouseX - width / 2
        y: root.mouseY - height / 2

        Behavior on opacity {
            NumberAnimation {}
        }
    }
    Component {
        id: pointerComponent

        DrawPointer {
            objectName: "draw pointer"
        }
    }
}
