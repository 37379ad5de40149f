import QtQuick
import QtTest
import Zentra
import Zentra.Controls
import ZentraTest

// DialogAlert: its parts shown only with content, the title's first focus,
// the action rows and their centring in a squeezed dialog.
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
            id: host

            anchors.fill: parent
        }
    }

    Component {
        id: alertComponent

        DialogAlert {
            description.text: "The connection to the room ends."
            dialogActions.primary: [
                Button {
                    text: "Cancel"
                    width: 60
                },
                Button {
                    text: "Leave"
                    width: 60
                }
            ]
            dialogActions.secondary: Button {
                text: "Help"
                width: 50
            }
            title.text: "Leave room?"
        }
    }

    Component {
        id: actionsComponent

        Item {
            property alias actions: actionsItem

            width: 300

            DialogActions {
                id: actionsItem

                bottomPadding: 4
                topPadding: 10

                primary: Rectangle {
                    height: 30
                    width: 80
                }
                secondary: Rectangle {
                    height: 44
                    width: 40
                }
            }
        }
    }

    TestCase {
        name: "DialogAlert"
        when: windowShown

        function openAlert(properties) {
            const alert = createTemporaryObject(alertComponent, host, properties || {});
            alert.popup.open();
            tryVerify(() => alert.isOpen && alert.popup.height > 0);
            return alert;
        }

        function initTestCase() {
            wait(0);
        }

        function init() {
            verify(TestHelper.activateWindow(zentraWindow));
            before.forceActiveFocus(Qt.TabFocusReason);
        }

        function test_partsAndFirstFocus() {
            const alert = openAlert();
            verify(alert.title.visible && alert.title.heading);
            verify(alert.title.activeFocus);
            verify(alert.title.activeFocusOnTab);
            verify(alert.description.visible);
            verify(!alert.icon.visible);
            compare(alert.panel.title, "Leave room?");
            compare(TestHelper.accessibleName(alert.panel), "Dialog, Leave room?");
            verify(alert.popup.modal);
            alert.icon.source = "\uf101";
            verify(alert.icon.visible);
            alert.title.text = "";
            verify(!alert.title.visible);
            compare(TestHelper.accessibleName(alert.panel), "Dialog");
        }

        function test_primaryRowCentredWhenSqueezed_data() {
            return [
                { "tag": "room enough: at the right edge", "preferred": 280, "squeezed": false },
                { "tag": "wider than the window: centred", "preferred": 600, "squeezed": true }
            ];
        }

        function test_primaryRowCentredWhenSqueezed(data) {
            const alert = openAlert({ "preferredWidth": data.preferred, "leftRightMargin": 10 });
            compare(alert.squeezedHorizontally, data.squeezed);
            compare(alert.popup.width, data.squeezed ? 380 : 280);
            const actions = alert.dialogActions;
            compare(actions.horizontalCenterPrimaryRow, data.squeezed);
            tryCompare(actions.primaryRow, "width", 120);
            compare(actions.width, alert.popup.width);
            compare(actions.primaryRow.x, data.squeezed ? Math.round((actions.width - 120) / 2) : actions.width - 120);
            compare(actions.secondaryRow.x, 0);
        }

        function test_actionsLayout() {
            const holder = createTemporaryObject(actionsComponent, host);
            const actions = holder.actions;
            compare(actions.width, 300);
            tryCompare(actions, "implicitHeight", 44 + 10 + 4);
            compare(actions.primaryRow.y, 10);
            compare(actions.secondaryRow.y, 10);
            compare(actions.primaryRow.x, 220);
            actions.horizontalCenterPrimaryRow = true;
            compare(actions.primaryRow.x, 110);
        }
    }
}
