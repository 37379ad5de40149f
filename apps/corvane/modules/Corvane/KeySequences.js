.pragma library

// Key sequence texts in Qt's portable notation ("Ctrl+Shift+R", "Alt+U,R",
// "Ctrl+,", "Ctrl++"), checked before they are bound: a text that names a key
// Qt does not know would bind a sequence no key can complete, so it is left
// out, with one warning per text.

const modifierNames = ["Ctrl", "Shift", "Alt", "Meta"];
const keyNames = ["Esc", "Escape", "Tab", "Backtab", "Backspace", "Return", "Enter", "Ins", "Insert", "Del",
    "Delete", "Pause", "Print", "SysReq", "Home", "End", "Left", "Up", "Right", "Down", "PgUp", "PgDown",
    "Space", "Menu", "Help", "Back", "Forward", "Stop", "Refresh", "Media Play", "Media Stop", "Media Next",
    "Media Previous", "Volume Up", "Volume Down", "Volume Mute"];
const warned = new Set();

// The keys of a chord: "Alt+U,R" is "Alt+U" then "R"; a comma right after a
// plus (or alone) is the key itself.
function chordParts(text) {
    const parts = [];
    let current = "";
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (c === "," && current !== "" && !current.endsWith("+")) {
            parts.push(current.trim());
            current = "";
            continue;
        }
        current += c;
    }
    parts.push(current.trim());
    return parts;
}

function knownKey(part) {
    if (part === "")
        return false;
    let rest = part;
    for (;;) {
        const plus = rest.indexOf("+");
        if (plus <= 0 || plus === rest.length - 1)
            break;
        const modifier = rest.substring(0, plus);
        if (modifierNames.indexOf(modifier) < 0)
            return false;
        rest = rest.substring(plus + 1);
    }
    if (rest.length === 1)
        return rest !== " ";
    if (/^F([1-9]|[1-2][0-9]|3[0-5])$/.test(rest))
        return true;
    return keyNames.indexOf(rest) >= 0;
}

function isKnown(text) {
    const parts = chordParts(String(text));
    return parts.length <= 4 && parts.every(knownKey);
}

// The texts of |sequences| whose keys are all known.
function known(sequences) {
    const result = [];
    for (const text of sequences) {
        if (isKnown(text)) {
            result.push(text);
        } else if (!warned.has(text)) {
            warned.add(text);
            console.warn("shortcut sequence with an unknown key is not bound:", text);
        }
    }
    return result;
}
