import QtQuick
import QtTest
import Corvane.Util
import CorvaneTest
import ruzazu

// The send-quality controllers over the core's real bandwidth profiles,
// against a main-window stub (stage size, VIPs, the self user, the room's
// flags) and the stream-manager stand-in's relay upstreams.
TestCase {
    id: testCase

    name: "SendQuality"
    when: windowShown

    // The meter of a controller (not exposed by every controller).
    function meterOf(controller) {
        const children = controller.__data;
        for (let i = 0; i < children.length; ++i) {
            if (String(children[i]).startsWith("BandwidthMeter"))
                return children[i];
        }
        return null;
    }

    function init() {
        AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true }]);
        AppFixtures.setRelayUpstream("face", "");
        AppFixtures.setRelayUpstream("screen", "");
        app.stageSize = 12;
        app.vipCount = 0;
        app.forceVP8 = false;
        app.useHDVideo = false;
    }

    function test_face_video_levels() {
        const quality = createTemporaryObject(videoQualityComponent, app);
        const rows = [
            { tag: "12 on the stage", stage: 12, bitrate: 496000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "6", stage: 6, bitrate: 960000, fps: 30, codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "7", stage: 7, bitrate: 850286, fps: 30, codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "13", stage: 13, bitrate: 240000, fps: 24, codec: VideoCodec.VP8, size: Qt.size(448, 336) },
            { tag: "80", stage: 80, bitrate: 16000, fps: 11, codec: VideoCodec.VP9, size: Qt.size(192, 144) },
            { tag: "80, web viewer", stage: 80, vp8: true, bitrate: 16000, fps: 11,
              codec: VideoCodec.VP8, size: Qt.size(192, 144) },
            { tag: "0 counts as 1", stage: 0, bitrate: 960000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "-5 counts as 1", stage: -5, bitrate: 960000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "10,000 takes the greatest", stage: 10000, bitrate: 16000, fps: 11,
              codec: VideoCodec.VP9, size: Qt.size(192, 144) },
            { tag: "16:9, 12", stage: 12, hd: true, bitrate: 496000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(1280, 720) },
            { tag: "16:9, 80", stage: 80, hd: true, bitrate: 16000, fps: 11,
              codec: VideoCodec.VP8, size: Qt.size(384, 216) },
            { tag: "VIP, 40", stage: 40, vip: true, bitrate: 960000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(640, 480) },
            { tag: "VIP 16:9, 40", stage: 40, vip: true, hd: true, bitrate: 960000, fps: 30,
              codec: VideoCodec.VP8, size: Qt.size(1280, 720) }
        ];
        for (const row of rows) {
            app.stageSize = row.stage;
            app.forceVP8 = !!row.vp8;
            app.useHDVideo = !!row.hd;
            AppFixtures.setUsers([{ id: "me", name: "Me", self: true, audio: true, video: true, vip: !!row.vip }]);
            compare([quality.bitrate, quality.fps, quality.codec, quality.frameSize],
                    [row.bitrate, row.fps, row.codec, row.size], row.tag);
        }
    }

    function test_talking_raises_the_face_video_after_a_second() {
        const quality = createTemporaryObject(videoQualityComponent, app);
        compare(quality.bitrate, 496000);
        AppFixtures.setUserTalking("me", true);
        const started = Date.now();
        tryCompare(quality, "bitrate", 960000, 5000);
        verify(Date.now() - started >= 950, "after one second of talking");
        AppFixtures.setUserTalking("me", false);
        // A VIP on the stage: the count passes through.
        app.vipCount = 1;
        compare(quality.bitrate, 496000, "with a VIP present");
    }

    function test_the_count_returns_after_the_talking_stops() {
        const modifier = createTemporaryObject(modifierComponent, app, { input: 12 });
        AppFixtures.setUserTalking("me", true);
        tryCompare(modifier, "output", 1, 3000);
        AppFixtures.setUserTalking("me", false);
        const stopped = Date.now();
        wait(modifier.returnDelay / 2);
        compare(modifier.output, 1, "nothing before the delay");
        // Eased in: the first step up comes well after the return began.
        tryVerify(() => modifier.output > 1, modifier.returnDuration + 2000, "the count starts returning");
        verify(Date.now() - stopped >= modifier.returnDelay + 0.15 * modifier.returnDuration,
               "eased in: after " + (Date.now() - stopped) + " ms");
        tryCompare(modifier, "output", 12, modifier.returnDuration + 2000);
        verify(Date.now() - stopped >= modifier.returnDelay + 0.9 * modifier.returnDuration);

        // With VIPs present, talking changes nothing.
        app.vipCount = 2;
        AppFixtures.setUserTalking("me", true);
        wait(modifier.talkDelay + 300);
        compare(modifier.output, 12);
        AppFixtures.setUserTalking("me", false);
    }

    function test_the_meter_runs_only_on_a_relay_upstream() {
        const quality = createTemporaryObject(videoQualityComponent, app);
        verify(!quality.bandwidthMeter.enabled && !quality.encoderSettingsSelector.enabled, "media service");
        compare(quality.bitrate, 496000, "the class level unchanged");
        AppFixtures.setRelayUpstream("face", "https://relay.example/face");
        verify(quality.bandwidthMeter.enabled && quality.encoderSettingsSelector.enabled, "relay");
        compare(quality.bandwidthMeter.targetBitrate, 496000);
        quality.automaticQualityControl = false;
        verify(!quality.bandwidthMeter.enabled);
    }

    function test_screen_quality_classes_and_meter_reset() {
        const quality = createTemporaryObject(screenQualityComponent, app);
        const rows = [
            { quality: "low", bitrate: 800000, fps: 6, box: Qt.size(1920, 1920) },
            { quality: "medium", bitrate: 2240000, fps: 15, box: Qt.size(1920, 1920) },
            { quality: "high", bitrate: 3040000, fps: 20, box: Qt.size(1920, 1920) },
            { quality: "xxx-high", bitrate: 8000000, fps: 30, box: Qt.size(3840, 3840) }
        ];
        for (const row of rows) {
            quality.quality = row.quality;
            compare([quality.bitrate, quality.fps, quality.maxFrameSize], [row.bitrate, row.fps, row.box], row.quality);
        }
        AppFixtures.setRelayUpstream("screen", "https://relay.example/screen");
        const meter = meterOf(quality);
        verify(meter && meter.enabled);
        quality.quality = "medium";
        quality.quality = "low";
        compare(meter.selectedBitrate, 800000);
        // A raised target is reached through upgrades; a change of class
        // resets the meter, which takes the new target at once.
        quality.quality = "medium";
        compare(meter.selectedBitrate, 2240000);
    }

    function test_second_camera_and_the_quality_lists() {
        const quality = createTemporaryObject(actionCamComponent, app);
        const rows = [
            { quality: "low", bitrate: 480000, box: Qt.size(850, 480) },
            { quality: "medium", bitrate: 960000, box: Qt.size(1280, 720) },
            { quality: "high", bitrate: 1920000, box: Qt.size(1920, 1080) }
        ];
        for (const row of rows) {
            quality.quality = row.quality;
            compare([quality.bitrate, quality.fps, quality.codec, quality.maxFrameSize],
                    [row.bitrate, 30, VideoCodec.VP8, row.box], row.quality);
        }
        const lists = [[screenShareModel, ["Reduced", "Normal"], ["low", "medium"]],
                       [actionCamModel, ["480p", "720p", "1080p"], ["low", "medium", "high"]]];
        for (const [model, names, qualities] of lists) {
            const got = [];
            const values = [];
            for (let i = 0; i < model.count; ++i) {
                got.push(model.get(i).name());
                values.push(model.get(i).quality);
            }
            compare([got, values], [names, qualities]);
        }
    }

    Component {
        id: videoQualityComponent

        VideoQuality {}
    }
    Component {
        id: screenQualityComponent

        ScreenQuality {}
    }
    Component {
        id: actionCamComponent

        ActionCamQuality {}
    }
    Component {
        id: modifierComponent

        ParticipantCountModifier {
            returnDelay: 300
            returnDuration: 3000
        }
    }
    ScreenShareQualityModel {
        id: screenShareModel
    }
    ActionCamQualityModel {
        id: actionCamModel
    }

    AppStub {
        id: app

        property bool forceVP8: false
        readonly property var selfUser: App.userModel.self
        readonly property QtObject settings: QtObject {
            readonly property QtObject actionCamQuality: QtObject {
                property string value: "medium"
            }
        }
        property int stageSize: 12
        property bool useHDVideo: false
        readonly property QtObject userProxyModelStageVideo: QtObject {
            readonly property int size: app.stageSize
        }
        property int vipCount: 0
        readonly property QtObject vipUserProxyModel: QtObject {
            readonly property int size: app.vipCount
        }
        readonly property QtObject video: QtObject {
            readonly property bool forceVP8: app.forceVP8
            readonly property bool useHDVideo: app.useHDVideo
        }
    }
}
