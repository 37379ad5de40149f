import QtQuick
import QtTest
import Zentra

// Every component and singleton of this part of the module, through "import Zentra" alone.
Item {
    id: root

    ZentraWindow {
        id: window
        visible: true
        width: 800
        height: 600
    }

    TestCase {
        name: "Module"
        when: windowShown

        function test_everyComponentIsCreated_data() {
            return ["Object", "ExclusiveActiveItemGroup", "MobileDeviceUtils", "SafeArea", "ScreenBreakpointHelper",
                    "OverlayItemLoader", "OverlayFPS", "FPS", "DebugRectangle", "GeometryDebugOverlay", "Crosshair",
                    "Text", "TextEdit", "TextInput", "RichText", "SelectableText", "Shortcut"]
                .map(type => ({ tag: type, type: type }));
        }

        function test_everyComponentIsCreated(data) {
            const object = Qt.createQmlObject("import Zentra\n" + data.type + " {}", window.contentItem);
            verify(object !== null);
            object.destroy();
        }

        function test_everySingletonIsRead() {
            compare(Platform.actualOsLinux, true);
            compare(Utils.formatFileSize(2048), "2 KB");
            compare(ZentraConfig.enableListItemLayer, false);
            compare(ZentraViewState.state, 0);
            compare(LayoutTypes.toggle(0, 0, 1), 1);
            compare(ScreenBreakpoints.breakpointSM, 576);
            compare(ZentraDebug.debugLayoutBounds, false);
            compare(SystemFont.fontScaleFactor, 1);
            compare(ShortcutGlobals.modifier, "Ctrl+");
        }
    }
}
