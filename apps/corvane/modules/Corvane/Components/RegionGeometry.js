.pragma library

// The region window's geometry: a transparent margin, the visible frame line,
// the title bar inside the frame, and the capture area within, all in whole
// logical pixels.

var windowPadding = 7;
var visibleResizeBorderSize = 3;
var internalResizeBorderSize = 10;
var titleBarHeight = 32;

// The distances of the capture area from the window's left, top, right and
// bottom edges (the rectangle's width holds the right distance, its height the
// bottom one).
function captureRegionOffsets(titleBarShown) {
    const side = visibleResizeBorderSize + windowPadding;
    const top = titleBarShown ? titleBarHeight + windowPadding : side;
    return Qt.rect(side, top, side, side);
}

// The capture area in window coordinates (also the input cut-out).
function captureArea(width, height, titleBarShown) {
    const o = captureRegionOffsets(titleBarShown);
    return Qt.rect(o.x, o.y, width - o.x - o.width, height - o.y - o.height);
}

// The capture area on the virtual desktop, for a window at (x, y).
function captureRegionGlobal(x, y, width, height, titleBarShown) {
    const area = captureArea(width, height, titleBarShown);
    return Qt.rect(x + area.x, y + area.y, area.width, area.height);
}

// On a screen of a ratio above 1 the frame line may reach into the physical
// pixel next to the area: the rectangle handed to the capture keeps one pixel
// away from it on every side.
function safeRegionOffset(devicePixelRatio) {
    return devicePixelRatio > 1 ? 1 : 0;
}

function captureRegionSafe(globalArea, devicePixelRatio) {
    const inset = safeRegionOffset(devicePixelRatio);
    return Qt.rect(globalArea.x + inset, globalArea.y + inset, globalArea.width - 2 * inset, globalArea.height - 2 * inset);
}
