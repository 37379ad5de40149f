import QtQuick
import Zentra
import ruzazu

// Turns the count of face-camera registrations into an open or closed camera:
// open 1000 ms after the count turns positive, closed 2000 ms after it drops
// to zero (at once on the web build). A count that returns in time cancels the
// pending change, so a camera handed from one view to the next stays open.
// The count never goes below zero: an unregistration without a registration
// is logged and ignored.
DelayedFlag {
    id: root

    property int __refCount: 0
    readonly property bool open: value
    readonly property int refCount: __refCount

    function register() {
        __refCount += 1;
    }

    function unregister() {
        if (__refCount <= 0) {
            console.warn("unregister of the face camera without a matching register; the count stays at 0");
            return;
        }
        __refCount -= 1;
    }

    delayOff: Platform.osWasm ? 0 : 2000
    delayOn: Platform.osWasm ? 0 : 1000
    targetValue: __refCount > 0
}
