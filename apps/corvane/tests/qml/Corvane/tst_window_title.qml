import QtQuick
import QtTest
import "qrc:/qt/qml/Corvane/WindowTitle.js" as WindowTitle

// The window title's rules as one table, and the names and deploy channels
// that must not break it.
TestCase {
    name: "WindowTitle"

    function parts(overrides) {
        const base = { capturing: false, productName: "corvane", stockBrandingDisabled: false, companyName: "",
            inRoom: false, roomName: "", subroomName: "", inWaitingRoom: false, waitingRoomText: "Waiting room",
            channelSuffix: "", fuzzer: null };
        return Object.assign(base, overrides);
    }

    function test_title_data() {
        return [
            { tag: "product alone", parts: {}, title: "corvane" },
            { tag: "with the company", parts: { companyName: "Acme" }, title: "corvane \u2013 Acme" },
            { tag: "in a room", parts: { companyName: "Acme", inRoom: true, roomName: "Standup" },
                title: "corvane \u2013 Acme \u2013 Standup" },
            { tag: "stock branding off, no company, in a room: the room first",
                parts: { stockBrandingDisabled: true, inRoom: true, roomName: "Standup" }, title: "Standup" },
            { tag: "stock branding off with a company", parts: { stockBrandingDisabled: true, companyName: "Acme" },
                title: "Acme" },
            { tag: "in the lobby no group name", parts: { inRoom: true, roomName: "Standup", subroomName: "" },
                title: "corvane \u2013 Standup" },
            { tag: "in a group", parts: { inRoom: true, roomName: "Standup", subroomName: "Group 2" },
                title: "corvane \u2013 Standup Group 2" },
            { tag: "in the waiting room", parts: { inRoom: true, roomName: "Standup", inWaitingRoom: true },
                title: "corvane \u2013 Standup Waiting room" },
            { tag: "a named group wins over the waiting room",
                parts: { inRoom: true, roomName: "Standup", subroomName: "Group 2", inWaitingRoom: true },
                title: "corvane \u2013 Standup Group 2" },
            { tag: "waiting room outside a room adds nothing", parts: { inWaitingRoom: true }, title: "corvane" },
            { tag: "an active capture", parts: { capturing: true, inRoom: true, roomName: "Standup" },
                title: "\ud83d\udd34 corvane \u2013 Standup" },
            { tag: "a deploy channel", parts: { channelSuffix: " (public preview 123a-345)" },
                title: "corvane (public preview 123a-345)" },
            { tag: "the fuzzer running", parts: { fuzzer: { running: true, eta: 12, progress: 0.4567 } },
                title: "corvane | [Running] ETA: 12m 45.7%" },
            { tag: "the fuzzer stopped", parts: { fuzzer: { running: false, eta: 0, progress: 1 } },
                title: "corvane | [Stopped] ETA: 0m 100.0%" },
        ];
    }

    function test_title(data) {
        compare(WindowTitle.compose(parts(data.parts)), data.title);
    }

    function test_names_are_sanitised_data() {
        const longName = "x".repeat(300);
        return [
            { tag: "line breaks and controls", name: "Stand\nup\tnow\u0007", expected: "Stand up now " },
            { tag: "bidirectional overrides", name: "\u202eputs\u202c evil \u2066x\u2069", expected: "puts evil x" },
            { tag: "cut at 256 characters", name: longName, expected: "x".repeat(256) },
            { tag: "markup stays text", name: "<b>bold</b>", expected: "<b>bold</b>" },
            { tag: "no name", name: undefined, expected: "" },
        ];
    }

    function test_names_are_sanitised(data) {
        compare(WindowTitle.sanitizeName(data.name), data.expected);
        const title = WindowTitle.compose(parts({ inRoom: true, roomName: data.name, companyName: data.name,
                                                  subroomName: data.name }));
        verify(!/[\u0000-\u001f\u202a-\u202e\u2066-\u2069]/.test(title), JSON.stringify(title));
    }

    function test_deploy_channel_data() {
        return [
            { tag: "testing channel, long build number", channel: "production-testing/123a4ef", build: 12345,
                suffix: " (public preview 123a-345)" },
            { tag: "testing channel, short build number", channel: "production-testing/123a4ef", build: 12,
                suffix: " (public preview 123a-0)" },
            { tag: "three digits count as short", channel: "production-testing/123a4ef", build: 999,
                suffix: " (public preview 123a-0)" },
            { tag: "build number 0", channel: "production-testing/ab", build: 0, suffix: " (public preview ab-0)" },
            { tag: "negative build number", channel: "production-testing/ab", build: -12345,
                suffix: " (public preview ab-0)" },
            { tag: "another channel unchanged", channel: "beta-lab", build: 12345, suffix: " (public preview beta-lab)" },
            { tag: "empty", channel: "", build: 12345, suffix: "" },
            { tag: "none", channel: undefined, build: 12345, suffix: "" },
        ];
    }

    function test_deploy_channel(data) {
        compare(WindowTitle.deploymentChannelSuffix(data.channel, data.build, "public preview"), data.suffix);
    }

    function test_very_long_deploy_channel() {
        const suffix = WindowTitle.deploymentChannelSuffix("c".repeat(10000), 1, "public preview");
        compare(suffix, " (public preview " + "c".repeat(256) + ")");
        const matching = WindowTitle.deploymentChannelSuffix("production-testing/" + "a".repeat(10000), 12345, "p");
        compare(matching, " (p aaaa-345)");
    }
}
