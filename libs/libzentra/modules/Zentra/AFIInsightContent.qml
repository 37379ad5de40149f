import QtQuick
import QtQuick as QtQuick
import Zentra

// The focus log of AFIInsight, made only while it is switched on (the
// document is compiled then, not with every window).
Item {
    id: afiDebugger

    property Item activeFocusItem: null
    property bool allowLogUpdates: outputWindow.visible
    readonly property int deltaTimeBufferClearThreshold: 500
    property bool freeze: false
    readonly property bool hasLogEntries: logOutput !== ""
    property var lastUpdate
    property string logBuffer: ""
    property string logOutput: ""
    property rect markerRect: Qt.rect(0, 0, 0, 0)
    property bool pure: false
    property bool retain: false
    readonly property var window: Window.window
    readonly property Item windowActiveFocusItem: window ? window.activeFocusItem : null

    function clearLog() {
        logBuffer = "";
        logOutput = "";
    }

    function composeAncestorsTableRow(item) {
        if (!item || !item.parent)
            return "";
        const parentItem = item.parent;
        return "<tr><td></td>" + composeItemTableData(parentItem, "#333", "\u2192") + "</tr>" + composeAncestorsTableRow(parentItem);
    }

    function composeBoolTableData(prop, offColor = "#222") {
        const text = prop === undefined ? "?" : prop ? "\u2714" : "\u00D7";
        return "<td style='text-align: center;' bgcolor='" + (prop ? "Green" : offColor) + "'>" + text + "</td>";
    }

    function composeFocusItemTableRow(item, dt, dtColor, bgColor) {
        return "<tr><td bgcolor='" + dtColor + "'><b>" + (dt / 1000) + "</b></td>" + composeItemTableData(item, bgColor, "", true) + "</tr>";
    }

    // Every text cell is escaped: names and notes are free text and would
    // otherwise break the table or put markup and links into the log.
    function composeItemTableData(item, bgColor, prefix = "", bold = false) {
        const plainCell = value => "<td bgcolor='#222'>" + Utils.escapeHtml(value === undefined || value === null ? "" : value) + "</td>";
        const accessible = item.Accessible;
        let cells = "<td bgcolor='" + bgColor + "'>" + composeMarkerAnchor(item) + (prefix !== "" ? Utils.escapeHtml(prefix) + " " : "") + (bold ? "<b>" : "") + Utils.escapeHtml(String(item)) + (bold ? "</b>" : "") + "</a></td>";
        cells += composeBoolTableData(item.activeFocusOnTab);
        cells += composeBoolTableData("activeFocusOnKeyboardNav" in item && item.activeFocusOnKeyboardNav === true);
        cells += composeBoolTableData(item.activeFocus);
        cells += "allowTabShielding" in item ? composeBoolTableData(item.allowTabShielding, "Red") : "<td style='text-align: center;' bgcolor='#222'>-</td>";
        cells += plainCell(item.objectName);
        cells += plainCell("_" in item ? item._ : "");
        cells += plainCell(accessible.role);
        cells += plainCell(accessible.name);
        cells += plainCell(accessible.description);
        cells += composeBoolTableData(accessible.checkable);
        return cells;
    }

    function composeMarkerAnchor(item) {
        const corner = item.mapToItem(null, 0, 0);
        const rect = {
            "x": corner.x,
            "y": corner.y,
            "width": item.width,
            "height": item.height
        };
        return "<a style='color:#fff;text-decoration: none;' href='" + Utils.escapeHtml("marker://" + JSON.stringify(rect)) + "'>";
    }

    function composeTableHead() {
        const titles = ["Delta Time", "Component", "F.OnTab", "F.OnKeyNav", "ActiveFocus", "TabShield", "ObjName", "Debug", "A11Y Role", "A11Y Name", "A11Y Description", "A11Y Checkable"];
        let cells = "";
        for (let i = 0; i < titles.length; ++i)
            cells += tableRowHeader(titles[i]);
        return "<tr bgcolor='DarkSlateGrey'>" + cells + "</tr>";
    }

    function init() {
        activeFocusItem = null;
        resetIndicatorRects();
        clearLog();
    }

    function resetIndicatorRects() {
        markerRect = Qt.rect(0, 0, 0, 0);
    }

    function tableRowHeader(text) {
        return "<th>&nbsp;" + text + "&nbsp;</th>";
    }

    function updateFocusItem() {
        if (freeze || !window || !window.activeFocusItem)
            return;
        activeFocusItem = window.activeFocusItem;
    }

    function updateLog() {
        if (!activeFocusItem || freeze)
            return;
        if (!allowLogUpdates)
            return;
        const now = new Date();
        let dt = lastUpdate !== undefined && lastUpdate !== null ? now - lastUpdate : 0;
        lastUpdate = now;
        if (!retain && (dt > deltaTimeBufferClearThreshold || logOutput === "")) {
            dt = 0;
            clearLog();
        }
        const dtColor = dt < 1 ? "Gray" : dt < 50 ? "Red" : dt < 200 ? "DarkOrange" : "DarkGreen";
        let entry = composeFocusItemTableRow(activeFocusItem, dt, dtColor, "BlueViolet");
        if (!pure)
            entry += composeAncestorsTableRow(activeFocusItem);
        logBuffer = entry + logBuffer;
    }

    // "marker://" links carry the rectangle of an item in window coordinates:
    // the first click frames it, a second click on the same one removes the
    // frame. Links of any other kind, or without a rectangle, do nothing.
    function _activateLink(link) {
        // The rich text hands the attribute over as written, entities and all.
        const text = String(link).replace(/&quot;/g, "\"").replace(/&#39;/g, "'").replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
        const schemeEnd = text.indexOf("://");
        const open = text.indexOf("{");
        const close = text.lastIndexOf("}");
        if (schemeEnd < 0 || open < 0 || close < open)
            return;
        let payload;
        try {
            payload = JSON.parse(text.substring(open, close + 1));
        } catch (error) {
            return;
        }
        if (text.substring(0, schemeEnd) !== "marker" || !payload || typeof payload !== "object")
            return;
        const numbers = [payload.x, payload.y, payload.width, payload.height];
        if (numbers.some(n => typeof n !== "number" || !isFinite(n)))
            return;
        const same = markerRect.x === payload.x && markerRect.y === payload.y && markerRect.width === payload.width && markerRect.height === payload.height;
        markerRect = same ? Qt.rect(0, 0, 0, 0) : Qt.rect(payload.x, payload.y, payload.width, payload.height);
    }

    onActiveFocusItemChanged: updateLog()
    onFreezeChanged: updateFocusItem()
    onLogBufferChanged: {
        logOutput = composeTableHead() + logBuffer;
        textLoader.update();
    }
    onPureChanged: init()
    onRetainChanged: init()
    onWindowActiveFocusItemChanged: samplingTimer.restart()

    // Sampling waits until the new item has settled (the visual focus state of
    // controls comes a moment after the focus); a burst gives one sample.
    Timer {
        id: samplingTimer

        interval: 16
        repeat: false

        onTriggered: afiDebugger.updateFocusItem()
    }

    Rectangle {
        id: markerFrame

        border.color: Qt.rgba(0, 1, 0, 1)
        border.width: 4
        color: "transparent"
        height: afiDebugger.markerRect.height
        visible: afiDebugger.markerRect.width + afiDebugger.markerRect.height > 0 && afiDebugger.hasLogEntries
        width: afiDebugger.markerRect.width
        x: afiDebugger.markerRect.x
        y: afiDebugger.markerRect.y
    }

    ZentraWindow {
        id: outputWindow

        height: 320
        title: (afiDebugger.freeze ? "(Frozen) " : "") + (afiDebugger.pure ? "(Pure) " : "") + (afiDebugger.retain ? "(Retain) " : "") + "AFI-Insight is watching: " + (afiDebugger.window ? afiDebugger.window.title : "")
        visible: true
        width: 1600
        windowFlagStaysOnTop: true

        Shortcut {
            autoRepeat: false
            context: Qt.WindowShortcut
            shortcut: ["F"]

            onActivated: afiDebugger.freeze = !afiDebugger.freeze
        }

        Shortcut {
            autoRepeat: false
            context: Qt.WindowShortcut
            shortcut: ["P"]

            onActivated: afiDebugger.pure = !afiDebugger.pure
        }

        Shortcut {
            autoRepeat: false
            context: Qt.WindowShortcut
            shortcut: ["R"]

            onActivated: afiDebugger.retain = !afiDebugger.retain
        }

        Shortcut {
            autoRepeat: false
            context: Qt.WindowShortcut
            shortcut: ["U"]

            onActivated: afiDebugger.updateLog()
        }

        Rectangle {
            anchors.fill: parent
            color: "black"

            Text {
                id: emptyStateText

                anchors.centerIn: parent
                color: "white"
                text: "Waiting for focus lock..."
                visible: !afiDebugger.hasLogEntries

                states: State {
                    name: "output_is_lethargic"
                    when: rebuildTimer.running

                    PropertyChanges {
                        target: emptyStateText
                        text: "Processing..."
                        visible: true
                    }
                }
            }

            Flickable {
                anchors.fill: parent
                bottomMargin: 10
                boundsBehavior: QtQuick.Flickable.StopAtBounds
                contentHeight: textLoader.height
                contentWidth: textLoader.width

                // The rich text is laid out again only after the log has been
                // quiet for a while: a burst of entries costs one layout.
                Loader {
                    id: textLoader

                    function update() {
                        active = false;
                        rebuildTimer.restart();
                    }

                    height: item ? (item as Text).contentHeight : 0
                    width: item ? (item as Text).contentWidth : 0

                    sourceComponent: Text {
                        color: "white"
                        textFormat: QtQuick.Text.RichText

                        Component.onCompleted: text = afiDebugger.logOutput
                        onLinkActivated: link => afiDebugger._activateLink(link)

                        MouseArea {
                            acceptedButtons: Qt.NoButton
                            anchors.fill: parent
                            cursorShape: parent.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
                        }
                    }

                    Timer {
                        id: rebuildTimer

                        interval: 500
                        repeat: false

                        onTriggered: textLoader.active = true
                    }
                }
            }
        }
    }
}
