import QtQuick
import QtTest
import Zentra

// What the library's start-up gives every document that imports Zentra.
TestCase {
    name: "Startup"

    property QScreen heldScreen: null

    function test_screenIsDeclarableButNotCreatable() {
        heldScreen = ZentraUtils.primaryScreen;
        verify(heldScreen !== null);
        compare(heldScreen, ZentraUtils.primaryScreen);
        let message = "";
        try {
            Qt.createQmlObject("import Zentra\nQScreen {}", this, "screen.qml");
        } catch (error) {
            message = error.qmlErrors.map(e => e.message).join("\n");
        }
        compare(message, "This type is not creatable from Qml");
    }

    function test_linkColourInEveryGroup() {
        const probe = createTemporaryQmlObject("import QtQuick\nItem {}", this);
        for (const group of [probe.palette.active, probe.palette.inactive, probe.palette.disabled])
            verify(Qt.colorEqual(group.link, "#0088cc"), String(group.link));
    }

    function test_singletonsOfAPlainImport() {
        compare(typeof FocusTool.focusNext, "function");
        compare(ZentraUtils.animationSpeedFactor, 1.0);
        compare(ZentraUtils.getOSInfo().indexOf("linux "), 0);
        // The same object at every use within one engine.
        const first = ZentraUtils;
        verify(first === ZentraUtils);
    }
}
