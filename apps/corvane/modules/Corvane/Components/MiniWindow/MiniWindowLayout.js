.pragma library

// The gallery's spacing reference of the mini window: width + height mapped
// linearly from [minimum width + minimum height, 0.4 × (maximum width +
// maximum height)] onto [12, 32], not clamped.
function gridSpacingMaxUserCount(width, height, minimumWidth, minimumHeight, maximumWidth, maximumHeight) {
    const low = minimumWidth + minimumHeight;
    const high = 0.4 * (maximumWidth + maximumHeight);
    return 12 + (width + height - low) * (32 - 12) / (high - low);
}

// How much larger the gallery shows its important participants: not at all in
// a low window, else by the number of videos on the stage.
function vipFactor(height, stageVideoCount) {
    if (height < 216)
        return 1;
    if (stageVideoCount > 40)
        return 3;
    if (stageVideoCount > 2)
        return 2;
    return 1;
}
