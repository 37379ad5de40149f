import QtQuick
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.Util
import CorvaneTest
import ruzazu

// The speaker video's cross-fade between its two fading tiles, over real
// participants of App.userModel whose camera downstreams lead nowhere, with
// the recording stand-in of the user context dialog.
TestCase {
    id: testCase

    readonly property QtObject dialog: app.dialogStub

    height: 600
    name: "SpeakerVideos"
    when: windowShown
    width: 800

    function cleanup() {
        dialog.reset();
        app.speakerViewSettings.enableSpeakerVideoCrossfade = true;
        App.featureManager.allowDownstreamCutOff = false;
        MediaFixtures.clearUsers();
        verify(MediaFixtures.stopStreamManager());
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        TestHelper.startMessageCapture();
        MediaFixtures.startStreamManager();
        App.featureManager.allowDownstreamCutOff = true;
    }

    function speakerVideo(properties) {
        return createTemporaryObject(speakerComponent, testCase.parent, Object.assign({
                                                                                          "width": 480,
                                                                                          "height": 270
                                                                                      }, properties || {}));
    }

    function speaker(id) {
        return app.add(id, {
                           "name": "Speaker " + id.toUpperCase(),
                           "camera": true
                       });
    }

    function elements(item) {
        return [app.findNamed(item, "firstVideo"), app.findNamed(item, "secondVideo")];
    }

    function internalOf(item) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === "internal")
                return item.data[i];
        }
        return null;
    }

    function tiles(item) {
        return elements(item).filter(element => element.item !== null).length;
    }

    // Both fades over: only the active element has a tile.
    function settle(item) {
        const active = internalOf(item).activeVideo;
        for (const element of elements(item)) {
            if (element === active && element.show)
                tryCompare(element, "opacity", 1, 5000);
            else
                tryCompare(element, "item", null, 5000);
        }
    }

    function test_starts_empty() {
        const item = speakerVideo();
        const [first, second] = elements(item);
        compare(internalOf(item).activeVideo, first);
        compare(first.item, null);
        compare(second.item, null);
        compare(item.radiusOverlay.radius, DesignTokens.sizeRadiusLarge);
        verify(item.radiusOverlay.visible);
        verify(Qt.colorEqual(item.radiusOverlay.color, DesignTokens.colorBackgroundBase));
    }

    // Three quick changes alternate the elements; each new speaker fades in
    // while the previous one fades out, and faded-out tiles go.
    function test_three_quick_changes() {
        const users = [speaker("a"), speaker("b"), speaker("c")];
        const item = speakerVideo();
        const [first, second] = elements(item);
        const internal = internalOf(item);
        item.assignedUser = users[0];
        compare(internal.activeVideo, second);
        compare(second.user, users[0]);
        verify(second.show && !first.show);
        settle(item);
        compare(second.item.user, users[0]);
        const order = [first, second];
        for (let i = 1; i < 3; ++i) {
            const incoming = order[(i + 1) % 2];
            const outgoing = order[i % 2];
            item.assignedUser = users[i];
            compare(internal.activeVideo, incoming);
            compare(incoming.user, users[i]);
            compare(outgoing.user, users[i - 1], "the previous keeps its participant");
            verify(incoming.show && !outgoing.show);
            // Both tiles exist while the two fades run at once; no fade ends
            // before its time.
            compare(tiles(item), 2);
            wait(DesignTokens.timeDurationSlow / 3);
            compare(tiles(item), 2);
            settle(item);
            compare(tiles(item), 1);
            compare(incoming.item.user, users[i]);
        }
        // The tiles that faded out gave their downstreams back.
        tryVerify(() => MediaFixtures.fetchCount(users[0].videoFace) === 0 && MediaFixtures.fetchCount(
                      users[1].videoFace) === 0, 3000);
        compare(MediaFixtures.fetchCount(users[2].videoFace), 1);
    }

    function test_null_fades_out_and_unloads() {
        const user = speaker("a");
        const item = speakerVideo({
                                      "assignedUser": user
                                  });
        settle(item);
        compare(tiles(item), 1);
        item.assignedUser = null;
        const [first, second] = elements(item);
        verify(!first.show && !second.show);
        tryCompare(first, "item", null, 5000);
        tryCompare(second, "item", null, 5000);
        tryVerify(() => MediaFixtures.fetchCount(user.videoFace) === 0, 3000);
    }

    // Ten changes within one fade: never more than two tiles, and only the
    // last speaker's tile is left once the fades end.
    function test_ten_changes_within_one_fade() {
        const users = [speaker("a"), speaker("b"), speaker("c"), speaker("d")];
        const item = speakerVideo();
        let most = 0;
        for (let i = 0; i < 10; ++i) {
            item.assignedUser = users[i % users.length];
            most = Math.max(most, tiles(item));
            wait(10);
            most = Math.max(most, tiles(item));
        }
        verify(most <= 2, most);
        const last = users[9 % users.length];
        compare(internalOf(item).activeVideo.user, last);
        settle(item);
        compare(tiles(item), 1);
        compare(internalOf(item).activeVideo.item.user, last);
        tryVerify(() => users.every(user => MediaFixtures.fetchCount(user.videoFace) === (user === last ? 1 : 0)), 3000);
    }

    // What the component passes to its tiles.
    function test_tile_settings() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a"),
                                      "backgroundColor": "#123456",
                                      "enableNameLabel": false,
                                      "enableRecordingIndicator": false,
                                      "interactive": false
                                  });
        settle(item);
        const tile = internalOf(item).activeVideo.item;
        compare(tile.style, UserVideoElement.Style.StyleSpeakerViewPrimary);
        compare(tile.cropMaxDiffRatio, 2);
        verify(Qt.colorEqual(tile.backgroundColor, "#123456"));
        compare(tile.enableNameLabel, false);
        compare(tile.enableRecordingIndicator, false);
        compare(tile.interactive, false);
        compare(tile.contextDialogParent, item);
        compare(tile.width, 480);
        compare(tile.height, 270);
    }

    function test_radius_layer_mask() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        settle(item);
        item.enableRadiusLayerMask = true;
        compare(item.radiusOverlay.visible, false);
        for (const element of elements(item))
            compare(element.enableRadiusLayerMask, true);
        compare(internalOf(item).activeVideo.item.enableRadiusLayerMask, true);
    }

    function test_radius_changes_both_tiles() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        settle(item);
        item.assignedUser = speaker("b");
        item.radiusOverlay.radius = 4;
        for (const element of elements(item)) {
            compare(element.radius, 4);
            if (element.item)
                compare(element.item.radius, 4);
        }
        settle(item);
        compare(internalOf(item).activeVideo.item.radius, 4);
    }

    // The default sets no bound: the state icon keeps the tile's own size.
    function test_user_state_icon_size() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        settle(item);
        const tile = internalOf(item).activeVideo.item;
        const overlay = app.findNamed(tile, "userStateOverlay");
        const ownSize = Math.max(tile.width * tile.iconSizeFactor, DesignTokens.sizeIconXSmall);
        compare(overlay.iconSize, ownSize);
        item.userStateIconSize = 12;
        compare(overlay.iconSize, 12);
    }

    // A right click on either tile opens the dialog at the speaker video.
    function test_context_dialog() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        settle(item);
        mouseClick(item, 200, 100, Qt.RightButton);
        tryCompare(dialog, "isOpen", true, 3000);
        compare(dialog.targetItem, item);
        compare(dialog.user.id, "a");
        dialog.reset();
        item.assignedUser = speaker("b");
        settle(item);
        compare(internalOf(item).activeVideo, elements(item)[0]);
        mouseClick(item, 200, 100, Qt.RightButton);
        tryCompare(dialog, "isOpen", true, 3000);
        compare(dialog.targetItem, item);
        compare(dialog.user.id, "b");
    }

    // Without cross-fading the shown tile takes the next speaker in place.
    function test_without_crossfade() {
        app.speakerViewSettings.enableSpeakerVideoCrossfade = false;
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        const [first, second] = elements(item);
        settle(item);
        const tile = first.item;
        item.assignedUser = speaker("b");
        compare(internalOf(item).activeVideo, first);
        compare(first.item, tile);
        compare(tile.user.id, "b");
        compare(second.item, null);
    }

    function test_accessibility() {
        const item = speakerVideo({
                                      "assignedUser": speaker("a")
                                  });
        settle(item);
        compare(TestHelper.unnamedControls(item), []);
    }

    VideoTileAppStub {
        id: app

        readonly property SpeakerViewSettings speakerViewSettings: SpeakerViewSettings {}
    }
    Component {
        id: speakerComponent

        SpeakerVideo {}
    }
}
