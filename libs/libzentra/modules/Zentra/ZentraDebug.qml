pragma Singleton
import QtQuick

// The library's debugging switches, all off by default, and console helpers.
QtObject {
    // Colour name to the foreground and background codes of a terminal.
    readonly property var ansiColorTable: ({
            "black": ["30", "40"],
            "red": ["31", "41"],
            "green": ["32", "42"],
            "blue": ["34", "44"],
            "magenta": ["35", "45"],
            "yellow": ["33", "43"],
            "cyan": ["36", "46"],
            "white": ["37", "47"],
            "default": ["39", "49"]
        })
    property bool debugFocusTool: false
    property bool debugKeyboardControl: false
    property bool debugKeyboardControlVerbose: false
    property bool debugLayoutBounds: false
    property real debugOverlayOpacity: 0.3
    property bool highlightLayerExclusions: false
    property bool highlightTabExclusions: false
    property bool loadAFIDebugger: false
    readonly property int zentraQADefaultUpdateRate: 500
    property bool runZentraQA: false

    // |msg| in terminal colours, background code first; an unknown name gives the
    // terminal's default colour.
    function colorString(msg, fgColor = "white", bgColor = "black") {
        const entry = name => ansiColorTable.hasOwnProperty(name) ? ansiColorTable[name] : ansiColorTable["default"];
        return "\x1b[" + entry(bgColor)[1] + ";" + entry(fgColor)[0] + "m" + msg + "\x1b[m";
    }

    // The string forms of the ancestors of |child|, nearest first.
    function getFamilyTree(child) {
        const tree = [];
        for (let object = child ? child.parent : null; object; object = object.parent)
            tree.push(String(object));
        return tree;
    }

    // Bars for the done part of |length| places, dots for the rest; |progress| is
    // clamped to 0 to 1 (not a number counts as 0).
    function getProgressIndicatorString(progress, length = 10) {
        const clamped = progress > 0 ? Math.min(progress, 1) : 0;
        const places = Math.max(0, Math.floor(length));
        const done = Math.floor(clamped * places);
        return "[" + "|".repeat(done) + "\u00B7".repeat(places - done) + "]";
    }

    // One line per enumerable property; the texts of a masked input stay hidden.
    function listItemProperties(item) {
        if (!item)
            return;
        const masked = item.echoMode !== undefined && item.echoMode !== 0;
        const secret = ["text", "selectedText", "displayText", "preeditText"];
        for (const name in item) {
            const value = masked && secret.indexOf(name) !== -1 ? "(hidden)" : item[name];
            console.info(name + ": " + value);
        }
    }

    function logItemWarning(message = "", item) {
        console.warn(message, "Item:", item, "BaseUrl:", item ? item.baseUrl : undefined);
    }
}
