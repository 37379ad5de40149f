import QtQuick
import QtQuick.Controls as QtControls
import QtTest
import Zentra.Controls as Controls
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// What the interface's tests stand on: the test App with its fixtures and
// stand-ins, AppStub as the main window, and the check for unnamed controls.
TestCase {
    id: testCase

    name: "TestSetUp"
    when: windowShown

    function cleanup() {
        App.coreSettings.setting("Language").value = "en";
        App.devMode = false;
    }

    function test_real_models_from_the_fixtures() {
        compare(App.userModel.rowCount(), 3);
        compare(App.chatModel.rowCount(), 2);
        compare(App.platformManager.roomModel.rowCount(), 17);
        compare(App.meetingManager.meetingModel.rowCount(), 3);
        compare(App.coreSettings.setting("Language").value, "en");
        compare(App.appInfo.productDisplayName, "corvane");
        verify(App.bandwidthManager);
    }

    SignalSpy {
        id: viewStateSpy

        signalName: "viewStateChanged"
        target: App.appState
    }
    SignalSpy {
        id: devModeSpy

        signalName: "devModeChanged"
        target: App
    }

    function test_stand_ins_take_their_state_and_record_calls() {
        App.appState.viewState = AppState.Home;
        compare(App.appState.viewState, AppState.Home);
        compare(viewStateSpy.count, 1);
        compare(viewStateSpy.signalArguments[0][0], AppState.Home);
        App.devMode = true;
        compare(devModeSpy.count, 1);

        App.appState.clearCalls();
        App.appState.enterRoom();
        compare(App.appState.calls(), [{ method: "enterRoom", arguments: [] }]);
        App.systemUtilities.clearCalls();
        compare(App.systemUtilities.takeScreenshot(testCase.Window.window, "check"), "screenshot_check.png");
        const shots = App.systemUtilities.callsOf("takeScreenshot");
        compare(shots.length, 1);
        compare(shots[0].arguments[1], "check");
        verify(shots[0].arguments[0] === testCase.Window.window);
        App.clearCalls();
        App.shutdown();
        compare(App.callsOf("shutdown").length, 1);
    }

    Component {
        id: stub

        AppStub {
            id: app

            property alias probe: probe

            AppProbe {
                id: probe
            }
        }
    }

    function test_app_stub_is_the_main_window_of_its_components() {
        const document = createTemporaryObject(stub, testCase);
        verify(document.probe.seesApp);
        compare(document.probe.language, "en");
        App.coreSettings.setting("Language").value = "de";
        compare(document.probe.language, "de");
        document.darkTheme = true;
        verify(DesignTokens.isDarkTheme);
        document.accessibleTheme = true;
        verify(DesignTokens.tokenSet === DesignTokens.tokensA11yLight);
        document.destroy();
        wait(0);
    }

    Component {
        id: controls

        Column {
            property alias field: field
            property alias namedButton: namedButton
            property alias row: row
            property alias unnamedButton: unnamedButton

            Controls.Button {
                id: namedButton

                text: "Save"
            }
            Controls.Button {
                id: unnamedButton

                objectName: "unnamed"
            }
            Controls.Button {
                visible: false
            }
            Controls.Button {
                enabled: false
            }
            QtControls.TextField {
                id: field
            }
            Rectangle {
                id: row

                Accessible.role: Accessible.ListItem
                height: 20
                width: 100

                Accessible.onPressAction: {}
            }
            Rectangle {
                Accessible.role: Accessible.ListItem
                height: 20
                width: 100
            }
        }
    }

    function test_unnamed_controls_are_found() {
        // In the window's content: a TestCase itself is never visible.
        const column = createTemporaryObject(controls, testCase.Window.window.contentItem);
        verify(column.visible);
        const found = TestHelper.unnamedControls(column);
        compare(found.length, 3, found.join("\n"));
        verify(found[0].indexOf("Button") >= 0, found[0]);
        verify(found[1].indexOf("TextField") >= 0, found[1]);
        verify(found[2].indexOf("role " + Accessible.ListItem) >= 0, found[2]);
        column.unnamedButton.text = "Mute";
        column.field.Accessible.name = "Display name";
        column.row.Accessible.name = "Kitchen";
        compare(TestHelper.unnamedControls(column), []);
        compare(TestHelper.unnamedControls(null), ["(no item given)"]);
    }
}
