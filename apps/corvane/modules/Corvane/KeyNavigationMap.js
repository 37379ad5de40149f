// The keyboard navigation map as the settings store it: JSON text of seven
// lists (up, down, left, right, interact, back, menu) of Qt key codes.
.pragma library

// A Qt key code: a character key (a Unicode code point from the blank on) or
// one of Qt's special keys (0x01000000 to 0x011fffff, Key_unknown excluded).
function isKeyCode(key) {
    return Number.isInteger(key) && ((key >= 0x20 && key <= 0x10ffff) || (key >= 0x01000000 && key < 0x01200000));
}

// The map in |text|, or null when it is no JSON or not seven lists of key codes.
function parse(text) {
    let map;
    try {
        map = JSON.parse(text);
    } catch (error) {
        return null;
    }
    const valid = Array.isArray(map) && map.length === 7
                  && map.every(keys => Array.isArray(keys) && keys.every(key => isKeyCode(key)));
    return valid ? map : null;
}
