.pragma library

// Where a pop-up window of |width| × |height| goes for an opener at |item|
// (global coordinates) on a screen whose free area is |screen|: centred under
// the opener, above it where there is no room below, and inside the screen
// with |margin| pixels to spare. Null for a size below 1.
function place(item, width, height, screen, margin) {
    if (!(width >= 1) || !(height >= 1))
        return null;
    const bound = (low, value, high) => Math.max(low, Math.min(value, high));
    const x = Math.round(bound(screen.x + margin, item.x + Math.round((item.width - width) / 2),
                               screen.x + screen.width - width - margin));
    const maxY = screen.y + screen.height - height - margin;
    let y = Math.round(item.y + item.height + margin);
    if (y > maxY)
        y = item.y - height - margin;
    y = Math.round(bound(screen.y + margin, y, maxY));
    return Qt.rect(x, y, width, height);
}
