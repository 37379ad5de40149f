.pragma library

// The track radius, handle height and handle radius of a switch whose track is
// |height| high: the first size that matches wins, and any other height keeps
// the extra-small radius and handle. |tokens| is the DesignTokens singleton.
function forHeight(tokens, height) {
    if (height === tokens.sizeHeightSwitchSmall)
        return {
            "backgroundRadius": tokens.sizeRadiusSwitchSmall,
            "handleHeight": tokens.sizeHeightSwitchHandleSmall,
            "handleRadius": tokens.sizeRadiusSwitchHandleSmall
        };
    if (height === tokens.sizeHeightSwitchMedium)
        return {
            "backgroundRadius": tokens.sizeRadiusSwitchMedium,
            "handleHeight": tokens.sizeHeightSwitchHandleMedium,
            "handleRadius": tokens.sizeRadiusSwitchHandleMedium
        };
    return {
        "backgroundRadius": tokens.sizeRadiusSwitchXSmall,
        "handleHeight": tokens.sizeHeightSwitchHandleXSmall,
        "handleRadius": tokens.sizeRadiusSwitchHandleXSmall
    };
}
