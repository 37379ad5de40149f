import QtQuick
import QtTest
import Corvane.UIKit
import Corvane.Util
import CorvaneTest

// Links activated in the design kit's rich and selectable texts take the one
// path of ExternalLink: web and mail links open, anything else is refused.
TestCase {
    id: testCase

    function cleanup() {
        OpenedUrls.clear();
    }
    function initTestCase() {
        OpenedUrls.install(["https", "file", "corvane"]);
    }

    function test_links_data() {
        return [{
                "tag": "rich text",
                "component": richComponent
            }, {
                "tag": "selectable text",
                "component": selectableComponent
            }];
    }
    function test_links(data) {
        const text = createTemporaryObject(data.component, testCase);
        TestHelper.startMessageCapture();
        text.linkActivated("https://corvane.example/help");
        text.linkActivated("file:///etc/passwd");
        text.linkActivated("corvane://join/room");
        const warnings = TestHelper.takeMessages().filter(m => m.indexOf("ExternalLink: refused") >= 0);
        compare(OpenedUrls.urls(), ["https://corvane.example/help"]);
        compare(warnings.length, 2, warnings.join("\n"));
    }

    Component {
        id: richComponent

        RichText {
            richText: "<a href=\"https://corvane.example/help\">help</a>"
        }
    }
    Component {
        id: selectableComponent

        SelectableText {
            htmlText: "<a href=\"https://corvane.example/help\">help</a>"
        }
    }
}
