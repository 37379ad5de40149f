import QtQuick

// Left and right swipes on touch screens: one per gesture, re-armed once the
// horizontal velocity is back at 0.
DragHandler {
    id: root

    property bool acceptSwipe: true
    // Pixels per second.
    property real minSwipeVelocity: 0.8
    readonly property QtObject __swipe: QtObject {
        property bool armed: true
    }

    signal leftSwipe
    signal rightSwipe

    acceptedDevices: PointerDevice.TouchScreen
    target: null
    xAxis.enabled: true
    yAxis.enabled: false

    onCentroidChanged: {
        const velocity = centroid.velocity.x;
        if (velocity === 0) {
            __swipe.armed = true;
            return;
        }
        if (!acceptSwipe || !__swipe.armed || Math.abs(velocity) < minSwipeVelocity)
            return;
        __swipe.armed = false;
        if (velocity < 0)
            leftSwipe();
        else
            rightSwipe();
    }
}
