import QtQuick
import QtTest
import Zentra
import ZentraTest

// What needs real frames: the redraw enforcer keeps them coming, and the focus
// overlay's crosshair follows an item that moves every frame.
Item {
    id: root

    ZentraWindowBase {
        id: app

        property int frames: 0

        height: 200
        title: "redraw enforcer"
        visible: true
        width: 200
        windowUtils.windowInitialSize: Qt.size(200, 200)

        // Emitted by the render thread, handled here as a queued call.
        onFrameSwapped: ++frames

        Rectangle {
            anchors.fill: parent
            color: "#304050"
        }
    }

    ZentraWindow {
        id: moving

        property var distances: []

        height: 300
        title: "moving focus"
        visible: true
        width: 600

        onFrameSwapped: {
            if (overlay.item && mover.activeFocus)
                distances.push(Math.abs(overlay.item.children[2].x - mover.x));
        }

        OverlayAFI {
            id: overlay
        }

        Rectangle {
            id: mover

            color: "#a0a040"
            height: 40
            width: 40
            y: 100

            NumberAnimation on x {
                id: moverAnimation

                duration: 2000
                from: 0
                loops: Animation.Infinite
                running: false
                to: 400
            }
        }
    }

    TestCase {
        name: "WindowBaseFrames"
        when: windowShown

        function framesWithin(milliseconds) {
            app.frames = 0;
            wait(milliseconds);
            return app.frames;
        }

        function test_theRedrawEnforcerKeepsFramesComing() {
            // The invisible turning item of the window base.
            const enforcer = Array.from(app.contentItem.children).find(c => c.opacity === 0 && c.width === 1 && c.height === 1);
            verify(enforcer !== undefined);
            verify(!app.enableRedrawEnforcer);
            // Once the window has settled, half a second passes without frames.
            let idle = 0;
            tryVerify(() => (idle = framesWithin(500)) <= 2, 10000, "frames of an idle window in half a second: " + idle);
            // Frames keep coming however slow the machine is.
            app.enableRedrawEnforcer = true;
            app.frames = 0;
            tryVerify(() => app.frames >= 30, 30000, "frames with the enforcer: " + app.frames);

            app.enableRedrawEnforcer = false;
            const stoppedAt = enforcer.rotation;
            verify(stoppedAt !== 0);
            const after = framesWithin(500);
            verify(after <= idle + 2, "frames in half a second after it stopped: " + after);
            compare(enforcer.rotation, stoppedAt);
        }

        function test_theCrosshairFollowsAMovingItem() {
            overlay.active = true;
            tryVerify(() => overlay.item !== null);
            verify(TestHelper.activateWindow(moving));
            mover.forceActiveFocus();
            moving.distances = [];
            moverAnimation.running = true;
            tryVerify(() => moving.distances.length >= 20, 10000);
            moverAnimation.running = false;
            const sorted = moving.distances.slice().sort((a, b) => a - b);
            const median = sorted[sorted.length >> 1];
            // The crosshair is placed before each frame: at most a frame behind.
            verify(median < 40, "median distance " + median + " of " + moving.distances.join(","));
            verify(overlay.item.children[2].x > 0);
        }
    }
}
