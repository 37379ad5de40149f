import QtQuick
import QtTest
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The waiting room's information card (compact rows, margins, the welcome
// note scrolling with its fades, shown literally) and the self user's
// camera card.
TestCase {
    id: testCase

    height: 700
    name: "WaitingView"
    when: windowShown
    width: 800

    function cleanup() {
        App.clientService.waitingRoomWelcomeNote = "";
        AppFixtures.setCurrentRoom({});
        app.video.faceVideoAspectRatio = 4 / 3;
        MediaFixtures.clearUsers();
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        MediaFixtures.clearUsers();
        TestHelper.startMessageCapture();
    }

    function card(width, height, properties) {
        const holder = createTemporaryObject(holderComponent, testCase.parent, {
                                                 "width": width,
                                                 "height": height
                                             });
        verify(holder);
        const info = holder.info;
        for (const key in properties || {})
            info[key] = properties[key];
        return info;
    }

    function part(info, name) {
        return findChild(info, "WaitingViewInfo " + name);
    }

    function test_compact_rows_data() {
        return [{
                "tag": "279 high: compact",
                "height": 279,
                "state": "compact",
                "title": DesignTokens.sizeFontMedium,
                "room": DesignTokens.sizeFontLarge,
                "hidden": [1, 3]
            }, {
                "tag": "280 high: small",
                "height": 280,
                "state": "small",
                "title": DesignTokens.sizeFontLarge,
                "room": DesignTokens.sizeFontXLarge,
                "hidden": [0, 2]
            }, {
                "tag": "just below the XS breakpoint: small",
                "height": ScreenBreakpoints.breakpointXS - 1,
                "state": "small",
                "title": DesignTokens.sizeFontLarge,
                "room": DesignTokens.sizeFontXLarge,
                "hidden": [0, 2]
            }, {
                "tag": "at the XS breakpoint: default",
                "height": ScreenBreakpoints.breakpointXS,
                "state": "",
                "title": DesignTokens.sizeFontXLarge,
                "room": DesignTokens.sizeFontXxLarge,
                "hidden": []
            }];
    }

    function test_compact_rows(data) {
        const info = card(600, data.height);
        compare(info.state, data.state);
        compare(part(info, "title").size, data.title);
        compare(part(info, "room name").size, data.room);
        for (let i = 0; i < 4; ++i)
            compare(part(info, "spacer " + i).visible, data.hidden.indexOf(i) < 0, "spacer " + i);
        compare(part(info, "busy indicator").size, data.state === "compact" ? DesignTokens.sizeIconSmall
                                                                            : DesignTokens.sizeIconMedium);
    }

    function test_margins_data() {
        return [{
                "tag": "480 wide: medium",
                "width": 480,
                "margin": DesignTokens.sizeSpacingMedium
            }, {
                "tag": "481 wide: large",
                "width": 481,
                "margin": DesignTokens.sizeSpacingLarge
            }];
    }

    function test_margins(data) {
        const info = card(data.width, 500);
        const column = part(info, "column");
        compare(column.x, data.margin);
        compare(column.width, data.width - 2 * data.margin);
    }

    function test_texts_and_room() {
        AppFixtures.setCurrentRoom({
                                       "id": "r1",
                                       "name": "<b>Board</b> & Co"
                                   });
        const info = card(600, 500);
        compare(part(info, "title").text, "You are in the waiting room of");
        compare(part(info, "room name").text, "<b>Board</b> & Co");
        compare(part(info, "room name").textFormat, Text.PlainText);
        compare(part(info, "description").text, "We have informed the moderator that you are waiting");
        compare(TestHelper.accessibleName(part(info, "busy indicator")), "Waiting for approval.");
        // No note: hidden, no room taken.
        verify(!part(info, "welcome note").visible);
        AppFixtures.setCurrentRoom({});
        compare(part(info, "room name").text, "");
    }

    // A long description wraps beside the busy indicator, which stays in the card.
    function test_description_wraps() {
        const info = card(300, 500);
        const row = part(info, "description row");
        const indicator = part(info, "busy indicator");
        const column = part(info, "column");
        verify(row.width <= column.width, row.width + " > " + column.width);
        verify(part(info, "description").lineCount > 1);
        const right = indicator.mapToItem(info, indicator.width, 0).x;
        verify(right <= info.width, right);
    }

    function test_note_is_literal_and_follows_the_service() {
        const info = card(600, 500);
        App.clientService.waitingRoomWelcomeNote = "<b>Welcome</b> <a href=\"https://example.org\">in</a>";
        const note = part(info, "welcome note");
        verify(note.visible);
        compare(note.textFormat, TextEdit.PlainText);
        compare(note.getText(0, note.length), "<b>Welcome</b> <a href=\"https://example.org\">in</a>");
        compare(note.x, Math.ceil(-DesignTokens.sizeIconMedium / 2));
        // The settings page's preview shows its own text.
        info.customMessageText = "Typed";
        compare(note.getText(0, note.length), "Typed");
    }

    function test_long_note_scrolls() {
        const info = card(600, 400);
        const flickable = info.flickable;
        const top = part(info, "top fade");
        const bottom = part(info, "bottom fade");
        // Short content: centred, no fades.
        verify(!top.show && !bottom.show);
        compare(flickable.contentHeight, 400);
        App.clientService.waitingRoomWelcomeNote = Array(400).fill("A line of the welcome note.").join("\n");
        tryVerify(() => flickable.contentHeight > 1000, 2000);
        verify(!top.show);
        verify(bottom.show);
        flickable.contentY = 200;
        verify(top.show && bottom.show);
        flickable.contentY = flickable.contentHeight - flickable.height;
        verify(top.show);
        verify(!bottom.show);
    }

    function test_huge_note() {
        const info = card(600, 400);
        App.clientService.waitingRoomWelcomeNote = "x".repeat(100000);
        const note = part(info, "welcome note");
        compare(note.length, 100000);
        tryVerify(() => info.flickable.contentHeight > info.height, 5000);
        verify(part(info, "bottom fade").show);
    }

    function test_camera_card_data() {
        return [{
                "tag": "4:3",
                "ratio": 4 / 3,
                "width": 267
            }, {
                "tag": "16:9",
                "ratio": 16 / 9,
                "width": 356
            }];
    }

    function test_camera_card(data) {
        app.video.faceVideoAspectRatio = data.ratio;
        app.add("me", {
                    "self": true
                });
        const element = createTemporaryObject(cameraComponent, testCase.parent);
        compare(element.height, 200);
        compare(element.width, data.width);
        verify(element.show);
        verify(element.visible);
        compare(element.style, UserVideoElement.Style.StyleWaitingRoomPreview);
        compare(element.user, app.selfUser);
    }

    function test_camera_card_hides() {
        const element = createTemporaryObject(cameraComponent, testCase.parent);
        // No self user.
        verify(!element.show);
        verify(!element.visible);
        app.add("me", {
                    "self": true
                });
        verify(element.show);
        compare(element.opacity, 1);
        app.add("me", {
                    "self": true,
                    "spectator": true
                });
        verify(!element.show);
        compare(element.opacity, 0);
        verify(!element.visible);
    }

    VideoTileAppStub {
        id: app
    }
    Component {
        id: holderComponent

        Item {
            readonly property alias info: infoItem

            WaitingViewInfo {
                id: infoItem
            }
        }
    }
    Component {
        id: cameraComponent

        WaitingViewUserVideoElement {}
    }
}
