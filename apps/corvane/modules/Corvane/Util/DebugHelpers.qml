pragma Singleton
import QtQml
import Zentra as Zentra
import ruzazu

// Readable reports of the self user's captures, encoders and upstreams and of
// a participant's downstreams, as plain text or as simple HTML (html true),
// and the names of the media enumerations. Missing objects give the short
// forms ("invalid user", "capture status: stopped", "Invalid stream").
QtObject {
    id: root

    function captureInfo(capture, html) {
        if (!capture)
            return "";
        if (capture.status === 0)
            return __formatSection("capture status: stopped", [], html);
        let title = "capture status: " + captureStatusName(capture.status);
        if (capture.device)
            title += " from " + Zentra.Utils.shownName(capture.device.name);
        const items = [];
        if (capture.status === 2) {
            items.push("target: " + __size(capture.videoSize) + " @ " + capture.fps + " fps");
            const stream = capture.cameraStreamInfo;
            if (stream && stream.resolution && stream.resolution.width > 0)
                items.push("actual: " + __size(stream.resolution) + " @ " + stream.fps + " fps (" + stream.pixelFormatName
                           + " via " + stream.handlerName + ")");
        } else {
            items.push("max frame size: " + __size(capture.maxFrameSize));
        }
        items.push("current fps: " + (capture.pauseCapture ? "paused" : formatFloat(capture.actualFps)));
        if (capture.captureTimedOut)
            items.push("ERROR: capture timed out");
        return __formatSection(title, items, html);
    }
    // Stopped 0, Starting 1, Capturing 2, Error 3.
    function captureStatusName(status) {
        return __name(["stopped", "starting", "capturing", "error"], status, "unknown");
    }
    function codecName(codec) {
        if (codec === 255)
            return "Invalid";
        return __name(["None", "VP8", "VP9"], codec, "Unknown");
    }
    function decoderInfo(decoder, html) {
        if (!decoder)
            return "";
        const size = decoder.videoSize;
        const sizeText = !size || (size.width === -1 && size.height === -1) ? "none"
                                                                            : __size(size) + " @ " + decoder.fps + " fps";
        return __formatSection("decoder codec: " + codecName(decoder.codec), ["decoded video size: " + sizeText,
                                                                               "keyframes: " + decoder.keyframeCount], html);
    }
    function encoderInfo(encoder, html) {
        if (!encoder)
            return "";
        const items = ["bitrate: " + formatBps(encoder.bitrate)];
        if (encoder.enabled)
            items.push("keyframes: " + encoder.keyframeCount + " · (" + encoder.keyframeRequestCount + " requested)");
        return __formatSection("encoder: " + (encoder.enabled ? "enabled" : "disabled"), items, html);
    }
    // The self user's audio upstream, then the user's audio downstream when present.
    function formatAudioDebugText(user, html) {
        if (!user)
            return "invalid user";
        let text = "";
        if (user.self) {
            const handler = App.streamManager ? App.streamManager.audioUpstreamHandler : null;
            text += mediaInfo(handler ? handler.state : 0, user.audioMediaUpstream, null, handler ? handler.statistics : null,
                              html);
        }
        if (user.audioMedia)
            text += mediaInfoDownstream(user.audioMedia, html);
        return text;
    }
    // Above 1000 in thousands: bytes per second with one decimal, then the bit rate in brackets.
    // Above 1000 in kilo units. A value that is no finite number reads "unknown".
    function formatBps(value) {
        const v = Number(value);
        if (value === null || value === undefined || value === "" || !isFinite(v))
            return "unknown";
        const kilo = v > 1000;
        const scaled = kilo ? v / 1000 : v;
        return Number(scaled / 8).toLocaleString(Qt.locale(), "f", 1) + " " + (kilo ? "KB/s" : "B/s") + " ("
                + Number(scaled).toLocaleString(Qt.locale(), "f", 0) + " " + (kilo ? "kbit/s" : "bit/s") + ")";
    }
    // Decimal units, one decimal; no exponents, however large the value.
    function formatBytes(value) {
        const v = Number(value);
        if (value === null || value === undefined || value === "" || !isFinite(v))
            return "unknown";
        if (v >= 1000000)
            return __plainFixed(v / 1000000) + " MB";
        if (v >= 1000)
            return __plainFixed(v / 1000) + " KB";
        return __plainFixed(v) + " B";
    }
    function formatFloat(value) {
        const v = Number(value);
        if (value === null || value === undefined || value === "" || !isFinite(v))
            return "unknown";
        return __plainFixed(v);
    }
    // One decimal without grouping, and without the exponent toFixed gives from 10^21 on.
    function __plainFixed(v) {
        return Number(v).toLocaleString(Qt.locale("C"), "f", 1);
    }
    // One content type (StreamContent.VideoFace or VideoScreen) as HTML.
    function formatVideoDebugHtml(app, user, contentType) {
        if (!user)
            return "invalid user";
        const face = contentType !== StreamContent.VideoScreen;
        let html = "";
        if (user.self)
            html += __upstreamReport(app, face, true);
        const media = face ? user.videoFace : user.videoScreen;
        if (media && media.mediaStream)
            html += mediaInfoDownstream(media, true) + decoderInfo(media.videoDecoder, true);
        return html + userInfo(user, true);
    }
    // Face up, face down, screen up, screen down, user info, as plain text.
    function formatVideoDebugText(app, user) {
        if (!user)
            return "invalid user";
        const blocks = [];
        if (user.self)
            blocks.push(["Face Up", __upstreamReport(app, true, false)]);
        if (user.videoFace && user.videoFace.mediaStream)
            blocks.push(["Face Down", mediaInfoDownstream(user.videoFace, false) + decoderInfo(user.videoFace.videoDecoder,
                                                                                                 false)]);
        if (user.self)
            blocks.push(["Screen Up", __upstreamReport(app, false, false)]);
        if (user.videoScreen && user.videoScreen.mediaStream)
            blocks.push(["Screen Down", mediaInfoDownstream(user.videoScreen, false)
                         + decoderInfo(user.videoScreen.videoDecoder, false)]);
        blocks.push(["User info", userInfo(user, false)]);
        return blocks.map(block => "====== " + block[0] + " ======\n" + block[1]).join("");
    }
    function mediaInfo(state, mediaStream, skarnStream, mediaStatistics, html) {
        if (!mediaStream)
            return "";
        if (mediaStream.isSkarnStream && !skarnStream)
            return "";
        const title = streamContentType(mediaStream.contentType) + (mediaStream.isUpstream ? ": upstream" : ": downstream");
        if (mediaStream.isSkarnStream)
            return __formatSection(title, __relayItems(skarnStream), html);
        const stats = mediaStatistics;
        const live = state === StreamState.Live && stats;
        const items = ["state: " + streamState(state) + (live ? " (remote build: " + stats.serverVersion + ")" : "")];
        if (stats)
            items.push("transport: " + transportTypeName(stats.transportType));
        items.push("mediaId: " + mediaStream.id);
        if (live) {
            __pushStatistics(items, stats, mediaStream.contentType, mediaStream.isUpstream,
                             "RTT self/remote: " + stats.roundTripTime + "ms / " + stats.serverRoundTripTime + "ms");
            if (!mediaStream.isUpstream)
                items.splice(items.length - (mediaStream.contentType === StreamContent.Audio ? 3 : 0), 0,
                             "RTT upstream: " + stats.upstreamRoundTripTime + "ms (end-to-end: "
                             + (stats.serverRoundTripTime + stats.upstreamRoundTripTime) + "ms)");
        }
        return __formatSection(title, items, html);
    }
    function mediaInfoDownstream(userMedia, html) {
        if (!userMedia || !userMedia.mediaStream)
            return "";
        const stream = userMedia.mediaStream;
        if (stream.isSkarnStream && !userMedia.videoDownstream)
            return "";
        const title = streamContentType(stream.contentType) + (stream.isUpstream ? ": upstream" : ": downstream");
        if (stream.isSkarnStream)
            return __formatSection(title, __relayItems(userMedia.videoDownstream), html);
        const stats = userMedia.statistics;
        const state = userMedia.streamState;
        const quality = userMedia.streamQualitySelector ? userMedia.streamQualitySelector.streamQuality : -1;
        const items = ["state: " + streamState(state), "mediaId: " + stream.id, "req stream quality: " + streamQuality(quality)];
        if (stats)
            items.push("transport: " + transportTypeName(stats.transportType));
        if (state === StreamState.Live && stats)
            __pushStatistics(items, stats, stream.contentType, false,
                             "RTT self/remote: " + stats.roundTripTime + "ms / " + stats.upstreamRoundTripTime + "ms");
        return __formatSection(title, items, html);
    }
    // The relay stream's status; "Invalid stream" without a stream.
    function skarnStatus(stream) {
        if (!stream)
            return "Invalid stream";
        return __name(["Starting", "Live", "Closed", "Error", "Disconnected"], stream.status, "Unknown");
    }
    function streamContentType(type) {
        return __name(["Unknown", "VideoFace", "VideoScreen", "Audio"], type, "Unknown");
    }
    function streamQuality(quality) {
        return __name(["LowQuality", "MediumQuality", "HighQuality"], quality, "Unknown");
    }
    function streamState(state) {
        return __name(["NoStream", "Starting", "Live"], state, "Unknown");
    }
    function transportTypeName(type) {
        return __name(["Unknown", "QUIC", "TCP"], type, "Unknown");
    }
    function userInfo(user, html) {
        if (!user)
            return "invalid user";
        const flags = [];
        const table = [["admin", user.admin], ["mod", user.canPromote], ["vip", user.vip], ["audio", user.audioAllowed],
                       ["video", user.videoAllowed], ["chat", user.chatAllowed], ["fake", user.fake], ["self", user.self],
                       ["screen", user.canScreenshare]];
        for (const flag of table) {
            if (flag[1] === true)
                flags.push(flag[0]);
        }
        return __formatSection("user: " + user.name, ["id: " + user.id, "flags: " + flags.join(", "), "state: "
                                                      + userState(user.state)], html);
    }
    function userState(state) {
        return __name(["Connected", "TimedOut", "LeftRoom", "Quit", "Kicked", "UserError", "Updating", "SystemError",
                       "OnBreak", "Unknown"], state, "?");
    }

    // A header, the items and, as text, an empty line; no items: a line break.
    function __formatSection(title, items, html) {
        if (html) {
            const list = items.length === 0 ? "<br>" : "<ul>" + items.map(item => "<li>" + __escape(item) + "</li>").join("")
                                                       + "</ul>";
            return "<b>" + __escape(title) + "</b>" + list;
        }
        const lines = items.length === 0 ? "\n" : items.map(item => "- " + item + "\n").join("");
        return "# " + title + "\n" + lines + "\n";
    }
    function __escape(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
    }
    function __name(names, value, fallback) {
        return Number.isInteger(value) && value >= 0 && value < names.length ? names[value] : fallback;
    }
    function __pushStatistics(items, stats, contentType, upstream, rttLine) {
        if (stats.lastError)
            items.push("last error: " + stats.lastError);
        items.push("url: " + stats.streamUrl);
        items.push("streamId: " + stats.streamId);
        items.push("avg bytes: " + "sent: " + formatBps(stats.bitrateSent) + " · " + "recv: " + formatBps(stats.bitrateReceived));
        items.push("total bytes: " + "sent: " + formatBytes(stats.totalBytesSent) + " · " + "recv: "
                   + formatBytes(stats.totalBytesReceived));
        items.push(rttLine);
        if (!upstream && contentType === StreamContent.Audio) {
            items.push("packet loss: " + Number(stats.packetLoss).toFixed(1) + "%");
            items.push("jitter buffer depth: " + Number(stats.jitterBufferDepth).toFixed(1));
            items.push("total lost frames: " + stats.totalLostFrames);
        }
    }
    function __relayItems(stream) {
        return ["streamId: " + stream.streamId, "state: " + skarnStatus(stream) + " (ip: " + stream.ip + ")", "skarn: "
                + stream.skarnName + " · " + stream.skarnVersion, "total bytes (sent / recv): " + formatBytes(
                    stream.totalBytesSent) + " / " + formatBytes(stream.totalBytesRecv), "bitrate (in / out): " + formatBps(
                    stream.incomingBitrate) + " / " + formatBps(stream.outgoingBitrate), "latency: " + Math.ceil(
                    stream.latency) + " ms"];
    }
    // The self user's capture, upstream and encoder of the face (face true) or the screen.
    function __upstreamReport(app, face, html) {
        const video = app ? app.video : null;
        const manager = App.streamManager;
        const handler = manager ? (face ? manager.videoFaceUpstreamHandler : manager.videoScreenUpstreamHandler) : null;
        const capture = video ? (face ? video.upstreamFaceVideoCapture : video.screenCapture) : null;
        const encoder = video ? (face ? video.faceVideoCaptureEncoder : video.screenCaptureEncoder) : null;
        const stream = manager ? (face ? manager.videoUpstreamMedia : manager.screenUpstreamMedia) : null;
        const relay = manager ? (face ? manager.videoSkarnUpstream : manager.screenSkarnUpstream) : null;
        return captureInfo(capture, html) + mediaInfo(handler ? handler.state : 0, stream, relay, handler ? handler.statistics
                                                                                                          : null, html)
                + encoderInfo(encoder, html);
    }
}
