import QtQuick
import Corvane.Style.Tokens

// A semicircular meter: a background band, coloured threshold bands, ticks, a
// needle and the value with its unit above a caption. The centre lies on the
// bottom edge; min is at the left end of the half circle, max at the right
// end. A value outside the range points beyond the scale's end while the text
// shows the true value.
Canvas {
    id: root

    property real animationTime: 100
    property int borderWidth: 1
    property color colorBackground: DesignTokens.colorBackgroundBase
    property color colorNeedle: enabled ? DesignTokens.colorIconPrimary : DesignTokens.colorIconHint
    property color colorThreshold0: enabled ? "#24BDFF" : DesignTokens.colorBackgroundControlDisabled
    property color colorThreshold1: enabled ? "#FFBF42" : DesignTokens.colorBackgroundControlDisabled
    property color colorThreshold2: enabled ? "#FF4A8B" : DesignTokens.colorBackgroundControlDisabled
    property color colorTicks: DesignTokens.colorIconHint
    readonly property var ctx: available ? getContext("2d") : null
    property int decimals: 2
    property string label: "Demo"
    property real max: 1
    property real min: 0
    property var thresholds: []
    property real ticks: 6
    property string unit: "%"
    property real value: 0

    // A paint once the canvas can draw: none is asked for before it is in a
    // window, whose paint the canvas makes itself when it becomes available.
    function _repaint() {
        if (available)
            requestPaint();
    }
    // The point at distance |distance| and the angle of the normalised value |n|.
    function _point(n, distance, centerX, centerY) {
        const angle = Math.PI * (1 - n);
        return Qt.point(centerX + distance * Math.cos(angle), centerY - distance * Math.sin(angle));
    }
    function _thresholdColor(entry) {
        switch (entry) {
        case 0:
            return colorThreshold0;
        case 1:
            return colorThreshold1;
        case 2:
            return colorThreshold2;
        default:
            return entry;
        }
    }
    function drawBackground(centerX, centerY, radius) {
        ctx.beginPath();
        ctx.arc(centerX, centerY, radius - 0.1 * radius, Math.PI, 2 * Math.PI, false);
        ctx.lineWidth = 0.2 * radius;
        ctx.strokeStyle = colorBackground;
        ctx.stroke();
    }
    function drawNeedle(centerX, centerY, radius) {
        const n = (value - min) / (max - min);
        const angle = Math.PI * (1 - n);
        const tip = _point(n, height - 0.15 * radius, centerX, centerY);
        const side = 0.05 * radius;
        ctx.beginPath();
        ctx.moveTo(centerX, centerY);
        ctx.lineTo(centerX + side * Math.cos(angle + Math.PI / 2), centerY - side * Math.sin(angle + Math.PI / 2));
        ctx.lineTo(tip.x, tip.y);
        ctx.lineTo(centerX + side * Math.cos(angle - Math.PI / 2), centerY - side * Math.sin(angle - Math.PI / 2));
        ctx.closePath();
        ctx.fillStyle = colorNeedle;
        ctx.fill();
    }
    function drawOutline(centerX, centerY, radius) {
        ctx.beginPath();
        ctx.arc(centerX, centerY, radius, Math.PI, 2 * Math.PI, false);
        ctx.lineWidth = borderWidth;
        ctx.strokeStyle = colorTicks;
        ctx.stroke();
    }
    // |fromValue| and |toValue| normalised to 0 to 1.
    function drawThreshold(fromValue, toValue, color, radius, centerX, centerY) {
        ctx.beginPath();
        ctx.arc(centerX, centerY, radius / 1.3, Math.PI * (fromValue - 1), Math.PI * (toValue - 1), false);
        ctx.lineWidth = 0.15 * radius;
        ctx.strokeStyle = color;
        ctx.stroke();
    }
    function drawTicks(centerX, centerY, radius) {
        const step = (max - min) / (ticks - 1);
        if (!(step > 0) || !isFinite(step))
            return;
        ctx.lineWidth = borderWidth;
        ctx.strokeStyle = colorTicks;
        // (A small allowance so that rounding does not drop the tick at max.)
        for (let v = min; v <= max + step * 1e-9; v += step) {
            const n = (v - min) / (max - min);
            const outer = _point(n, radius, centerX, centerY);
            const inner = _point(n, 0.9 * radius, centerX, centerY);
            ctx.beginPath();
            ctx.moveTo(outer.x, outer.y);
            ctx.lineTo(inner.x, inner.y);
            ctx.stroke();
        }
    }
    function drawUserLabel(centerX, centerY, radius) {
        ctx.font = "bold " + Math.round(0.13 * radius) + "px sans-serif";
        ctx.fillStyle = colorTicks;
        ctx.textAlign = "center";
        ctx.fillText(label, centerX, centerY / 2 + 0.3 * radius);
    }
    function drawValueLabel(centerX, centerY, radius) {
        ctx.font = "bold " + Math.round(0.2 * radius) + "px sans-serif";
        ctx.fillStyle = colorNeedle;
        ctx.textAlign = "center";
        ctx.fillText(valueText(), centerX, centerY / 2 + 0.15 * radius);
    }
    // The value as the gauge writes it, with its decimals and unit.
    function valueText() {
        const number = isFinite(value) ? Number(value).toFixed(Math.max(0, Math.min(20, decimals))) : String(value);
        return number + " " + unit;
    }

    implicitHeight: Math.round(width / 2)
    implicitWidth: parent ? parent.width : 0
    renderStrategy: Canvas.Cooperative

    Behavior on value {
        enabled: root.animationTime > 0

        NumberAnimation {
            duration: root.animationTime
        }
    }

    onAvailableChanged: _repaint()
    onColorBackgroundChanged: _repaint()
    onColorNeedleChanged: _repaint()
    onColorThreshold0Changed: _repaint()
    onColorThreshold1Changed: _repaint()
    onColorThreshold2Changed: _repaint()
    onColorTicksChanged: _repaint()
    onMaxChanged: _repaint()
    onMinChanged: _repaint()
    onPaint: {
        if (!ctx)
            return;
        if (!(min < max)) {
            // Once per change of the range, not on every repaint.
            const range = min + ":" + max;
            if (internal.loggedRange !== range) {
                internal.loggedRange = range;
                console.error("invalid range", "min", min, "max", max);
            }
            ctx.clearRect(0, 0, width, height);
            return;
        }
        internal.loggedRange = "";
        const centerX = width / 2;
        const centerY = height;
        const radius = Math.min(width, height) - borderWidth;
        ctx.clearRect(0, 0, width, height);
        ctx.save();
        drawBackground(centerX, centerY, radius);
        drawOutline(centerX, centerY, radius);
        const bands = Array.isArray(thresholds) || (thresholds && typeof thresholds.length === "number") ? thresholds : [];
        let badBand = false;
        for (let i = 0; i < bands.length; ++i) {
            const band = bands[i];
            const start = band ? Number(band[0]) : NaN;
            const end = band ? Number(band[1]) : NaN;
            if (!band || band.length < 3 || !isFinite(start) || !isFinite(end)) {
                badBand = true;
                continue;
            }
            const from = Math.max(0, Math.min(1, (start - min) / (max - min)));
            const to = Math.max(0, Math.min(1, (end - min) / (max - min)));
            drawThreshold(from, to, _thresholdColor(band[2]), radius, centerX, centerY);
        }
        internal.warnOnce("band", badBand, "gauge " + label + ": a threshold band is no list of start, end and colour");
        drawTicks(centerX, centerY, radius);
        const goodValue = isFinite(value);
        if (goodValue)
            drawNeedle(centerX, centerY, radius);
        internal.warnOnce("value", !goodValue, "gauge " + label + ": no needle for the value " + value);
        drawValueLabel(centerX, centerY, radius);
        drawUserLabel(centerX, centerY, radius);
        ctx.restore();
    }
    onThresholdsChanged: _repaint()
    onValueChanged: _repaint()
    onHeightChanged: _repaint()
    onWidthChanged: _repaint()
    onEnabledChanged: _repaint()
    onDecimalsChanged: _repaint()
    onLabelChanged: _repaint()
    onUnitChanged: _repaint()

    QtObject {
        id: internal

        property string loggedRange: ""
        property var warned: ({})

        // Warns once when |bad| becomes true for |key|; again only after it
        // was false in between.
        function warnOnce(key, bad, message) {
            if (bad && !warned[key])
                console.warn(message);
            warned[key] = bad;
        }
    }
}
