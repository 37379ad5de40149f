import QtQuick
import QtTest
import Zentra
import ZentraTest

// Every component and singleton of the module, through "import Zentra" alone,
// without a warning.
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
            return ["AFIInsight", "BaseContentStructure", "BaseExpandable", "BaseListItem", "BasePushView", "CRTShaderEffect",
                    "ColorOverlay", "ColumnSection", "ControlIndicatorIcon", "ControlIndicatorSwitch", "ControlRow", "Crosshair",
                    "DebugRectangle", "DialogLoader", "Divider", "DropShadow", "ExclusiveActiveItemGroup", "FPS", "Flickable",
                    "FlickableHelper", "FlickableItemLoader", "Flow", "FramelessWindowResizeHelper", "GeometryDebugOverlay",
                    "GradientControlBackground", "Icon", "ItemGrid", "ListItemColumn", "ListItemSingleLine", "ListItemTwoLine",
                    "ListView", "Mask", "MaskShaderEffect", "MobileDeviceUtils", "Mousetrap", "NativeTextContextMenu",
                    "NotificationChip", "Object", "ObjectModelLoader", "OpacityMask", "OverlayAFI", "OverlayFPS",
                    "OverlayItemLoader", "Panel", "RichText", "SVG", "SafeArea", "ScreenBreakpointHelper", "SelectableText",
                    "Shortcut", "StackView", "Text", "TextEdit", "TextInput", "VideoShaderEffect", "ViewController", "ZentraQA",
                    "ZentraWindowBase"].map(type => ({
                                                         tag: type,
                                                         type: type,
                                                         // What a component needs to be made at all.
                                                         body: {
                                                             "NativeTextContextMenu": "target: TextInput {}"
                                                         }[type] || ""
                                                     }));
        }

        function test_everyComponentIsCreated(data) {
            TestHelper.startMessageCapture();
            const object = Qt.createQmlObject("import Zentra\n" + data.type + " { " + data.body + " }", window.contentItem);
            verify(object !== null);
            object.destroy();
            wait(0);
            compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug:") && !message.startsWith("info:")), []);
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
