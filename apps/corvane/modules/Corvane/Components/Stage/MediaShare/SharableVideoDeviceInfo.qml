import QtQuick
import Zentra
import Corvane.UIKit
import ruzazu

// One offered device as the share views show it: its shown name, whether the
// media share's capture uses it, and whether it counts as shared. The shared
// look follows the selection only 100 ms late, so that tiles do not change
// while the menu is already closing.
Object {
    id: root

    property VideoDeviceInfo device: null
    readonly property bool isActivelySharedDevice: !!app.video && app.video.mediaShareInputEnabled && isSelectedDevice
                                                   && selectionDelay.value
    readonly property bool isSelectedDevice: !!device && !!app.video && app.video.screenCapture.device === device
    readonly property string name: {
        if (!device)
            return "";
        if (device.type === VideoDeviceInfo.Screen)
            return I18n.dTr("dialog", "tr_media_share_multiscreen_title").arg(screenNumber(device));
        return Utils.shownName(device.name);
    }

    // A screen's number for people: its index from 1.
    function screenNumber(screen) {
        return Number(screen.index) + 1;
    }

    DelayedFlag {
        id: selectionDelay

        delayOff: 0
        delayOn: 100
        targetValue: root.isSelectedDevice
    }
}
