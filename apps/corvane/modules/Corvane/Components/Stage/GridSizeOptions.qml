pragma Singleton
import QtQuick
import Zentra
import ruzazu

// How many participant tiles one page of the gallery may hold: the sizes a
// user may see on this platform, and those the current room allows.
QtObject {
    id: root

    enum GridSizeOptions {
        Small = 0,
        Medium = 1,
        Large = 2,
        VeryLarge = 3,
        ExtraLarge = 4
    }

    // The options the room allows, smallest first; a subset of the visible ones, never empty.
    readonly property var allowedGridSizeOptions: {
        const visible = root.visibleGridSizeOptions;
        const room = internal.currentRoom;
        if (!room)
            return visible;
        const quota = internal.roomQuota;
        const allowed = [internal.optionSmall];
        if (quota > 0) {
            if (quota >= 25)
                allowed.push(internal.optionMedium);
            if (quota >= 49)
                allowed.push(internal.optionLarge);
            if (quota >= 100)
                allowed.push(internal.optionVeryLarge);
            if (quota >= 200)
                allowed.push(internal.optionExtraLarge);
        } else if (quota === 0) {
            allowed.push(internal.optionMedium, internal.optionLarge, internal.optionVeryLarge);
        }
        return allowed.filter(option => visible.indexOf(option) >= 0);
    }
    // The options a user may see on this platform, smallest first.
    readonly property var visibleGridSizeOptions: {
        const options = [internal.optionSmall, internal.optionMedium];
        if (!(Platform.osWasm && !internal.webCodecsAvailable))
            options.push(internal.optionLarge);
        if (Platform.osWasm)
            return options;
        options.push(internal.optionVeryLarge);
        if (internal.roomQuota >= 200)
            options.push(internal.optionExtraLarge);
        return options;
    }

    // |option| when the room allows it, else the largest allowed option.
    function clampToMaxAllowedGridSizeOption(option) {
        const allowed = root.allowedGridSizeOptions;
        if (allowed.indexOf(option) >= 0)
            return option;
        return allowed[allowed.length - 1];
    }

    // The tiles per page of |option|; 9 for a value that is no option.
    function getGridSizeOptionTileCount(option) {
        const count = internal.tileCounts[option];
        if (typeof option === "number" && count !== undefined)
            return count;
        console.error("invalid option given:", option);
        return 9;
    }

    readonly property QtObject internal: QtObject {
        id: internal

        // The enumeration's values, as the document itself reads them.
        readonly property int optionExtraLarge: 4
        readonly property int optionLarge: 2
        readonly property int optionMedium: 1
        readonly property int optionSmall: 0
        readonly property int optionVeryLarge: 3
        // The tiles per page, by option.
        readonly property var tileCounts: [9, 25, 49, 100, 200]

        readonly property var currentRoom: App.clientService && App.clientService.roomModel
                                           ? App.clientService.roomModel.currentRoom : null
        // A quota that is no number counts as none set.
        readonly property int roomQuota: {
            const quota = internal.currentRoom ? Number(internal.currentRoom.maxVideoGridTiles) : 0;
            return isFinite(quota) ? Math.max(-1, Math.min(quota, 1000000)) : 0;
        }
        readonly property bool webCodecsAvailable: App.wasmSettings !== null && App.wasmSettings !== undefined
                                                   && App.wasmSettings.webCodecsAvailable
    }
}
