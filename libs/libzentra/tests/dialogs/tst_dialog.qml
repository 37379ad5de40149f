import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// Dialog: its width against the room and the font scale, the open and close
// sequence, the back key and a release outside, focus given back, what lies
// behind it, and dialogs given bad surroundings.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow

        width: 400
        height: 300
        visible: true

        Button {
            id: before

            text: "Before"
        }

        Item {
            id: behind

            property bool behindDialog: DialogCheck.isBehindDialog

            y: 280
        }

        Item {
            id: dialogHost

            anchors.fill: parent
        }
    }

    Component {
        id: dialogComponent

        Dialog {
            id: dialog

            property int completions: 0
            property var flags: []
            readonly property Item insideButton: inside
            readonly property string triple: (isAboutToShow ? "1" : "0") + (isOpen ? "1" : "0") + (isAboutToHide ? "1" : "0")

            title: "Settings"

            onOpenCompleted: completions++
            onTripleChanged: flags.push(triple)

            Button {
                id: inside

                property bool behindDialog: DialogCheck.isBehindDialog

                objectName: "inside"
                text: "Inside"
            }
        }
    }

    Component {
        id: targetComponent

        Rectangle {
            width: 40
            height: 20
            x: 100
            y: 100
        }
    }

    TestCase {
        name: "Dialog"
        when: windowShown

        function makeDialog(properties) {
            return createTemporaryObject(dialogComponent, dialogHost, properties || {});
        }

        function openDialog(dialog) {
            dialog.popup.open();
            tryVerify(() => dialog.isOpen && !dialog.isAboutToShow);
        }

        function closeDialog(dialog) {
            dialog.popup.close();
            tryVerify(() => !dialog.isOpen && !dialog.isAboutToHide);
        }

        function findInside(dialog) {
            return dialog.insideButton;
        }

        // The activations the platform queued when the windows were shown are
        // delivered first: one arriving during a test takes focus away.
        function initTestCase() {
            wait(0);
        }

        function init() {
            verify(TestHelper.activateWindow(zentraWindow));
            before.forceActiveFocus(Qt.TabFocusReason);
            SystemFont.fontScaleFactor = 1;
            ZentraViewState.state = 0;
        }

        function cleanup() {
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 0, 0, 0);
            SystemFont.fontScaleFactor = 1;
        }

        function test_defaults() {
            const d = makeDialog();
            compare(d.preferredWidth, 280);
            compare(d.maximumWidth, Infinity);
            compare(d.colorOverlay, Qt.rgba(0, 0, 0, 0.65));
            verify(d.animatorOverlayOpacity instanceof NumberAnimation);
            verify(d.autoFocusPanelWhenOpened && d.closeOnBackKey && d.refocusPreviousFocusItemOnClose);
            compare(d.behavior.currentStyle, DialogBehavior.PopupCentered);
            compare(d.behavior.attached.target, d);
            compare(d.width, zentraWindow.width);
            compare(d.height, zentraWindow.height);
            verify(!d.panel.visible && !d.panel.enabled);
            verify(d.popup.modal);
            compare(d.triple, "000");
        }

        function test_width_data() {
            // Window 400 wide; safe-area margins left and right.
            return [
                { "tag": "preferred fits", "preferred": 280, "margin": 10, "safe": [0, 0], "scale": 1, "width": 280, "squeezed": false },
                { "tag": "wider than the room", "preferred": 500, "margin": 10, "safe": [5, 15], "scale": 1, "width": 360, "squeezed": true },
                { "tag": "font scale 1.5 widens", "preferred": 200, "margin": 0, "safe": [0, 0], "scale": 1.5, "width": 300, "squeezed": false },
                { "tag": "font scale 0.8 leaves it", "preferred": 200, "margin": 0, "safe": [0, 0], "scale": 0.8, "width": 200, "squeezed": false },
                { "tag": "font scale 0 leaves it", "preferred": 200, "margin": 0, "safe": [0, 0], "scale": 0, "width": 200, "squeezed": false },
                { "tag": "font scale 10: as wide as the room", "preferred": 200, "margin": 20, "safe": [0, 0], "scale": 10, "width": 360, "squeezed": true },
                { "tag": "font scale not applied", "preferred": 200, "margin": 0, "safe": [0, 0], "scale": 1.5, "apply": false, "width": 200, "squeezed": false },
                { "tag": "maximum width", "preferred": 300, "margin": 0, "safe": [0, 0], "scale": 1, "maximum": 250, "width": 250, "squeezed": true },
                { "tag": "a window smaller than its margins", "preferred": 280, "margin": 250, "safe": [0, 0], "scale": 1, "width": 0, "squeezed": true }
            ];
        }

        function test_width(data) {
            TestHelper.setSafeAreaMargins(ZentraUtils, data.safe[0], 0, data.safe[1], 0);
            SystemFont.fontScaleFactor = data.scale;
            const d = makeDialog({
                "preferredWidth": data.preferred,
                "leftRightMargin": data.margin,
                "applyFontScaleFactorToPreferredWidth": data.apply !== false,
                "maximumWidth": data.maximum || Infinity
            });
            openDialog(d);
            compare(d.popup.width, data.width);
            compare(d.squeezedHorizontally, data.squeezed);
            verify(d.popupMaxWidth >= 0 && d.popupMaxHeight >= 0);
            if (data.scale > 1 && data.apply !== false)
                compare(d.effectivePreferredWidth, data.preferred * data.scale);
            closeDialog(d);
        }

        function test_heightFollowsTheContentUpToTheRoom() {
            TestHelper.setSafeAreaMargins(ZentraUtils, 0, 20, 0, 10);
            const d = makeDialog({ "topBottomMargin": 15, "extraVerticalOffset": 5 });
            compare(d.popupMaxHeight, 300 - 30 - 5 - 30);
            openDialog(d);
            const inside = findInside(d);
            compare(d.popup.height, inside.height);
            inside.height = 1000;
            tryCompare(d.popup, "height", d.popupMaxHeight);
            closeDialog(d);
        }

        function test_openAndCloseSequence() {
            const d = makeDialog();
            d.flags = [];
            openDialog(d);
            compare(d.completions, 1);
            compare(d.behavior.placementRule, "popup_centered");
            verify(d.panel.visible && d.panel.enabled);
            // The panel is the pop-up's content, drawn where the pop-up is.
            compare(d.popup.contentItem, d.panel);
            tryVerify(() => d.panel.mapToItem(null, 0, 0).x === d.popup.x);
            tryVerify(() => d.panel.mapToItem(null, 0, 0).y === d.popup.y);
            compare(d.panel.width, d.popup.width);
            closeDialog(d);
            compare(d.flags, ["100", "110", "010", "011", "001", "000"]);
            compare(d.behavior.placementRule, "");
            verify(!d.panel.visible);
        }

        function test_backKey_data() {
            return [
                { "tag": "closes", "closeOnBackKey": true, "closes": true },
                { "tag": "closeOnBackKey false", "closeOnBackKey": false, "closes": false }
            ];
        }

        function test_backKey(data) {
            const d = makeDialog({ "closeOnBackKey": data.closeOnBackKey });
            openDialog(d);
            verify(findInside(d).activeFocus);
            keyClick(Qt.Key_Escape);
            if (data.closes)
                tryVerify(() => !d.isOpen);
            else
                verify(d.isOpen && !d.isAboutToHide);
            closeDialog(d);
        }

        function test_releaseOutsideCloses() {
            const d = makeDialog();
            openDialog(d);
            mouseClick(zentraWindow.contentItem, 5, 5);
            tryVerify(() => !d.isOpen);
        }

        function test_focusGoesBack_data() {
            return [
                { "tag": "back to the item before", "refocus": true, "viewChanges": false, "back": true },
                { "tag": "not after a change of view", "refocus": true, "viewChanges": true, "back": false },
                { "tag": "not when switched off", "refocus": false, "viewChanges": false, "back": false }
            ];
        }

        function test_focusGoesBack(data) {
            verify(before.activeFocus);
            const d = makeDialog({ "refocusPreviousFocusItemOnClose": data.refocus });
            openDialog(d);
            verify(findInside(d).activeFocus);
            if (data.viewChanges)
                ZentraViewState.state = 3;
            closeDialog(d);
            compare(before.activeFocus, data.back);
            if (data.back)
                compare(FocusTool.lastFocusReason, Qt.TabFocusReason);
        }

        function test_noPanelFocusWhenSwitchedOff() {
            const d = makeDialog({ "autoFocusPanelWhenOpened": false });
            openDialog(d);
            verify(!findInside(d).activeFocus);
            verify(before.activeFocus);
            closeDialog(d);
        }

        function test_whatLiesBehind() {
            const d = makeDialog();
            verify(!behind.behindDialog);
            openDialog(d);
            compare(zentraWindow.dialogCount, 1);
            verify(behind.behindDialog);
            verify(!findInside(d).behindDialog);
            closeDialog(d);
            compare(zentraWindow.dialogCount, 0);
            verify(!behind.behindDialog);
        }

        function test_accessibility() {
            const d = makeDialog();
            openDialog(d);
            compare(TestHelper.accessibleName(d.panel), "Dialog, Settings");
            compare(d.panel.Accessible.description, "Press Escape to close this dialog.");
            d.title = "";
            compare(TestHelper.accessibleName(d.panel), "Dialog");
            closeDialog(d);
        }

        function test_openedAndClosedInOneTurn() {
            const d = makeDialog();
            d.popup.open();
            d.popup.close();
            tryVerify(() => d.triple === "000" && !d.popup.visible);
            compare(zentraWindow.dialogCount, 0);
            verify(!behind.behindDialog);
            tryVerify(() => before.activeFocus);
            openDialog(d);
            closeDialog(d);
        }

        function test_openedBeforeItIsInAWindow() {
            const d = createTemporaryObject(dialogComponent, null);
            compare(d.overlay, null);
            ignoreWarning(new RegExp(".*cannot find any window to open popup in.*"));
            d.popup.open();
            compare(d.behavior.placementRule, d.isAboutToShow || d.isOpen ? "catch_invalid" : "");
            compare(zentraWindow.dialogCount, 0);
            d.parent = dialogHost;
            d.popup.close();
            tryVerify(() => d.triple === "000");
            openDialog(d);
            compare(d.behavior.placementRule, "popup_centered");
            compare(d.popup.x, Math.round((400 - d.popup.width) / 2));
            closeDialog(d);
        }

        function test_attachedTargetDestroyedWhileOpen() {
            const target = createTemporaryObject(targetComponent, zentraWindow.contentItem);
            const d = makeDialog();
            d.behavior.preferredStyleDesktop = DialogBehavior.Attached;
            d.behavior.attached.target = target;
            d.behavior.attached.verticalMargin = 24;
            openDialog(d);
            compare(d.popup.parent, target);
            compare(d.popup.y, 24);
            target.destroy();
            // It closes with its target, completely.
            tryVerify(() => d.triple === "000");
            verify(!d.popup.visible);
            compare(zentraWindow.dialogCount, 0);
            compare(d.behavior.placementRule, "");
            d.behavior.attached.target = d;
            // (Its window comes back once the toolkit's change is over: one turn.)
            wait(0);
            openDialog(d);
            compare(d.popup.parent, d);
            closeDialog(d);
        }
    }
}
