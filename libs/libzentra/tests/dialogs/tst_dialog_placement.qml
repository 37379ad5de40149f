import QtQuick
import QtQuick.Controls as QQC
import QtQuick.Templates as QQT
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// DialogBehavior on a bare pop-up: the style per device class, each placement
// rule with its numbers (safe-area margins set as the platform would), and the
// attached positioner's sides, pushes and following.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 300
        visible: true

        Item {
            id: overlayProbe

            readonly property Item overlay: QQC.Overlay.overlay
        }

        Rectangle {
            id: button

            width: 40
            height: 30
        }

        // Stands in for the dialog's panel: only its radius is set by the placement.
        Rectangle {
            id: panel

            radius: 8
        }

        // Open throughout: a closed pop-up reads its place as 0 after a change of
        // parent.
        QQT.Popup {
            id: popup

            closePolicy: QQT.Popup.NoAutoClose
            width: 100
            height: 80
            x: 7
            y: 9
        }

        DialogBehavior {
            id: behavior

            overlay: overlayProbe.overlay
            panel: panel
            popup: popup
        }
    }

    TestCase {
        name: "DialogPlacement"
        when: windowShown

        function init() {
            behavior.enabled = true;
            behavior.overlay = Qt.binding(() => overlayProbe.overlay);
            behavior.popup = popup;
            behavior.preferredStyleDesktop = DialogBehavior.PopupCentered;
            behavior.preferredStyleTablet = Qt.binding(() => behavior.preferredStyleDesktop);
            behavior.preferredStylePhone = Qt.binding(() => behavior.preferredStyleTablet);
            behavior.popoutTopCenteredYOffset = 0;
            behavior.bottomSheetPadding = 0;
            const a = behavior.attached;
            a.target = button;
            a.horizontalPreference = DialogStyleAttached.RightOrBottom;
            a.verticalPreference = DialogStyleAttached.RightOrBottom;
            a.horizontalStrategy = DialogStyleAttached.Push;
            a.verticalStrategy = DialogStyleAttached.Push;
            a.horizontalMargin = 0;
            a.verticalMargin = 0;
            a.overlayHorizontalMargin = 0;
            a.overlayVerticalMargin = 0;
            a.pointMode = false;
            a.targetOffset = Qt.point(0, 0);
            button.x = 0;
            button.y = 0;
            button.width = 40;
            button.height = 30;
            popup.margins = -1;
            popup.height = 80;
            verify(overlayProbe.overlay !== null);
            popup.open();
            tryVerify(() => popup.opened);
        }

        function cleanup() {
            Platform.forcedUIMode = Platform.UIModeAutomatic;
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 0, 0, 0);
        }

        function test_defaults() {
            compare(behavior.attached.horizontalPreference, DialogStyleAttached.RightOrBottom);
            compare(behavior.attached.verticalStrategy, DialogStyleAttached.Push);
            compare(behavior.attached.visuallyAttach, false);
            compare(DialogBehavior.Attached, 0);
            compare(DialogBehavior.BottomSheet, 4);
            compare(DialogStyleAttached.Center, 1);
            compare(DialogStyleAttached.Strict, 0);
        }

        function test_styleFollowsTheDeviceClass_data() {
            const D = DialogBehavior;
            return [
                { "tag": "desktop", "mode": Platform.UIModeDesktop, "tablet": -1, "phone": -1, "style": D.PopupCenteredTop },
                { "tag": "tablet inherits the desktop's", "mode": Platform.UIModeTablet, "tablet": -1, "phone": -1, "style": D.PopupCenteredTop },
                { "tag": "tablet's own", "mode": Platform.UIModeTablet, "tablet": D.Fullscreen, "phone": -1, "style": D.Fullscreen },
                { "tag": "phone inherits the tablet's", "mode": Platform.UIModePhone, "tablet": D.Fullscreen, "phone": -1, "style": D.Fullscreen },
                { "tag": "phone's own", "mode": Platform.UIModePhone, "tablet": D.Fullscreen, "phone": D.BottomSheet, "style": D.BottomSheet },
                { "tag": "desktop ignores the others", "mode": Platform.UIModeDesktop, "tablet": D.Fullscreen, "phone": D.BottomSheet, "style": D.PopupCenteredTop }
            ];
        }

        function test_styleFollowsTheDeviceClass(data) {
            behavior.preferredStyleDesktop = DialogBehavior.PopupCenteredTop;
            if (data.tablet >= 0)
                behavior.preferredStyleTablet = data.tablet;
            if (data.phone >= 0)
                behavior.preferredStylePhone = data.phone;
            Platform.forcedUIMode = data.mode;
            compare(behavior.currentStyle, data.style);
        }

        function test_rules_data() {
            const D = DialogBehavior;
            // Overlay 400 × 300, pop-up 100 × 80; safe-area margins left, top, right, bottom.
            return [
                { "tag": "full screen", "style": D.Fullscreen, "safe": [10, 20, 30, 40],
                  "rule": "fullscreen", "x": 0, "y": 0, "width": 400, "height": 300, "radius": 0 },
                { "tag": "centred", "style": D.PopupCentered, "safe": [10, 20, 30, 40],
                  "rule": "popup_centered", "x": 150, "y": 110, "width": 100, "height": 80 },
                { "tag": "centred, odd room rounded", "style": D.PopupCentered, "safe": [0, 0, 0, 0], "popupHeight": 79,
                  "rule": "popup_centered", "x": 150, "y": 111, "width": 100, "height": 79 },
                { "tag": "centred at the top", "style": D.PopupCenteredTop, "safe": [10, 20, 30, 40], "topOffset": 12,
                  "rule": "popup_centered_top", "x": 150, "y": 32, "width": 100, "height": 80 },
                { "tag": "bottom sheet above the safe area", "style": D.BottomSheet, "safe": [10, 20, 30, 40], "padding": 5,
                  "rule": "bottom_sheet", "x": 25, "y": 180, "width": 350, "height": 80 },
                { "tag": "bottom sheet without a bottom safe area keeps its padding", "style": D.BottomSheet, "safe": [10, 20, 30, 0], "padding": 5,
                  "rule": "bottom_sheet", "x": 25, "y": 215, "width": 350, "height": 80 },
                { "tag": "bottom sheet keeps the pop-up's margin", "style": D.BottomSheet, "safe": [0, 0, 0, 0], "margins": 6, "padding": 10,
                  "rule": "bottom_sheet", "x": 10, "y": 204, "width": 380, "height": 80 },
                { "tag": "attached", "style": D.Attached, "safe": [10, 20, 30, 40],
                  "rule": "attached", "x": 0, "y": 0, "width": 100, "height": 80 }
            ];
        }

        function test_rules(data) {
            TestHelper.setSafeAreaMargins(ZentraUtils, data.safe[0], data.safe[1], data.safe[2], data.safe[3]);
            compare(Platform.mobileDeviceUtils.safeArea.marginBottom, data.safe[3]);
            if (data.popupHeight)
                popup.height = data.popupHeight;
            if (data.margins)
                popup.margins = data.margins;
            behavior.popoutTopCenteredYOffset = data.topOffset || 0;
            behavior.bottomSheetPadding = data.padding || 0;
            behavior.preferredStyleDesktop = data.style;
            compare(behavior.placementRule, data.rule);
            compare(popup.parent, data.style === DialogBehavior.Attached ? button : overlayProbe.overlay);
            if (data.style !== DialogBehavior.Attached)
                verify(popup.modal);
            compare(popup.x, data.x);
            compare(popup.y, data.y);
            compare(popup.width, data.width);
            compare(popup.height, data.height);
            compare(panel.radius, data.radius !== undefined ? data.radius : 8);
        }

        function test_invalidAndDisabledLeaveThePopupAlone() {
            behavior.enabled = false;
            compare(behavior.placementRule, "");
            const own = Qt.point(popup.x, popup.y);
            behavior.overlay = null;
            behavior.enabled = true;
            compare(behavior.placementRule, "catch_invalid");
            compare(Qt.point(popup.x, popup.y), own);
            compare(popup.width, 100);
            behavior.overlay = overlayProbe.overlay;
            compare(behavior.placementRule, "popup_centered");
            behavior.popup = null;
            compare(behavior.placementRule, "catch_invalid");
            compare(Qt.point(popup.x, popup.y), own);
        }

        function test_attachedTargetHeight() {
            button.height = 30;
            compare(behavior.attachedTargetHeight, 0);
            behavior.preferredStyleDesktop = DialogBehavior.Attached;
            compare(behavior.attachedTargetHeight, 30);
            behavior.attached.target = null;
            compare(behavior.attachedTargetHeight, 0);
        }

        function test_attached_data() {
            const A = DialogStyleAttached;
            // Overlay 400 × 300, pop-up 100 × 80; the button's place and size,
            // then per axis the preference, strategy, margin and overlay margin;
            // expected: the pop-up's top left in the scene.
            return [
                { "tag": "below a button near the bottom, Push: pushed up to keep the margin",
                  "button": [180, 260, 40, 30], "v": [A.RightOrBottom, A.Push, 34, 8], "sceneY": 212 },
                { "tag": "below a button near the bottom, Strict: above the button",
                  "button": [180, 260, 40, 30], "v": [A.RightOrBottom, A.Strict, 34, 8], "sceneY": 176 },
                { "tag": "below a button with room, Strict: below",
                  "button": [180, 40, 40, 30], "v": [A.RightOrBottom, A.Strict, 34, 8], "sceneY": 74 },
                { "tag": "above a button at the top, Strict: below instead",
                  "button": [180, 10, 40, 30], "v": [A.LeftOrTop, A.Strict, 34, 8], "sceneY": 44 },
                { "tag": "above a button at the top, Push: pushed down to the margin",
                  "button": [180, 10, 40, 30], "v": [A.LeftOrTop, A.Push, 34, 8], "sceneY": 8 },
                { "tag": "centred on a button at the left edge: shifted right to the margin",
                  "button": [4, 100, 40, 30], "h": [A.Center, A.Push, 0, 8], "sceneX": 8 },
                { "tag": "centred on a button at the right edge: shifted left to the margin",
                  "button": [356, 100, 40, 30], "h": [A.Center, A.Push, 0, 8], "sceneX": 292 },
                { "tag": "right of a button, Push: its left edge plus the margin",
                  "button": [100, 100, 40, 30], "h": [A.RightOrBottom, A.Push, 40, 0], "sceneX": 140 },
                { "tag": "left of a button at the left edge, Strict: right of it",
                  "button": [20, 100, 40, 30], "h": [A.LeftOrTop, A.Strict, 40, 0], "sceneX": 60 },
                { "tag": "neither side fits, Strict: centred",
                  "button": [150, 100, 100, 30], "h": [A.LeftOrTop, A.Strict, 100, 0], "sceneX": 100, "popupWidth": 200 },
                { "tag": "point mode at the middle, centred both ways",
                  "button": [100, 100, 60, 40], "h": [A.Center, A.Push, 0, 0], "v": [A.Center, A.Push, 0, 0],
                  "point": [0.5, 0.5], "sceneX": 80, "sceneY": 80 },
                { "tag": "point mode at the bottom right corner, below and right of it",
                  "button": [100, 100, 60, 40], "h": [A.RightOrBottom, A.Push, 2, 0], "v": [A.RightOrBottom, A.Push, 2, 0],
                  "point": [1, 1], "sceneX": 162, "sceneY": 142 },
                { "tag": "a fractional target's scene place is rounded",
                  "button": [180, 259.6, 40, 30], "v": [A.RightOrBottom, A.Push, 34, 8], "offsetY": -48 }
            ];
        }

        function test_attached(data) {
            const a = behavior.attached;
            button.x = data.button[0];
            button.y = data.button[1];
            button.width = data.button[2];
            button.height = data.button[3];
            popup.width = data.popupWidth || 100;
            if (data.h) {
                a.horizontalPreference = data.h[0];
                a.horizontalStrategy = data.h[1];
                a.horizontalMargin = data.h[2];
                a.overlayHorizontalMargin = data.h[3];
            }
            if (data.v) {
                a.verticalPreference = data.v[0];
                a.verticalStrategy = data.v[1];
                a.verticalMargin = data.v[2];
                a.overlayVerticalMargin = data.v[3];
            }
            if (data.point) {
                a.pointMode = true;
                a.targetOffset = Qt.point(data.point[0], data.point[1]);
            }
            behavior.preferredStyleDesktop = DialogBehavior.Attached;
            compare(popup.parent, button);
            const scene = button.mapToItem(null, popup.x, popup.y);
            if (data.sceneX !== undefined)
                compare(scene.x, data.sceneX);
            if (data.sceneY !== undefined)
                compare(scene.y, data.sceneY);
            if (data.offsetY !== undefined)
                compare(popup.y, data.offsetY);
            popup.width = 100;
        }

        function test_attachedFollowsAMovingTarget() {
            const a = behavior.attached;
            a.verticalMargin = 34;
            button.x = 50;
            button.y = 40;
            behavior.preferredStyleDesktop = DialogBehavior.Attached;
            compare(button.mapToItem(null, popup.x, popup.y), Qt.point(50, 74));
            // Moved inside a parent that moves: no property of the behaviour
            // changes, only the polling notices. Two 16 ms ticks; the time allowed
            // is for a loaded machine.
            button.y = 200;
            tryVerify(() => button.mapToItem(null, popup.x, popup.y).y === 220, 1000);
            compare(popup.y, 20);
            button.x = 330;
            tryVerify(() => button.mapToItem(null, popup.x, popup.y).x === 300, 1000);
        }

        function test_attachedWithoutTarget() {
            button.y = 100;
            behavior.attached.verticalMargin = 30;
            behavior.preferredStyleDesktop = DialogBehavior.Attached;
            compare(popup.y, 30);
            behavior.attached.target = null;
            compare(behavior.placementRule, "attached");
            compare(popup.parent, overlayProbe.overlay);
            verify(popup.opened);
            compare(popup.x, 0);
            compare(popup.y, 0);
            behavior.attached.target = button;
            compare(popup.parent, button);
            compare(popup.y, 30);
        }

        function test_attachedFollowsThePopupsSize() {
            behavior.attached.verticalPreference = DialogStyleAttached.LeftOrTop;
            button.y = 200;
            behavior.preferredStyleDesktop = DialogBehavior.Attached;
            compare(popup.y, 30 - 80);
            popup.height = 120;
            compare(popup.y, 30 - 120);
        }
    }
}
