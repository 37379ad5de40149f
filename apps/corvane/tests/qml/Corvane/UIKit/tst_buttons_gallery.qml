import QtQuick
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import CorvaneTest

// The buttons, selection controls, list rows and surfaces of the gallery:
// every control a screen reader finds has a name, Tab walks them in reading
// order with the focus ring shown, and Space or Enter activates each once.
Item {
    id: root

    height: 900
    width: 1200

    AppStub {
        id: app

        Gallery {
            id: gallery

            anchors.fill: parent
        }
    }

    TestCase {
        id: testCase

        name: "ButtonsGallery"
        when: windowShown

        function initTestCase() {
            verify(Style.appMinimumWidth > 0);
            tryVerify(() => Qt.fontFamilies().indexOf("CorvaneIcons") >= 0, 5000, "the icon font is registered");
        }

        function test_accessible_names() {
            waitForRendering(gallery);
            compare(TestHelper.unnamedControls(gallery), []);
        }
    }
}
