import QtQuick
import QtQuick.Window
import QtTest
import Corvane.Assets.Icons
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The design system's smallest parts: spacers, dividers, icons, emoji icons
// and their animation, the logo, the corner masks and the style enumerations.
// Under Xvfb: the software scene graph keeps the textures of pictures past the
// end of the process (a finding of the leak check in Qt 6.4), OpenGL does not.
Item {
    id: root

    width: 400
    height: 400

    TestCase {
        id: testCase

        name: "StyleBase"
        when: windowShown

        // The main window creates Style first; here the test does.
        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }

        Component { id: emojiIcon; EmojiIcon {} }
        Component { id: animatedEmojiIcon; AnimatedEmojiIcon { emojiIcon: EmojiIcons.assetLove } }
        Component { id: radiusOverlay; RadiusOverlay { height: 100; width: 160 } }
        Component { id: cornerMask; ShapeCornerMask {} }
        Component { id: logo; LogoStock {} }

        function imageOf(icon) {
            const loader = icon.children[1];
            return loader.item;
        }

        function test_emoji_icon_data() {
            return [
                { tag: "glyph and image", name: Icons.iconMicOff, emoji: EmojiIcons.assetLike, glyph: true, image: false },
                { tag: "image only", name: "", emoji: EmojiIcons.assetLike, glyph: false, image: true },
                { tag: "glyph only", name: Icons.iconMicOff, emoji: "", glyph: true, image: false },
                { tag: "neither", name: "", emoji: "", glyph: false, image: false },
                { tag: "hidden item", name: "", emoji: EmojiIcons.assetLike, glyph: false, image: false, hidden: true }
            ];
        }

        function test_emoji_icon(data) {
            const icon = createTemporaryObject(emojiIcon, root, { name: data.name, emojiIcon: data.emoji, size: 40,
                                                                      visible: !data.hidden });
            compare(icon.width, 40);
            compare(icon.height, 40);
            compare(icon.children[0].visible, data.glyph && !data.hidden, "glyph");
            compare(icon.emojiIconIsSet, data.emoji !== "");
            const image = imageOf(icon);
            compare(!!image, data.image, "image");
            if (data.image) {
                tryCompare(image, "status", Image.Ready);
                compare(image.sourceSize.width, Math.ceil(40 * Screen.devicePixelRatio));
                compare(image.sourceSize.height, Math.ceil(40 * Screen.devicePixelRatio));
                compare(image.width, 40);
            }
        }

        // A missing picture leaves the item empty and keeps it usable; a second
        // item asking for it stays empty without another warning.
        function test_emoji_icon_missing_picture() {
            const missing = "qrc:/qt/qml/Corvane/Assets/Emojis/none.png";
            TestHelper.startMessageCapture();
            const icon = createTemporaryObject(emojiIcon, root, { emojiIcon: missing });
            const image = imageOf(icon);
            tryCompare(image, "status", Image.Error);
            const again = createTemporaryObject(emojiIcon, root, { emojiIcon: missing });
            compare(imageOf(again), null, "not tried again");
            wait(50);
            const warnings = TestHelper.takeMessages().filter(m => m.startsWith("warning:") && m.indexOf("none.png") >= 0);
            compare(warnings.length, 1, warnings.join("\n"));
            compare(icon.width, 24);
            icon.name = Icons.iconMicOff;
            verify(icon.children[0].visible);
            verify(!imageOf(icon), "the glyph replaces the picture");
        }

        Component {
            id: iconRow

            Row {
                property alias empty: empty
                Icon { id: empty; name: "" }
                Icon { name: Icons.iconMicOff }
            }
        }

        function test_empty_icon_takes_no_room() {
            const row = createTemporaryObject(iconRow, root);
            verify(!row.empty.visible);
            compare(row.implicitWidth, DesignTokens.sizeIconMedium);
            compare(row.children[1].color, Qt.color(DesignTokens.colorIconPrimary));
        }

        function test_animated_emoji_icon() {
            const icon = createTemporaryObject(animatedEmojiIcon, root);
            const finished = signalSpy.createObject(icon, { target: icon, signalName: "exitAnimationFinished" });
            tryCompare(icon, "opacity", 1, 5000, "the entrance runs on creation");
            tryCompare(icon, "scale", 1, 10000);

            // An exit interrupted by a new entrance: the entrance plays, no exit is reported.
            icon.startExitAnimation();
            const started = signalSpy.createObject(icon, { target: icon, signalName: "entranceAnimationStarted" });
            icon.restartEntranceAnimation();
            compare(started.count, 1);
            tryCompare(icon, "opacity", 1, 5000);
            tryCompare(icon, "scale", 1, 10000);
            compare(finished.count, 0);

            // A plain exit ends in one report.
            icon.startExitAnimation();
            finished.wait(10000);
            compare(finished.count, 1);
            compare(icon.opacity, 0);
        }

        Component { id: signalSpy; SignalSpy {} }

        function test_radius_overlay_data() {
            return [
                { tag: "radius 0", radius: 0, masks: 0 },
                { tag: "default", radius: undefined, masks: 4 },
                { tag: "radius 16", radius: 16, masks: 4 }
            ];
        }

        function test_radius_overlay(data) {
            const overlay = createTemporaryObject(radiusOverlay, root,
                                                  data.radius === undefined ? {} : { radius: data.radius });
            compare(overlay.active, data.masks > 0);
            if (data.masks === 0) {
                compare(overlay.item, null, "draws nothing");
                return;
            }
            // (Each mask's multisampled layer is a sibling item of its own.)
        const masks = Array.from(overlay.item.children).filter(c => c.radius !== undefined);
            compare(masks.length, 4);
            const r = overlay.radius;
            // bottom-left, top-left, top-right, bottom-right
            const expected = [[0, 100 - r, 0], [0, 0, 90], [160 - r, 0, 180], [160 - r, 100 - r, 270]];
            for (let i = 0; i < 4; ++i) {
                compare([masks[i].x, masks[i].y, masks[i].rotation], expected[i], "mask " + i);
                compare(masks[i].width, r);
                verify(masks[i].visible);
            }
        }

        function test_corner_mask_hidden_at_radius_0() {
            const mask = createTemporaryObject(cornerMask, root, { radius: 0 });
            verify(!mask.visible);
            mask.radius = 5;
            verify(mask.visible);
            compare(mask.width, 5);
            compare(mask.height, 5);
        }

        Component {
            id: dividers

            Item {
                property alias divider: divider
                property alias fullBleed: fullBleed
                width: 200
                height: 20
                DividerFullBleed { id: fullBleed }
                Divider { id: divider }
            }
        }

        function test_divider_data() {
            const s = DesignTokens.sizeSpacingSmall;
            return [
                { tag: "default padding", props: {}, x: s, width: 200 - 2 * s },
                { tag: "padding 0", props: { padding: 0 }, x: 0, width: 200 },
                { tag: "left and right", props: { leftPadding: 4, rightPadding: 10 }, x: 4, width: 186 }
            ];
        }

        function test_divider(data) {
            const item = createTemporaryObject(dividers, root);
            for (const key in data.props)
                item.divider[key] = data.props[key];
            compare(item.divider.x, data.x);
            compare(item.divider.width, data.width);
            compare(item.divider.height, DesignTokens.sizeHeightDividerBase);
            compare(item.fullBleed.width, 200);
            compare(item.divider.color, Qt.color(DesignTokens.colorBackgroundDividerBase));
            if (data.props.padding === 0)
                compare([item.divider.x, item.divider.width], [item.fullBleed.x, item.fullBleed.width], "spans like the full bleed");
        }

        Component { id: spacingXxxSmall; SpacingXxxSmall {} }
        Component { id: spacingXxSmall; SpacingXxSmall {} }
        Component { id: spacingXSmall; SpacingXSmall {} }
        Component { id: spacingSmall; SpacingSmall {} }
        Component { id: spacingMedium; SpacingMedium {} }
        Component { id: spacingLarge; SpacingLarge {} }
        Component { id: spacingXLarge; SpacingXLarge {} }

        function test_spacers_data() {
            return [
                { tag: "XxxSmall", component: spacingXxxSmall, token: "sizeSpacingXxxSmall" },
                { tag: "XxSmall", component: spacingXxSmall, token: "sizeSpacingXxSmall" },
                { tag: "XSmall", component: spacingXSmall, token: "sizeSpacingXSmall" },
                { tag: "Small", component: spacingSmall, token: "sizeSpacingSmall" },
                { tag: "Medium", component: spacingMedium, token: "sizeSpacingMedium" },
                { tag: "Large", component: spacingLarge, token: "sizeSpacingLarge" },
                { tag: "XLarge", component: spacingXLarge, token: "sizeSpacingXLarge" }
            ];
        }

        function test_spacers(data) {
            const spacer = createTemporaryObject(data.component, root);
            compare(spacer.width, DesignTokens[data.token]);
            compare(spacer.height, spacer.width);
        }

        function test_logo() {
            const item = createTemporaryObject(logo, root);
            compare(item.height, DesignTokens.sizeFontLarge);
            compare(item.width, Math.round(DesignTokens.sizeFontLarge * 4.8));
            verify(item.colorize);
            compare(item.color, Qt.color(DesignTokens.colorIconPrimary));
            tryVerify(() => item.item !== null, 5000, "the picture loads");
        }

        function test_component_style() {
            compare([ComponentStyle.ButtonShape.Custom, ComponentStyle.ButtonShape.Base, ComponentStyle.ButtonShape.Chip],
                    [0, 1, 2]);
            compare([ComponentStyle.ButtonType.Custom, ComponentStyle.ButtonType.Base, ComponentStyle.ButtonType.Accent,
                     ComponentStyle.ButtonType.Warning, ComponentStyle.ButtonType.Danger], [0, 1, 2, 3, 4]);
            compare([ComponentStyle.Checkable.CheckBox, ComponentStyle.Checkable.RadioButton], [0, 1]);
            compare([ComponentStyle.ListItem.Base, ComponentStyle.ListItem.Accordion, ComponentStyle.ListItem.Stage],
                    [0, 1, 2]);
        }
    }
}
