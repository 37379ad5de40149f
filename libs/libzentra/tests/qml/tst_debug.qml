import QtQuick
import QtTest
import Zentra

// The console helpers of ZentraDebug.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600

        Item {
            id: placed
        }
        TextInput {
            id: password
            echoMode: TextInput.Password
            text: "s3cret-pass"
            Accessible.name: "password"
        }
    }

    TestCase {
        name: "ZentraDebug"
        when: windowShown

        function test_colorString() {
            compare(ZentraDebug.colorString("KEYCTRL"), "\x1b[40;37mKEYCTRL\x1b[m");
            compare(ZentraDebug.colorString("KEYCTRL", "black", "cyan"), "\x1b[46;30mKEYCTRL\x1b[m");
            compare(ZentraDebug.colorString("x", "nonsense", "nothing"), "\x1b[49;39mx\x1b[m");
        }

        function test_getProgressIndicatorString_data() {
            return [
                { tag: "0", progress: 0, length: undefined, text: "[··········]" },
                { tag: "0.99", progress: 0.99, length: undefined, text: "[|||||||||·]" },
                { tag: "1", progress: 1, length: undefined, text: "[||||||||||]" },
                { tag: "0.5 of 4", progress: 0.5, length: 4, text: "[||··]" },
                { tag: "below 0", progress: -0.5, length: undefined, text: "[··········]" },
                { tag: "above 1", progress: 3, length: undefined, text: "[||||||||||]" },
                { tag: "NaN", progress: NaN, length: undefined, text: "[··········]" },
            ];
        }

        function test_getProgressIndicatorString(data) {
            compare(ZentraDebug.getProgressIndicatorString(data.progress, data.length), data.text);
        }

        function test_getFamilyTree() {
            const tree = ZentraDebug.getFamilyTree(placed);
            compare(tree.length, 1);
            compare(tree[0], String(window.contentItem));
            compare(ZentraDebug.getFamilyTree(null).length, 0);
        }

        function test_logItemWarning() {
            ignoreWarning(/^look Item: QQuickItem\(0x[0-9a-f]+\) BaseUrl: undefined$/);
            ZentraDebug.logItemWarning("look", placed);
        }

        function test_listItemPropertiesKeepsSecretsHidden() {
            failOnWarning(/s3cret/);
            ZentraDebug.listItemProperties(password);
            compare(password.text, "s3cret-pass");
        }

        function test_defaults() {
            compare(ZentraDebug.debugOverlayOpacity, 0.3);
            compare(ZentraDebug.zentraQADefaultUpdateRate, 500);
            for (const name of ["debugFocusTool", "debugKeyboardControl", "debugKeyboardControlVerbose",
                    "debugLayoutBounds", "highlightLayerExclusions", "highlightTabExclusions", "loadAFIDebugger",
                    "runZentraQA"])
                compare(ZentraDebug[name], false, name);
            compare(ZentraDebug.ansiColorTable["cyan"], ["36", "46"]);
        }
    }
}
