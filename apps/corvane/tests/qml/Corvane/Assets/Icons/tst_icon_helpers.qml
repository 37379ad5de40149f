import QtQuick
import QtTest
import Corvane.Assets.Icons
import CorvaneTest

// Icon ids of the platform's toolbox records to glyphs, with what is logged;
// the icon names and the emoji pictures' addresses.
TestCase {
    name: "IconHelpers"

    function warningsOf(messages) {
        return messages.filter(m => m.startsWith("warning:"));
    }

    function test_icon_from_id_data() {
        const longId = "a".repeat(10000);
        return [
            { tag: "empty", id: "", glyph: "", warning: "" },
            { tag: "null", id: null, glyph: "", warning: "" },
            { tag: "undefined", id: undefined, glyph: "", warning: "" },
            { tag: "prefixed", id: "ic_mic_off", glyph: Icons.iconMicOff, warning: "" },
            { tag: "plain", id: "mic_off", glyph: Icons.iconMicOff, warning: "" },
            { tag: "alias", id: "ic_thumb_up", glyph: Icons.iconThumbUp, warning: "" },
            { tag: "trailing digit", id: "ic_wifi_calling_3", glyph: Icons.iconWifiCalling3, warning: "" },
            { tag: "leading digit", id: "3d_rotation", glyph: Icons.icon3dRotation, warning: "" },
            { tag: "words capitalised", id: "Mic_Off", glyph: Icons.iconMicOff, warning: "" },
            { tag: "capitals throughout", id: "MIC_OFF", glyph: "",
              warning: "icon not found! iconMICOFF ; iconId: MIC_OFF" },
            { tag: "unknown", id: "ic_no_such_icon", glyph: "",
              warning: "icon not found! iconNoSuchIcon ; iconId: ic_no_such_icon" },
            { tag: "prefix only", id: "ic_", glyph: "", warning: "icon not found! icon ; iconId: ic_" },
            { tag: "10,000 characters", id: longId, glyph: "",
              warning: "icon not found! icon" + "A" + "a".repeat(99) + " ; iconId: " + "a".repeat(100) },
            { tag: "space", id: "mic off", glyph: "", warning: "icon not found! iconMic off ; iconId: mic off" },
            { tag: "dash", id: "mic-off", glyph: "", warning: "icon not found! iconMic-off ; iconId: mic-off" },
            { tag: "outside ASCII", id: "m\u00efc_off", glyph: "",
              warning: "icon not found! iconM\u00efcOff ; iconId: m\u00efc_off" },
            { tag: "dot", id: "mic.off", glyph: "", warning: "icon not found! iconMic.off ; iconId: mic.off" },
            { tag: "markup", id: "<b>mic</b>", glyph: "",
              warning: "icon not found! icon<b>mic</b> ; iconId: <b>mic</b>" }
        ];
    }

    function test_icon_from_id(data) {
        TestHelper.startMessageCapture();
        const glyph = IconHelpers.iconFromId(data.id);
        const warnings = warningsOf(TestHelper.takeMessages());
        compare(glyph, data.glyph);
        if (data.glyph !== "")
            compare(glyph.length, 1, "one character of the icon font");
        compare(warnings, data.warning === "" ? [] : ["warning: " + data.warning]);
    }

    // Every name has one character of its own, from U+F101 on without a gap.
    function test_icon_names() {
        const names = TestHelper.propertyNames(Icons).filter(n => /^icon[0-9A-Z]/.test(n));
        compare(names.length, 2289);
        const codes = names.map(n => Icons[n].codePointAt(0)).sort((a, b) => a - b);
        compare(codes[0], 0xF101);
        compare(codes[codes.length - 1], 0xF101 + 2288);
        for (let i = 1; i < codes.length; ++i)
            compare(codes[i], codes[i - 1] + 1, "code point after " + codes[i - 1].toString(16));
        for (const n of ["iconCorvaneIcon", "iconCorvaneUpdateIcon", "iconZentra", "iconMiniWindowFilled",
                         "iconFuzzMonkey", "iconZoomOutMap", "iconSettings"])
            verify(names.indexOf(n) >= 0, n);
    }

    Component {
        id: imageComponent

        Image {}
    }

    function test_emoji_pictures_data() {
        const small = ["assetLike", "assetLove", "assetJoy", "assetAstonished", "assetApplause", "assetConfetti",
                       "assetTrophy", "assetGraduation"];
        const large = ["assetRaiseHand", "assetGift", "assetSnowflake", "assetStarGlowing", "assetChristmasTree",
                       "assetChristmasOrnament", "assetCandyCane", "assetCandyPeppermint", "assetLeafBrown"];
        return small.map(p => ({ tag: p, property: p, size: 96 }))
            .concat(large.map(p => ({ tag: p, property: p, size: 144 })));
    }

    function test_emoji_pictures(data) {
        const url = EmojiIcons[data.property];
        verify(url.startsWith(EmojiIcons.__baseUrl), url);
        const image = createTemporaryObject(imageComponent, this, { source: url });
        tryCompare(image, "status", Image.Ready);
        compare(image.implicitWidth, data.size);
        compare(image.implicitHeight, data.size);
    }

    function test_emoji_picture_names() {
        const names = TestHelper.propertyNames(EmojiIcons).filter(n => n.startsWith("asset"));
        compare(names.length, 17);
        compare(EmojiIcons.raiseHand, EmojiIcons.assetRaiseHand);
    }
}
