import QtQuick
import QtTest
import Zentra

// Dialogs announce themselves to their window through DialogRefCounter;
// DialogCheck.isBehindDialog follows the window's topmost dialog.
Item {
    id: root

    ZentraWindow {
        id: zentraWindow
        width: 400
        height: 300

        Item {
            id: mainContent
            property bool behind: DialogCheck.isBehindDialog

            Item {
                id: mainChild
                property bool behind: DialogCheck.isBehindDialog
            }
        }
        Item {
            id: firstDialog
            property bool behind: DialogCheck.isBehindDialog

            Item {
                id: insideFirst
                property bool behind: DialogCheck.isBehindDialog
            }
        }
        Item {
            id: secondDialog
            property bool behind: DialogCheck.isBehindDialog

            Item {
                id: insideSecond
                property bool behind: DialogCheck.isBehindDialog
            }
        }
        Item {
            id: wanderer
            property bool behind: DialogCheck.isBehindDialog
        }
    }

    Component {
        id: counterComponent
        DialogRefCounter {}
    }

    TestCase {
        name: "DialogTracking"

        function openCounter(item) {
            return createTemporaryObject(counterComponent, zentraWindow.contentItem, { item: item });
        }

        function init() {
            wanderer.parent = zentraWindow.contentItem;
            compare(zentraWindow.dialogCount, 0);
        }

        function test_theTopmostItemFollowsTheCounters() {
            const a = openCounter(firstDialog);
            compare(zentraWindow.dialogCount, 1);
            compare(zentraWindow.topmostPopupContentItem, firstDialog);
            const b = openCounter(secondDialog);
            compare(zentraWindow.dialogCount, 2);
            compare(zentraWindow.topmostPopupContentItem, secondDialog);

            b.item = null;
            compare(zentraWindow.topmostPopupContentItem, firstDialog);
            compare(zentraWindow.dialogCount, 2);

            // A goes: only B's null item is left, so nothing is topmost.
            a.destroy();
            tryCompare(zentraWindow, "dialogCount", 1);
            compare(zentraWindow.topmostPopupContentItem, null);
            b.destroy();
            tryCompare(zentraWindow, "dialogCount", 0);
        }

        function test_anItemSetAfterRegistrationTakesEffect() {
            const a = openCounter(null);
            compare(zentraWindow.topmostPopupContentItem, null);
            verify(!mainChild.behind);
            a.item = firstDialog;
            compare(zentraWindow.topmostPopupContentItem, firstDialog);
            verify(mainChild.behind);
            a.destroy();
            tryCompare(mainChild, "behind", false);
        }

        function test_behindTheDialogButNotInsideIt() {
            for (const item of [mainContent, mainChild, firstDialog, insideFirst])
                verify(!item.behind, "no dialog yet");
            const a = openCounter(firstDialog);
            verify(mainContent.behind);
            verify(mainChild.behind);
            verify(secondDialog.behind);
            verify(!firstDialog.behind, "the content item itself");
            verify(!insideFirst.behind);
            a.destroy();
            tryCompare(mainChild, "behind", false);
        }

        function test_theFirstOfTwoDialogsIsBehindTheSecondUntilItCloses() {
            const a = openCounter(firstDialog);
            verify(!insideFirst.behind);
            const b = openCounter(secondDialog);
            verify(insideFirst.behind);
            verify(firstDialog.behind);
            verify(!insideSecond.behind);
            b.destroy();
            tryCompare(insideFirst, "behind", false);
            verify(mainChild.behind);
            a.destroy();
            tryCompare(mainChild, "behind", false);
        }

        function test_reparentingUpdatesAtOnceAndLeavingTheSceneKeepsTheFlag() {
            const a = openCounter(firstDialog);
            verify(wanderer.behind);
            wanderer.parent = firstDialog;
            verify(!wanderer.behind, "inside the dialog now");
            wanderer.parent = zentraWindow.contentItem;
            verify(wanderer.behind);
            wanderer.parent = null;
            verify(wanderer.behind, "out of the scene: kept");
            a.destroy();
            tryCompare(zentraWindow, "dialogCount", 0);
            verify(wanderer.behind, "still out of the scene");
            wanderer.parent = zentraWindow.contentItem;
            verify(!wanderer.behind);
        }

        function test_aCounterInAnotherWindowDoesNotCount() {
            const plain = createTemporaryQmlObject("import QtQuick\nWindow {}", root);
            const c = createTemporaryObject(counterComponent, plain.contentItem, { item: firstDialog });
            compare(zentraWindow.dialogCount, 0);
            // Moved into the library's window it registers; moved out again it unregisters.
            c.parent = zentraWindow.contentItem;
            compare(zentraWindow.dialogCount, 1);
            compare(zentraWindow.topmostPopupContentItem, firstDialog);
            c.parent = plain.contentItem;
            compare(zentraWindow.dialogCount, 0);
            compare(zentraWindow.topmostPopupContentItem, null);
        }

        function test_aDestroyedDialogItemIsNoLongerTopmost() {
            const dialog = createTemporaryQmlObject("import QtQuick\nItem {}", zentraWindow.contentItem);
            const a = openCounter(dialog);
            compare(zentraWindow.topmostPopupContentItem, dialog);
            verify(mainChild.behind);
            dialog.destroy();
            tryCompare(zentraWindow, "topmostPopupContentItem", null);
            verify(!mainChild.behind);
            compare(a.item, null);
        }
    }
}
