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
        const allowed = [GridSizeOptions.Small];
        if (quota > 0) {
            if (quota >= 25)
                allowed.push(GridSizeOptions.Medium);
            if (quota >= 49)
                allowed.push(GridSizeOptions.Large);
            if (quota >= 100)
                allowed.push(GridSizeOptions.VeryLarge);
            if (quota >= 200)
                allowed.push(GridSizeOptions.ExtraLarge);
        } else if (quota === 0) {
            allowed.push(GridSizeOptions.Medium, GridSizeOptions.Large, GridSizeOptions.VeryLarge);
        }
        return allowed.filter(option => visible.indexOf(option) >= 0);
    }
    // The options a user may see on this platform, smallest first.
    readonly property var visibleGridSizeOptions: {
        const options = [GridSizeOptions.Small, GridSizeOptions.Medium];
        if (!(Platform.osWasm && !internal.webCodecsAvailable))
            options.push(GridSizeOptions.Large);
        if (Platform.osWasm)
            return options;
        options.push(GridSizeOptions.VeryLarge);
        if (internal.roomQuota >= 200)
            options.push(GridSizeOptions.ExtraLarge);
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
        switch (option) {
        case GridSizeOptions.Small:
            return 9;
        case GridSizeOptions.Medium:
            return 25;
        case GridSizeOptions.Large:
            return 49;
        case GridSizeOptions.VeryLarge:
            return 100;
        case GridSizeOptions.ExtraLarge:
            return 200;
        }
        console.error("invalid option given:", option);
        return 9;
    }

    readonly property QtObject internal: QtObject {
        id: internal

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
