import QtQuick
import QtMultimedia
import QtTest
import Corvane.Components
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The shared media element over real participants of App.userModel whose
// screen downstreams run against the fixtures' relay (which answers when the
// test releases a stream) or a media-service address that never answers, with
// generated frames on the participants' real decoders.
TestCase {
    id: testCase

    height: 600
    name: "MediaVideoElement"
    when: windowShown
    width: 800

    function cleanup() {
        App.featureManager.allowDownstreamCutOff = false;
        App.streamManager.enableVideoDownstreams = true;
        App.streamManager.selfVideoDownstreamEnabled = false;
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.NoStream;
        AppFixtures.setRelayUpstream("screen", "");
        App.devMode = false;
        app.useMediaServerVideo = true;
        MediaFixtures.clearUsers();
        MediaFixtures.stopRelay();
        verify(MediaFixtures.stopStreamManager());
        compare(TestHelper.takeMessages().filter(message => !message.startsWith("debug")), []);
    }

    function init() {
        TestHelper.startMessageCapture();
        MediaFixtures.startStreamManager();
        App.featureManager.allowDownstreamCutOff = true;
    }

    function element(properties) {
        return createTemporaryObject(elementComponent, testCase.parent, Object.assign({
                                                                                          "width": 400,
                                                                                          "height": 300
                                                                                      }, properties || {}));
    }

    // A participant sharing on the relay, under the stream id "screen-<id>".
    function sharer(id, fields) {
        return app.add(id, Object.assign({
                                             "name": "Ann Lee",
                                             "screenUrl": MediaFixtures.relayUrl("screen-" + id)
                                         }, fields || {}));
    }

    // Waits until |user|'s screen downstream is open (its decoder exists).
    function decoderOf(user) {
        tryVerify(() => !!user.videoScreen && user.videoScreen.videoDecoder !== null, 5000, "decoder");
        return user.videoScreen.videoDecoder;
    }

    function goLive(user) {
        tryVerify(() => MediaFixtures.relayMessageCount() > 0, 5000, "the stream request");
        MediaFixtures.releaseRelayStream("screen-" + user.id);
        tryCompare(user.videoScreen.videoDownstream, "status", SkarnStream.Live, 5000);
    }

    function internalOf(item) {
        for (let i = 0; i < item.data.length; ++i) {
            if (item.data[i].objectName === "internal")
                return item.data[i];
        }
        return null;
    }

    function named(item, objectName) {
        return app.findNamed(item, objectName);
    }

    function highCount(user) {
        return MediaFixtures.refCount(user.videoScreen.streamQualitySelector.highQualityRefCounter);
    }

    function mediumCount(user) {
        return MediaFixtures.refCount(user.videoScreen.streamQualitySelector.mediumQualityRefCounter);
    }

    // -- What is shown, by readiness and liveness ----------------------------

    function test_ready_and_live_data() {
        return [{
                "tag": "not ready, not live",
                "ready": false,
                "live": false
            }, {
                "tag": "not ready, live",
                "ready": false,
                "live": true
            }, {
                "tag": "ready, not live",
                "ready": true,
                "live": false
            }, {
                "tag": "ready, live",
                "ready": true,
                "live": true
            }];
    }

    function test_ready_and_live(data) {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        if (data.live)
            goLive(user);
        if (data.ready)
            MediaFixtures.publishFrame(decoder, 640, 480);
        const output = named(item, "mediaOutput");
        tryCompare(output, "readyToShow", data.ready, 5000);
        tryCompare(item.videoOutput, "opacity", data.ready ? 1 : 0, 5000);
        compare(internalOf(item).isStreamLive, data.live);
        compare(output.videoVisible, data.live, "picture surface");
        compare(named(item, "nameLabel").active, data.ready, "name label");
        compare(named(item, "borderLayer").visible, data.ready, "border");
        compare(item.busyIndicator.visible, !(data.ready && data.live), "busy indicator");
    }

    // The stream drops while the picture is shown: the surface goes, the
    // busy indicator comes, border and label stay.
    function test_stream_drops() {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        goLive(user);
        MediaFixtures.publishFrame(decoder, 640, 480);
        tryCompare(item.busyIndicator, "visible", false, 5000);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        MediaFixtures.stopRelay();
        tryCompare(item.busyIndicator, "visible", true, 5000);
        compare(named(item, "mediaOutput").videoVisible, false);
        compare(item.videoOutput.opacity, 1);
        verify(named(item, "borderLayer").visible);
        verify(named(item, "nameLabel").active);
    }

    // -- Whether the stream is live -------------------------------------------

    function test_remote_liveness() {
        const relayUser = sharer("a");
        const silentUser = app.add("b", {
                                       "screenUrl": MediaFixtures.silentStreamUrl()
                                   });
        const relayItem = element({
                                      "user": relayUser
                                  });
        const silentItem = element({
                                       "user": silentUser
                                   });
        decoderOf(relayUser);
        compare(silentUser.videoScreen.videoDownstream, null);
        verify(silentUser.videoScreen.streamState !== StreamState.Live);
        compare(internalOf(silentItem).isStreamLive, false, "neither live");
        compare(internalOf(relayItem).isStreamLive, false, "relay not yet live");
        goLive(relayUser);
        compare(internalOf(relayItem).isStreamLive, true, "relay live");
        compare(internalOf(silentItem).isStreamLive, false);
    }

    // The self user's liveness follows the screen upstream while self video
    // downstreams are off, and the own screen downstream while they are on.
    function test_self_liveness() {
        const self = app.add("me", {
                                 "self": true,
                                 "screenUrl": MediaFixtures.silentStreamUrl()
                             });
        const item = element({
                                 "user": self
                             });
        const internal = internalOf(item);
        compare(internal.capture, app.video.screenCapture);
        compare(internal.isStreamLive, false, "no upstream");
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        compare(internal.isStreamLive, true, "media-service upstream");
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Starting;
        compare(internal.isStreamLive, false);
        const relay = AppFixtures.setRelayUpstream("screen", MediaFixtures.relayUrl("self-up"));
        compare(internal.isStreamLive, false, "relay upstream not live");
        // The relay stream connects by itself.
        tryVerify(() => MediaFixtures.relayMessageCount() > 0, 5000, "the upstream request");
        MediaFixtures.releaseRelayStream("self-up");
        tryCompare(relay, "status", SkarnStream.Live, 5000);
        compare(internal.isStreamLive, true, "relay upstream");
        // With self video downstreams on, the upstreams no longer count: the
        // own downstream (not open here) does.
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        App.streamManager.selfVideoDownstreamEnabled = true;
        compare(internal.isStreamLive, false, "own downstream not live");
        App.streamManager.selfVideoDownstreamEnabled = false;
        compare(internal.isStreamLive, true);
        // A remote participant's liveness never follows the upstreams.
        item.user = sharer("a");
        compare(internal.capture, null);
        compare(internal.isStreamLive, false);
    }

    // The self user's share capture is shown once it has a frame.
    function test_self_capture_shown() {
        const self = app.add("me", {
                                 "self": true,
                                 "screenUrl": MediaFixtures.silentStreamUrl()
                             });
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        const item = element({
                                 "user": self
                             });
        MediaFixtures.publishFrame(app.video.screenCapture, 800, 600);
        tryCompare(item.busyIndicator, "visible", false, 5000);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        compare(named(item, "mediaOutput").contentRect, Qt.rect(0, 0, 400, 300));
    }

    // The platform lists the self user's share as an upstream only: without a
    // screen downstream medium of its own, the self user's share is live with
    // its upstream and shows its capture without the busy indicator.
    function test_self_share_without_an_own_downstream() {
        const self = app.add("me", {
                                 "self": true
                             });
        compare(self.videoScreen, null);
        const item = element({
                                 "user": self
                             });
        const internal = internalOf(item);
        MediaFixtures.publishFrame(app.video.screenCapture, 800, 600);
        compare(internal.isStreamLive, false, "no upstream");
        verify(item.busyIndicator.visible);
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        compare(internal.isStreamLive, true, "media-service upstream");
        tryCompare(item.busyIndicator, "visible", false, 5000);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Starting;
        compare(internal.isStreamLive, false);
        verify(item.busyIndicator.visible);
        // With self video downstreams on, the own downstream (there is none) counts.
        App.streamManager.videoScreenUpstreamHandler.state = StreamState.Live;
        App.streamManager.selfVideoDownstreamEnabled = true;
        compare(internal.isStreamLive, false);
        App.streamManager.selfVideoDownstreamEnabled = false;
        compare(internal.isStreamLive, true);
    }

    // -- Downstream and quality counts --------------------------------------

    function test_counts_data() {
        return [{
                "tag": "high",
                "quality": StreamQuality.HighQuality,
                "high": 1,
                "medium": 0
            }, {
                "tag": "medium",
                "quality": StreamQuality.MediumQuality,
                "high": 0,
                "medium": 1
            }, {
                "tag": "low",
                "quality": StreamQuality.LowQuality,
                "high": 0,
                "medium": 0
            }, {
                "tag": "relay video only",
                "quality": StreamQuality.HighQuality,
                "mediaServer": false,
                "high": 0,
                "medium": 0
            }];
    }

    function test_counts(data) {
        app.useMediaServerVideo = data.mediaServer !== false;
        const user = sharer("a");
        const other = sharer("b");
        const item = element({
                                 "user": user,
                                 "requestStreamQuality": data.quality
                             });
        decoderOf(user);
        compare(MediaFixtures.fetchCount(user.videoScreen), 1);
        compare(highCount(user), data.high);
        compare(mediumCount(user), data.medium);
        item.visible = false;
        tryVerify(() => MediaFixtures.fetchCount(user.videoScreen) === 0, 3000, "hidden");
        compare(highCount(user) + mediumCount(user), 0);
        item.visible = true;
        compare(MediaFixtures.fetchCount(user.videoScreen), 1, "shown again");
        item.user = other;
        tryVerify(() => MediaFixtures.fetchCount(user.videoScreen) === 0, 3000, "user changed");
        compare(highCount(user) + mediumCount(user), 0);
        compare(MediaFixtures.fetchCount(other.videoScreen), 1);
        compare(highCount(other), data.high);
        compare(mediumCount(other), data.medium);
        item.destroy();
        tryVerify(() => MediaFixtures.fetchCount(other.videoScreen) === 0, 3000, "destroyed");
        compare(highCount(other) + mediumCount(other), 0);
    }

    // -- Fading -----------------------------------------------------------

    function test_fade_in_and_vanish() {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        goLive(user);
        const seen = [];
        const record = () => seen.push(item.videoOutput.opacity);
        item.videoOutput.opacityChanged.connect(record);
        MediaFixtures.publishFrame(decoder, 640, 480);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        verify(seen.some(value => value > 0 && value < 1), "animated: " + seen.join(" "));
        compare(named(item, "mediaOutput").readyToShow, true);
        // A fill mode that stretches the 4:3 picture to 16:9: not ready, gone at once.
        item.height = 225;
        item.fillMode = VideoOutput.Stretch;
        tryCompare(named(item, "mediaOutput"), "readyToShow", false, 3000);
        compare(item.videoOutput.opacity, 0, "no animation");
        compare(item.busyIndicator.visible, true);
        compare(named(item, "nameLabel").active, false);
        compare(named(item, "borderLayer").visible, false);
        item.videoOutput.opacityChanged.disconnect(record);
    }

    // -- Border, control layer, name label ----------------------------------

    function test_border_data() {
        return [{
                "tag": "outside",
                "rect": [-1, 37, 402, 227],
                "extra": 2,
                "visible": true
            }, {
                "tag": "on the edge",
                "outside": false,
                "rect": [0, 38, 400, 225],
                "extra": 0,
                "visible": true
            }, {
                "tag": "not floating",
                "floating": false,
                "rect": [-1, 37, 402, 227],
                "extra": 2,
                "visible": false
            }, {
                "tag": "no border",
                "showBorder": false,
                "rect": [-1, 37, 402, 227],
                "extra": 2,
                "visible": false
            }, {
                "tag": "square",
                "radius": 0,
                "rect": [-1, 37, 402, 227],
                "extra": 2,
                "visible": true
            }];
    }

    // A 16:9 picture letterboxed in 400 x 300 covers 0, 37.5, 400 x 225.
    function test_border(data) {
        const user = sharer("a");
        const item = element({
                                 "user": user,
                                 "displayVideoBorderOutside": data.outside !== false,
                                 "floating": data.floating !== false,
                                 "showBorder": data.showBorder !== false
                             });
        if (data.radius !== undefined)
            item.radius = data.radius;
        const decoder = decoderOf(user);
        goLive(user);
        MediaFixtures.publishFrame(decoder, 1280, 720);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        compare(named(item, "mediaOutput").contentRect, Qt.rect(0, 37.5, 400, 225));
        const border = item.videoBorder;
        compare([border.x, border.y, border.width, border.height], data.rect);
        compare(border.radius, item.radius + data.extra);
        compare(border.border.width, 1);
        verify(Qt.colorEqual(border.border.color, DesignTokens.colorBackgroundDividerBase));
        verify(Qt.colorEqual(border.color, DesignTokens.colorBaseTransparent));
        compare(named(item, "borderLayer").visible, data.visible);
        const masks = named(item, "cornerMasks");
        compare([masks.x, masks.y, masks.width, masks.height], [0, 37.5, 400, 225]);
        compare(masks.radius, Math.trunc(item.radius));
        compare(masks.active, item.radius > 0);
        verify(Qt.colorEqual(masks.color, DesignTokens.colorBackgroundBase));
    }

    function test_control_layer() {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        MediaFixtures.publishFrame(decoder, 1280, 720);
        tryCompare(named(item, "mediaOutput"), "readyToShow", true, 5000);
        const layer = item.controlContainer;
        compare([layer.x, layer.y, layer.width, layer.height], [0, 37.5, 400, 225]);
        item.restrictControlContainerToMediaSize = false;
        compare([layer.x, layer.y, layer.width, layer.height], [0, 0, 400, 300]);
        item.restrictControlContainerToMediaSize = true;
        // The layer follows the picture's shape.
        MediaFixtures.publishFrame(decoder, 300, 600);
        tryCompare(layer, "width", 150, 5000);
        compare([layer.x, layer.y, layer.height], [125, 0, 300]);
    }

    function test_name_label() {
        const user = sharer("a", {
                                "name": "<b>Ann</b> Lee"
                            });
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        goLive(user);
        MediaFixtures.publishFrame(decoder, 1280, 720);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        const loader = named(item, "nameLabel");
        tryVerify(() => loader.item !== null, 3000);
        const label = loader.item;
        const margin = DesignTokens.sizeSpacingXSmall;
        compare(loader.x, margin);
        compare(loader.width, 400 - 2 * margin);
        compare(loader.y + loader.height, 37.5 + 225 - margin);
        compare(label.referenceHeight, 225);
        compare(label.backgroundRadius, Math.trunc(0.2 * label.height));
        compare(label.showStatusIcons, false);
        compare(label.isTalking, false);
        const text = named(label, "nameText");
        compare(text.text, "<b>Ann</b> Lee");
        compare(text.textFormat, Text.PlainText);
        // Hidden while the pointer rests on it, back when it leaves.
        const area = named(label, "nameLabelHoverArea");
        const centre = area.mapToItem(testCase.parent, area.width / 2, area.height / 2);
        mouseMove(testCase.parent, centre.x, centre.y);
        tryCompare(label, "opacity", 0, 3000);
        mouseMove(testCase.parent, centre.x, 10);
        tryCompare(label, "opacity", 1, 3000);
        item.showNameLabel = false;
        compare(loader.active, false);
    }

    // -- Bad input ----------------------------------------------------------

    function test_no_user_and_no_media() {
        const item = element();
        const internal = internalOf(item);
        compare(internal.userMedia, null);
        compare(internal.videoDecoder, null);
        compare(internal.capture, null);
        compare(internal.isStreamLive, false);
        verify(item.busyIndicator.visible);
        compare(item.videoOutput.opacity, 0);
        // A participant who shares nothing.
        item.user = app.add("a");
        compare(item.user.videoScreen, null);
        compare(internal.isStreamLive, false);
        verify(item.busyIndicator.visible);
        // A medium whose downstream is never fetched has no decoder.
        App.streamManager.enableVideoDownstreams = false;
        const user = sharer("b");
        item.user = user;
        wait(100);
        compare(MediaFixtures.fetchCount(user.videoScreen), 0);
        compare(user.videoScreen.videoDecoder, null);
        verify(item.busyIndicator.visible);
        compare(item.videoOutput.opacity, 0);
    }

    // Ten changes of the participant within 100 ms, then the participant
    // leaving while shown: every count is given back.
    function test_quick_changes_and_departure() {
        const users = [sharer("a"), sharer("b"), sharer("c")];
        const item = element({
                                 "user": users[0]
                             });
        decoderOf(users[0]);
        for (let i = 1; i <= 10; ++i)
            item.user = i % 4 === 3 ? null : users[i % 3];
        compare(item.user, users[1]);
        decoderOf(users[1]);
        tryVerify(() => MediaFixtures.fetchCount(users[0].videoScreen) === 0, 3000);
        compare(MediaFixtures.fetchCount(users[1].videoScreen), 1);
        compare(MediaFixtures.fetchCount(users[2].videoScreen), 0);
        compare(highCount(users[0]) + highCount(users[1]) + highCount(users[2]), 1);
        MediaFixtures.publishFrame(users[1].videoScreen.videoDecoder, 640, 480);
        tryCompare(named(item, "mediaOutput"), "readyToShow", true, 5000);
        MediaFixtures.userLeft("b");
        tryCompare(item, "user", null, 5000);
        compare(internalOf(item).userMedia, null);
        compare(item.videoOutput.opacity, 0);
        verify(item.busyIndicator.visible);
    }

    // A decoder whose frames change shape every time: the layer is never
    // opaque over a picture of another shape, and no binding loop is logged.
    function test_shape_changing_decoder() {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        const decoder = decoderOf(user);
        goLive(user);
        const output = named(item, "mediaOutput");
        let wrongShape = 0;
        const check = () => {
            if (item.videoOutput.opacity > 0 && !output.readyToShow)
                ++wrongShape;
        };
        item.videoOutput.opacityChanged.connect(check);
        const sizes = [[640, 480], [1280, 720], [480, 640], [1000, 200], [2, 2]];
        for (let i = 0; i < 40; ++i) {
            MediaFixtures.publishFrame(decoder, sizes[i % sizes.length][0], sizes[i % sizes.length][1], i);
            if (i % 3 === 0)
                wait(0);
            check();
        }
        wait(50);
        item.videoOutput.opacityChanged.disconnect(check);
        compare(wrongShape, 0);
        tryCompare(output, "readyToShow", true, 5000);
    }

    // -- Developer overlay, no-op properties, accessibility -----------------

    function test_developer_overlay_and_web_properties() {
        const user = sharer("a");
        const item = element({
                                 "user": user,
                                 "restrictMaskSize": true,
                                 "wasmMaxFPS": 24
                             });
        compare(item.wasmMaxFPS, 0);
        compare(item.restrictMaskSize, true);
        const overlay = named(item, "developerOverlay");
        compare(overlay.active, false);
        App.devMode = true;
        compare(overlay.active, false);
        user.debugOverlay = true;
        compare(overlay.active, true);
        compare(overlay.contentType, StreamContent.VideoScreen);
        compare(overlay.user, user);
        compare(overlay.userMedia, user.videoScreen);
        compare(overlay.status, Loader.Null);
        user.debugOverlay = false;
    }

    function test_accessibility() {
        const user = sharer("a");
        const item = element({
                                 "user": user
                             });
        compare(item.busyIndicator.Accessible.name, "The connection to the video stream is established.");
        compare(TestHelper.accessibleName(item.busyIndicator), "The connection to the video stream is established.");
        compare(TestHelper.unnamedControls(item), []);
        const decoder = decoderOf(user);
        goLive(user);
        MediaFixtures.publishFrame(decoder, 640, 480);
        tryCompare(item.videoOutput, "opacity", 1, 5000);
        compare(TestHelper.unnamedControls(item), []);
        compare(item.busyIndicator.visible, false);
    }

    VideoTileAppStub {
        id: app
    }
    Component {
        id: elementComponent

        MediaVideoElement {}
    }
}
