import QtQuick
import QtTest
import Corvane.Components
import Corvane.Util
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The sound effect's cool-down and notification rule, the microphone level
// fill and the playback bars, in the product's main window over the test
// App's device manager stand-in.
TestCase {
    id: testCase

    property var app: null
    property var host: null
    readonly property var manager: App.audioDeviceManager

    name: "LevelMeters"
    when: windowShown

    function init() {
        const component = Qt.createComponent("qrc:/qt/qml/Corvane/Main.qml");
        verify(component.status === Component.Ready, component.errorString());
        app = component.createObject(null);
        tryCompare(app, "mainWindowStartupComplete", true);
        host = hostComponent.createObject(app.contentItem);
        manager.decibel = 0;
        app.settings.notificationStyle.value = NotificationLevelModel.Normal;
    }
    function cleanup() {
        manager.decibel = 0;
        if (host)
            host.destroy();
        host = null;
        wait(0);
        app.destroy();
        wait(0);
        app = null;
    }

    function make(component, properties) {
        const item = component.createObject(host, properties || {});
        verify(item, "made");
        return item;
    }
    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    Component {
        id: hostComponent

        Rectangle {
            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
            z: 100
        }
    }
    Component {
        id: soundEffect

        SoundEffect {
            property int plays: 0

            filename: "qrc:/qt/qml/Corvane/Assets/Sounds/notification_generic.wav"

            onPlayed: ++plays
        }
    }
    Component {
        id: microphone

        Item {
            readonly property alias visualizer: visualizerItem

            height: 40
            width: 40

            MicrophoneInputVisualizer {
                id: visualizerItem

                iconSize: 24
                iconSource: "mic"
            }
        }
    }
    Component {
        id: playbackBars

        SoundPlaybackVisualizer {
            enabled: false
        }
    }

    // The cool-down as it stands, then a slowed one (so that a loaded machine
    // cannot stretch the gap past it): a play within it is dropped.
    function test_sound_effect_cooldown_data() {
        return [{ tag: "within the cool-down", gap: 1000, plays: 1 },
                { tag: "after the cool-down", gap: 2500, plays: 2 }];
    }
    function test_sound_effect_cooldown(data) {
        const sound = soundEffect.createObject(testCase);
        compare(sound.cooldownInterval, 200, "the effect's own cool-down");
        sound.cooldownInterval = 2000;
        sound.play();
        compare(sound.plays, 1);
        compare(sound.cooldownRunning, true);
        wait(data.gap);
        sound.play();
        compare(sound.plays, data.plays);
        sound.destroy();
    }

    function test_stop_right_after_play_lets_the_next_play_sound() {
        const sound = soundEffect.createObject(testCase);
        sound.play();
        sound.stop();
        compare(sound.cooldownRunning, false);
        sound.play();
        compare(sound.plays, 2);
        sound.destroy();
    }

    function test_a_thousand_plays_sound_at_most_once_per_cooldown() {
        const sound = soundEffect.createObject(testCase);
        for (let i = 0; i < 1000; ++i)
            sound.play();
        compare(sound.plays, 1, "a burst sounds once");
        const start = Date.now();
        while (Date.now() - start < 1000) {
            sound.play();
            wait(1);
        }
        const elapsed = Date.now() - start;
        verify(sound.plays >= 2, "the burst went on past the cool-down");
        verify(sound.plays <= Math.floor(elapsed / 200) + 2, "plays " + sound.plays + " in " + elapsed + " ms");
        sound.destroy();
    }

    function test_notifications_off_silence_only_the_flagged_sounds_data() {
        return [{ tag: "normal", style: NotificationLevelModel.Normal, flagged: 1, other: 1 },
                { tag: "off", style: NotificationLevelModel.Off, flagged: 0, other: 1 }];
    }
    function test_notifications_off_silence_only_the_flagged_sounds(data) {
        app.settings.notificationStyle.value = data.style;
        const flagged = soundEffect.createObject(testCase, { requiresNotificationSoundsToBeOn: true });
        const other = soundEffect.createObject(testCase);
        flagged.play();
        other.play();
        compare(flagged.plays, data.flagged);
        compare(flagged.cooldownRunning, data.flagged === 1, "a silent play starts no cool-down");
        compare(other.plays, data.other);
        flagged.destroy();
        other.destroy();
    }

    // The fill is the level times the height; values outside 0…1 and NaN
    // stay between empty and full.
    function test_microphone_fill_follows_the_level_data() {
        return [{ tag: "closed", level: 0, fill: 0 },
                { tag: "half", level: 0.5, fill: 20 },
                { tag: "full", level: 1, fill: 40 },
                { tag: "below 0", level: -3, fill: 0 },
                { tag: "above 1", level: 7, fill: 40 },
                { tag: "NaN", level: NaN, fill: 0 }];
    }
    function test_microphone_fill_follows_the_level(data) {
        const item = make(microphone);
        const fill = findNamed(item, "MicrophoneInputVisualizer fill");
        verify(fill);
        compare(item.visualizer.z, 1);
        compare(item.visualizer.width, 40, "as large as the icon it covers");
        manager.decibel = 0.25;
        tryCompare(fill, "height", 10);
        manager.decibel = data.level;
        tryCompare(fill, "height", data.fill);
        compare(fill.width, 42);
        compare(fill.clip, true);
    }

    function test_playback_bars_follow_the_primary_bar_data() {
        return [{ tag: "bar one, p 0", p: 0, args: [0.8, true, 2], value: 0.5688 },
                { tag: "bar one, p 0.45", p: 0.45, args: [0.8, true, 2], value: 0.3606 },
                { tag: "bar one, p 1", p: 1, args: [0.8, true, 2], value: 0.1998 },
                { tag: "bar two, p 0", p: 0, args: [0.8], value: 0.0763 },
                { tag: "bar two, p 0.45", p: 0.45, args: [0.8], value: 0.4968 },
                { tag: "bar two, p 1", p: 1, args: [0.8], value: 0.7519 },
                { tag: "bar four, p 0", p: 0, args: [0.6, false, 6], value: 0.0378 },
                { tag: "bar four, p 0.45", p: 0.45, args: [0.6, false, 6], value: 0.3864 },
                { tag: "bar four, p 1", p: 1, args: [0.6, false, 6], value: 0.5787 }];
    }
    function test_playback_bars_follow_the_primary_bar(data) {
        const bars = make(playbackBars);
        fuzzyCompare(bars.computeScaleFactor(data.p, ...data.args), data.value, 0.0001);
        // The drawn bars are those factors of the row's height.
        compare(bars.primaryScaleFactor, 0, "at rest");
        const names = { "0.8,true,2": "1", "0.8": "2", "0.6,false,6": "4" };
        const bar = findNamed(bars, "SoundPlaybackVisualizer bar " + names[data.args.join(",")]);
        fuzzyCompare(bar.height, bars.height * bars.computeScaleFactor(0, ...data.args), 0.01);
    }

    function test_disabling_mid_rise_finishes_the_round_then_rests() {
        const bars = make(playbackBars);
        compare(bars.opacity, 0);
        compare(bars.visible, false, "transparent counts as hidden");
        bars.enabled = true;
        tryVerify(() => bars.primaryScaleFactor > 0.2 && bars.primaryScaleFactor < 0.8, 2000, "rising");
        let peak = 0;
        let fellAfterPeak = false;
        const follow = () => {
            peak = Math.max(peak, bars.primaryScaleFactor);
            if (peak > 0.99 && bars.primaryScaleFactor < 0.01)
                fellAfterPeak = true;
        };
        bars.primaryScaleFactorChanged.connect(follow);
        bars.enabled = false;
        tryVerify(() => fellAfterPeak, 3000, "the rise finishes, then the fall");
        bars.primaryScaleFactorChanged.disconnect(follow);
        fuzzyCompare(peak, 1, 0.01);
        tryCompare(bars, "visible", false);
        wait(300);
        compare(bars.primaryScaleFactor, 0, "at rest at 0");
    }
}
