import QtQuick
import QtTest
import Corvane.Util
import CorvaneTest
import ruzazu

// The network information texts and the debug reports, from real idle core
// objects and the test App's stream-manager stand-in.
TestCase {
    id: testCase

    function test_reachability_names_data() {
        return [0, 1, 2, 3, 4, 5, -1].map((value, i) => ({
                    "tag": "value " + value,
                    "value": value,
                    "expected": ["Unknown", "Disconnected", "Local", "Site", "Online", "Unknown", "Unknown"][i]
                }));
    }
    function test_reachability_names(data) {
        compare(NetworkInformationHelper.__reachabilityName(data.value), data.expected);
    }
    function test_transport_medium_names_data() {
        return [0, 1, 2, 3, 4, 5, -1].map((value, i) => ({
                    "tag": "value " + value,
                    "value": value,
                    "expected": ["Unknown", "Ethernet", "Cellular", "WiFi", "Bluetooth", "Unknown", "Unknown"][i]
                }));
    }
    function test_transport_medium_names(data) {
        compare(NetworkInformationHelper.__transportMediumName(data.value), data.expected);
    }
    // The test program loads no network backend.
    function test_without_backend() {
        compare(NetworkInformationHelper.reachabilityString, "Unknown");
        compare(NetworkInformationHelper.transportMediumString, "Unknown");
        compare(NetworkInformationHelper.isMetered, false);
        compare(NetworkInformationHelper.isBehindCaptivePortal, false);
        compare(NetworkInformationHelper.netInfo, {
            "NetworkInformation.Reachability": "Unknown",
            "NetworkInformation.TransportMedium": "Unknown",
            "NetworkInformation.isBehindCaptivePortal": false,
            "NetworkInformation.isMetered": false
        });
    }

    function test_number_formats() {
        compare(DebugHelpers.formatBps(1000), "125.0 B/s (1,000 bit/s)");
        compare(DebugHelpers.formatBps(1001), "0.1 KB/s (1 kbit/s)");
        compare(DebugHelpers.formatBps(2000000), "250.0 KB/s (2,000 kbit/s)");
        compare(DebugHelpers.formatBytes(999), "999.0 B");
        compare(DebugHelpers.formatBytes(1000), "1.0 KB");
        compare(DebugHelpers.formatBytes(1000000), "1.0 MB");
        compare(DebugHelpers.formatFloat(29.97), "30.0");
    }

    function test_name_tables_data() {
        return [{
                "tag": "capture status",
                "fn": DebugHelpers.captureStatusName,
                "values": [0, 1, 2, 3, 4],
                "names": ["stopped", "starting", "capturing", "error", "unknown"]
            }, {
                "tag": "codec",
                "fn": DebugHelpers.codecName,
                "values": [0, 1, 2, 255, 3],
                "names": ["None", "VP8", "VP9", "Invalid", "Unknown"]
            }, {
                "tag": "content",
                "fn": DebugHelpers.streamContentType,
                "values": [1, 2, 3, 0],
                "names": ["VideoFace", "VideoScreen", "Audio", "Unknown"]
            }, {
                "tag": "quality",
                "fn": DebugHelpers.streamQuality,
                "values": [0, 1, 2, 3],
                "names": ["LowQuality", "MediumQuality", "HighQuality", "Unknown"]
            }, {
                "tag": "stream state",
                "fn": DebugHelpers.streamState,
                "values": [0, 1, 2, 3],
                "names": ["NoStream", "Starting", "Live", "Unknown"]
            }, {
                "tag": "transport",
                "fn": DebugHelpers.transportTypeName,
                "values": [1, 2, 0, 7],
                "names": ["QUIC", "TCP", "Unknown", "Unknown"]
            }, {
                "tag": "user state",
                "fn": DebugHelpers.userState,
                "values": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10],
                "names": ["Connected", "TimedOut", "LeftRoom", "Quit", "Kicked", "UserError", "Updating", "SystemError",
                          "OnBreak", "Unknown", "?"]
            }];
    }
    function test_name_tables(data) {
        compare(data.values.map(value => data.fn(value)), data.names);
    }
    function test_relay_status_names() {
        const names = [0, 1, 2, 3, 4, 9].map(status => DebugHelpers.skarnStatus({
                                                                                  "status": status
                                                                              }));
        compare(names, ["Starting", "Live", "Closed", "Error", "Disconnected", "Unknown"]);
        compare(DebugHelpers.skarnStatus(null), "Invalid stream");
    }

    // Missing objects give the short forms and throw nothing.
    function test_missing_objects() {
        compare(DebugHelpers.formatVideoDebugText(app, null), "invalid user");
        compare(DebugHelpers.userInfo(null), "invalid user");
        compare(DebugHelpers.captureInfo(null), "");
        compare(DebugHelpers.mediaInfo(0, null, null, null), "");
        compare(DebugHelpers.mediaInfoDownstream(null), "");
        const capture = createTemporaryObject(captureComponent, testCase);
        compare(DebugHelpers.captureInfo(capture), "# capture status: stopped\n\n\n");
        compare(DebugHelpers.captureInfo(capture, true), "<b>capture status: stopped</b><br>");
    }

    // A report of the self user from real idle objects, line by line.
    function test_self_user_report() {
        const capture = createTemporaryObject(captureComponent, testCase);
        const encoder = createTemporaryObject(encoderComponent, testCase);
        app.video = {
            "upstreamFaceVideoCapture": capture,
            "faceVideoCaptureEncoder": encoder,
            "screenCapture": null,
            "screenCaptureEncoder": null
        };
        const self = App.userModel.self;
        verify(self, "the fixture has a self user");
        const text = DebugHelpers.formatVideoDebugText(app, self);
        const expectedEncoder = "# encoder: " + (encoder.enabled ? "enabled" : "disabled") + "\n- bitrate: "
                + DebugHelpers.formatBps(encoder.bitrate) + "\n";
        const lines = text.split("\n");
        compare(lines[0], "====== Face Up ======");
        compare(lines[1], "# capture status: stopped");
        verify(text.indexOf(expectedEncoder) >= 0, text);
        verify(text.indexOf("====== Screen Up ======\n") > text.indexOf("====== Face Up ======"), text);
        verify(text.indexOf("====== User info ======\n# user: " + self.name + "\n- id: " + self.id + "\n- flags: ") >= 0, text);
        verify(/- flags: [a-z, ]*self/.test(text), text);
        const html = DebugHelpers.formatVideoDebugHtml(app, self, StreamContent.VideoFace);
        verify(html.startsWith("<b>capture status: stopped</b><br>"), html);
        verify(html.indexOf("<b>user: " + self.name + "</b><ul><li>id: " + self.id + "</li>") >= 0, html);
    }

    // A stream section from a real statistics object.
    function test_stream_section() {
        const statistics = createTemporaryObject(statisticsComponent, testCase);
        const stream = {
            "id": "m1",
            "contentType": StreamContent.VideoFace,
            "isUpstream": true,
            "isSkarnStream": false
        };
        compare(DebugHelpers.mediaInfo(StreamState.Starting, stream, null, statistics), "# VideoFace: upstream\n- state: Starting\n- transport: "
                + DebugHelpers.transportTypeName(statistics.transportType) + "\n- mediaId: m1\n\n");
        const live = DebugHelpers.mediaInfo(StreamState.Live, stream, null, statistics).split("\n");
        compare(live[1], "- state: Live (remote build: " + statistics.serverVersion + ")");
        compare(live[4], "- url: " + statistics.streamUrl);
        compare(live[7], "- total bytes: sent: 0.0 B · recv: 0.0 B");
        compare(live[8], "- RTT self/remote: " + statistics.roundTripTime + "ms / " + statistics.serverRoundTripTime + "ms");
        // A relay stream without its relay object writes nothing.
        compare(DebugHelpers.mediaInfo(StreamState.Live, {
            "isSkarnStream": true
        }, null, statistics), "");
    }

    Item {
        id: app

        property var video: null
    }
    Component {
        id: captureComponent

        VideoCapture {}
    }
    Component {
        id: encoderComponent

        VideoEncoder {}
    }
    Component {
        id: statisticsComponent

        MediaStatistics {}
    }
}
