import QtQuick
import QtTest
import Corvane.Components
import CorvaneTest

// The status-row chip that switches to the mini window: there only while the
// mini window is available, named by its text, and a click asks the main
// window for the mini window.
Item {
    height: 200
    width: 300

    AppStub {
        id: app

        property int activations: 0

        function activateMiniWindowMode() {
            ++activations;
        }

        uiFeatureAccessManager: QtObject {
            property bool featureMiniWindowAvailable: false
        }

        ToolMenuChipMiniWindow {
            id: chipLoader

            x: 20
            y: 20
        }
    }

    TestCase {
        name: "MiniWindowChip"
        when: windowShown

        function test_chip_follows_the_feature_and_asks_for_the_mini_window() {
            verify(!chipLoader.item);
            verify(!chipLoader.visible);
            app.uiFeatureAccessManager.featureMiniWindowAvailable = true;
            verify(chipLoader.item);
            verify(chipLoader.visible);
            const chip = chipLoader.item;
            compare(chip.text, "Switch to floating mini window");
            compare(TestHelper.accessibleName(chip), "Switch to floating mini window");
            compare(TestHelper.unnamedControls(chipLoader), []);
            waitForRendering(chip);
            mouseClick(chip);
            compare(app.activations, 1);
            app.uiFeatureAccessManager.featureMiniWindowAvailable = false;
            verify(!chipLoader.item);
            compare(app.activations, 1);
        }
    }
}
