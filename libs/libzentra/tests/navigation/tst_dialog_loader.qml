import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// The dialog loader with a real dialog: loading opens, closing unloads only
// once the popup has closed, a second open loads nothing new, and a component
// that makes no dialog.
Item {
    id: root

    property int created: 0
    property int destroyed: 0
    // What happened to the dialog and the loader, in order.
    property var log: []

    width: 500
    height: 400

    ZentraWindow {
        id: window

        width: 500
        height: 400
        visible: true

        Item {
            id: button

            objectName: "opener"
            activeFocusOnTab: true
            width: 100
            height: 30
        }

        DialogLoader {
            id: loader

            property var openStates: []

            objectName: "settingsDialogLoader"
            sourceComponent: dialogComponent

            onIsOpenChanged: {
                openStates.push(isOpen);
                root.log.push("loader isOpen=" + isOpen);
            }
        }

        DialogLoader {
            id: wrongLoader

            objectName: "notADialogLoader"
            sourceComponent: Item {}
        }
    }

    Component {
        id: dialogComponent

        Dialog {
            // A closing that takes a while, as a styled dialog's does.
            property Transition slowExit: Transition {
                NumberAnimation {
                    duration: 150
                    property: "opacity"
                    to: 0
                }
            }

            title: "Settings"

            Component.onCompleted: {
                root.created++;
                popup.exit = slowExit;
            }
            Component.onDestruction: {
                root.destroyed++;
                root.log.push("destroyed");
            }
            onIsOpenChanged: root.log.push("dialog isOpen=" + isOpen)
        }
    }

    TestCase {
        name: "DialogLoader"
        when: windowShown

        function init() {
            root.created = 0;
            root.destroyed = 0;
            loader.openStates = [];
            root.log = [];
            verify(TestHelper.activateWindow(window));
        }

        function cleanup() {
            if (loader.dialog)
                loader.dialog.popup.close();
            tryVerify(() => !loader.active, 5000);
            wrongLoader.active = false;
        }

        function test_toggleTwice() {
            compare(loader.active, false);
            compare(loader.dialog, null);
            compare(loader.isOpen, false);

            loader.toggle();
            verify(loader.active);
            verify(loader.dialog !== null);
            verify(loader.isOpen);
            compare(root.created, 1);
            verify(loader.dialog.popup.visible);
            tryVerify(() => loader.dialog.isOpen, 5000, "the dialog opens");

            // While the popup closes the dialog stays; it goes once the popup
            // has reported closed (which the dialog's own isOpen follows).
            const dialog = loader.dialog;
            loader.toggle();
            verify(loader.active, "active until the popup has closed");
            verify(loader.dialog === dialog);
            verify(loader.isOpen);
            let sawClosing = false;
            tryVerify(() => {
                          if (loader.dialog !== null) {
                              sawClosing = true;
                              verify(loader.isOpen);
                              compare(root.destroyed, 0);
                          }
                          return !loader.active;
                      }, 5000, "the popup closes");
            verify(sawClosing);
            compare(loader.dialog, null);
            compare(loader.isOpen, false);
            tryCompare(root, "destroyed", 1, 5000);
            compare(loader.openStates, [true, false]);
            const closedAt = root.log.indexOf("dialog isOpen=false");
            verify(closedAt !== -1 && closedAt < root.log.indexOf("destroyed"), String(root.log));
        }

        function test_openWhileOpen() {
            loader.open();
            const dialog = loader.dialog;
            tryVerify(() => dialog.isOpen, 5000);
            loader.open();
            compare(loader.dialog, dialog);
            compare(root.created, 1);
            verify(dialog.isOpen);
            verify(dialog.popup.visible);
        }

        // The dialog's popup closing by itself unloads it too.
        function test_closedByThePopup() {
            loader.open();
            tryVerify(() => loader.dialog.isOpen, 5000);
            loader.dialog.popup.close();
            tryVerify(() => !loader.active, 5000);
            tryCompare(root, "destroyed", 1, 5000);
        }

        function test_closeWithNothingLoaded() {
            loader.close();
            compare(loader.active, false);
            compare(root.created, 0);
        }

        function test_componentWithoutDialog() {
            TestHelper.startMessageCapture();
            wrongLoader.open();
            const warnings = TestHelper.takeMessages().filter(message => message.startsWith("warning:"));
            compare(warnings.length, 1, String(warnings));
            verify(warnings[0].indexOf("notADialogLoader") !== -1, warnings[0]);
            verify(wrongLoader.active);
            verify(wrongLoader.item !== null);
            compare(wrongLoader.dialog, null);
            compare(wrongLoader.isOpen, false);
            // Closing and toggling find nothing to close; toggling opens again.
            wrongLoader.close();
            verify(wrongLoader.active);
        }
    }
}
