import QtQuick
import QtQuick.Controls as QQC
import QtTest
import Zentra

// Icon: the glyph string drawn in the icon font at size pixels; visibility,
// the older synonyms and switches.
Item {
    id: root

    width: 400
    height: 200

    Component {
        id: iconComponent

        Icon {}
    }

    QQC.Control {
        id: surrounding

        font.family: "Roboto"
        font.pixelSize: 9
    }

    TestCase {
        name: "Icon"

        function make(properties) {
            const icon = createTemporaryObject(iconComponent, surrounding, properties);
            verify(icon);
            return icon;
        }

        function test_fontWhateverTheSurroundingFont_data() {
            return [
                { tag: "default size", properties: { name: "\uf101" }, size: 24 },
                { tag: "size 32", properties: { name: "\uf101", size: 32 }, size: 32 }
            ];
        }
        function test_fontWhateverTheSurroundingFont(data) {
            const icon = make(data.properties);
            compare(icon.iconFontFamily, "CorvaneIcons");
            compare(icon.font.family, "CorvaneIcons");
            compare(icon.fontInfo.family, "CorvaneIcons");
            compare(icon.font.pixelSize, data.size);
            compare(icon.fontInfo.pixelSize, data.size);
            compare(icon.text, "\uf101");
            // One glyph of the test font is one em wide, and the line one em high.
            fuzzyCompare(icon.implicitWidth, data.size, 0.1);
            fuzzyCompare(icon.implicitHeight, data.size, 0.1);
        }

        function test_visibility_data() {
            return [
                { tag: "a name", properties: { name: "\uf101" }, visible: true, sourceIsSet: true },
                { tag: "an empty name", properties: { name: "" }, visible: false, sourceIsSet: false },
                { tag: "nothing set", properties: {}, visible: false, sourceIsSet: false },
                { tag: "active false", properties: { name: "\uf101", active: false }, visible: false, sourceIsSet: true },
                { tag: "only source", properties: { source: "\uf102" }, visible: true, sourceIsSet: true }
            ];
        }
        function test_visibility(data) {
            const icon = make(data.properties);
            compare(icon.visible, data.visible);
            compare(icon.sourceIsSet, data.sourceIsSet);
        }

        function test_nameFollowsSourceUntilAssigned() {
            const icon = make({ source: "\uf101" });
            compare(icon.name, "\uf101");
            icon.source = "\uf102";
            compare(icon.text, "\uf102");
            icon.name = "\uf103";
            icon.source = "\uf104";
            compare(icon.text, "\uf103");
            compare(icon.name, "\uf103");
        }

        function test_colorizeChangesNothing() {
            const icon = make({ name: "\uf106", color: "red" });
            const before = [icon.color, icon.text, icon.visible, icon.implicitWidth, icon.font.family];
            icon.colorize = false;
            compare([icon.color, icon.text, icon.visible, icon.implicitWidth, icon.font.family], before);
        }

        function test_manyCharacters() {
            const name = "\uf101\uf102\uf103\uf104\uf105\uf106\uf107".repeat(100) + "text\u0000\uffff";
            const icon = make({ name: name });
            compare(icon.text, name);
            verify(icon.visible);
            verify(icon.implicitWidth >= 700 * 23.9, icon.implicitWidth);
        }
    }
}
