import QtQuick
import QtTest
import Corvane.Assets.Icons
import Corvane.UIKit

// An emoji picture at a device pixel ratio of 2 is decoded at twice its size.
Item {
    Window {
        id: window

        height: 100
        visible: true
        width: 100

        EmojiIcon {
            id: icon

            emojiIcon: EmojiIcons.assetLove
            size: 40
        }
    }

    TestCase {
        name: "EmojiIcon2x"
        when: windowShown

        function test_sharp_at_ratio_2() {
            compare(Screen.devicePixelRatio, 2);
            const image = icon.children[1].item;
            tryCompare(image, "status", Image.Ready);
            compare(image.sourceSize.width, 80);
            compare(image.sourceSize.height, 80);
            compare(image.width, 40);
        }
    }
}
